// TOrvellaForm, CSV in and out: the export of the table (or of the rows a
// filter leaves) and the import of a CSV file into a new, unsaved table.
#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "CsvCommands.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "TableModel.h"

using namespace OrvellaFormSupport;

void TOrvellaForm::BuildCsvCommands() {
  FileExportCsvAction = NewAction(this, "FileExportCsvAction", QStringLiteral("Als CSV exportieren ..."),
                                  &TOrvellaForm::FileExportCsvActionExecute);
  FileImportCsvAction = NewAction(this, "FileImportCsvAction", QStringLiteral("CSV importieren ..."),
                                  &TOrvellaForm::FileImportCsvActionExecute);
  // Beside the save commands, before the file information.
  FileMenu->insertAction(FileInfoItem, FileExportCsvAction);
  FileMenu->insertAction(FileInfoItem, FileImportCsvAction);
  FileMenu->insertSeparator(FileInfoItem)->setObjectName(QStringLiteral("FileCsvSeparator"));
}

void TOrvellaForm::FileExportCsvActionExecute(QObject*) {
  if (!SettlePendingEdit()) return;
  const QString base = QFileInfo(DBFileName).completeBaseName();
  const std::vector<uint32_t>* rows = Model->ShowsSome() ? &Model->ShownRecordList() : nullptr;
  ExportCsvCommand(this, Prompts, *SimpleDBase, rows, DBFileDir + base + QStringLiteral(".csv"));
}

void TOrvellaForm::FileImportCsvActionExecute(QObject* Sender) {
  if (!SettlePendingEdit()) return;
  if (!AskSaveChanges(
          QStringLiteral("File ") + DBFileName + QStringLiteral("\r\n Shall I save the Unsaved Changes ?"),
          Sender))
    return;
  QString csvPath;
  std::unique_ptr<TSimpleDBase> imported = ImportCsvCommand(this, Prompts, &csvPath);
  if (!imported) return;
  SimpleDBase = std::move(imported);
  SimpleDBase->Dialogs = &EngineBoxes;
  // The new table is named after the CSV file, beside it, with a name no
  // file has yet: saving it never writes over a table of that name.
  const QFileInfo csv(csvPath);
  DBFileDir = WithDelimiter(csv.absolutePath());
  QString name = csv.completeBaseName() + QStringLiteral(".dbf");
  for (int n = 2; QFileInfo::exists(DBFileDir + name); ++n)
    name = csv.completeBaseName() + QStringLiteral("_%1.dbf").arg(n);
  DBFileName = name;
  SetStatusPanel(0, DBFileName);
  ResetTableView();
  ShowCodePage();
  FillGrid();
  RebuildSortMenu();
  MoveCurrentCell(1, 1);
  MarkModified();
  // Never saved: no undo leads back to a saved state.
  Steps.ForgetSavePoint();
}
