// TOrvellaForm's handlers for the add-field dialog, the file information and
// About boxes, the dataset page and the text export.
#include <QTabWidget>
#include <QToolButton>

#include "AboutDialog.h"
#include "CommandMessages.h"
#include "DBGrid.h"
#include "DatasetPage.h"
#include "DbfDataset.h"
#include "DialogAddField.h"
#include "FileInfo.h"
#include "OrvellaForm.h"

void TOrvellaForm::BuildDatasetTab() {
  Page2 = BuildDatasetPage(TabSheet2, {FileSaveAction, EditCutAction, EditAddRecordAction,
                                       EditDeleteFieldAction, ImageListButtons.value(0)});
  connect(Page2.ToolButtonOpen2, &QToolButton::clicked, this, [this] {
    Guarded(Page2.ToolButtonOpen2, [this] { ToolButtonOpen2Click(Page2.ToolButtonOpen2); });
  });
  AttachKeyUp(Page2.EditInput2);
  AttachKeyUp(Page2.EditCodePage2);
}

int32_t TOrvellaForm::AddField() {
  TAddFieldDialog& dialog = AddFieldDialogOf(this);
  dialog.SetMessageSink([this](const QString& Text) { Prompts.ShowMessage(Text); });
  return AddFieldThroughDialog(
      *SimpleDBase, dialog, frameGeometry().left(),
      [this](TAddFieldDialog& Dialog) { Prompts.RunDialog(Dialog); },
      [this](const QString& Text) { Prompts.ShowMessage(Text); });
}

void TOrvellaForm::EditAddFieldActionExecute(QObject*) {
  if (!SettlePendingEdit()) return;
  NoteIndexOnce();
  bool kept = false;
  UndoHistory::Step step = WholeTableStep("Feld hinzufügen", kept);
  const int32_t result = AddField();
  // A cancelled dialog (-1) added nothing and changes nothing.
  if (result == -1) return;
  if (result == 0) {
    if (kept) RememberStep(std::move(step));
    FillGrid();
    MarkModified();
    RebuildSortMenu();
  } else {
    Prompts.ShowMessage(WithResultHelp(AddFieldFailureMessage(result), result));
  }
}

void TOrvellaForm::FileInfoActionExecute(QObject*) {
  Prompts.RunDialog(FileInfoBoxOf(
      this, [this] { return DBFileName; }, [this] { return SimpleDBase.get(); }));
}

void TOrvellaForm::MenuItem_FileInfo_Click(QObject* Sender) {
  FileInfoActionExecute(Sender);
}

void TOrvellaForm::HelpInfoActionExecute(QObject*) {
  Prompts.RunDialog(AboutFormOf(this));
}

void TOrvellaForm::MenuItem_ExportAsTextClick(QObject*) {
  Prompts.ShowMessage(ExportGridListing(*Page2.DBGrid1, DBFileName));
}

void TOrvellaForm::ToolButtonOpen2Click(QObject*) {
  const QString path = Prompts.ChooseOpenPath(QStringLiteral("Dbase File (*.dbf)"));
  if (!path.isEmpty()) OpenDatasetFile(*Page2.Dbf2, path);
}

void TOrvellaForm::ExtendedNotebook1Change(QObject*) {
  ExtendedNotebookChange(*this, *ExtendedNotebook1, TabSheet1, MainMenuOrvella, TabSheet2,
                         Page2.MainMenuLazarus);
}
