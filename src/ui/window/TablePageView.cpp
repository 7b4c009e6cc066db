// TablePage, finding and narrowing the view: the find bar (Ctrl+F, F3,
// Shift+F3), the filter bar, the dBase deletion marks with their hiding and
// packing, and undo and redo of every change since the last save.
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>
#include <set>

#include "CellEditor.h"
#include "DbaseMarks.h"
#include "OrvellaFormSupport.h"
#include "SearchBars.h"
#include "TableDocument.h"
#include "TableModel.h"
#include "TablePage.h"

using namespace OrvellaFormSupport;

void TablePage::ShowFindBar() {
  Bars->ShowFind();
}

bool TablePage::FindNext(bool Backward) {
  if (!Editor->Settle()) return false;
  SearchQuery query;
  if (!Bars->FindQuery(query)) return false;
  int row = 0;
  int field = 0;
  bool wrapped = false;
  if (!SearchBars::FindInView(*Engine(), *Model, query, GridRow(), GridCol(), Backward, row, field,
                              wrapped)) {
    Bars->SetFindNote(tr("Nicht gefunden"));
    return false;
  }
  MoveCurrentCell(field, row);
  StringGrid1->scrollTo(StringGrid1->currentIndex());
  if (wrapped)
    Bars->SetFindNote(Backward ? tr("Suche am Ende fortgesetzt") : tr("Suche am Anfang fortgesetzt"));
  return true;
}

void TablePage::ShowFilterBar() {
  Bars->ShowFilter(GridCol());
}

void TablePage::ApplyFilter() {
  if (Model->FieldCount() == 0) return;
  Bars->SetFilterActive(true);
  ShowRecordSelection();
}

void TablePage::ClearFilter() {
  Bars->SetFilterActive(false);
  ShowRecordSelection();
}

void TablePage::SetHideMarked(bool On) {
  HideMarked = On;
}

void TablePage::SetCodePointOrder(bool On) {
  CodePointOrder = On;
}

void TablePage::ShowRecordSelection() {
  // The current record stays current when it is still in view.
  const int col = GridCol();
  const uint32_t current = RecordOfRow(GridRow());
  const bool filtering = Bars->FilterActive();
  const bool numbered = Model->ShowsSome() || Model->HasOwnOrder();
  if (!filtering && !HideMarked) {
    Model->ShowAll();
  } else {
    WaitCursor wait;
    std::vector<uint32_t> records;
    if (filtering) {
      records = FilterRecords(*Engine(), Bars->FilterQuery());
    } else {
      records.resize(Engine()->Table.RecordCount);
      for (uint32_t r = 1; r <= records.size(); ++r)
        records[r - 1] = r;
    }
    if (HideMarked) {
      const std::vector<uint32_t> marked = MarkedRecords(*Engine());
      std::vector<uint32_t> kept;
      kept.reserve(records.size());
      std::set_difference(records.begin(), records.end(), marked.begin(), marked.end(),
                          std::back_inserter(kept));
      records.swap(kept);
    }
    // In the view's order, when it has one of its own.
    Model->ShowOnly(std::move(records));
  }
  ShowFilterCount();
  emit FilterChanged(filtering);
  SizeRowHeaders(numbered);
  const int row = Model->RowOfRecord(current);
  MoveCurrentCell(col, row > 0 ? row : 1);
  ShowRecordPosition();
}

// ------------------------------------------------------- deletion marks

std::vector<uint32_t> TablePage::ChosenRecords() const {
  // By the selection's row ranges: a selection of a million cells is a
  // handful of ranges.
  std::set<uint32_t> records;
  for (const QItemSelectionRange& range : StringGrid1->selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row)
      records.insert(RecordOfRow(row + 1));
  if (records.size() <= 1) {
    records.clear();
    if (const uint32_t current = RecordOfRow(GridRow())) records.insert(current);
  }
  records.erase(0);
  return std::vector<uint32_t>(records.begin(), records.end());
}

void TablePage::SetMarks(bool Deleted) {
  NoteIndexOnce();
  const std::vector<uint32_t> records = ChosenRecords();
  const bool one = records.size() == 1;
  const char* name = !Deleted ? (one ? QT_TRANSLATE_NOOP("UndoStep", "Löschmarke entfernen")
                                     : QT_TRANSLATE_NOOP("UndoStep", "Löschmarken entfernen"))
                              : (one ? QT_TRANSLATE_NOOP("UndoStep", "Löschmarke")
                                     : QT_TRANSLATE_NOOP("UndoStep", "Löschmarken"));
  // The marks are bytes of their records: the rows show them at once.
  Table->Run(
      UndoHistory::MarkBytes(*Engine(), records, name),
      [&](TSimpleDBase& Changed) {
        SetRecordMarks(Changed, records, Deleted);
        return 0;
      },
      TableDocument::Marking::WhenChanged, TableEffect::Written(records));
  if (HideMarked && Deleted) ShowRecordSelection();
}

void TablePage::Pack() {
  const std::vector<uint32_t> markedRecords = MarkedRecords(*Engine());
  const std::size_t marked = markedRecords.size();
  if (marked == 0) {
    Prompts.ShowMessage(tr("Es sind keine Datensätze als gelöscht markiert."));
    return;
  }
  if (RefusedForDamagedMemo()) return;
  const QString question = tr("%1 als gelöscht markierte Datensätze endgültig entfernen?").arg(marked);
  if (Prompts.AskQuestion(Prompter::Kind::Warning, question, Prompter::Buttons::YesCancel) !=
      Prompter::Button::Yes)
    return;
  NoteIndexOnce();
  const int col = GridCol();
  const uint32_t current = RecordOfRow(GridRow());
  // The records that stay keep their rows in the view's order.
  Table->RunWholeTable(
      "Packen",
      [](TSimpleDBase& Changed) {
        PackRecords(Changed);
        return 0;
      },
      TableDocument::Marking::WhenChanged, TableEffect::Removed(markedRecords));
  if (Model->ShowsSome()) ShowRecordSelection();
  // The current record stays current under its new number; one packed
  // away hands over to the next that remains (the last, at the end).
  const uint32_t records = Engine()->Table.RecordCount;
  if (current == 0 || records == 0) return;
  const auto before = static_cast<uint32_t>(
      std::lower_bound(markedRecords.begin(), markedRecords.end(), current) - markedRecords.begin());
  const int row = Model->RowOfRecord(std::min(current - before, records));
  if (row > 0) {
    MoveCurrentCell(col, row);
    StringGrid1->scrollTo(StringGrid1->currentIndex());
  }
}

// ----------------------------------------------------------------- undo

void TablePage::Undo() {
  // An open edit is dropped, not stored: undo takes back, it adds nothing.
  if (Editor->IsEditing()) {
    Editor->Cancel();
    return;
  }
  Table->Undo();
}

void TablePage::Redo() {
  Table->Redo();
}
