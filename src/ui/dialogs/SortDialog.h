// "Sortieren nach ...": up to three fields, each ascending or descending,
// the first deciding first, and whether text compares by character codes
// instead of the user's language.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

#include "TableSort.h"

class QCheckBox;
class QComboBox;

class SortDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLevels = 3;
  SortDialog(const QStringList& FieldNames, bool CodePoints, QWidget* Parent);
  // The fields chosen, in the order they decide; none left at "(keins)".
  std::vector<SortKey> Keys() const;
  bool CodePoints() const;

 private:
  QComboBox* Fields[kLevels] = {};
  QComboBox* Orders[kLevels] = {};
  QCheckBox* ByCode = nullptr;
};
