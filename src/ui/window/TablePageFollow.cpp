// TablePage following the document: the one place where the grid catches
// up with the table. Commands change the table through the document and
// leave the grid alone; the document says what changed (another table,
// undo or redo, values, records inserted, appended, removed or reordered,
// the fields, the code page), and the page refills or adjusts the view
// here, keeping the view's own order and filter where they still hold.
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <algorithm>

#include "CellEditor.h"
#include "SearchBars.h"
#include "TableDocument.h"
#include "TableModel.h"
#include "TablePage.h"

void TablePage::FollowDocument() {
  connect(Table, &TableDocument::TableReplaced, this, [this] { ShowNewTable(); });
  connect(Table, &TableDocument::TableRestored, this, [this] { ShowRestoredTable(); });
  connect(Table, &TableDocument::ModifiedChanged, this, [this] { ShowFileState(); });
  connect(Table, &TableDocument::Renamed, this, [this] {
    ShowFileName();
    ShowFileState();
  });
  connect(Table, &TableDocument::Note, this,
          [this](const QString& Text) { StatusBarOrvella->showMessage(Text, 8000); });

  // The note while another program's changes are on disk; reloaded or
  // saved, the file on disk is the one shown again.
  connect(Table, &TableDocument::ChangedOnDiskNoted, this, [this] { StatusDiskNote->setVisible(true); });
  const auto followDisk = [this] {
    if (StatusDiskNote->isVisible() && !Table->ChangedOnDisk()) StatusDiskNote->setVisible(false);
  };
  connect(Table, &TableDocument::TableReplaced, this, followDisk);
  connect(Table, &TableDocument::ModifiedChanged, this, followDisk);

  // The cells follow the values the document reports changed, and the
  // columns keep their widths; what the model cannot follow it asks to
  // have filled anew.
  Model->Follow(Table);
  connect(Model, &TableModel::FillDue, this, [this] { FillGrid(); });
  connect(Table, &TableDocument::ValuesChanged, this, &TablePage::FollowValues);
  // The view keeps the records in view the same before the refill reads them.
  connect(Table, &TableDocument::RecordInserted, this, [this](uint32_t Record) {
    Model->RecordInserted(Record);
    FillGrid();
  });
  // Records appended show at the end of the view's order; a filter leaves
  // them out until it is applied again.
  connect(Table, &TableDocument::RecordsAppended, this, [this] { FillGrid(); });
  connect(Table, &TableDocument::RecordsRemoved, this, [this](const std::vector<uint32_t>& Removed) {
    Model->RecordsRemoved(Removed);
    FillGrid();
  });
  connect(Table, &TableDocument::RecordsReordered, this, &TablePage::FollowReorder);
  connect(Table, &TableDocument::FieldsChanged, this, &TablePage::FollowFields);
  connect(Table, &TableDocument::CodePageChanged, this, [this] {
    ShowCodePage();
    FillGrid();
  });
}

void TablePage::ShowNewTable() {
  ShowFileName();
  Bars->Reset();
  emit FilterChanged(false);
  // Another table starts in its own order, every record in view. The
  // order was the last table's: it goes before the view reads any row, and
  // the fill below shows the new table.
  const bool numbered = Model->ShowsSome() || Model->HasOwnOrder();
  Model->ForgetOwnOrder();
  SortedCol = 0;
  Model->ShowAll();
  if (numbered) SizeColumnToContents(0);
  ShowCodePage();
  FillGrid();
  MoveCurrentCell(1, 1);
  // The keys then work on the table at once: Enter or F2 edit (1, 1).
  StringGrid1->setFocus(Qt::OtherFocusReason);
  ShowFileState();
}

void TablePage::ShowRestoredTable() {
  const TableDocument::Place place = Table->RestoredPlace();
  // Values taken back or done again leave every record under its number,
  // and the view keeps its order. After records were inserted, removed or
  // moved, or the fields changed, the view could not tell where a record
  // put back belongs: it shows the table's order.
  if (!place.ValuesOnly) DropViewOrder();
  FillGrid();
  if (Bars->FilterActive() || HideMarked) ShowRecordSelection();
  // The cell the step changed becomes current, so the user sees what was
  // taken back or done again; a step of the whole table leaves it.
  const uint32_t records = Engine()->Table.RecordCount;
  if (place.Record == 0 || records == 0) return;
  const int row = Model->RowOfRecord(std::min(place.Record, records));
  if (row <= 0) return;
  MoveCurrentCell(place.Field > 0 ? static_cast<int>(place.Field) : GridCol(), row);
  StringGrid1->scrollTo(StringGrid1->currentIndex());
}

void TablePage::FollowValues(uint32_t First, uint32_t Last) {
  // The model shows the values already; the current cell's box shows
  // what is now stored, unless a value is open there for editing.
  if (Editor->IsEditing()) return;
  const uint32_t current = RecordOfRow(GridRow());
  if (current >= First && current <= Last) ArmCurrentCell();
}

void TablePage::FollowReorder(const std::vector<uint32_t>& Order) {
  // Order may be the view's own order itself: it is compared before the
  // view lets go of it.
  if (!Order.empty() && Model->HasOwnOrder() &&
      (&Order == &Model->OwnOrder() || Order == Model->OwnOrder())) {
    // The table took the view's order: every row shows the record it
    // showed, which the table now holds there. Nothing moves on screen, and
    // the view follows the table's order again.
    const bool numbered = Model->ShowsSome() || Model->HasOwnOrder();
    const int col = GridCol();
    const int row = GridRow();
    Model->TableTookOwnOrder();
    SortedCol = 0;
    ShowViewOrder(numbered);
    FillGrid();
    MoveCurrentCell(col, row);
    return;
  }
  // Any other order: the view shows the table's new one.
  DropViewOrder();
  FillGrid();
}

void TablePage::FollowFields(TableDocument::FieldChange How) {
  // Fields removed, moved or renamed: the arrow may name another field now.
  // Fields added behind the last leave it, and the view's order, as they are.
  if (How == TableDocument::FieldChange::Reshaped) DropViewOrder();
  FillGrid();
}
