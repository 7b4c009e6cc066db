// TablePage, record, field and sort commands: inserting and deleting
// records, adding and deleting a field and sorting. Each change runs
// through the table document with its undo step and says what it does to
// the records or fields; the grid follows the document (TablePageFollow.cpp).
// A pending edit was taken over before. A title click sorts the view alone:
// the records stay where they are in the table until the user asks to
// reorder them.
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

#include "AddFieldDialog.h"
#include "CellEditor.h"
#include "CommandMessages.h"
#include "OrvellaFormSupport.h"
#include "SearchBars.h"
#include "SortDialog.h"
#include "TableDocument.h"
#include "TableModel.h"
#include "TablePage.h"
#include "TableSort.h"

using namespace OrvellaFormSupport;

void TablePage::ReportFailure(int32_t Result, const char* Handler, const char* Call) {
  // The engine's own words name the memo file and what is wrong with it.
  if (Result == DBResult::MemoFileDamaged && RefusedForDamagedMemo()) return;
  Prompts.ShowMessage(WithResultHelp(CommandFailureMessage(Handler, Call, Result), Result));
}

bool TablePage::RefusedForDamagedMemo() {
  const std::string refusal = Engine()->MemoWriteRefusal();
  if (refusal.empty()) return false;
  Prompts.ShowMessage(QString::fromStdString(refusal));
  return true;
}

void TablePage::NoteIndexOnce() {
  if (!Table->TakeIndexNote()) return;
  QStringList names;
  for (const std::string& file : Engine()->IndexFiles())
    names << QFileInfo(QString::fromStdString(file)).fileName();
  const QString which =
      names.isEmpty() ? tr("ein Produktionsindex laut Tabellenkopf") : names.join(QStringLiteral(", "));
  Prompts.ShowMessage(tr("Zu dieser Tabelle gehört ein Index (%1). Orvella pflegt keine Indexdateien "
                         "und lässt sie unverändert. Nach Änderungen muss das Programm, dem der "
                         "Index gehört, ihn neu aufbauen.")
                          .arg(which));
}

// ---------------------------------------------------------------- records

void TablePage::AddRecord() {
  NoteIndexOnce();
  TSimpleDBase& engine = *Engine();
  const int32_t rc = engine.PrepareTempRecordBuffer();
  if (rc != 0)
    Prompts.ShowMessage(WithResultHelp(tr("DEBUG - EditAddRecordActionExecute\r\r"
                                          "SimpleDBase.PrepareTempRecordBuffer Error = ") +
                                           QString::number(rc),
                                       rc));
  // The new record goes before the current one; in a filtered view too.
  const uint32_t current = RecordOfRow(GridRow());
  const int position = current < 1 ? 0 : static_cast<int>(current) - 1;
  const uint32_t record = engine.Table.RecordCount == 0 ? 1 : static_cast<uint32_t>(position) + 1;
  const int32_t added = Table->Run(
      UndoHistory::InsertedRecord(record, QT_TRANSLATE_NOOP("UndoStep", "Datensatz einfügen")),
      [&](TSimpleDBase& Changed) { return Changed.DBaddRecord(position); },
      TableDocument::Marking::WhenChanged, TableEffect::Inserted(record));
  if (added != 0) ReportFailure(added, "EditAddRecordActionExecute", "DBaddRecord");
}

