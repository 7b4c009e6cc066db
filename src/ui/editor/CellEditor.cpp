#include "CellEditor.h"

#include <QAction>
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

#include "DatePicker.h"
#include "InputRules.h"
#include "Prompter.h"
#include "QtSupport.h"
#include "TableDocument.h"

using namespace QtSupport;

namespace {

// A typed number is fitted to its field at take-over (and refused there
// when it cannot fit), so the box must not cut it short while it is typed.
constexpr int kNumberTypingLimit = 255;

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
  const QColor buttonFace = palette().color(QPalette::Button);
  if (Current.Type == 'D') {
    SetColour(EditInput, buttonFace);
    EditInput->setEnabled(false);
    std::string stored;
    Document.Engine()->DBreadData(static_cast<uint32_t>(Current.Col), static_cast<uint32_t>(Current.Record),
                                  stored);
    DateTimePicker1->StartFrom(FromUtf8(stored));
    SetColour(DateTimePicker1, kWhite);
    DateTimePicker1->setEnabled(true);
    DateTimePicker1->setFocus();
  } else {
    SetColour(DateTimePicker1, buttonFace);
    DateTimePicker1->setEnabled(false);
    SetColour(EditInput, kWhite);
    EditInput->setEnabled(true);
    EditInput->setFocus();
    static_cast<LengthLimit*>(const_cast<QValidator*>(EditInput->validator()))->Limit =
        Current.Type == 'N' || Current.Type == 'F' ? kNumberTypingLimit : Current.Length;
  }
  OpenInCell(First);
}

void CellEditor::SetGrid(QTableView* View) {
  Grid = View;
  // The editor in the cell moves with it.
  connect(Grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CellEditor::PlaceInCell);
  connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &CellEditor::PlaceInCell);
  connect(Grid->horizontalHeader(), &QHeaderView::sectionResized, this, &CellEditor::PlaceInCell);
  connect(Grid->horizontalHeader(), &QHeaderView::sectionMoved, this, &CellEditor::PlaceInCell);
}

void CellEditor::OpenInCell(const QKeyEvent* First) {
  if (!Grid || !Grid->currentIndex().isValid()) return;
  InCellIndex = Grid->currentIndex();
  QWidget* editor = nullptr;
  if (Current.Type == 'D') {
    InCellPicker = new DatePicker(Grid->viewport());
    InCellPicker->setMinimumDate(DateTimePicker1->minimumDate());
    InCellPicker->setDate(DateTimePicker1->date());
    // The two pickers show one date: the tool bar's is the one stored.
    connect(InCellPicker, &QDateEdit::dateChanged, DateTimePicker1, &QDateEdit::setDate);
    Mirrors.push_back(connect(DateTimePicker1, &QDateEdit::dateChanged, InCellPicker, &QDateEdit::setDate));
    connect(InCellPicker, &DatePicker::TakeOverKey, this,
            [this] { Guarded(InCellPicker, [this] { TakeOver(); }); });
    connect(InCellPicker, &DatePicker::CancelKey, this,
            [this] { Guarded(InCellPicker, [this] { Cancel(); }); });
    editor = InCellPicker;
  } else {
    InCellLine = new QLineEdit(Grid->viewport());
    InCellLine->setFrame(false);
    auto* limit = new LengthLimit(InCellLine);
    limit->Limit = static_cast<const LengthLimit*>(EditInput->validator())->Limit;
    InCellLine->setValidator(limit);
    InCellLine->setText(EditInput->text());
    AttachBox(InCellLine);
    connect(InCellLine, &QLineEdit::textEdited, this, [this] { Mirror(InCellLine); });
    Mirrors.push_back(connect(EditInput, &QLineEdit::textEdited, InCellLine, [this] { Mirror(EditInput); }));
    editor = InCellLine;
  }
  editor->setObjectName(QStringLiteral("InCellEditor"));
  editor->setProperty(kInCell, true);
  editor->installEventFilter(this);
  PlaceInCell();
  editor->show();
  editor->setFocus();
  if (!First) return;
  if (InCellLine) {
    // The key typed replaces the value, as in a spreadsheet.
    InCellLine->setText(First->text());
    Mirror(InCellLine);
    CleanTyped(InCellLine);
  } else {
    QKeyEvent again(QEvent::KeyPress, First->key(), First->modifiers(), First->text());
    QCoreApplication::sendEvent(InCellPicker, &again);
  }
}

void CellEditor::PlaceInCell() {
  QWidget* editor = InCellLine ? static_cast<QWidget*>(InCellLine) : InCellPicker;
  if (!editor || !Grid) return;
  if (!InCellIndex.isValid()) {
    editor->hide();
    return;
  }
  editor->setGeometry(Grid->visualRect(InCellIndex));
}

void CellEditor::CloseInCell() {
  // The keys go back to the grid before the editor goes: a focused widget
  // that disappears hands the focus on, and the grid would take that for
  // Tab and move to the next cell.
  for (QWidget* editor : {static_cast<QWidget*>(InCellLine), static_cast<QWidget*>(InCellPicker)})
    if (editor && editor->hasFocus() && Grid) Grid->setFocus();
  for (QWidget* editor : {static_cast<QWidget*>(InCellLine), static_cast<QWidget*>(InCellPicker)}) {
    if (!editor) continue;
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
  InCellPicker = nullptr;
  InCellIndex = QPersistentModelIndex();
}

void CellEditor::Mirror(QLineEdit* From) {
  QLineEdit* to = From == EditInput ? InCellLine.data() : EditInput;
  if (to && to->text() != From->text()) to->setText(From->text());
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

QString CellEditor::PickedValue() const {
  const auto field = static_cast<uint32_t>(Current.Col);
  const auto record = static_cast<uint32_t>(Current.Record);
  if (DateTimePicker1->IsUnchanged()) {
    // Also a stored date the picker cannot show is kept as it was.
    std::string stored;
    Document.Engine()->DBreadData(field, record, stored);
    return FromUtf8(TSimpleDBase::DbfDateToIsoDate(stored));
  }
  // The blank date of dBase, eight blanks.
  if (DateTimePicker1->IsNull()) return FromUtf8(TSimpleDBase::DbfDateToIsoDate(std::string(8, ' ')));
  return FromUtf8(TSimpleDBase::DottedDateToIsoDate(
      Utf8(DateTimePicker1->date().toString(QStringLiteral("dd.MM.yyyy")))));
}

void CellEditor::TakeOver() {
  if (!Editing || Current.Col <= 0 || Current.Record <= 0) return;
  const auto field = static_cast<uint32_t>(Current.Col);
  const auto record = static_cast<uint32_t>(Current.Record);
  const QString value = Current.Type == 'D' ? PickedValue() : TakeOverText(Current.Type, EditInput->text());
  TSimpleDBase& engine = *Document.Engine();
  try {
    // A take-over that stored the same bytes is no step to take back, yet
    // counts as a change, as it always has.
    Document.Run(
        UndoHistory::CellBytes(engine, field, record, QT_TRANSLATE_NOOP("UndoStep", "Wert ändern")),
        [&](TSimpleDBase& Table) { return Table.DBwriteData(Utf8(value), field, record); },
        TableDocument::Marking::Always);
  } catch (const EDBreadError& Refused) {
    // Nothing was stored. The editor stays open with what was typed, so the
    // user can correct it or cancel.
    Prompts.ShowMessage(QString::fromUtf8(Refused.what()));
    return;
  }
  emit Stored(Current.Col, record);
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
