// TOrvellaForm, record, field and sort commands: inserting and deleting
// records, deleting a field and sorting by one, with the sort menu that
// offers one item per field. Each command first takes a pending edit over
// into its own cell, so the edit never lands in a record or field that
// moved.
#include <QAction>
#include <QMenu>
#include <cstring>

#include "CommandMessages.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "TableModel.h"

using namespace OrvellaFormSupport;

void TOrvellaForm::RebuildSortMenu() {
  // The menu owns its items; clearing it frees them.
  MenuItemSortDB->clear();
  SortMenuItems.clear();
  const QStringList captions = SortMenuCaptions();
  SortMenuItems.reserve(static_cast<std::size_t>(captions.size()));
  for (int k = 1; k <= captions.size(); ++k) {
    auto* entry = new QAction(captions.at(k - 1), MenuItemSortDB);
    entry->setObjectName(QStringLiteral("MenuItemSortField%1").arg(k));
    // The caption names the field; the number is what the sort takes.
    entry->setData(k);
    ConnectAction(entry, &TOrvellaForm::EditSortByFieldNumExecute);
    SortMenuItems.push_back(entry);
  }
  for (QAction* entry : SortMenuItems)
    MenuItemSortDB->addAction(entry);
}

void TOrvellaForm::EditAddRecordActionExecute(QObject*) {
  if (!SettlePendingEdit()) return;
  NoteIndexOnce();
  const int32_t rc = SimpleDBase->PrepareTempRecordBuffer();
  if (rc != 0)
    Prompts.ShowMessage(WithResultHelp(QStringLiteral("DEBUG - EditAddRecordActionExecute\r\r"
                                                      "SimpleDBase.PrepareTempRecordBuffer Error = ") +
                                           QString::number(rc),
                                       rc));
  // The new record goes before the current one; in a filtered view too.
  const uint32_t current = RecordOfRow(GridRow());
  const int position = current < 1 ? 0 : static_cast<int>(current) - 1;
  const uint32_t before = SimpleDBase->Table.RecordCount;
  const int32_t added = SimpleDBase->DBaddRecord(position);
  if (added == 0 && SimpleDBase->Table.RecordCount == before + 1) {
    const uint32_t record = before == 0 ? 1 : static_cast<uint32_t>(position) + 1;
    RememberStep(UndoHistory::InsertedRecord(record, "Datensatz einfügen"));
    Model->RecordInserted(record);
  }
  RecordsChanged(added, "EditAddRecordActionExecute", "DBaddRecord");
}

void TOrvellaForm::MenuItem1Click(QObject* Sender) {
  EditAddRecordActionExecute(Sender);
}

void TOrvellaForm::EditDeleteRecordExecute(QObject*) {
  if (!SettlePendingEdit()) return;
  NoteIndexOnce();
  if (SimpleDBase->Table.FieldCount < 1 || SelectedRow < 0) return;
  const auto record = static_cast<uint32_t>(SelectedRow);
  UndoHistory::Step step = UndoHistory::RemovedRecord(*SimpleDBase, record, "Datensatz löschen");
  const int32_t rc = SimpleDBase->DBdeleteRecord(record);
  if (rc == 0) {
    RememberStep(std::move(step));
    Model->RecordRemoved(record);
  }
  RecordsChanged(rc, "EditDeleteRecordExecute", "DBdeleteRecord");
}

void TOrvellaForm::RecordsChanged(int32_t Result, const char* Handler, const char* Call) {
  if (Result == 0) {
    FillGrid();
    MarkModified();
  } else {
    Prompts.ShowMessage(WithResultHelp(CommandFailureMessage(Handler, Call, Result), Result));
  }
}

void TOrvellaForm::MenuItem2Click(QObject* Sender) {
  EditDeleteRecordExecute(Sender);
}

void TOrvellaForm::EditCutActionExecute(QObject*) {
  if (!SettlePendingEdit()) return;
  NoteIndexOnce();
  const uint32_t record = RecordOfRow(GridRow());
  UndoHistory::Step step = UndoHistory::RemovedRecord(*SimpleDBase, record, "Ausschneiden");
  const int32_t rc = SimpleDBase->DBdeleteRecord(record);
  if (rc == 0) {
    RememberStep(std::move(step));
    Model->RecordRemoved(record);
    MarkModified();
  }
  FillGrid();
}

void TOrvellaForm::EditDeleteFieldActionExecute(QObject*) {
  if (!SettlePendingEdit()) return;
  const int col = GridCol();
  // Column 0 holds the deletion marks, not a field; a table without fields
  // has nothing to delete.
  if (col < 1) return;
  const QString name = Cells(col, 0);
  const QString question = QStringLiteral("Do You really want to DELETE\r\nthe WHOLE Field (Column)  \"") +
                           name + QStringLiteral("\"  ?");
  if (Prompts.AskQuestion(Prompter::Kind::Warning, question, Prompter::Buttons::YesCancel) !=
      Prompter::Button::Yes)
    return;
  NoteIndexOnce();
  bool kept = false;
  UndoHistory::Step step = WholeTableStep("Feld löschen", kept);
  const int32_t rc = SimpleDBase->DBdeleteField(static_cast<uint8_t>(col), Model->FieldNameBytes(col));
  if (rc != 0) {
    // A memo or system field stays, and so does the rest of the table.
    Prompts.ShowMessage(
        WithResultHelp(CommandFailureMessage("EditDeleteFieldActionExecute", "DBdeleteField", rc), rc));
    return;
  }
  if (kept) RememberStep(std::move(step));
  FillGrid();
  // A filter on the field deleted has nothing left to test.
  if (FilterActive) ViewClearFilterActionExecute(nullptr);
  MarkModified();
}

void TOrvellaForm::EditSortByFieldNumExecute(QObject* Sender) {
  if (!SettlePendingEdit()) return;
  NoteIndexOnce();
  auto* entry = qobject_cast<QAction*>(Sender);
  const int field = entry ? entry->data().toInt() : 0;
  bool kept = false;
  UndoHistory::Step step = WholeTableStep("Sortieren", kept);
  SimpleDBase->DBsortByField(field, !SimpleDBase->Table.DeleteFlagWarningAccepted);
  // A sort that left the order as it was is no step to take back.
  const DBFile& table = SimpleDBase->Table;
  if (kept && table.RecordDataSize == step.RecordDataSize && table.RecordDataSize > 0 &&
      std::memcmp(table.RecordData.get(), step.RecordData.get(), table.RecordDataSize) != 0)
    RememberStep(std::move(step));
  FillGrid();
  // The same records, now elsewhere: the view follows them.
  if (Model->ShowsSome()) ShowRecordSelection();
  // The engine marks the table only when the order changed.
  ShowSaveState();
}
