#include "CsvExportDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CsvExportDialog::CsvExportDialog(bool FilterActive, QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("CsvExportDialog"));
  setWindowTitle(QStringLiteral("Als CSV exportieren"));

  auto* separator = new QGroupBox(QStringLiteral("Trennzeichen"), this);
  Comma = new QRadioButton(QStringLiteral("Komma"), separator);
  Comma->setObjectName(QStringLiteral("CsvComma"));
  Semicolon = new QRadioButton(QStringLiteral("Semikolon"), separator);
  Semicolon->setObjectName(QStringLiteral("CsvSemicolon"));
  auto* choices = new QVBoxLayout(separator);
  choices->addWidget(Comma);
  choices->addWidget(Semicolon);

  ByteOrderMark = new QCheckBox(QStringLiteral("Byte-Order-Mark (BOM) schreiben"), this);
  ByteOrderMark->setObjectName(QStringLiteral("CsvByteOrderMark"));
  Filtered = new QCheckBox(QStringLiteral("Nur gefilterte Datensätze"), this);
  Filtered->setObjectName(QStringLiteral("CsvFilteredOnly"));
  Filtered->setEnabled(FilterActive);
  Filtered->setChecked(FilterActive);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(separator);
  layout->addWidget(ByteOrderMark);
  layout->addWidget(Filtered);
  layout->addWidget(buttons);

  SetOptions(CsvExportOptions());
}

CsvExportOptions CsvExportDialog::Options() const {
  CsvExportOptions chosen;
  chosen.Separator = Semicolon->isChecked() ? ';' : ',';
  chosen.ByteOrderMark = ByteOrderMark->isChecked();
  return chosen;
}

void CsvExportDialog::SetOptions(const CsvExportOptions& Chosen) {
  (Chosen.Separator == ';' ? Semicolon : Comma)->setChecked(true);
  ByteOrderMark->setChecked(Chosen.ByteOrderMark);
}

bool CsvExportDialog::FilteredOnly() const {
  return Filtered->isEnabled() && Filtered->isChecked();
}

void CsvExportDialog::SetFilteredOnly(bool Only) {
  if (Filtered->isEnabled()) Filtered->setChecked(Only);
}
