// TOrvellaForm, CSV in and out: the export of the table (or of the rows a
// filter leaves), the import of a CSV file into a new, unsaved table, and
// the import of its rows behind the open table's records.
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <algorithm>

#include "CsvCommands.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "TableDocument.h"
#include "TableModel.h"

using namespace OrvellaFormSupport;

void TOrvellaForm::BuildCsvCommands() {
  QAction* exportCsv = NewAction(this, "FileExportCsvAction", tr("Als CSV exportieren ..."),
                                 &TOrvellaForm::FileExportCsvActionExecute);
  QAction* importCsv = NewAction(this, "FileImportCsvAction", tr("CSV importieren ..."),
                                 &TOrvellaForm::FileImportCsvActionExecute);
  QAction* importInto =
      NewAction(this, "FileImportCsvIntoTableAction", QStringLiteral("In die geöffnete Tabelle importieren"),
                &TOrvellaForm::FileImportCsvIntoTableActionExecute);
  // Beside the save commands, before the file information.
  QMenu* FileMenu = MenuNamed("FileMenu");
  QAction* FileInfoItem = FileMenu->findChild<QAction*>(QStringLiteral("FileInfoItem"));
  FileMenu->insertAction(FileInfoItem, exportCsv);
  FileMenu->insertAction(FileInfoItem, importCsv);
  FileMenu->insertAction(FileInfoItem, importInto);
  FileMenu->insertSeparator(FileInfoItem)->setObjectName(QStringLiteral("FileCsvSeparator"));
}

void TOrvellaForm::FileExportCsvActionExecute(QObject*) {
  const QString base = QFileInfo(FileName()).completeBaseName();
  // The file takes the records in the table's order, as a save writes
  // them, whatever order the view shows; a filter chooses which.
  std::vector<uint32_t> shown;
  if (Model->ShowsSome()) {
    shown = Model->ShownRecordList();
    std::sort(shown.begin(), shown.end());
  }
  ExportCsvCommand(this, Prompts, *Engine(), Model->ShowsSome() ? &shown : nullptr,
                   FileDir() + base + QStringLiteral(".csv"));
}

void TOrvellaForm::FileImportCsvActionExecute(QObject* Sender) {
  if (!AskSaveChanges(tr("File ") + FileName() + tr("\r\n Shall I save the Unsaved Changes ?"), Sender))
    return;
  QString csvPath;
  std::unique_ptr<TSimpleDBase> imported = ImportCsvCommand(this, Prompts, &csvPath);
  if (!imported) return;
  // The new table is named after the CSV file, beside it, with a name no
  // file has yet: saving it never writes over a table of that name.
  const QFileInfo csv(csvPath);
  const QString dir = csv.absolutePath() + QLatin1Char('/');
  QString name = csv.completeBaseName() + QStringLiteral(".dbf");
  for (int n = 2; QFileInfo::exists(dir + name); ++n)
    name = csv.completeBaseName() + QStringLiteral("_%1.dbf").arg(n);
  Table->Adopt(std::move(imported), dir, name);
}

void TOrvellaForm::FileImportCsvIntoTableActionExecute(QObject*) {
  NoteIndexOnce();
  if (!ImportCsvIntoTableCommand(this, Prompts, *Table)) return;
  FillGrid();
  if (Model->ShowsSome()) ShowRecordSelection();
}