void TablePage::DeleteRecords() {
  NoteIndexOnce();
  const int32_t armed = Editor->ArmedCell().Record;
  if (Engine()->Table.FieldCount < 1 || armed < 0) return;
  const std::vector<uint32_t> chosen = ChosenRecords();
  if (chosen.size() > 1) {
    // Every selected record goes, in one pass and one undo step.
    const int32_t rc = Table->RunWholeTable(
        QT_TRANSLATE_NOOP("UndoStep", "Datensätze löschen"),
        [&](TSimpleDBase& Changed) { return Changed.DBdeleteRecords(chosen); },
        TableDocument::Marking::WhenChanged, TableEffect::Removed(chosen));
    if (rc != 0) {
      ReportFailure(rc, "EditDeleteRecordExecute", "DBdeleteRecords");
      return;
    }
    if (Bars->FilterActive() || HideMarked) ShowRecordSelection();
    return;
  }
  const auto record = static_cast<uint32_t>(armed);
  const int32_t rc = Table->Run(
      UndoHistory::RemovedRecord(*Engine(), record, QT_TRANSLATE_NOOP("UndoStep", "Datensatz löschen")),
      [&](TSimpleDBase& Changed) { return Changed.DBdeleteRecord(record); },
      TableDocument::Marking::WhenChanged, TableEffect::Removed({record}));
  if (rc != 0) ReportFailure(rc, "EditDeleteRecordExecute", "DBdeleteRecord");
}

void TablePage::CutRecord() {
  NoteIndexOnce();
  const uint32_t record = RecordOfRow(GridRow());
  // Cut as everywhere: what goes is on the clipboard.
  if (record > 0 && Model->FieldCount() > 0) CopyRows(GridRow(), 1, GridRow(), Model->FieldCount());
  Table->Run(
      UndoHistory::RemovedRecord(*Engine(), record, "Ausschneiden"),
      [&](TSimpleDBase& Changed) { return Changed.DBdeleteRecord(record); },
      TableDocument::Marking::WhenChanged, TableEffect::Removed({record}));
}

// ----------------------------------------------------------------- fields

void TablePage::AddField() {
  if (RefusedForDamagedMemo()) return;
  NoteIndexOnce();
  TAddFieldDialog& dialog = AddFieldDialogOf(window());
  dialog.SetMessageSink([this](const QString& Text) { Prompts.ShowMessage(Text); });
  // Asked first: a cancelled dialog changes nothing, the undo history
  // included, which a whole-table step beyond the budget would clear.
  if (!AskNewField(dialog, window()->frameGeometry().left(),
                   [this](TAddFieldDialog& Asked) { Prompts.RunDialog(Asked); }))
    return;
  const int32_t result = Table->RunWholeTable(
      QT_TRANSLATE_NOOP("UndoStep", "Feld hinzufügen"),
      [&](TSimpleDBase& Changed) {
        return AddChosenField(Changed, dialog, [this](const QString& Text) { Prompts.ShowMessage(Text); });
      },
      TableDocument::Marking::WhenChanged, TableEffect::FieldsAdded());
  if (result != 0) Prompts.ShowMessage(WithResultHelp(AddFieldFailureMessage(result), result));
}

void TablePage::DeleteField() {
  const int col = GridCol();
  // Column 0 holds the deletion marks, not a field; a table without fields
  // has nothing to delete.
  if (col < 1 || RefusedForDamagedMemo()) return;
  const QString question = tr("Do You really want to DELETE\r\nthe WHOLE Field (Column)  \"") +
                           Cells(col, 0) + QStringLiteral("\"  ?");
  if (Prompts.AskQuestion(Prompter::Kind::Warning, question, Prompter::Buttons::YesCancel) !=
      Prompter::Button::Yes)
    return;
  NoteIndexOnce();
  const std::string name = Model->FieldNameBytes(col);
  const int32_t rc = Table->RunWholeTable(
      QT_TRANSLATE_NOOP("UndoStep", "Feld löschen"),
      [&](TSimpleDBase& Changed) { return Changed.DBdeleteField(static_cast<uint32_t>(col), name); },
      TableDocument::Marking::WhenChanged, TableEffect::FieldsReshaped());
  if (rc != 0) {
    // A memo or system field stays, and so does the rest of the table.
    ReportFailure(rc, "EditDeleteFieldActionExecute", "DBdeleteField");
    return;
  }
  // A filter on the field deleted has nothing left to test.
  if (Bars->FilterActive()) ClearFilter();
}

// ---------------------------------------------------------------- sorting

