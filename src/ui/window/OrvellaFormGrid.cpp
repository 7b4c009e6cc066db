// TOrvellaForm, the grid: building, filling and sizing it, the focused and
// armed cell, edit and browse mode, the status panels, and the mouse and
// key events the grid raises.
#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "CellEditor.h"
#include "ColumnLayout.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "SearchBars.h"
#include "TableDocument.h"
#include "TableModel.h"

using namespace OrvellaFormSupport;

void TOrvellaForm::BuildGrid(QVBoxLayout* Page) {
  Model = new TableModel(this);
  StringGrid1 = new QTableView(TabSheet1);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setModel(Model);
  StringGrid1->setToolTip(tr("doubleclick to edit fields"));
  StringGrid1->setAlternatingRowColors(true);
  QPalette colours = StringGrid1->palette();
  colours.setColor(QPalette::AlternateBase, kAlternateRow);
  StringGrid1->setPalette(colours);
  StringGrid1->setShowGrid(true);
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  StringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  StringGrid1->setCornerButtonEnabled(false);
  StringGrid1->setWordWrap(false);
  QHeaderView* titles = StringGrid1->horizontalHeader();
  QFont titleFont = StringGrid1->font();
  titleFont.setPixelSize(10);
  titles->setFont(titleFont);
  // A table without fields has no title to size the row by; the "Flag"
  // title above the deletion marks still shows.
  titles->setMinimumHeight(QFontMetrics(titleFont).height() + 8);
  StringGrid1->verticalHeader()->setFont(titleFont);
  titles->setSectionResizeMode(QHeaderView::Interactive);
  // A click on a title sorts by its field; it does not select the column,
  // which the marks and delete commands would then take for the rows chosen.
  titles->setSectionsClickable(true);
  titles->setSortIndicatorShown(true);
  titles->setSortIndicator(-1, Qt::AscendingOrder);
  QObject::disconnect(titles, SIGNAL(sectionPressed(int)), StringGrid1, SLOT(selectColumn(int)));
  QObject::disconnect(titles, SIGNAL(sectionEntered(int)), StringGrid1, SLOT(_q_selectColumn(int)));
  connect(titles, &QHeaderView::sectionClicked, this, [this](int Logical) {
    RunCommand(StringGrid1, Pending::Settle,
               [this, Logical] { StringGrid1HeaderClick(StringGrid1, Logical + 1); });
  });
  titles->setHighlightSections(false);
  titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Qt measures a sample of rows when it sizes a column to its texts, so
  // sizing stays quick on a million records.
  titles->setResizeContentsPrecision(1000);
  QHeaderView* marks = StringGrid1->verticalHeader();
  // Rows keep one height: sizing rows to their texts would visit every row.
  marks->setSectionResizeMode(QHeaderView::Fixed);
  marks->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);
  marks->setSectionsClickable(false);
  marks->setHighlightSections(false);
  marks->setDefaultAlignment(Qt::AlignCenter);
  if (auto* corner = StringGrid1->findChild<QAbstractButton*>()) corner->installEventFilter(this);
  StringGrid1->installEventFilter(this);
  StringGrid1->viewport()->installEventFilter(this);
  titles->viewport()->installEventFilter(this);
  marks->viewport()->installEventFilter(this);
  // Widths, hidden, frozen and moved columns; its filters come after the
  // window's, so its header menu is the one a right click on a title opens.
  new ColumnLayout(StringGrid1, Model, [this] { return FileDir() + FileName(); });
  connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TOrvellaForm::OnCurrentCellChanged);
  connect(StringGrid1, &QTableView::doubleClicked, this,
          [this] { Guarded(StringGrid1, [this] { StringGrid1DblClick(StringGrid1); }); });
  Page->addWidget(StringGrid1, 1);
}

void TOrvellaForm::SetStatusPanel(int Panel, const QString& Text) {
  StatusPanels[Panel]->setText(Text);
  // A narrow window cuts panels off; the tool tip still holds the text.
  // Panel 0's tool tip is the whole path (ShowFileState).
  if (Panel != 0) StatusPanels[Panel]->setToolTip(Text);
  // The file name and the record position are as wide as their whole text,
  // never cut; the field facts keep room for theirs and take what is left.
  const int width = StatusPanels[Panel]->fontMetrics().horizontalAdvance(Text) + 12;
  if (Panel == 0 || Panel == 1) {
    StatusPanels[Panel]->setMinimumWidth(width);
    StatusPanels[Panel]->setMaximumWidth(width);
  } else if (Panel == 2) {
    StatusPanels[Panel]->setMinimumWidth(std::min(260, width));
  }
}

