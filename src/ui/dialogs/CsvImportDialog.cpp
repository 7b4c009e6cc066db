#include "CsvImportDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "CodePages.h"
#include "CsvReader.h"
#include "DbaseSimpleAccess.h"

namespace {

// Enough of the file to guess its encoding from.
constexpr qint64 kGuessBytes = 256 * 1024;

QString Utf8(const std::string& Text) {
  return QString::fromUtf8(Text.data(), static_cast<int>(Text.size()));
}

QString SeparatorText(char Separator) {
  switch (Separator) {
    case ',':
      return QCoreApplication::translate("CsvImportDialog", "Komma");
    case ';':
      return QCoreApplication::translate("CsvImportDialog", "Semikolon");
    case '\t':
      return QCoreApplication::translate("CsvImportDialog", "Tabulator");
    default:
      return QCoreApplication::translate("CsvImportDialog", "Automatisch erkennen");
  }
}

QString EncodingText(uint16_t CodePage) {
  switch (CodePage) {
    case CodePages::Utf8:
      return QStringLiteral("UTF-8");
    case 1252:
      return QCoreApplication::translate("CsvImportDialog", "Windows-1252 (Westeuropa)");
    case 1250:
      return QCoreApplication::translate("CsvImportDialog", "Windows-1250 (Mitteleuropa)");
    case 1251:
      return QCoreApplication::translate("CsvImportDialog", "Windows-1251 (Kyrillisch)");
    case 850:
      return QCoreApplication::translate("CsvImportDialog", "DOS 850 (Westeuropa)");
    case 437:
      return QCoreApplication::translate("CsvImportDialog", "DOS 437 (USA)");
    case 866:
      return QCoreApplication::translate("CsvImportDialog", "DOS 866 (Kyrillisch)");
    default:
      return QString::fromStdString(CodePages::Name(CodePage));
  }
}

void SelectData(QComboBox* Box, int Value) {
  const int index = Box->findData(Value);
  if (index >= 0) Box->setCurrentIndex(index);
}

QTableWidgetItem* Cell(const QString& Text, bool Editable = false) {
  auto* item = new QTableWidgetItem(Text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                 (Editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
  return item;
}

// The field list's columns a user may change.
constexpr int kTypeColumn = 2;
constexpr int kLengthColumn = 3;
constexpr int kDecimalsColumn = 4;

}  // namespace

const std::vector<char>& CsvImportDialog::Separators() {
  static const std::vector<char> separators = {0, ',', ';', '\t'};
  return separators;
}

const std::vector<uint16_t>& CsvImportDialog::SourceCodePages() {
  static const std::vector<uint16_t> pages = {CodePages::Utf8, 1252, 28591, 28605, 850, 437, 1250, 1251, 866};
  return pages;
}

const std::vector<uint16_t>& CsvImportDialog::TargetCodePages() {
  static const std::vector<uint16_t> pages = {1252, 850, 437, 1250, 852, 1251, 866, CodePages::Utf8};
  return pages;
}

CsvImportDialog::CsvImportDialog(const QString& Path, QWidget* Parent, const TSimpleDBase* Into)
    : QDialog(Parent), FilePath(Path), Target(Into) {
  setObjectName(QStringLiteral("CsvImportDialog"));
  setWindowTitle(
      (Target ? QCoreApplication::translate("CsvImportDialog", "In die geöffnete Tabelle importieren - %1")
              : QCoreApplication::translate("CsvImportDialog", "CSV importieren - %1"))
          .arg(QFileInfo(Path).fileName()));

  SeparatorBox = new QComboBox(this);
  SeparatorBox->setObjectName(QStringLiteral("CsvSeparator"));
  for (char separator : Separators())
    SeparatorBox->addItem(SeparatorText(separator), static_cast<int>(separator));
  EncodingBox = new QComboBox(this);
  EncodingBox->setObjectName(QStringLiteral("CsvEncoding"));
  for (uint16_t page : SourceCodePages())
    EncodingBox->addItem(EncodingText(page), static_cast<int>(page));
  TargetBox = new QComboBox(this);
  TargetBox->setObjectName(QStringLiteral("CsvTargetCodePage"));
  for (uint16_t page : TargetCodePages())
    TargetBox->addItem(QString::fromStdString(TSimpleDBase::CodePageDescription(page)),
                       static_cast<int>(page));

  // An open table keeps its page; the values are checked against it.
  TargetBox->setEnabled(Target == nullptr);
  RaggedBox = new QComboBox(this);
  RaggedBox->setObjectName(QStringLiteral("CsvRagged"));
  RaggedBox->addItem(QCoreApplication::translate("CsvImportDialog", "Import ablehnen"),
                     static_cast<int>(CsvRagged::Refuse));
  RaggedBox->addItem(QCoreApplication::translate("CsvImportDialog", "Mit leeren Werten auffüllen"),
                     static_cast<int>(CsvRagged::Pad));
  RaggedBox->addItem(QCoreApplication::translate("CsvImportDialog", "Zeilen überspringen"),
                     static_cast<int>(CsvRagged::Skip));

  auto* choices = new QFormLayout;
  choices->addRow(QCoreApplication::translate("CsvImportDialog", "Trennzeichen"), SeparatorBox);
  choices->addRow(QCoreApplication::translate("CsvImportDialog", "Zeichenkodierung der Datei"), EncodingBox);
  choices->addRow(QCoreApplication::translate("CsvImportDialog", "Codepage der Tabelle"), TargetBox);
  choices->addRow(QCoreApplication::translate("CsvImportDialog", "Zeilen mit anderer Spaltenzahl"),
                  RaggedBox);

  FieldTable = new QTableWidget(0, 5, this);
  FieldTable->setObjectName(QStringLiteral("CsvFields"));
  FieldTable->setHorizontalHeaderLabels(
      {QCoreApplication::translate("CsvImportDialog", "Spalte"),
       Target ? QCoreApplication::translate("CsvImportDialog", "Feld der Tabelle")
              : QCoreApplication::translate("CsvImportDialog", "Feldname"),
       QCoreApplication::translate("CsvImportDialog", "Typ"),
       QCoreApplication::translate("CsvImportDialog", "Länge"),
       QCoreApplication::translate("CsvImportDialog", "Dezimalen")});
  connect(FieldTable, &QTableWidget::itemChanged, this, &CsvImportDialog::TakeEdit);
  FieldTable->verticalHeader()->hide();
  PreviewTable = new QTableWidget(0, 0, this);
  PreviewTable->setObjectName(QStringLiteral("CsvPreview"));
  Summary = new QLabel(this);
  Summary->setObjectName(QStringLiteral("CsvSummary"));
  ErrorList = new QPlainTextEdit(this);
  ErrorList->setObjectName(QStringLiteral("CsvErrors"));
  ErrorList->setReadOnly(true);
  ErrorList->setMaximumHeight(ErrorList->fontMetrics().lineSpacing() * 6);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  OkButton = buttons->button(QDialogButtonBox::Ok);
  OkButton->setObjectName(QStringLiteral("ButtonOK"));
  OkButton->setText(QCoreApplication::translate("CsvImportDialog", "Importieren"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
  buttons->button(QDialogButtonBox::Cancel)
      ->setText(QCoreApplication::translate("CsvImportDialog", "Abbrechen"));
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (CanImport()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(new QLabel(
      Target ? QCoreApplication::translate("CsvImportDialog", "Spalten und die Felder, die sie füllen")
             : QCoreApplication::translate("CsvImportDialog",
                                           "Felder der neuen Tabelle (Typ, Länge und Dezimalen "
                                           "lassen sich ändern)"),
      this));
  layout->addWidget(FieldTable, 2);
  layout->addWidget(new QLabel(QCoreApplication::translate("CsvImportDialog", "Die ersten Zeilen"), this));
  layout->addWidget(PreviewTable, 3);
  layout->addWidget(Summary);
  layout->addWidget(ErrorList, 1);
  layout->addWidget(buttons);
  resize(720, 560);

  CsvImportOptions start;
  QFile file(Path);
  if (file.open(QIODevice::ReadOnly)) start.SourceCodePage = CsvReader::GuessEncoding(file.read(kGuessBytes));
  if (Target) start.TargetCodePage = Target->Table.CodePage != 0 ? Target->Table.CodePage : 1252;
  SetOptions(start);
  for (QComboBox* box : {SeparatorBox, EncodingBox, TargetBox, RaggedBox})
    connect(box, &QComboBox::currentIndexChanged, this, &CsvImportDialog::Analyse);
}

CsvImportOptions CsvImportDialog::Options() const {
  CsvImportOptions chosen;
  chosen.Separator = static_cast<char>(SeparatorBox->currentData().toInt());
  chosen.SourceCodePage = static_cast<uint16_t>(EncodingBox->currentData().toInt());
  chosen.TargetCodePage = static_cast<uint16_t>(TargetBox->currentData().toInt());
  if (Target) chosen.TargetCodePage = Target->Table.CodePage != 0 ? Target->Table.CodePage : 1252;
  chosen.Ragged = static_cast<CsvRagged>(RaggedBox->currentData().toInt());
  return chosen;
}

void CsvImportDialog::SetOptions(const CsvImportOptions& Chosen) {
  {
    const QSignalBlocker a(SeparatorBox), b(EncodingBox), c(TargetBox), d(RaggedBox);
    SelectData(SeparatorBox, Chosen.Separator);
    SelectData(EncodingBox, Chosen.SourceCodePage);
    SelectData(TargetBox, Chosen.TargetCodePage);
    SelectData(RaggedBox, static_cast<int>(Chosen.Ragged));
  }
  Analyse();
}

bool CsvImportDialog::CanImport() const {
  if (!Result.Usable()) return false;
  if (Target) return std::any_of(TargetFields.begin(), TargetFields.end(), [](uint32_t f) { return f != 0; });
  return ColumnProblems().isEmpty();
}

QStringList CsvImportDialog::ColumnProblems() const {
  QStringList problems;
  if (Target) return problems;
  for (const CsvColumn& column : Result.Columns)
    if (const QString problem = CsvColumnProblem(column); !problem.isEmpty()) problems << problem;
  return problems;
}

void CsvImportDialog::Analyse() {
  Result = AnalyseCsvFile(FilePath, Options());
  TargetFields = Target ? CsvFieldsByName(Result, *Target) : std::vector<uint32_t>();
  ShowFields();
  ShowPreview();
  ShowState();
}

void CsvImportDialog::ShowState() {
  QStringList issues = Result.IssueTexts();
  if (issues.isEmpty()) issues = ColumnProblems();
  ErrorList->setPlainText(issues.join(QLatin1Char('\n')));
  QString text;
  if (!Result.IssueTexts().isEmpty()) {
    text =
        QCoreApplication::translate("CsvImportDialog", "Nicht importierbar: %1 Fehler").arg(Result.BadLines);
  } else {
    text = QCoreApplication::translate("CsvImportDialog", "%1 Datensätze, %2 Felder, Trennzeichen: %3")
               .arg(Result.Rows)
               .arg(Result.Columns.size())
               .arg(SeparatorText(Result.Separator));
    if (Result.Padded > 0)
      text += QCoreApplication::translate("CsvImportDialog", "; %1 Zeilen aufgefüllt").arg(Result.Padded);
    if (Result.Skipped > 0)
      text += QCoreApplication::translate("CsvImportDialog", "; %1 Zeilen übersprungen").arg(Result.Skipped);
    if (Target) {
      QStringList unused;
      for (std::size_t i = 0; i < TargetFields.size(); ++i)
        if (TargetFields[i] == 0) unused << Utf8(Result.Columns[i].Header);
      if (!unused.isEmpty())
        text += QCoreApplication::translate("CsvImportDialog", "; ohne passendes Feld, nicht übernommen: %1")
                    .arg(unused.join(QStringLiteral(", ")));
    }
  }
  Summary->setText(text);
  OkButton->setEnabled(CanImport());
}

void CsvImportDialog::ShowFields() {
  const QSignalBlocker quiet(FieldTable);
  FieldTable->setRowCount(static_cast<int>(Result.Columns.size()));
  for (int i = 0; i < FieldTable->rowCount(); ++i) {
    const CsvColumn& column = Result.Columns[static_cast<std::size_t>(i)];
    FieldTable->setItem(i, 0, Cell(Utf8(column.Header)));
    if (Target) {
      const uint32_t field = TargetFields[static_cast<std::size_t>(i)];
      const DBField* f = field ? &Target->Table.Fields[field - 1] : nullptr;
      FieldTable->setItem(i, 1,
                          Cell(f ? QString::fromStdString(Target->FieldName(field))
                                 : QCoreApplication::translate("CsvImportDialog", "(nicht übernommen)")));
      FieldTable->setItem(i, kTypeColumn, Cell(f ? QString(QLatin1Char(f->FieldType)) : QString()));
      FieldTable->setItem(i, kLengthColumn, Cell(f ? QString::number(Target->FieldWidth(field)) : QString()));
      FieldTable->setItem(i, kDecimalsColumn,
                          Cell(f ? QString::number(Target->FieldDecimalsOf(field)) : QString()));
      continue;
    }
    FieldTable->setItem(i, 1, Cell(Utf8(column.Name)));
    FieldTable->setItem(i, kTypeColumn, Cell(QString(QLatin1Char(column.Type)), true));
    FieldTable->setItem(i, kLengthColumn, Cell(QString::number(column.Length), true));
    FieldTable->setItem(i, kDecimalsColumn, Cell(QString::number(column.Decimals), true));
  }
}

void CsvImportDialog::TakeEdit(QTableWidgetItem* Item) {
  const int row = Item->row();
  if (Target || row < 0 || row >= static_cast<int>(Result.Columns.size())) return;
  CsvColumn& column = Result.Columns[static_cast<std::size_t>(row)];
  const QString text = Item->text().trimmed();
  bool number = false;
  const int value = text.toInt(&number);
  switch (Item->column()) {
    case kTypeColumn: {
      column.Type = text.size() == 1 ? static_cast<char>(text.at(0).toUpper().unicode()) : '?';
      // Text, a date or a logical has no decimals, and the last two one
      // length; a number keeps its widths.
      if (column.Type == 'C' || column.Type == 'D' || column.Type == 'L') column.Decimals = 0;
      if (column.Type == 'D') column.Length = 8;
      if (column.Type == 'L') column.Length = 1;
      const QSignalBlocker quiet(FieldTable);
      Item->setText(QString(QLatin1Char(column.Type)));
      FieldTable->item(row, kLengthColumn)->setText(QString::number(column.Length));
      FieldTable->item(row, kDecimalsColumn)->setText(QString::number(column.Decimals));
      break;
    }
    case kLengthColumn:
      column.Length = number && value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : 0;
      break;
    case kDecimalsColumn:
      column.Decimals = number && value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : 255;
      break;
    default:
      return;
  }
  ShowState();
}

void CsvImportDialog::ShowPreview() {
  PreviewTable->clear();
  PreviewTable->setColumnCount(static_cast<int>(Result.Columns.size()));
  QStringList titles;
  for (const CsvColumn& column : Result.Columns)
    titles << Utf8(column.Name);
  PreviewTable->setHorizontalHeaderLabels(titles);
  PreviewTable->setRowCount(static_cast<int>(Result.Preview.size()));
  for (int r = 0; r < PreviewTable->rowCount(); ++r) {
    const std::vector<std::string>& values = Result.Preview[static_cast<std::size_t>(r)];
    for (int c = 0; c < PreviewTable->columnCount() && c < static_cast<int>(values.size()); ++c)
      PreviewTable->setItem(r, c, Cell(Utf8(values[static_cast<std::size_t>(c)])));
  }
}