void TablePage::SortTableByField(int Field) {
  NoteIndexOnce();
  // The warning comes before the step: declined, nothing changes, the undo
  // history included, which a whole-table step beyond the budget clears.
  if (!Engine()->AskSortWarning(Field)) return;
  // The engine marks the table only when the order changed; the view then
  // shows the table's new order.
  Table->RunWholeTable(
      "Sortieren",
      [&](TSimpleDBase& Changed) {
        Changed.DBsortByField(Field, false);
        return 0;
      },
      TableDocument::Marking::ByEngine, TableEffect::Reordered());
  // The same records, now elsewhere: the view follows them.
  if (Model->ShowsSome()) ShowRecordSelection();
}

void TablePage::SortTable(const std::vector<SortKey>& Keys, bool CodePoints) {
  NoteIndexOnce();
  {
    WaitCursor wait;
    const std::vector<uint32_t> order =
        SortedRecords(*Engine(), Keys, CodePoints ? TextOrder::CodePoints : TextOrder::Locale);
    // Marks move with their records: this sort removes none.
    Table->RunReorder("Sortieren", order);
  }
  if (Model->ShowsSome()) ShowRecordSelection();
}

void TablePage::SortView(const std::vector<SortKey>& Keys, bool CodePoints) {
  if (Keys.empty()) return;
  const bool numbered = Model->ShowsSome() || Model->HasOwnOrder();
  const int col = GridCol();
  const int row = GridRow();
  {
    WaitCursor wait;
    // The order the table's sort would give, kept by the view alone: the
    // table stays as it is, unchanged and with nothing to undo.
    if (!Model->ShowInOrder(
            SortedRecords(*Engine(), Keys, CodePoints ? TextOrder::CodePoints : TextOrder::Locale)))
      return;
  }
  SortedCol = static_cast<int>(Keys.front().Field);
  SortedDescending = Keys.front().Descending;
  ShowViewOrder(numbered);
  // The current cell stays where it was on screen, on the record now there.
  MoveCurrentCell(col, row);
}

void TablePage::DropViewOrder() {
  const bool numbered = Model->ShowsSome() || Model->HasOwnOrder();
  Model->ShowTableOrder();
  SortedCol = 0;
  ShowViewOrder(numbered);
}

void TablePage::ShowViewOrder(bool WereNumbered) {
  if (!Model->HasOwnOrder()) SortedCol = 0;
  StringGrid1->horizontalHeader()->setSortIndicator(
      SortedCol - 1, SortedDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
  emit OwnOrderChanged(Model->HasOwnOrder());
  SizeRowHeaders(WereNumbered);
}

void TablePage::StringGrid1HeaderClick(QObject*, int Col) {
  if (Col < 1 || Col > Model->FieldCount()) return;
  const bool descending = Col == SortedCol && !SortedDescending;
  SortView({SortKey{static_cast<uint32_t>(Col), descending}}, CodePointOrder);
}

void TablePage::SortTableByView() {
  if (!Model->HasOwnOrder()) return;
  NoteIndexOnce();
  int32_t rc = 0;
  {
    WaitCursor wait;
    // The table takes the view's order: every row keeps showing the record
    // it showed (TablePage::FollowReorder).
    rc = Table->RunReorder("Sortieren", Model->OwnOrder());
  }
  if (rc != 0) ReportFailure(rc, "EditSortTableByViewActionExecute", "DBreorderRecords");
}

void TablePage::SortWithDialog() {
  QStringList names;
  for (int k = 1; k <= Model->FieldCount(); ++k)
    names << Cells(k, 0).trimmed();
  SortDialog dialog(names, CodePointOrder, window());
  if (Prompts.RunDialog(dialog) != QDialog::Accepted || dialog.Keys().empty()) return;
  if (dialog.SortsTable())
    SortTable(dialog.Keys(), dialog.CodePoints());
  else
    SortView(dialog.Keys(), dialog.CodePoints());
}
