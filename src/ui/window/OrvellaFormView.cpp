// TOrvellaForm, finding and narrowing the view: the find bar (Ctrl+F, F3,
// Shift+F3), the filter bar, the dBase deletion marks with their hiding and
// packing, and undo and redo of every change since the last save.
#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>
#include <set>

#include "CellEditor.h"
#include "DbaseMarks.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "SearchBars.h"
#include "TableDocument.h"
#include "TableModel.h"

using namespace OrvellaFormSupport;

void TOrvellaForm::ViewFindActionExecute(QObject*) {
  Bars->ShowFind();
}

bool TOrvellaForm::FindNext(bool Backward) {
  // A value the editor refuses keeps it open; the search does not start and the caller gets false.
  if (!Editor->Settle()) return false;
  SearchQuery query;
  if (!Bars->FindQuery(query)) return false;
  int row = 0;
  int field = 0;
  bool wrapped = false;
  // The search starts at the current cell and runs forward or backward through the view's rows; on
  // a hit, row and field give its place, and wrapped says whether it passed the end or the start.
  if (!SearchBars::FindInView(*Engine(), *Model, query, GridRow(), GridCol(), Backward, row, field,
                              wrapped)) {
    Bars->SetFindNote(tr("Nicht gefunden"));
    return false;
  }
  // MoveCurrentCell takes the column first, then the row.
  MoveCurrentCell(field, row);
  StringGrid1->scrollTo(StringGrid1->currentIndex());
  if (wrapped)
    Bars->SetFindNote(Backward ? tr("Suche am Ende fortgesetzt") : tr("Suche am Anfang fortgesetzt"));
  return true;
}

void TOrvellaForm::ViewFilterActionExecute(QObject*) {
  Bars->ShowFilter(GridCol());
}

void TOrvellaForm::ApplyFilter() {
  // A table without fields has nothing a filter could test, so the bar's state stays as it was.
  if (Model->FieldCount() == 0) return;
  Bars->SetFilterActive(true);
  ShowRecordSelection();
}

void TOrvellaForm::ViewClearFilterActionExecute(QObject*) {
  Bars->SetFilterActive(false);
  ShowRecordSelection();
}

void TOrvellaForm::ViewHideMarkedActionExecute(QObject*) {
  ShowRecordSelection();
}

void TOrvellaForm::ShowRecordSelection() {
  // The current record stays current when it is still in view.
  const int col = GridCol();
  const uint32_t current = RecordOfRow(GridRow());
  const bool filtering = Bars->FilterActive();
  const bool hideMarked = ViewHideMarkedAction->isChecked();
  // Taken before the view changes, so SizeRowHeaders knows whether the row headers named their
  // records.
  const bool numbered = Model->ShowsSome() || Model->HasOwnOrder();
  if (!filtering && !hideMarked) {
    Model->ShowAll();
  } else {
    WaitCursor wait;
    std::vector<uint32_t> records;
    if (filtering) {
      records = FilterRecords(*Engine(), Bars->FilterQuery());
    } else {
      // Without a filter, every record in table order: a RecordCount of 3 gives 1, 2, 3.
      records.resize(Engine()->Table.RecordCount);
      for (uint32_t r = 1; r <= records.size(); ++r)
        records[r - 1] = r;
    }
    if (hideMarked) {
      const std::vector<uint32_t> marked = MarkedRecords(*Engine());
      std::vector<uint32_t> kept;
      kept.reserve(records.size());
      // set_difference relies on both lists being ascending: records 1 to 5 with marks on 2 and 4
      // keep 1, 3, 5.
      std::set_difference(records.begin(), records.end(), marked.begin(), marked.end(),
                          std::back_inserter(kept));
      records.swap(kept);
    }
    // In the view's order, when it has one of its own.
    Model->ShowOnly(std::move(records));
  }
  ShowFilterCount();
  ViewClearFilterAction->setEnabled(filtering);
  SizeRowHeaders(numbered);
  // A record no longer in view, or none at all, gives no row; the first row becomes current then.
  const int row = Model->RowOfRecord(current);
  MoveCurrentCell(col, row > 0 ? row : 1);
  ShowRecordPosition();
}

void TOrvellaForm::ShowFilterCount() {
  if (Bars->FilterActive())
    Bars->SetFilterNote(tr("%1 von %2 Datensätzen").arg(Model->RecordCount()).arg(Model->TableRecordCount()));
}

// ------------------------------------------------------- deletion marks

std::vector<uint32_t> TOrvellaForm::ChosenRecords() const {
  // By the selection's row ranges: a selection of a million cells is a
  // handful of ranges.
  std::set<uint32_t> records;
  for (const QItemSelectionRange& range : StringGrid1->selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row)
      records.insert(RecordOfRow(row + 1));
  // A selection of one record or none falls back to the current cell's record.
  if (records.size() <= 1) {
    records.clear();
    if (const uint32_t current = RecordOfRow(GridRow())) records.insert(current);
  }
  // Record number 0 stands for no record and is never returned.
  records.erase(0);
  return std::vector<uint32_t>(records.begin(), records.end());
}

