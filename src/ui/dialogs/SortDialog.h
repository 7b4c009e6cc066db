// "Sortieren nach ...": up to three fields, each ascending or descending,
// the first deciding first, whether text compares by character codes
// instead of the user's language, and whether the view alone is sorted
// (the default, as a title click does) or the table's records.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

#include "TableSort.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

class SortDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLevels = 3;
  SortDialog(const QStringList& FieldNames, bool CodePoints, QWidget* Parent);
  // The fields chosen, in the order they decide; none left at "(keins)".
  std::vector<SortKey> Keys() const;
  bool CodePoints() const;
  // True when the records of the table are to be put in the order; false
  // when only the view shows them in it.
  bool SortsTable() const;

 private:
  QComboBox* Fields[kLevels] = {};
  QComboBox* Orders[kLevels] = {};
  QCheckBox* ByCode = nullptr;
  QRadioButton* TableRecords = nullptr;
};
