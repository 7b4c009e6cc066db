// TablePage, the grid: filling and sizing it, the focused and armed cell,
// the selection, and the mouse and key events the grid raises.
#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QThread>
#include <algorithm>

#include "CellEditor.h"
#include "OrvellaFormSupport.h"
#include "TableDocument.h"
#include "TableModel.h"
#include "TablePage.h"

using namespace OrvellaFormSupport;

// ------------------------------------------------------------ accessors

TSimpleDBase* TablePage::Engine() const {
  return Table->Engine();
}
const QString& TablePage::FileName() const {
  return Table->FileName();
}
const QString& TablePage::FileDir() const {
  return Table->FileDir();
}
int TablePage::SelectedColumn() const {
  return Editor->ArmedCell().Col;
}
int TablePage::SelectedRecordRow() const {
  return Editor->ArmedCell().Record;
}
bool TablePage::IsCellSelected() const {
  return Editor->IsArmed();
}
uint32_t TablePage::RecordOfRow(int Row) const {
  return Model->RecordOfRow(Row);
}
int TablePage::GridColCount() const {
  return Model->GridColCount();
}
int TablePage::GridRowCount() const {
  return Model->GridRowCount();
}
QString TablePage::Cells(int Col, int Row) const {
  return Model->CellText(Col, Row);
}

QStringList TablePage::FieldNames() const {
  QStringList names;
  for (int k = 1; k <= Model->FieldCount(); ++k)
    names << Cells(k, 0);
  return names;
}

int TablePage::GridCol() const {
  const QModelIndex current = StringGrid1->currentIndex();
  if (current.isValid()) return current.column() + 1;
  if (Model->FieldCount() == 0) return 0;
  return qBound(1, LastGridCol, Model->FieldCount());
}

int TablePage::GridRow() const {
  const QModelIndex current = StringGrid1->currentIndex();
  return current.isValid() ? current.row() + 1 : 0;
}

void TablePage::FocusCell(int Col, int Row) {
  StringGrid1->selectionModel()->setCurrentIndex(Model->index(Row - 1, Col - 1),
                                                 QItemSelectionModel::ClearAndSelect);
}

int TablePage::ColWidth(int Col) const {
  if (Col == 0) return StringGrid1->verticalHeader()->minimumWidth();
  return StringGrid1->columnWidth(Col - 1);
}

// ------------------------------------------------ current and armed cell

void TablePage::OnCurrentCellChanged(const QModelIndex& Current, const QModelIndex&) {
  if (Current.isValid()) LastGridCol = Current.column() + 1;
  if (MovingFocus || !Current.isValid()) return;
  Guarded(StringGrid1, [&] {
    bool canSelect = true;
    StringGrid1SelectCell(StringGrid1, Current.column() + 1, Current.row() + 1, canSelect);
  });
}

void TablePage::RestoreCurrentCell(int Col, int Row) {
  // A refill keeps the focused cell where it was, moved into the new bounds,
  // without raising a selection.
  if (Model->RecordCount() == 0 || Model->FieldCount() == 0) return;
  MovingFocus = true;
  FocusCell(qBound(1, Col, Model->FieldCount()), qBound(1, Row, Model->RecordCount()));
  MovingFocus = false;
}

void TablePage::MoveCurrentCell(int Col, int Row) {
  RestoreCurrentCell(Col, Row);
  // The value open for editing stays; the edited cell is armed again when
  // the edit ends.
  if (!Editor->IsEditing()) ArmCurrentCell();
}

void TablePage::ArmCurrentCell() {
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

void TablePage::GoToEnd(bool Last) {
  MoveCurrentCell(GridCol(), Last ? Model->RecordCount() : 1);
}

void TablePage::SelectToEnd(bool Last) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (Model->RecordCount() == 0 || !SelectedBlock(top, left, bottom, right)) return;
  const int anchor = Last ? top : bottom;
  const int end = Last ? Model->RecordCount() : 1;
  QItemSelectionModel* selection = StringGrid1->selectionModel();
  selection->setCurrentIndex(Model->index(end - 1, GridCol() - 1), QItemSelectionModel::NoUpdate);
  selection->select(QItemSelection(Model->index(std::min(anchor, end) - 1, left - 1),
                                   Model->index(std::max(anchor, end) - 1, right - 1)),
                    QItemSelectionModel::ClearAndSelect);
  StringGrid1->scrollTo(StringGrid1->currentIndex());
}

bool TablePage::SelectedBlock(int& Top, int& Left, int& Bottom, int& Right) const {
  const QItemSelection selection = StringGrid1->selectionModel()->selection();
  if (!selection.isEmpty()) {
    Top = Left = INT32_MAX;
    Bottom = Right = -1;
    for (const QItemSelectionRange& range : selection) {
      Top = std::min(Top, range.top() + 1);
      Left = std::min(Left, range.left() + 1);
      Bottom = std::max(Bottom, range.bottom() + 1);
      Right = std::max(Right, range.right() + 1);
    }
    return true;
  }
  Top = Bottom = GridRow();
  Left = Right = GridCol();
  return Top >= 1 && Left >= 1;
}

// ------------------------------------------------------ filling, sizing

void TablePage::SizeColumnToContents(int Col) {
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

void TablePage::SizeRowHeaders(bool WereNumbered) {
  if (Model->ShowsSome() || Model->HasOwnOrder()) {
    QHeaderView* marks = StringGrid1->verticalHeader();
    const QString widest = QString::number(Model->TableRecordCount()) + QStringLiteral(" *");
    marks->setFixedWidth(std::max(marks->fontMetrics().horizontalAdvance(widest) + 12, 40));
  } else if (WereNumbered) {
    SizeColumnToContents(0);
  }
}

void TablePage::SizeColumnsToContents() {
  StringGrid1->setUpdatesEnabled(false);
  for (int c = 0; c <= Model->FieldCount(); ++c)
    SizeColumnToContents(c);
  StringGrid1->setUpdatesEnabled(true);
}

void TablePage::FillGrid() {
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

// ------------------------------------------------------ the grid's events

void TablePage::StringGrid1SelectCell(QObject*, int ACol, int ARow, bool& CanSelect) {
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
    cell.Length = static_cast<int>(Engine()->FieldWidth(static_cast<uint32_t>(ACol)));
    cell.Decimals = Engine()->FieldDecimalsOf(static_cast<uint32_t>(ACol));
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

void TablePage::StringGrid1MouseDown(QObject*, Qt::MouseButton Button, int X, int Y) {
  if (Button != Qt::RightButton) return;
  // The popup's commands act on the cell under the pointer, so that cell
  // becomes the current one before the menu opens; outside the cells the
  // current cell stays.
  const QModelIndex under = StringGrid1->indexAt(StringGrid1->viewport()->mapFrom(StringGrid1, QPoint(X, Y)));
  if (under.isValid() && !Editor->IsEditing()) MoveCurrentCell(under.column() + 1, under.row() + 1);
  emit ContextMenuRequested(StringGrid1->mapToGlobal(QPoint(X, Y)));
}

bool TablePage::eventFilter(QObject* Watched, QEvent* Event) {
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
  return QWidget::eventFilter(Watched, Event);
}