QString TOrvellaForm::PanelText(int Panel) const {
  return Panel >= 0 && Panel < 4 ? StatusPanels[Panel]->text() : QString();
}

void TOrvellaForm::SetEditMode(bool On) {
  // Editing itself changes nothing yet; the save commands follow the table.
  // The grid stays as it is: the value is edited in its cell.
  ShowSaveState();
  ToolButtonInfo->setEnabled(!On);
}

void TOrvellaForm::ShowSaveState() {
  const bool unsaved = Table->IsModified();
  FileSaveItem->setEnabled(unsaved);
  ToolButtonSave->setEnabled(unsaved);
}

void TOrvellaForm::MarkModified() {
  Table->MarkModified();
}

void TOrvellaForm::MarkSaved() {
  Table->MarkSaved();
}

void TOrvellaForm::ShowNewTable() {
  SetStatusPanel(0, Table->FileName());
  Bars->Reset();
  ViewClearFilterAction->setEnabled(false);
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
  RebuildSortMenu();
  MoveCurrentCell(1, 1);
  // The keys then work on the table at once: Enter or F2 edit (1, 1).
  StringGrid1->setFocus(Qt::OtherFocusReason);
  ShowSaveState();
  ShowUndoState();
  ShowFileState();
}

void TOrvellaForm::ShowRestoredTable() {
  const TableDocument::Place place = Table->RestoredPlace();
  // Values taken back or done again leave every record under its number,
  // and the view keeps its order. After records were inserted, removed or
  // moved, or the fields changed, the view could not tell where a record
  // put back belongs: it shows the table's order.
  if (!place.ValuesOnly) DropViewOrder();
  FillGrid();
  if (Bars->FilterActive() || ViewHideMarkedAction->isChecked()) ShowRecordSelection();
  // The cell the step changed becomes current, so the user sees what was
  // taken back or done again; a step of the whole table leaves it.
  const uint32_t records = Engine()->Table.RecordCount;
  if (place.Record == 0 || records == 0) return;
  const int row = Model->RowOfRecord(std::min(place.Record, records));
  if (row <= 0) return;
  MoveCurrentCell(place.Field > 0 ? static_cast<int>(place.Field) : GridCol(), row);
  StringGrid1->scrollTo(StringGrid1->currentIndex());
}

// ------------------------------------------------------ grid and selection

TSimpleDBase* TOrvellaForm::Engine() const {
  return Table->Engine();
}
const QString& TOrvellaForm::FileName() const {
  return Table->FileName();
}
const QString& TOrvellaForm::FileDir() const {
  return Table->FileDir();
}
int TOrvellaForm::SelectedColumn() const {
  return Editor->ArmedCell().Col;
}
int TOrvellaForm::SelectedRecordRow() const {
  return Editor->ArmedCell().Record;
}
bool TOrvellaForm::IsCellSelected() const {
  return Editor->IsArmed();
}
uint32_t TOrvellaForm::RecordOfRow(int Row) const {
  return Model->RecordOfRow(Row);
}
int TOrvellaForm::GridColCount() const {
  return Model->GridColCount();
}
int TOrvellaForm::GridRowCount() const {
  return Model->GridRowCount();
}
QString TOrvellaForm::Cells(int Col, int Row) const {
  return Model->CellText(Col, Row);
}

int TOrvellaForm::GridCol() const {
  const QModelIndex current = StringGrid1->currentIndex();
  if (current.isValid()) return current.column() + 1;
  if (Model->FieldCount() == 0) return 0;
  return qBound(1, LastGridCol, Model->FieldCount());
}

int TOrvellaForm::GridRow() const {
  const QModelIndex current = StringGrid1->currentIndex();
  return current.isValid() ? current.row() + 1 : 0;
}

void TOrvellaForm::FocusCell(int Col, int Row) {
  StringGrid1->selectionModel()->setCurrentIndex(Model->index(Row - 1, Col - 1),
                                                 QItemSelectionModel::ClearAndSelect);
}

int TOrvellaForm::ColWidth(int Col) const {
  if (Col == 0) return StringGrid1->verticalHeader()->minimumWidth();
  return StringGrid1->columnWidth(Col - 1);
}

