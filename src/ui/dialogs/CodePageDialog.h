// The code-page chooser: every page the engine converts, the table's page
// preselected. Choosing reads the table's text anew in that page; no byte
// of the table changes.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

#include "DbaseSimpleAccess.h"

class QComboBox;
class QLabel;

// The words for where a table's code page came from, as the status bar and
// the file information box show them; empty for none.
QString CodePageSourceText(CodePageOrigin Source);
// "1252 Windows ANSI, U.S.A & West European (Tabellenkopf)".
QString CodePageWithSource(const DBFile& Table);

class CodePageDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CodePageDialog(QWidget* Owner);

  // Preselects Page; a page the list lacks is added to it first.
  void SetCodePage(uint16_t Page);
  uint16_t CodePage() const;

 private:
  QLabel* Prompt = nullptr;
  QComboBox* Pages = nullptr;
};
