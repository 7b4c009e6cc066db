#include "CellEditor.h"

#include <QAction>
#include <QDate>
#include <QSignalBlocker>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QValidator>
#include <algorithm>

#include "CellDelegate.h"
#include "DatePicker.h"
#include "FieldInput.h"
#include "InputRules.h"
#include "Prompter.h"
#include "QtSupport.h"
#include "TableDocument.h"
#include "TableModel.h"

using namespace QtSupport;

namespace {

// What is typed is checked at take-over, where text too long for its
// field is refused with a message; the box never cuts it short while it
// is typed, so nothing typed is lost without a word.
constexpr int kTypingLimit = 32767;

// Marks a box whose keys drive the editor; kept on the box itself so it
// lives exactly as long as the box.
const char* const kKeyUpSource = "orvellaKeyUpSource";
// Marks the editor inside the cell, where Tab stores and moves on.
const char* const kInCell = "orvellaInCell";

// The input box's length limit. A validator limits what the user types but,
// unlike QLineEdit::setMaxLength, never cuts a text the window puts into the
// box, so a limit left from an earlier edit cannot shorten the next value.
class LengthLimit : public QValidator {
 public:
  explicit LengthLimit(QObject* Parent) : QValidator(Parent) {}
  int Limit = 32767;
  State validate(QString& Input, int&) const override { return Input.size() > Limit ? Invalid : Acceptable; }
};

}  // namespace

CellEditor::CellEditor(TableDocument& Table, Prompter& WindowPrompts, Guard Guarded_, QWidget* Parent)
    : QWidget(Parent), Document(Table), Prompts(WindowPrompts), Guarded(std::move(Guarded_)) {
  setObjectName(QStringLiteral("CellEditor"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);

  EditInput = new QLineEdit(this);
  EditInput->setObjectName(QStringLiteral("EditInput"));
  EditInput->setFixedWidth(168);
  EditInput->setToolTip(tr("Eingabefeld"));
  EditInput->setEnabled(false);
  EditInput->setFocusPolicy(Qt::ClickFocus);
  EditInput->setValidator(new LengthLimit(EditInput));
  // Shown inside the box while it holds a value Orvella does not change.
  ReadOnlyMark = EditInput->addAction(style()->standardIcon(QStyle::SP_MessageBoxInformation),
                                      QLineEdit::TrailingPosition);
  ReadOnlyMark->setObjectName(QStringLiteral("ReadOnlyMark"));
  ReadOnlyMark->setVisible(false);
  AttachBox(EditInput);
  row->addWidget(EditInput);

  DateTimePicker1 = new DatePicker(this);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker1->setMinimumWidth(std::max(79, DateTimePicker1->sizeHint().width()));
  DateTimePicker1->setEnabled(false);
  row->addWidget(DateTimePicker1);
  connect(DateTimePicker1, &DatePicker::TakeOverKey, this,
          [this] { Guarded(DateTimePicker1, [this] { TakeOver(); }); });
  connect(DateTimePicker1, &DatePicker::CancelKey, this,
          [this] { Guarded(DateTimePicker1, [this] { Cancel(); }); });
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, &CellEditor::DatePicked);

  auto speedButton = [this, row](const char* Name, const QString& Caption) {
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(Name));
    button->setText(Caption);
    button->setFixedWidth(80);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(button);
    return button;
  };
  BtnChange = speedButton("BtnChange", tr("übernehmen"));
  BtnCancel = speedButton("BtnCancel", tr("abbrechen"));
  // Nothing is being edited yet, so the two look and are inactive until a
  // double-click, Enter or F2 opens a cell.
  BtnChange->setEnabled(false);
  BtnCancel->setEnabled(false);
}

QString CellEditor::ReadOnlyNote(char Type) {
  return tr("Felder vom Typ %1 zeigt Orvella nur an; sie lassen sich hier nicht ändern.")
      .arg(QString::fromLatin1(&Type, 1));
}

void CellEditor::ShowIdle() {
  SetColour(EditInput, palette().color(QPalette::Button));
}

void CellEditor::Arm(const Cell& Armed_, const QString& Shown) {
  if (Editing) return;
  Armed = true;
  Current = Armed_;
  EditInput->setText(TrimControls(Shown));
  if (Current.Type != 0) {
    EditInput->setToolTip(Current.ReadOnly ? ReadOnlyNote(Current.Type) : tr("Eingabefeld"));
    ReadOnlyMark->setToolTip(EditInput->toolTip());
  }
  ReadOnlyMark->setVisible(Current.ReadOnly);
  // The date picker shows the cell's date, or nothing beside a cell of
  // another type, never the date of a cell armed before.
  if (Current.Type == 'D')
    DateTimePicker1->StartFrom(FromUtf8(TSimpleDBase::IsoDateToDbfDate(Utf8(Shown))));
  else
    DateTimePicker1->SetNull();
}

