#include "SortDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

SortDialog::SortDialog(const QStringList& FieldNames, bool CodePoints, QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("SortDialog"));
  setWindowTitle(tr("Sortieren nach ..."));
  auto* grid = new QGridLayout(this);
  const QString captions[kLevels] = {tr("Sortieren nach"), tr("dann nach"), tr("dann nach")};
  for (int level = 0; level < kLevels; ++level) {
    grid->addWidget(new QLabel(captions[level], this), level, 0);
    Fields[level] = new QComboBox(this);
    Fields[level]->setObjectName(QStringLiteral("SortField%1").arg(level + 1));
    Fields[level]->addItem(tr("(keins)"));
    Fields[level]->addItems(FieldNames);
    grid->addWidget(Fields[level], level, 1);
    Orders[level] = new QComboBox(this);
    Orders[level]->setObjectName(QStringLiteral("SortOrder%1").arg(level + 1));
    Orders[level]->addItems({tr("aufsteigend"), tr("absteigend")});
    grid->addWidget(Orders[level], level, 2);
  }
  // The first field is the one people came for.
  if (!FieldNames.isEmpty()) Fields[0]->setCurrentIndex(1);
  ByCode = new QCheckBox(tr("Text nach Zeichencode sortieren"), this);
  ByCode->setObjectName(QStringLiteral("SortCodePoints"));
  ByCode->setChecked(CodePoints);
  grid->addWidget(ByCode, kLevels, 0, 1, 3);
  // Sorting the view leaves the file as it is; only the table's sort
  // changes the records' order a save writes.
  auto* viewOnly = new QRadioButton(tr("Nur die Ansicht sortieren"), this);
  viewOnly->setObjectName(QStringLiteral("SortTargetView"));
  viewOnly->setChecked(true);
  grid->addWidget(viewOnly, kLevels + 1, 0, 1, 3);
  TableRecords = new QRadioButton(tr("Die Datensätze der Tabelle umsortieren"), this);
  TableRecords->setObjectName(QStringLiteral("SortTargetTable"));
  grid->addWidget(TableRecords, kLevels + 2, 0, 1, 3);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("SortOk"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, kLevels + 3, 0, 1, 3);
}

std::vector<SortKey> SortDialog::Keys() const {
  std::vector<SortKey> keys;
  for (int level = 0; level < kLevels; ++level)
    if (Fields[level]->currentIndex() > 0)
      keys.push_back(
          {static_cast<uint32_t>(Fields[level]->currentIndex()), Orders[level]->currentIndex() == 1});
  return keys;
}

bool SortDialog::CodePoints() const {
  return ByCode->isChecked();
}

bool SortDialog::SortsTable() const {
  return TableRecords->isChecked();
}
