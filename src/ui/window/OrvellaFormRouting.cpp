// TOrvellaForm's table commands: each handler hands its command to the
// table page, which carries it out on the open table. They run inside
// RunCommand, so a pending edit was settled where the command asks for it.
#include <QAction>

#include "OrvellaForm.h"
#include "TablePage.h"

void TOrvellaForm::ViewUpdateActionExecute(QObject*) {
  Page->FillGrid();
}

// ------------------------------------------------------------ cell editing

void TOrvellaForm::EditChangeFieldExecute(QObject* Sender) {
  EditFieldTakeOverExecute(Sender);
}

void TOrvellaForm::EditFieldTakeOverExecute(QObject*) {
  Page->TakeOver();
}

void TOrvellaForm::EditCancelFieldChangeExecute(QObject*) {
  Page->CancelEdit();
}

// ------------------------------------------------- records, fields, sorting

void TOrvellaForm::EditAddRecordActionExecute(QObject*) {
  Page->AddRecord();
}

void TOrvellaForm::MenuItem1Click(QObject* Sender) {
  EditAddRecordActionExecute(Sender);
}

void TOrvellaForm::EditDeleteRecordExecute(QObject*) {
  Page->DeleteRecords();
}

void TOrvellaForm::MenuItem2Click(QObject* Sender) {
  EditDeleteRecordExecute(Sender);
}

void TOrvellaForm::EditCutActionExecute(QObject*) {
  Page->CutRecord();
}

void TOrvellaForm::EditAddFieldActionExecute(QObject*) {
  Page->AddField();
}

void TOrvellaForm::EditDeleteFieldActionExecute(QObject*) {
  Page->DeleteField();
}

void TOrvellaForm::EditSortByFieldNumExecute(QObject* Sender) {
  // The item's data is the number of the field its caption names.
  auto* entry = qobject_cast<QAction*>(Sender);
  Page->SortTableByField(entry ? entry->data().toInt() : 0);
}

void TOrvellaForm::EditSortDialogActionExecute(QObject*) {
  Page->SortWithDialog();
}

void TOrvellaForm::EditSortTableByViewActionExecute(QObject*) {
  Page->SortTableByView();
}

// ------------------------------------------------------ copy, paste, CSV

void TOrvellaForm::EditCopyActionExecute(QObject*) {
  Page->CopyCells();
}

void TOrvellaForm::EditPasteActionExecute(QObject*) {
  Page->PasteCells();
}

void TOrvellaForm::ViewCodePageActionExecute(QObject*) {
  Page->ChooseCodePage();
}

void TOrvellaForm::FileExportCsvActionExecute(QObject*) {
  Page->ExportCsv();
}

void TOrvellaForm::FileImportCsvIntoTableActionExecute(QObject*) {
  Page->ImportCsvIntoTable();
}

// ------------------------------------------- find, filter, marks and undo

void TOrvellaForm::ViewFindActionExecute(QObject*) {
  Page->ShowFindBar();
}

void TOrvellaForm::ViewFilterActionExecute(QObject*) {
  Page->ShowFilterBar();
}

void TOrvellaForm::ViewClearFilterActionExecute(QObject*) {
  Page->ClearFilter();
}

void TOrvellaForm::EditMarkDeletedActionExecute(QObject*) {
  Page->SetMarks(true);
}

void TOrvellaForm::EditUnmarkDeletedActionExecute(QObject*) {
  Page->SetMarks(false);
}

void TOrvellaForm::ViewHideMarkedActionExecute(QObject*) {
  // The page already follows the item's check mark; the view follows now.
  Page->ShowRecordSelection();
}

void TOrvellaForm::EditPackActionExecute(QObject*) {
  Page->Pack();
}

void TOrvellaForm::EditUndoActionExecute(QObject*) {
  Page->Undo();
}

void TOrvellaForm::EditRedoActionExecute(QObject*) {
  Page->Redo();
}

// ------------------------------------------------ values and the structure

void TOrvellaForm::EditSetNullActionExecute(QObject*) {
  Page->SetNull();
}

void TOrvellaForm::EditSaveBinaryActionExecute(QObject*) {
  Page->SaveBinary();
}

void TOrvellaForm::EditReplaceBinaryActionExecute(QObject*) {
  Page->ReplaceBinary();
}

void TOrvellaForm::EditStructureActionExecute(QObject*) {
  Page->ChangeStructure();
}
