// TOrvellaForm's handlers for the add-field dialog, the file information and
// About boxes, the dataset page and the text export.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTabWidget>
#include <QToolButton>

#include "AboutForm.h"
#include "AddFieldDialog.h"
#include "CellEditor.h"
#include "CommandMessages.h"
#include "DBGrid.h"
#include "DatasetPage.h"
#include "DbfDataset.h"
#include "FileInfoBox.h"
#include "OrvellaForm.h"
#include "TableDocument.h"

void TOrvellaForm::BuildDatasetTab() {
  Page2 =
      BuildDatasetPage(TabSheet2, {Act("FileSaveAction"), Act("EditCutAction"), Act("EditAddRecordAction"),
                                   Act("EditDeleteFieldAction"), ImageListButtons.value(0)});
  connect(Page2.ToolButtonOpen2, &QToolButton::clicked, this, [this] {
    Guarded(Page2.ToolButtonOpen2, [this] { ToolButtonOpen2Click(Page2.ToolButtonOpen2); });
  });
  Editor->AttachBox(Page2.EditInput2);
  Editor->AttachBox(Page2.EditCodePage2);
}

void TOrvellaForm::EditAddFieldActionExecute(QObject*) {
  NoteIndexOnce();
  TAddFieldDialog& dialog = AddFieldDialogOf(this);
  dialog.SetMessageSink([this](const QString& Text) { Prompts.ShowMessage(Text); });
  // Asked first: a cancelled dialog changes nothing, the undo history
  // included, which a whole-table step beyond the budget would clear.
  if (!AskNewField(dialog, frameGeometry().left(), [this](TAddFieldDialog& Asked) { Prompts.RunDialog(Asked); }))
    return;
  const int32_t result =
      Table->RunWholeTable(QT_TRANSLATE_NOOP("UndoStep", "Feld hinzufügen"), [&](TSimpleDBase& Changed) {
        return AddChosenField(Changed, dialog, [this](const QString& Text) { Prompts.ShowMessage(Text); });
      });
  if (result != 0) {
    Prompts.ShowMessage(WithResultHelp(AddFieldFailureMessage(result), result));
    return;
  }
  FillGrid();
  RebuildSortMenu();
}

void TOrvellaForm::FileInfoActionExecute(QObject*) {
  Prompts.RunDialog(FileInfoBoxOf(
      this, [this] { return FileName(); }, [this] { return Engine(); }));
}

void TOrvellaForm::MenuItem_FileInfo_Click(QObject* Sender) {
  FileInfoActionExecute(Sender);
}

void TOrvellaForm::HelpInfoActionExecute(QObject*) {
  Prompts.RunDialog(AboutFormOf(this));
}

void TOrvellaForm::MenuItem_ExportAsTextClick(QObject*) {
  if (Page2.Dbf2->Active()) {
    Prompts.ShowMessage(ExportGridListing(*Page2.DBGrid1, FileName()));
    return;
  }
  // The dataset page is hidden and its dataset closed, so the listing
  // would always fail: it lists the table of this page, as saved, instead.
  const QString path = Table->FilePath();
  if (!QFileInfo::exists(path)) {
    Prompts.ShowMessage(tr("Die Tabelle \"%1\" ist noch nicht gespeichert; bitte erst speichern, dann als "
                           "Text ausgeben.")
                            .arg(FileName()));
    return;
  }
  OpenDatasetFile(*Page2.Dbf2, path);
  QString done;
  try {
    done = ExportGridListing(*Page2.DBGrid1, FileName());
  } catch (...) {
    Page2.Dbf2->Close();
    throw;
  }
  Page2.Dbf2->Close();
  if (Table->IsModified())
    done += tr("\r\n(Die Liste zeigt die Tabelle, wie sie gespeichert ist; die Änderungen seither fehlen.)");
  Prompts.ShowMessage(done);
}

void TOrvellaForm::ToolButtonOpen2Click(QObject*) {
  const QString path = Prompts.ChooseOpenPath(tr("Dbase File (*.dbf)"));
  if (!path.isEmpty()) OpenDatasetFile(*Page2.Dbf2, path);
}

void TOrvellaForm::ExtendedNotebook1Change(QObject*) {
  ExtendedNotebookChange(*this, *ExtendedNotebook1, TabSheet1, MainMenuOrvella, TabSheet2,
                         Page2.MainMenuLazarus);
}