void TOrvellaForm::OnCurrentCellChanged(const QModelIndex& Current, const QModelIndex&) {
  if (Current.isValid()) LastGridCol = Current.column() + 1;
  if (MovingFocus || !Current.isValid()) return;
  Guarded(StringGrid1, [&] {
    bool canSelect = true;
    StringGrid1SelectCell(StringGrid1, Current.column() + 1, Current.row() + 1, canSelect);
  });
}

void TOrvellaForm::RestoreCurrentCell(int Col, int Row) {
  // A refill keeps the focused cell where it was, moved into the new bounds,
  // without raising a selection.
  if (Model->RecordCount() == 0 || Model->FieldCount() == 0) return;
  MovingFocus = true;
  FocusCell(qBound(1, Col, Model->FieldCount()), qBound(1, Row, Model->RecordCount()));
  MovingFocus = false;
}

void TOrvellaForm::MoveCurrentCell(int Col, int Row) {
  RestoreCurrentCell(Col, Row);
  // The value open for editing stays; the edited cell is armed again when
  // the edit ends.
  if (!Editor->IsEditing()) ArmCurrentCell();
}

void TOrvellaForm::ArmCurrentCell() {
  const QModelIndex current = StringGrid1->currentIndex();
  if (current.isValid()) {
    bool canSelect = true;
    StringGrid1SelectCell(StringGrid1, current.column() + 1, current.row() + 1, canSelect);
    return;
  }
  // No record row, no cell: nothing a command or a double-click could act on.
  Editor->Disarm();
  SetStatusPanel(2, QString());
}

void TOrvellaForm::SizeColumnToContents(int Col) {
  if (Col == 0) {
    QHeaderView* marks = StringGrid1->verticalHeader();
    const int margin = marks->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, marks);
    const int text = qMax(marks->fontMetrics().horizontalAdvance(TableModel::CornerText),
                          marks->fontMetrics().horizontalAdvance(QStringLiteral("*")));
    marks->setFixedWidth(text + 4 * margin);
    return;
  }
  // The field columns follow ColumnLayout's rule.
}

void TOrvellaForm::SizeRowHeaders(bool WereNumbered) {
  if (Model->ShowsSome() || Model->HasOwnOrder()) {
    QHeaderView* marks = StringGrid1->verticalHeader();
    const QString widest = QString::number(Model->TableRecordCount()) + QStringLiteral(" *");
    marks->setFixedWidth(std::max(marks->fontMetrics().horizontalAdvance(widest) + 12, 40));
  } else if (WereNumbered) {
    SizeColumnToContents(0);
  }
}

void TOrvellaForm::SizeAllColumnsToContents() {
  for (int c = 0; c <= Model->FieldCount(); ++c)
    SizeColumnToContents(c);
}

void TOrvellaForm::FillGrid() {
  WaitCursor wait;
  const int col = GridCol();
  const int row = GridRow();
  const bool numbered = Model->ShowsSome() || Model->HasOwnOrder();
  // An arrow beyond the fields names none: the view's order goes with it.
  if (SortedCol > static_cast<int>(Engine()->Table.FieldCount)) Model->ShowTableOrder();
  Model->Fill(*Engine());
  // The highlighted cell and the armed cell stay one: the records behind
  // the position may have changed.
  MoveCurrentCell(col, row);
  // The hour-glass stays up a moment, so even a quick fill shows it.
  QThread::msleep(20);
  wait.Release();
  // The fill may have dropped the view's order (records gone unannounced).
  ShowViewOrder(numbered);
}

void TOrvellaForm::ViewUpdateActionExecute(QObject*) {
  FillGrid();
}

void TOrvellaForm::StringGrid1SelectCell(QObject*, int ACol, int ARow, bool& CanSelect) {
  CanSelect = true;
  // Only a record's cell can be armed; a value open for editing stays.
  if (Editor->IsEditing() || ARow < 1 || ARow > Model->RecordCount() || ACol < 0 ||
      ACol > Model->FieldCount())
    return;
  CellEditor::Cell cell;
  cell.Col = ACol;
  // The record the row shows, which a filter may set apart from the row.
  cell.Record = static_cast<int32_t>(Model->RecordOfRow(ARow));
  const DBFile& table = Engine()->Table;
  if (ACol >= 1 && ACol <= table.FieldCount && ACol <= static_cast<int>(table.Fields.size())) {
    const DBField& field = table.Fields[static_cast<std::size_t>(ACol - 1)];
    cell.Type = field.FieldType;
    cell.Length = field.FieldLength;
    cell.Decimals = field.FieldDecimals;
    cell.ReadOnly = cell.Type == 'M' ? !Engine()->MemoWritable(static_cast<uint32_t>(ACol),
                                                               static_cast<uint32_t>(cell.Record))
                                     : !Engine()->FieldEditable(static_cast<uint32_t>(ACol));
    SetStatusPanel(2, tr("FLength = %1  FType = %2  DigitsAfter = %3")
                              .arg(cell.Length)
                              .arg(QString::fromLatin1(&cell.Type, 1))
                              .arg(cell.Decimals) +
                          (cell.ReadOnly ? tr("  (nur lesen)") : QString()));
  } else {
    // Column 0 holds no field: there are no facts to show.
    SetStatusPanel(2, QString());
  }
  Editor->Arm(cell, Cells(ACol, ARow));
}

