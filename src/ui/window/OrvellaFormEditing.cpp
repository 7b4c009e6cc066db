// TOrvellaForm, cell editing: entering edit mode by double-click, cleaning
// what is typed, taking the value over into the grid and the engine, or
// cancelling.
#include <QLineEdit>
#include <QTableView>

#include "DatePicker.h"
#include "InputRules.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "TableModel.h"
#include "TextUtils.h"

using namespace OrvellaFormSupport;

void TOrvellaForm::StringGrid1DblClick(QObject*) {
  if (!CellSelected || GridRow() <= 0) return;
  CellSelected = false;
  SetEditMode(true);
  const QColor buttonFace = palette().color(QPalette::Button);
  const DBFile& table = SimpleDBase->Table;
  const bool known = SelectedCol >= 1 && SelectedCol <= table.FieldCount;
  const char type =
      known ? table.Fields[static_cast<std::size_t>(SelectedCol - 1)].FieldType : SelectedFieldType;
  if (type == 'D') {
    SetColour(EditInput, buttonFace);
    EditInput->setEnabled(false);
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
    static_cast<LengthLimit*>(const_cast<QValidator*>(EditInput->validator()))->Limit = length;
  }
}

void TOrvellaForm::EditKeyUpInput(QObject*, int Key, Qt::KeyboardModifiers) {
  const QString cleaned = CleanTypedText(SelectedFieldType, EditInput->text(), SelectedDigitsAfter);
  // Setting an unchanged text would only move the caret to the end.
  if (cleaned != EditInput->text()) EditInput->setText(cleaned);
  if (Key == 13) EditFieldTakeOverExecute(EditInput);
}

void TOrvellaForm::EditChangeFieldExecute(QObject* Sender) {
  EditFieldTakeOverExecute(Sender);
}

void TOrvellaForm::EditFieldTakeOverExecute(QObject*) {
  if (SelectedCol <= 0 || SelectedRow <= 0) return;
  const auto width = static_cast<uint8_t>(SelectedFieldLength);
  const std::string typed = Utf8(EditInput->text());
  std::string text;
  switch (SelectedFieldType) {
    case 'D':
      if (DateTimePicker1->IsNull()) {
        // An empty picker stores the blank date of dBase, eight blanks; it
        // shows in the grid as a blank date does after a fill.
        text = TSimpleDBase::DbfDateToIsoDate(std::string(8, ' '));
      } else {
        text = TSimpleDBase::DottedDateToIsoDate(
            Utf8(DateTimePicker1->date().toString(QStringLiteral("dd.MM.yyyy"))));
      }
      break;
    case 'F':
    case 'N':
      text = RightJustify(typed, width);
      break;
    case 'L': {
      const char first = LeftJustify(typed, width).substr(0, 1).c_str()[0];
      text = std::string(1, LogicalLetter(first));
      break;
    }
    default:
      text = LeftJustify(typed, width);
      break;
  }
  Model->SetCellText(SelectedCol, SelectedRow, FromUtf8(text));
  SizeColumnToContents(SelectedCol);
  // The cell is gone when its record or field was deleted during the edit;
  // the box still shows the new text, and the engine refuses it.
  const bool cellExists = SelectedCol < GridColCount() && SelectedRow < GridRowCount();
  const QString cellText = cellExists ? Cells(SelectedCol, SelectedRow) : FromUtf8(text);
  EditInput->setText(cellText);
  SimpleDBase->DBwriteData(Utf8(cellText), static_cast<uint32_t>(SelectedCol),
                           static_cast<uint32_t>(SelectedRow));
  SelectedCol = -1;
  SelectedRow = -1;
  SetEditMode(false);
  StringGrid1->setFocus();
  SimpleDBase->Table.Modified = true;
}

void TOrvellaForm::EditCancelFieldChangeExecute(QObject*) {
  SetEditMode(false);
  StringGrid1->setFocus();
}
