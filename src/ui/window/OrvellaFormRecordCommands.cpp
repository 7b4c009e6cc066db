// TOrvellaForm, record, field and sort commands: inserting and deleting
// records, deleting a field and sorting by one. Each change runs through
// the table document with its undo step; a pending edit was taken over
// before. A title click sorts the view alone: the records stay where they
// are in the table until the user asks to reorder them.
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

#include "CellEditor.h"
#include "CommandMessages.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "SearchBars.h"
#include "SortDialog.h"
#include "TableDocument.h"
#include "TableModel.h"
#include "TableSort.h"

using namespace OrvellaFormSupport;

void TOrvellaForm::ReportFailure(int32_t Result, const char* Handler, const char* Call) {
  Prompts.ShowMessage(WithResultHelp(CommandFailureMessage(Handler, Call, Result), Result));
}

void TOrvellaForm::NoteIndexOnce() {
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

void TOrvellaForm::EditAddRecordActionExecute(QObject*) {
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
  const int32_t added =
      Table->Run(UndoHistory::InsertedRecord(record, QT_TRANSLATE_NOOP("UndoStep", "Datensatz einfügen")),
                 [&](TSimpleDBase& Changed) { return Changed.DBaddRecord(position); });
  RecordsChanged(added, "EditAddRecordActionExecute", "DBaddRecord", [&] { Model->RecordInserted(record); });
}

void TOrvellaForm::RecordsChanged(int32_t Result, const char* Handler, const char* Call,
                                  const std::function<void()>& Follow) {
  if (Result != 0) {
    ReportFailure(Result, Handler, Call);
    return;
  }
  // The view follows the records before the refill reads them.
  Follow();
  FillGrid();
}

void TOrvellaForm::MenuItem1Click(QObject* Sender) {
  EditAddRecordActionExecute(Sender);
}

void TOrvellaForm::EditDeleteRecordExecute(QObject*) {
  NoteIndexOnce();
  const int32_t armed = Editor->ArmedCell().Record;
  if (Engine()->Table.FieldCount < 1 || armed < 0) return;
  const std::vector<uint32_t> chosen = ChosenRecords();
  if (chosen.size() > 1) {
    // Every selected record goes, in one pass and one undo step.
    const int32_t rc =
        Table->RunWholeTable(QT_TRANSLATE_NOOP("UndoStep", "Datensätze löschen"),
                             [&](TSimpleDBase& Changed) { return Changed.DBdeleteRecords(chosen); });
    RecordsChanged(rc, "EditDeleteRecordExecute", "DBdeleteRecords", [&] { Model->RecordsRemoved(chosen); });
    if (rc == 0 && (Bars->FilterActive() || ViewHideMarkedAction->isChecked())) ShowRecordSelection();
    return;
  }
  const auto record = static_cast<uint32_t>(armed);
  const int32_t rc = Table->Run(
      UndoHistory::RemovedRecord(*Engine(), record, QT_TRANSLATE_NOOP("UndoStep", "Datensatz löschen")),
      [&](TSimpleDBase& Changed) { return Changed.DBdeleteRecord(record); });
  RecordsChanged(rc, "EditDeleteRecordExecute", "DBdeleteRecord", [&] { Model->RecordRemoved(record); });
}

void TOrvellaForm::MenuItem2Click(QObject* Sender) {
  EditDeleteRecordExecute(Sender);
}

void TOrvellaForm::EditCutActionExecute(QObject*) {
  NoteIndexOnce();
  const uint32_t record = RecordOfRow(GridRow());
  // Cut as everywhere: what goes is on the clipboard.
  if (record > 0 && Model->FieldCount() > 0) CopyRows(GridRow(), 1, GridRow(), Model->FieldCount());
  const int32_t rc = Table->Run(UndoHistory::RemovedRecord(*Engine(), record, "Ausschneiden"),
                                [&](TSimpleDBase& Changed) { return Changed.DBdeleteRecord(record); });
  if (rc == 0) Model->RecordRemoved(record);
  FillGrid();
}

void TOrvellaForm::EditDeleteFieldActionExecute(QObject*) {
  const int col = GridCol();
  // Column 0 holds the deletion marks, not a field; a table without fields
  // has nothing to delete.
  if (col < 1) return;
  const QString question = tr("Do You really want to DELETE\r\nthe WHOLE Field (Column)  \"") +
                           Cells(col, 0) + QStringLiteral("\"  ?");
  if (Prompts.AskQuestion(Prompter::Kind::Warning, question, Prompter::Buttons::YesCancel) !=
      Prompter::Button::Yes)
    return;
  NoteIndexOnce();
  const std::string name = Model->FieldNameBytes(col);
  const int32_t rc = Table->RunWholeTable(
      QT_TRANSLATE_NOOP("UndoStep", "Feld löschen"),
      [&](TSimpleDBase& Changed) { return Changed.DBdeleteField(static_cast<uint32_t>(col), name); });
  if (rc != 0) {
    // A memo or system field stays, and so does the rest of the table.
    ReportFailure(rc, "EditDeleteFieldActionExecute", "DBdeleteField");
    return;
  }
  // The view may be sorted by the field deleted; the arrow's column moves.
  DropViewOrder();
  FillGrid();
  // A filter on the field deleted has nothing left to test.
  if (Bars->FilterActive()) ViewClearFilterActionExecute(nullptr);
}

void TOrvellaForm::EditSortByFieldNumExecute(QObject* Sender) {
  NoteIndexOnce();
  auto* entry = qobject_cast<QAction*>(Sender);
  const int field = entry ? entry->data().toInt() : 0;
  // The engine marks the table only when the order changed.
  Table->RunWholeTable(
      "Sortieren",
      [&](TSimpleDBase& Changed) {
        Changed.DBsortByField(field, !Changed.Table.DeleteFlagWarningAccepted);
        return 0;
      },
      TableDocument::Marking::ByEngine);
  // The view shows the table's new order.
  DropViewOrder();
  FillGrid();
  // The same records, now elsewhere: the view follows them.
  if (Model->ShowsSome()) ShowRecordSelection();
}

void TOrvellaForm::SortTable(const std::vector<SortKey>& Keys, bool CodePoints) {
  NoteIndexOnce();
  {
    WaitCursor wait;
    const std::vector<uint32_t> order =
        SortedRecords(*Engine(), Keys, CodePoints ? TextOrder::CodePoints : TextOrder::Locale);
    // Marks move with their records: this sort removes none.
    Table->RunReorder("Sortieren", order);
  }
  DropViewOrder();
  FillGrid();
  if (Model->ShowsSome()) ShowRecordSelection();
}

void TOrvellaForm::SortView(const std::vector<SortKey>& Keys, bool CodePoints) {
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

void TOrvellaForm::DropViewOrder() {
  const bool numbered = Model->ShowsSome() || Model->HasOwnOrder();
  Model->ShowTableOrder();
  SortedCol = 0;
  ShowViewOrder(numbered);
}

void TOrvellaForm::ShowViewOrder(bool WereNumbered) {
  if (!Model->HasOwnOrder()) SortedCol = 0;
  StringGrid1->horizontalHeader()->setSortIndicator(
      SortedCol - 1, SortedDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
  EditSortTableByViewAction->setEnabled(Model->HasOwnOrder());
  SizeRowHeaders(WereNumbered);
}

void TOrvellaForm::StringGrid1HeaderClick(QObject*, int Col) {
  if (Col < 1 || Col > Model->FieldCount()) return;
  const bool descending = Col == SortedCol && !SortedDescending;
  SortView({SortKey{static_cast<uint32_t>(Col), descending}}, ViewSortCodePointsAction->isChecked());
}

void TOrvellaForm::EditSortTableByViewActionExecute(QObject*) {
  if (!Model->HasOwnOrder()) return;
  NoteIndexOnce();
  int32_t rc = 0;
  {
    WaitCursor wait;
    rc = Table->RunReorder("Sortieren", Model->OwnOrder());
  }
  if (rc != 0) {
    ReportFailure(rc, "EditSortTableByViewActionExecute", "DBreorderRecords");
    return;
  }
  // Every row shows the record it showed, which the table now holds there:
  // nothing moves on screen, and the view follows the table's order again.
  const bool numbered = Model->ShowsSome() || Model->HasOwnOrder();
  const int col = GridCol();
  const int row = GridRow();
  Model->TableTookOwnOrder();
  SortedCol = 0;
  ShowViewOrder(numbered);
  FillGrid();
  MoveCurrentCell(col, row);
}

void TOrvellaForm::EditSortDialogActionExecute(QObject*) {
  QStringList names;
  for (int k = 1; k <= Model->FieldCount(); ++k)
    names << Cells(k, 0).trimmed();
  SortDialog dialog(names, ViewSortCodePointsAction->isChecked(), this);
  if (Prompts.RunDialog(dialog) != QDialog::Accepted || dialog.Keys().empty()) return;
  if (dialog.SortsTable())
    SortTable(dialog.Keys(), dialog.CodePoints());
  else
    SortView(dialog.Keys(), dialog.CodePoints());
}
