// TOrvellaForm, grid presentation and selection: filling and sizing the
// grid, the focused and selected cell, the status panels, edit and browse
// mode, and the mouse and key events the grid and the boxes raise.
#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QThread>
#include <QToolButton>
#include <algorithm>

#include "DatePicker.h"
#include "InputRules.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "TableModel.h"

using namespace OrvellaFormSupport;

void TOrvellaForm::SetColour(QWidget* Widget, const QColor& Colour) {
  QPalette colours = Widget->palette();
  colours.setColor(QPalette::Base, Colour);
  Widget->setPalette(colours);
}

void TOrvellaForm::SetStatusPanel(int Panel, const QString& Text) {
  StatusPanels[Panel]->setText(Text);
  // A narrow window cuts panels off; the tool tip still holds the text.
  // Panel 0's tool tip is the whole path (ShowFileState).
  if (Panel != 0) StatusPanels[Panel]->setToolTip(Text);
  // The record position and the field facts keep room for their whole text.
  if (Panel == 1 || Panel == 2)
    StatusPanels[Panel]->setMinimumWidth(
        std::min(260, StatusPanels[Panel]->fontMetrics().horizontalAdvance(Text) + 12));
}

QString TOrvellaForm::PanelText(int Panel) const {
  return Panel >= 0 && Panel < 4 ? StatusPanels[Panel]->text() : QString();
}

void TOrvellaForm::SetEditMode(bool On) {
  Editing = On;
  const QColor buttonFace = palette().color(QPalette::Button);
  // Editing itself changes nothing yet; the save commands follow the table.
  ShowSaveState();
  ToolButtonInfo->setEnabled(!On);
  BtnChange->setEnabled(On);
  BtnCancel->setEnabled(On);
  EditInput->setEnabled(On);
  DateTimePicker1->setEnabled(On);
  StringGrid1->setEnabled(!On);
  SetColour(EditInput, On ? kWhite : buttonFace);
  SetColour(StringGrid1, On ? buttonFace : palette().color(QPalette::Base));
}

void TOrvellaForm::ShowSaveState() {
  const bool unsaved = SimpleDBase && SimpleDBase->Table.Modified;
  FileSaveItem->setEnabled(unsaved);
  ToolButtonSave->setEnabled(unsaved);
}

void TOrvellaForm::MarkModified() {
  SimpleDBase->Table.Modified = true;
  ShowSaveState();
}

void TOrvellaForm::MarkSaved() {
  SimpleDBase->Table.Modified = false;
  // Undo reaches back to the last save, no further.
  Steps.Clear();
  ShowUndoState();
  ShowSaveState();
}

// ------------------------------------------------------ grid and selection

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
  if (!Editing) ArmCurrentCell();
}

void TOrvellaForm::ArmCurrentCell() {
  const QModelIndex current = StringGrid1->currentIndex();
  if (current.isValid()) {
    bool canSelect = true;
    StringGrid1SelectCell(StringGrid1, current.column() + 1, current.row() + 1, canSelect);
    return;
  }
  // No record row, no cell: nothing a command or a double-click could act on.
  CellSelected = false;
  SelectedCol = -1;
  SelectedRow = -1;
  SelectedFieldType = 0;
  EditInput->clear();
  ReadOnlyMark->setVisible(false);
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
  if (Col <= Model->FieldCount()) StringGrid1->resizeColumnToContents(Col - 1);
}

void TOrvellaForm::SizeAllColumnsToContents() {
  for (int c = 0; c <= Model->FieldCount(); ++c)
    SizeColumnToContents(c);
}

void TOrvellaForm::FillGrid() {
  WaitCursor wait;
  const int col = GridCol();
  const int row = GridRow();
  Model->Fill(*SimpleDBase);
  // The highlighted cell and the armed cell stay one: the records behind
  // the position may have changed.
  MoveCurrentCell(col, row);
  // The hour-glass stays up a moment, so even a quick fill shows it.
  QThread::msleep(20);
  wait.Release();
  for (int c = 1; c <= Model->FieldCount(); ++c)
    SizeColumnToContents(c);
}

void TOrvellaForm::ViewUpdateActionExecute(QObject*) {
  FillGrid();
}