void TOrvellaForm::EditMarkDeletedActionExecute(QObject* Sender) {
  NoteIndexOnce();
  const std::vector<uint32_t> records = ChosenRecords();
  // One handler serves both commands; the unmark command passes its own action as the sender.
  const bool unmark = Sender == EditUnmarkDeletedAction;
  const bool one = records.size() == 1;
  const char* name = unmark ? (one ? QT_TRANSLATE_NOOP("UndoStep", "Löschmarke entfernen")
                                   : QT_TRANSLATE_NOOP("UndoStep", "Löschmarken entfernen"))
                            : (one ? QT_TRANSLATE_NOOP("UndoStep", "Löschmarke")
                                   : QT_TRANSLATE_NOOP("UndoStep", "Löschmarken"));
  // The undo step keeps the chosen records' mark bytes before they change; the marking itself
  // cannot fail, so the run reports 0.
  Table->Run(UndoHistory::MarkBytes(*Engine(), records, name), [&](TSimpleDBase& Changed) {
    SetRecordMarks(Changed, records, !unmark);
    return 0;
  });
  // Records just marked while marked ones are hidden must leave the view; otherwise only the
  // chosen rows are read again.
  if (ViewHideMarkedAction->isChecked() && !unmark) {
    ShowRecordSelection();
  } else {
    Model->ReloadRecords(*Engine(), records);
  }
}

void TOrvellaForm::EditUnmarkDeletedActionExecute(QObject*) {
  EditMarkDeletedActionExecute(EditUnmarkDeletedAction);
}

void TOrvellaForm::EditPackActionExecute(QObject*) {
  const std::vector<uint32_t> markedRecords = MarkedRecords(*Engine());
  const std::size_t marked = markedRecords.size();
  if (marked == 0) {
    Prompts.ShowMessage(tr("Es sind keine Datensätze als gelöscht markiert."));
    return;
  }
  const QString question = tr("%1 als gelöscht markierte Datensätze endgültig entfernen?").arg(marked);
  if (Prompts.AskQuestion(Prompter::Kind::Warning, question, Prompter::Buttons::YesCancel) !=
      Prompter::Button::Yes)
    return;
  NoteIndexOnce();
  const int col = GridCol();
  const uint32_t current = RecordOfRow(GridRow());
  Table->RunWholeTable("Packen", [](TSimpleDBase& Changed) {
    PackRecords(Changed);
    return 0;
  });
  // The records that stay keep their rows in the view's order.
  Model->RecordsRemoved(markedRecords);
  FillGrid();
  if (Model->ShowsSome()) ShowRecordSelection();
  // The current record stays current under its new number; one packed
  // away hands over to the next that remains (the last, at the end).
  const uint32_t records = Engine()->Table.RecordCount;
  if (current == 0 || records == 0) return;
  // The count of packed records numbered below the current one; markedRecords must be ascending.
  // With marks on 2 and 4, current 5 becomes 3; a marked current 4 also gives 3, the old 5 that
  // followed it. A marked last record 5 with 4 left gives min(5, 4) = 4.
  const auto before = static_cast<uint32_t>(
      std::lower_bound(markedRecords.begin(), markedRecords.end(), current) - markedRecords.begin());
  const int row = Model->RowOfRecord(std::min(current - before, records));
  // A record the filter leaves out has no row; the focus stays put.
  if (row > 0) {
    MoveCurrentCell(col, row);
    StringGrid1->scrollTo(StringGrid1->currentIndex());
  }
}

// ----------------------------------------------------------------- undo

void TOrvellaForm::ShowUndoState() {
  const UndoHistory& steps = Table->History();
  EditUndoAction->setEnabled(steps.CanUndo());
  EditRedoAction->setEnabled(steps.CanRedo());
  // Undo step names are stored untranslated and translated here, in the "UndoStep" context.
  EditUndoAction->setText(
      steps.CanUndo() ? tr("Rückgängig: ") + QCoreApplication::translate("UndoStep", steps.UndoName().c_str())
                      : tr("Rückgängig"));
  EditRedoAction->setText(steps.CanRedo() ? tr("Wiederholen: ") + QCoreApplication::translate(
                                                                      "UndoStep", steps.RedoName().c_str())
                                          : tr("Wiederholen"));
}

void TOrvellaForm::EditUndoActionExecute(QObject*) {
  // An open edit is dropped, not stored: undo takes back, it adds nothing.
  if (Editor->IsEditing()) {
    Editor->Cancel();
    return;
  }
  Table->Undo();
}

void TOrvellaForm::EditRedoActionExecute(QObject*) {
  Table->Redo();
}
