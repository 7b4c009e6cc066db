// TablePage, values: a double-click, Enter or F2 opens the armed cell in
// the cell editor (a memo in the memo editor), unless its field is one
// Orvella only shows; a Visual FoxPro value set to null and back; binary
// memo values saved to a file and replaced by a file's bytes; the structure
// dialog; and the CSV export and the import behind the open table's
// records. A memo write, a null change and a binary replacement are each
// one undo step that keeps the whole record.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSaveFile>
#include <QStatusBar>
#include <algorithm>

#include "CellEditor.h"
#include "CommandMessages.h"
#include "CsvCommands.h"
#include "MemoEditor.h"
#include "StructureDialog.h"
#include "TableDocument.h"
#include "TableModel.h"
#include "TablePage.h"

namespace {

// Files are read whole into memory; the engine takes no larger value.
constexpr qint64 kMostBytes = 256ll * 1024 * 1024;

QString AnyFile() {
  return QCoreApplication::translate("TablePage", "Alle Dateien (*)");
}

bool ValueIsNull(const TSimpleDBase& Engine, uint32_t Field, uint32_t Record) {
  if (Record < 1 || Record > Engine.Table.RecordCount || !Engine.Table.RecordData) return false;
  const uint8_t* bytes =
      Engine.Table.RecordData.get() + uint64_t{Engine.Table.RecordLength} * (uint64_t{Record} - 1);
  return Engine.FieldIsNull(Field, bytes);
}

}  // namespace

// ---------------------------------------------------------- cell editing

void TablePage::StringGrid1DblClick(QObject*) {
  StartEditing(nullptr);
}

void TablePage::StartEditing(const QKeyEvent* First) {
  if (Editor->IsEditing() || !Editor->IsArmed() || GridRow() <= 0) return;
  const CellEditor::Cell& cell = Editor->ArmedCell();
  if (cell.Type == 'M' &&
      Engine()->MemoWritable(static_cast<uint32_t>(cell.Col), static_cast<uint32_t>(cell.Record))) {
    NoteIndexOnce();
    OpenMemoEditor(First);
    return;
  }
  if (cell.ReadOnly) {
    // Memo, binary and system values are shown, never changed: the box
    // says so, and a double-click, Enter or F2 opens the whole value to
    // read, since the cell shows only its start.
    // A memo kept from being written for its damaged file says why.
    const std::string refusal = cell.Type == 'M' ? Engine()->MemoWriteRefusal() : std::string();
    StatusBarOrvella->showMessage(
        refusal.empty() ? CellEditor::ReadOnlyNote(cell.Type) : QString::fromStdString(refusal), 6000);
    if (!First) ShowValue(cell.Col, cell.Record);
    return;
  }
  NoteIndexOnce();
  Editor->Begin(First);
}

void TablePage::EditKeyUpInput(QObject*, int, Qt::KeyboardModifiers) {
  Editor->CleanTyped();
}

void TablePage::TakeOver() {
  Editor->TakeOver();
}

void TablePage::CancelEdit() {
  Editor->Cancel();
}

void TablePage::MarkModified() {
  Table->MarkModified();
}

void TablePage::MarkSaved() {
  Table->MarkSaved();
}

// ------------------------------------------------------- memo and null

void TablePage::OpenMemoEditor(const QKeyEvent* First) {
  const CellEditor::Cell cell = Editor->ArmedCell();
  const auto field = static_cast<uint32_t>(cell.Col);
  const auto record = static_cast<uint32_t>(cell.Record);
  std::string before;
  Engine()->DBreadText(field, record, before);
  MemoEditor dialog(Cells(cell.Col, 0), record, QString::fromStdString(before), window());
  if (First) dialog.AppendTyped(First->text());
  // A text the page cannot hold is named and the editor comes back with
  // what was typed, so that nothing typed is lost to a single character.
  while (Prompts.RunDialog(dialog) == QDialog::Accepted) {
    int32_t result = 0;
    try {
      // The memo keeps its line ends: the editor hands back LF only.
      result = Table->SetMemo(field, record, dialog.Text().toStdString());
    } catch (const EDBreadError& Error) {
      Prompts.ShowMessage(QString::fromUtf8(Error.what()));
      continue;
    }
    if (result != 0) {
      Prompts.ShowMessage(
          WithResultHelp(CommandFailureMessage("StringGrid1DblClick", "DBwriteMemo", result), result));
      return;
    }
    ArmCurrentCell();
    return;
  }
}