void TOrvellaForm::StringGrid1SelectCell(QObject*, int ACol, int ARow, bool& CanSelect) {
  CanSelect = true;
  // Only a record's cell can be armed; a value open for editing stays.
  if (Editing || ARow < 1 || ARow > Model->RecordCount() || ACol < 0 || ACol > Model->FieldCount()) return;
  CellSelected = true;
  EditInput->setText(TrimControls(Cells(ACol, ARow)));
  SelectedCol = ACol;
  // The record the row shows, which a filter may set apart from the row.
  SelectedRow = static_cast<int32_t>(Model->RecordOfRow(ARow));
  const DBFile& table = SimpleDBase->Table;
  if (ACol >= 1 && ACol <= table.FieldCount && ACol <= static_cast<int>(table.Fields.size())) {
    const DBField& field = table.Fields[static_cast<std::size_t>(ACol - 1)];
    SelectedFieldType = field.FieldType;
    SelectedFieldLength = field.FieldLength;
    SelectedDigitsAfter = field.FieldDecimals;
    const bool readOnly = !SimpleDBase->FieldEditable(static_cast<uint32_t>(ACol));
    SetStatusPanel(2, QStringLiteral("FLength = %1  FType = %2  DigitsAfter = %3")
                              .arg(SelectedFieldLength)
                              .arg(QString::fromLatin1(&SelectedFieldType, 1))
                              .arg(SelectedDigitsAfter) +
                          (readOnly ? QStringLiteral("  (nur lesen)") : QString()));
    EditInput->setToolTip(readOnly ? ReadOnlyNote(SelectedFieldType) : QStringLiteral("Eingabefeld"));
    ReadOnlyMark->setToolTip(EditInput->toolTip());
    ReadOnlyMark->setVisible(readOnly);
  } else {
    // Column 0 holds no field: there are no facts to show.
    SelectedFieldType = 0;
    SelectedFieldLength = 0;
    SelectedDigitsAfter = 0;
    SetStatusPanel(2, QString());
    ReadOnlyMark->setVisible(false);
  }
}

QString TOrvellaForm::ReadOnlyNote(char Type) {
  return QStringLiteral("Felder vom Typ %1 zeigt Orvella nur an; sie lassen sich hier nicht ändern.")
      .arg(QString::fromLatin1(&Type, 1));
}

void TOrvellaForm::StringGrid1MouseDown(QObject*, Qt::MouseButton Button, int X, int Y) {
  if (Button != Qt::RightButton) return;
  // The popup's commands act on the cell under the pointer, so that cell
  // becomes the current one before the menu opens; outside the cells the
  // current cell stays.
  const QModelIndex under = StringGrid1->indexAt(StringGrid1->viewport()->mapFrom(StringGrid1, QPoint(X, Y)));
  if (under.isValid() && !Editing) MoveCurrentCell(under.column() + 1, under.row() + 1);
  PopupMenuOrvella->popup(StringGrid1->mapToGlobal(QPoint(X, Y)));
}

void TOrvellaForm::WireEditingKeys() {
  StringGrid1->installEventFilter(this);
  connect(DateTimePicker1, &DatePicker::TakeOverKey, this,
          [this] { Guarded(DateTimePicker1, [this] { EditFieldTakeOverExecute(DateTimePicker1); }); });
  connect(DateTimePicker1, &DatePicker::CancelKey, this,
          [this] { Guarded(DateTimePicker1, [this] { EditCancelFieldChangeExecute(DateTimePicker1); }); });
}

bool TOrvellaForm::eventFilter(QObject* Watched, QEvent* Event) {
  const auto isEnter = [](const QKeyEvent* Key) {
    return Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter;
  };
  if (Event->type() == QEvent::KeyPress && Watched->property(kKeyUpSource).toBool()) {
    // Enter takes over as it goes down: its release may belong to a message
    // box the press just closed, and must not take over a second time.
    auto* key = static_cast<QKeyEvent*>(Event);
    if (key->isAutoRepeat() || !static_cast<QWidget*>(Watched)->isEnabled()) return false;
    if (isEnter(key)) {
      Guarded(Watched, [&] { EditFieldTakeOverExecute(Watched); });
      return true;
    }
    if (key->key() == Qt::Key_Escape && Editing) {
      Guarded(Watched, [&] { EditCancelFieldChangeExecute(Watched); });
      return true;
    }
    return false;
  }
  if (Event->type() == QEvent::KeyRelease && Watched->property(kKeyUpSource).toBool()) {
    auto* key = static_cast<QKeyEvent*>(Event);
    // One release per key stroke, as the key went up; held keys repeat. A
    // disabled box takes no keys.
    if (!key->isAutoRepeat() && static_cast<QWidget*>(Watched)->isEnabled()) {
      const int code = isEnter(key) ? 13 : key->key();
      Guarded(Watched, [&] { EditKeyUpInput(Watched, code, key->modifiers()); });
    }
    return false;
  }
  if (Event->type() == QEvent::KeyPress && Watched == StringGrid1) {
    // Enter and F2 edit the highlighted cell, as a double-click does.
    auto* key = static_cast<QKeyEvent*>(Event);
    if ((isEnter(key) || key->key() == Qt::Key_F2) && !key->isAutoRepeat()) {
      Guarded(StringGrid1, [this] { StringGrid1DblClick(StringGrid1); });
      return true;
    }
    return false;
  }
  if (Event->type() == QEvent::MouseButtonPress && Watched == StringGrid1->viewport() &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
    // A click on the cell that has the focus moves nothing, yet arms it as
    // a click on any other cell does.
    const QModelIndex at = StringGrid1->indexAt(static_cast<QMouseEvent*>(Event)->position().toPoint());
    if (at.isValid() && at == StringGrid1->currentIndex() && !Editing)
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