void TOrvellaForm::StringGrid1MouseDown(QObject*, Qt::MouseButton Button, int X, int Y) {
  if (Button != Qt::RightButton) return;
  // The popup's commands act on the cell under the pointer, so that cell
  // becomes the current one before the menu opens; outside the cells the
  // current cell stays.
  const QModelIndex under = StringGrid1->indexAt(StringGrid1->viewport()->mapFrom(StringGrid1, QPoint(X, Y)));
  if (under.isValid() && !Editor->IsEditing()) MoveCurrentCell(under.column() + 1, under.row() + 1);
  PopupMenuOrvella->popup(StringGrid1->mapToGlobal(QPoint(X, Y)));
}

bool TOrvellaForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress && Watched == StringGrid1) {
    // Enter and F2 edit the highlighted cell, as a double-click does.
    auto* key = static_cast<QKeyEvent*>(Event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if ((enter || key->key() == Qt::Key_F2) && !key->isAutoRepeat()) {
      Guarded(StringGrid1, [this] { StringGrid1DblClick(StringGrid1); });
      return true;
    }
    // A character typed on a cell starts editing it with that character,
    // as in a spreadsheet.
    const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && !key->text().isEmpty() && key->text().at(0).isPrint() && !Editor->IsEditing()) {
      Guarded(StringGrid1, [this, key] { StartEditing(key); });
      return true;
    }
    return false;
  }
  if (Event->type() == QEvent::MouseButtonPress && Watched == StringGrid1->viewport() &&
      Editor->IsEditing()) {
    // A click elsewhere takes the value over first; a refused value keeps
    // its editor open and the click goes nowhere.
    bool settled = false;
    Guarded(StringGrid1, [&] { settled = Editor->Settle(); });
    if (!settled) return true;
  }
  if (Event->type() == QEvent::MouseButtonPress && Watched == StringGrid1->viewport() &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
    // A click on the cell that has the focus moves nothing, yet arms it as
    // a click on any other cell does.
    const QModelIndex at = StringGrid1->indexAt(static_cast<QMouseEvent*>(Event)->position().toPoint());
    if (at.isValid() && at == StringGrid1->currentIndex() && !Editor->IsEditing())
      Guarded(StringGrid1, [this] { ArmCurrentCell(); });
  }
  if (Event->type() == QEvent::MouseButtonPress &&
      (Watched == StringGrid1->viewport() || Watched == StringGrid1->horizontalHeader()->viewport() ||
       Watched == StringGrid1->verticalHeader()->viewport())) {
    auto* mouse = static_cast<QMouseEvent*>(Event);
    const QPoint at = static_cast<QWidget*>(Watched)->mapTo(StringGrid1, mouse->position().toPoint());
    Guarded(StringGrid1, [&] { StringGrid1MouseDown(StringGrid1, mouse->button(), at.x(), at.y()); });
    // A right click opens the menu and leaves the grid's focus alone.
    return mouse->button() == Qt::RightButton;
  }
  if (Event->type() == QEvent::Paint && Watched->parent() == StringGrid1 &&
      qobject_cast<QAbstractButton*>(Watched)) {
    // The corner above the deletion marks is the title cell "Flag".
    auto* corner = static_cast<QAbstractButton*>(Watched);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.fontMetrics = StringGrid1->verticalHeader()->fontMetrics();
    // The button is disabled so that it selects nothing; it still looks like
    // the other title cells.
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = corner->rect();
    option.text = TableModel::CornerText;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    QPainter painter(corner);
    painter.setFont(StringGrid1->verticalHeader()->font());
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    return true;
  }
  return QMainWindow::eventFilter(Watched, Event);
}