void TablePage::ShowValue(int Col, int Record) {
  std::string text;
  Engine()->DBreadText(static_cast<uint32_t>(Col), static_cast<uint32_t>(Record), text);
  MemoEditor viewer(Cells(Col, 0).trimmed(), static_cast<uint32_t>(Record), QString::fromStdString(text),
                    window(), true);
  Prompts.RunDialog(viewer);
}

TablePage::ValueState TablePage::CurrentValue() const {
  ValueState state;
  const int col = GridCol();
  const int row = GridRow();
  const TSimpleDBase* engine = Engine();
  if (!engine || row <= 0 || col <= 0) return state;
  const auto field = static_cast<uint32_t>(col);
  const uint32_t record = RecordOfRow(row);
  state.Nullable = engine->FieldNullable(field);
  state.Null = state.Nullable && ValueIsNull(*engine, field, record);
  state.BinaryReadable = engine->BinaryMemoReadable(field, record);
  state.BinaryWritable = engine->BinaryMemoWritable(field, record);
  return state;
}

void TablePage::SetNull() {
  const int col = GridCol();
  const int row = GridRow();
  if (col < 1 || row < 1 || !Engine()->FieldNullable(static_cast<uint32_t>(col))) return;
  const auto field = static_cast<uint32_t>(col);
  const uint32_t record = RecordOfRow(row);
  const bool wasNull = ValueIsNull(*Engine(), field, record);
  NoteIndexOnce();
  const int32_t result = Table->SetNull(field, record, !wasNull);
  if (result != 0)
    Prompts.ShowMessage(
        WithResultHelp(CommandFailureMessage("EditSetNullActionExecute", "DBsetNull", result), result));
  ArmCurrentCell();
}

// ---------------------------------------------------------- binary values