void CellEditor::Disarm() {
  Armed = false;
  Current = Cell();
  EditInput->clear();
  ReadOnlyMark->setVisible(false);
}

void CellEditor::SetEditing(bool On) {
  Editing = On;
  if (!On) CloseInCell();
  const QColor buttonFace = palette().color(QPalette::Button);
  BtnChange->setEnabled(On);
  BtnCancel->setEnabled(On);
  EditInput->setEnabled(On);
  DateTimePicker1->setEnabled(On);
  SetColour(EditInput, On ? kWhite : buttonFace);
  emit EditingChanged(On);
}

void CellEditor::Begin(const QKeyEvent* First) {
  Armed = false;
  SetEditing(true);
  // What the cell showed: taken over unchanged, it is not written at all.
  StartText = EditInput->text();
  const bool date = Current.Type == 'D';
  SetColour(DateTimePicker1, date ? kWhite : palette().color(QPalette::Button));
  DateTimePicker1->setEnabled(date);
  SetColour(EditInput, kWhite);
  EditInput->setEnabled(true);
  EditInput->setFocus();
  static_cast<LengthLimit*>(const_cast<QValidator*>(EditInput->validator()))->Limit = kTypingLimit;
  OpenInCell(First);
}

void CellEditor::SetGrid(QTableView* View) {
  Grid = View;
  // What edits a value in its cell comes from the grid's delegate.
  Grid->setItemDelegate(new CellDelegate(Grid));
  // The editor in the cell moves with it.
  connect(Grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CellEditor::PlaceInCell);
  connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &CellEditor::PlaceInCell);
  connect(Grid->horizontalHeader(), &QHeaderView::sectionResized, this, &CellEditor::PlaceInCell);
  connect(Grid->horizontalHeader(), &QHeaderView::sectionMoved, this, &CellEditor::PlaceInCell);
}

void CellEditor::OpenInCell(const QKeyEvent* First) {
  if (!Grid || !Grid->currentIndex().isValid()) return;
  InCellIndex = Grid->currentIndex();
  // Every kind of value is typed as text in the cell, a date in the form
  // the grid shows it (or any form the input rule takes); the tool bar's
  // calendar writes the date it picks into the same text.
  // The grid's delegate makes the line for the field's kind.
  auto* delegate = qobject_cast<CellDelegate*>(Grid->itemDelegate());
  InCellLine = delegate ? delegate->CreateLine(Current.Type, Grid->viewport()) : new QLineEdit(Grid->viewport());
  auto* limit = new LengthLimit(InCellLine);
  limit->Limit = static_cast<const LengthLimit*>(EditInput->validator())->Limit;
  InCellLine->setValidator(limit);
  InCellLine->setText(EditInput->text());
  AttachBox(InCellLine);
  connect(InCellLine, &QLineEdit::textEdited, this, [this] { Mirror(InCellLine); });
  Mirrors.push_back(connect(EditInput, &QLineEdit::textEdited, InCellLine, [this] { Mirror(EditInput); }));
  QWidget* editor = InCellLine;
  editor->setObjectName(QStringLiteral("InCellEditor"));
  editor->setProperty(kInCell, true);
  editor->installEventFilter(this);
  PlaceInCell();
  editor->show();
  editor->setFocus();
  if (!First) return;
  // The key typed replaces the value, as in a spreadsheet.
  InCellLine->setText(First->text());
  Mirror(InCellLine);
  CleanTyped(InCellLine);
}

void CellEditor::PlaceInCell() {
  QWidget* editor = InCellLine;
  if (!editor || !Grid) return;
  if (!InCellIndex.isValid()) {
    editor->hide();
    return;
  }
  QStyleOptionViewItem option;
  option.rect = Grid->visualRect(InCellIndex);
  if (auto* delegate = qobject_cast<CellDelegate*>(Grid->itemDelegate()))
    delegate->updateEditorGeometry(editor, option, InCellIndex);
  else
    editor->setGeometry(option.rect);
}

void CellEditor::CloseInCell() {
  // The keys go back to the grid before the editor goes: a focused widget
  // that disappears hands the focus on, and the grid would take that for
  // Tab and move to the next cell.
  if (InCellLine && InCellLine->hasFocus() && Grid) Grid->setFocus();
  if (QWidget* editor = InCellLine) {
    // It may be the widget whose key ended the edit: it goes once that key
    // has been handled.
    editor->hide();
    editor->removeEventFilter(this);
    editor->deleteLater();
  }
  for (const QMetaObject::Connection& mirror : Mirrors)
    disconnect(mirror);
  Mirrors.clear();
  InCellLine = nullptr;
  InCellIndex = QPersistentModelIndex();
}

