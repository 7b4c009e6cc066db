// TOrvellaForm, cell editing: entering edit mode by double-click, Enter or
// F2, cleaning what is typed, taking the value over into the engine, or
// cancelling. A command that moves or removes cells takes a pending edit
// over first.
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>

#include "DatePicker.h"
#include "InputRules.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "TableModel.h"

using namespace OrvellaFormSupport;

namespace {

// A typed number is fitted to its field at take-over (and refused there
// when it cannot fit), so the box must not cut it short while it is typed.
constexpr int kNumberTypingLimit = 255;

}  // namespace

void TOrvellaForm::StringGrid1DblClick(QObject*) {
  if (Editing || !CellSelected || GridRow() <= 0) return;
  const DBFile& table = SimpleDBase->Table;
  const bool known = SelectedCol >= 1 && SelectedCol <= table.FieldCount;
  const char type =
      known ? table.Fields[static_cast<std::size_t>(SelectedCol - 1)].FieldType : SelectedFieldType;
  if (known && !SimpleDBase->FieldEditable(static_cast<uint32_t>(SelectedCol))) {
    // Memo, binary and system values are shown, never changed: the box
    // says so and keeps the whole value readable.
    StatusBarOrvella->showMessage(ReadOnlyNote(type), 6000);
    return;
  }
  NoteIndexOnce();
  CellSelected = false;
  SetEditMode(true);
  const QColor buttonFace = palette().color(QPalette::Button);
  if (type == 'D') {
    SetColour(EditInput, buttonFace);
    EditInput->setEnabled(false);
    std::string stored;
    SimpleDBase->DBreadData(static_cast<uint32_t>(SelectedCol), static_cast<uint32_t>(SelectedRow), stored);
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
    const int length =
        known ? table.Fields[static_cast<std::size_t>(SelectedCol - 1)].FieldLength : SelectedFieldLength;
    static_cast<LengthLimit*>(const_cast<QValidator*>(EditInput->validator()))->Limit =
        type == 'N' || type == 'F' ? kNumberTypingLimit : length;
  }
}

void TOrvellaForm::EditKeyUpInput(QObject*, int, Qt::KeyboardModifiers) {
  // Outside edit mode the box shows the armed cell's value, which stays.
  if (!Editing) return;
  const TTypedText cleaned =
      CleanTypedText(SelectedFieldType, EditInput->text(), EditInput->cursorPosition());
  // Setting an unchanged text would only move the caret to the end.
  if (cleaned.Text == EditInput->text()) return;
  EditInput->setText(cleaned.Text);
  EditInput->setCursorPosition(cleaned.Caret);
}

void TOrvellaForm::EditChangeFieldExecute(QObject* Sender) {
  EditFieldTakeOverExecute(Sender);
}

void TOrvellaForm::EditFieldTakeOverExecute(QObject*) {
  if (!Editing || SelectedCol <= 0 || SelectedRow <= 0) return;
  const auto field = static_cast<uint32_t>(SelectedCol);
  const auto record = static_cast<uint32_t>(SelectedRow);
  QString value;
  if (SelectedFieldType == 'D') {
    if (DateTimePicker1->IsUnchanged()) {
      // Also a stored date the picker cannot show is kept as it was.
      std::string stored;
      SimpleDBase->DBreadData(field, record, stored);
      value = FromUtf8(TSimpleDBase::DbfDateToIsoDate(stored));
    } else if (DateTimePicker1->IsNull()) {
      // The blank date of dBase, eight blanks.
      value = FromUtf8(TSimpleDBase::DbfDateToIsoDate(std::string(8, ' ')));
    } else {
      value = FromUtf8(TSimpleDBase::DottedDateToIsoDate(
          Utf8(DateTimePicker1->date().toString(QStringLiteral("dd.MM.yyyy")))));
    }
  } else {
    value = TakeOverText(SelectedFieldType, EditInput->text());
  }
  UndoHistory::Step before = UndoHistory::CellBytes(*SimpleDBase, field, record, "Wert ändern");
  try {
    SimpleDBase->DBwriteData(Utf8(value), field, record);
  } catch (const EDBreadError& Refused) {
    // Nothing was stored. The editor stays open with what was typed, so the
    // user can correct it or cancel.
    Prompts.ShowMessage(QString::fromUtf8(Refused.what()));
    return;
  }
  // A take-over that stored the same bytes is no step to take back.
  UndoHistory::Step after = UndoHistory::CellBytes(*SimpleDBase, field, record, std::string());
  if (before.Spans != after.Spans) RememberStep(std::move(before));
  // The cell shows what the engine stored, fitted to the field.
  if (!Model->ReloadRecord(*SimpleDBase, record)) FillGrid();
  SizeColumnToContents(SelectedCol);
  MarkModified();
  SetEditMode(false);
  StringGrid1->setFocus();
  ArmCurrentCell();
}

void TOrvellaForm::EditCancelFieldChangeExecute(QObject*) {
  SetEditMode(false);
  StringGrid1->setFocus();
  // What was typed is dropped: the box shows the stored value again, and
  // the next edit starts from it.
  ArmCurrentCell();
}

bool TOrvellaForm::SettlePendingEdit() {
  if (!Editing) return true;
  EditFieldTakeOverExecute(EditInput);
  return !Editing;
}