void TablePage::SaveBinary() {
  const int col = GridCol();
  const int row = GridRow();
  if (col < 1 || row < 1) return;
  const auto field = static_cast<uint32_t>(col);
  const uint32_t record = RecordOfRow(row);
  if (!Engine()->BinaryMemoReadable(field, record)) return;
  std::string bytes;
  const int32_t result = Engine()->DBreadMemoBytes(field, record, bytes);
  if (result != 0) {
    ReportFailure(result, "EditSaveBinaryActionExecute", "DBreadMemoBytes");
    return;
  }
  const QString path = Prompts.ChooseSavePath(FileDir(), QString(), AnyFile());
  if (path.isEmpty()) return;
  if (QFileInfo::exists(path) &&
      Prompts.SystemBox(tr("Binärwert speichern"),
                        tr("Datei existiert bereits. Möchten Sie die Datei überschreiben ?"),
                        Prompter::Buttons::YesNo, Prompter::Kind::Warning) != Prompter::Button::Yes)
    return;
  // QSaveFile leaves a file that is there as it was when writing fails.
  QSaveFile file(path);
  const bool written =
      file.open(QIODevice::WriteOnly) &&
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
      file.commit();
  if (!written) {
    Prompts.ShowMessage(tr("Die Datei %1 konnte nicht geschrieben werden: %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    return;
  }
  StatusBarOrvella->showMessage(
      QStringLiteral("%1 Bytes gespeichert in %2").arg(bytes.size()).arg(QFileInfo(path).fileName()), 6000);
}

void TablePage::ReplaceBinary() {
  const int col = GridCol();
  const int row = GridRow();
  if (col < 1 || row < 1) return;
  const auto field = static_cast<uint32_t>(col);
  const uint32_t record = RecordOfRow(row);
  if (!Engine()->BinaryMemoWritable(field, record)) return;
  const QString path = Prompts.ChooseOpenPath(AnyFile());
  if (path.isEmpty()) return;
  const QString shown = QDir::toNativeSeparators(path);
  if (QFileInfo(path).size() > kMostBytes) {
    Prompts.ShowMessage(tr("Die Datei %1 ist größer als 256 MB; so große Binärwerte nimmt "
                           "Orvella nicht auf. Der Wert bleibt, wie er ist.")
                            .arg(shown));
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Prompts.ShowMessage(tr("Die Datei %1 konnte nicht gelesen werden: %2").arg(shown, file.errorString()));
    return;
  }
  // Read to one byte past the limit: a file grown since it was measured is
  // refused all the same.
  const QByteArray read = file.read(kMostBytes + 1);
  if (read.size() > kMostBytes || file.error() != QFileDevice::NoError) {
    Prompts.ShowMessage(tr("Die Datei %1 konnte nicht gelesen werden: %2").arg(shown, file.errorString()));
    return;
  }
  const std::string bytes(read.constData(), static_cast<std::size_t>(read.size()));
  NoteIndexOnce();
  const int32_t result = Table->Run(
      UndoHistory::WholeRecord(*Engine(), record, "Binärwert ersetzen"),
      [&](TSimpleDBase& Changed) { return Changed.DBwriteMemoBytes(field, record, bytes); },
      TableDocument::Marking::WhenChanged, TableEffect::Written({record}));
  if (result != 0) ReportFailure(result, "EditReplaceBinaryActionExecute", "DBwriteMemoBytes");
  ArmCurrentCell();
}

// ------------------------------------------------------------- structure

void TablePage::ChangeStructure() {
  if (RefusedForDamagedMemo()) return;
  NoteIndexOnce();
  // The dialog tries its plan on the table and takes it back, so a refusal
  // is shown before anything changes; the plan it accepts is carried out
  // as one undo step.
  StructureDialog dialog(
      CurrentStructure(*Engine()),
      [this](const std::vector<PlannedField>& Plan, StructureOutcome& Outcome) {
        return Table->ChangeStructure(Plan, TableDocument::StructureRun::Preview, false, Outcome);
      },
      window());
  if (Prompts.RunDialog(dialog) != QDialog::Accepted) return;
  std::vector<PlannedField> plan;
  if (!dialog.Plan(plan)) {
    Prompts.ShowMessage(dialog.ReportText());
    return;
  }
  StructureOutcome outcome;
  // Values to be cut were shown in the dialog, and its OK took them.
  const int32_t result = Table->ChangeStructure(plan, TableDocument::StructureRun::Apply, true, outcome);
  if (result != 0) {
    Prompts.ShowMessage(StructureOutcomeText(result, outcome));
    return;
  }
  if (!outcome.Cut.empty())
    StatusBarOrvella->showMessage(
        StructureOutcomeText(DBResult::ValuesCut, outcome).section(QLatin1Char('\n'), 1), 8000);
}

// -------------------------------------------------------------------- CSV

void TablePage::ExportCsv() {
  const QString base = QFileInfo(FileName()).completeBaseName();
  // The file takes the records in the table's order, as a save writes
  // them, whatever order the view shows; a filter chooses which.
  std::vector<uint32_t> shown;
  if (Model->ShowsSome()) {
    shown = Model->ShownRecordList();
    std::sort(shown.begin(), shown.end());
  }
  ExportCsvCommand(window(), Prompts, *Engine(), Model->ShowsSome() ? &shown : nullptr,
                   FileDir() + base + QStringLiteral(".csv"));
}

void TablePage::ImportCsvIntoTable() {
  NoteIndexOnce();
  // The rows appended show at once; a filter decides anew which are in view.
  if (!ImportCsvIntoTableCommand(window(), Prompts, *Table)) return;
  if (Model->ShowsSome()) ShowRecordSelection();
}