void CellEditor::Mirror(QLineEdit* From) {
  QLineEdit* to = From == EditInput ? InCellLine.data() : EditInput;
  if (to && to->text() != From->text()) to->setText(From->text());
  if (Current.Type != 'D' || !Editing) return;
  // The calendar follows a date typed in full; it never writes back what
  // it makes of a date still being typed.
  const FieldInput read =
      ReadFieldInput(*Document.Engine(), static_cast<uint32_t>(Current.Col), Utf8(From->text()));
  const QDate typed = QDate::fromString(FromUtf8(read.Value), QStringLiteral("yyyy-MM-dd"));
  if (!read.Ok() || !typed.isValid()) return;
  const QSignalBlocker quiet(DateTimePicker1);
  DateTimePicker1->setDate(typed);
}

void CellEditor::DatePicked(const QDate& Picked) {
  if (!Editing || Current.Type != 'D') return;
  const QString text = DateTimePicker1->IsNull() ? QString() : Picked.toString(QStringLiteral("yyyy-MM-dd"));
  for (QLineEdit* box : {EditInput, InCellLine.data()})
    if (box && box->text() != text) box->setText(text);
}

void CellEditor::CleanTyped(QObject* Box) {
  // Outside edit mode the box shows the armed cell's value, which stays.
  if (!Editing) return;
  // The box typed in last is cleaned; the other shows the same text.
  QLineEdit* box = InCellLine && Box == InCellLine ? InCellLine.data() : EditInput;
  const TypedText cleaned = CleanTypedText(Current.Type, box->text(), box->cursorPosition());
  // Setting an unchanged text would only move the caret to the end.
  if (cleaned.Text != box->text()) {
    box->setText(cleaned.Text);
    box->setCursorPosition(cleaned.Caret);
  }
  Mirror(box);
}

void CellEditor::TakeOver() {
  if (!Editing || Current.Col <= 0 || Current.Record <= 0) return;
  const QString typed = EditInput->text();
  // Nothing typed, nothing written: the table stays as it was, also a
  // value the input rule would not take as it is stored (a damaged date).
  if (typed != StartText) {
    auto* model = Grid ? qobject_cast<TableModel*>(Grid->model()) : nullptr;
    const int row = model ? model->RowOfRecord(static_cast<uint32_t>(Current.Record)) : 0;
    FieldInput stored;
    if (row > 0) {
      model->setData(model->index(row - 1, Current.Col - 1), typed, Qt::EditRole);
      stored = model->LastInput();
    } else {
      stored = Document.SetValue(static_cast<uint32_t>(Current.Col), static_cast<uint32_t>(Current.Record),
                                 Utf8(typed));
    }
    if (!stored.Ok()) {
      // Nothing was stored. The editor stays open with what was typed, so
      // the user can correct it or cancel.
      Prompts.ShowMessage(FromUtf8(stored.Reason));
      return;
    }
  }
  emit Stored(Current.Col, static_cast<uint32_t>(Current.Record));
  SetEditing(false);
  emit Finished();
}

void CellEditor::Cancel() {
  SetEditing(false);
  // What was typed is dropped: the box shows the stored value again, and
  // the next edit starts from it.
  emit Finished();
}

bool CellEditor::Settle() {
  if (!Editing) return true;
  TakeOver();
  return !Editing;
}

void CellEditor::AttachBox(QWidget* Box) {
  Box->setProperty(kKeyUpSource, true);
  Box->installEventFilter(this);
}

bool CellEditor::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress && Watched->property(kInCell).toBool()) {
    auto* key = static_cast<QKeyEvent*>(Event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      const int step = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? -1 : 1;
      Guarded(Watched, [this, step] {
        TakeOver();
        if (!Editing) emit MoveRequested(step);
      });
      return true;
    }
  }
  if (!Watched->property(kKeyUpSource).toBool() ||
      (Event->type() != QEvent::KeyPress && Event->type() != QEvent::KeyRelease))
    return QWidget::eventFilter(Watched, Event);
  auto* key = static_cast<QKeyEvent*>(Event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  // A disabled box takes no keys; held keys repeat.
  if (key->isAutoRepeat() || !static_cast<QWidget*>(Watched)->isEnabled()) return false;
  if (Event->type() == QEvent::KeyPress) {
    // Enter takes over as it goes down: its release may belong to a message
    // box the press just closed, and must not take over a second time.
    if (enter) {
      Guarded(Watched, [this] { TakeOver(); });
      return true;
    }
    if (key->key() == Qt::Key_Escape && Editing) {
      Guarded(Watched, [this] { Cancel(); });
      return true;
    }
    return false;
  }
  // One clean-up per key stroke, as the key goes up.
  Guarded(Watched, [this, Watched] { CleanTyped(Watched); });
  return false;
}
