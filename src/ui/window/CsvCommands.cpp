#include "CsvCommands.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStringList>
#include <algorithm>

#include "CsvExportDialog.h"
#include "CsvImport.h"
#include "CsvImportDialog.h"
#include "CsvWriter.h"
#include "DbaseSimpleAccess.h"
#include "Prompter.h"
#include "TableDocument.h"

namespace {

// Sets Dialog up for a long CSV run (Cancel, shown only when the run takes
// a while) and returns the callback that moves its bar and asks for Cancel.
CsvProgress DriveProgress(QProgressDialog& Dialog, const QString& Title, const QString& Text) {
  Dialog.setWindowTitle(Title);
  Dialog.setLabelText(Text);
  Dialog.setCancelButtonText(QCoreApplication::translate("CsvCommands", "Abbrechen"));
  Dialog.setRange(0, 1000);
  Dialog.setWindowModality(Qt::WindowModal);
  // A short run finishes before anything shows.
  Dialog.setMinimumDuration(500);
  return [&Dialog](uint64_t Done, uint64_t Total) {
    Dialog.setValue(Total == 0 ? 1000 : static_cast<int>(std::min(Done, Total) * 1000 / Total));
    return !Dialog.wasCanceled();
  };
}

}  // namespace

QString CsvExportReport(const CsvExportSummary& Summary) {
  QStringList lines;
  if (Summary.SkippedDeleted > 0)
    lines << QCoreApplication::translate("CsvCommands",
                                         "%1 als gelöscht markierte Datensätze wurden nicht exportiert.")
                 .arg(Summary.SkippedDeleted);
  if (Summary.Overflows > 0)
    lines << QCoreApplication::translate("CsvCommands",
                                         "%1 mit \"*\" gefüllte Zahlen (übergelaufen) wurden als leere Werte "
                                         "exportiert.")
                 .arg(Summary.Overflows);
  if (Summary.Guarded > 0)
    lines << QCoreApplication::translate(
                 "CsvCommands",
                 "%1 Werte, die eine Tabellenkalkulation als Formel ausführen würde, beginnen mit einem "
                 "Apostroph (').")
                 .arg(Summary.Guarded);
  return lines.join(QStringLiteral("\r\n"));
}

bool ExportCsvCommand(QWidget* Parent, Prompter& Prompts, const TSimpleDBase& Table,
                      const std::vector<uint32_t>* Rows, const QString& DefaultName) {
  CsvExportDialog dialog(Rows != nullptr, Parent);
  if (Prompts.RunDialog(dialog) != QDialog::Accepted) return false;
  const QString path = Prompts.ChooseSavePath(
      DefaultName, QStringLiteral("csv"), QCoreApplication::translate("CsvCommands", "CSV-Dateien (*.csv)"));
  if (path.isEmpty()) return false;
  if (QFileInfo::exists(path) &&
      Prompts.AskQuestion(Prompter::Kind::Warning,
                          QCoreApplication::translate(
                              "CsvCommands", "Die Datei \"%1\" gibt es schon.\r\nSoll sie ersetzt werden?")
                              .arg(QFileInfo(path).fileName()),
                          Prompter::Buttons::YesNo) != Prompter::Button::Yes)
    return false;

  QProgressDialog progress(Parent);
  const CsvProgress step =
      DriveProgress(progress, QCoreApplication::translate("CsvCommands", "Als CSV exportieren"),
                    QCoreApplication::translate("CsvCommands", "Datensätze werden exportiert ..."));
  QString error;
  CsvExportSummary summary;
  const CsvWriteResult result = WriteCsvFile(path, Table, dialog.FilteredOnly() ? Rows : nullptr,
                                             dialog.Options(), step, error, &summary);
  progress.reset();
  if (result == CsvWriteResult::Failed)
    Prompts.ShowMessage(QCoreApplication::translate(
                            "CsvCommands", "Die CSV-Datei \"%1\" konnte nicht geschrieben werden.\r\n%2")
                            .arg(QFileInfo(path).fileName(), error));
  if (result == CsvWriteResult::Written) {
    const QString report = CsvExportReport(summary);
    if (!report.isEmpty())
      Prompts.ShowMessage(
          QCoreApplication::translate("CsvCommands", "Die CSV-Datei \"%1\" wurde geschrieben.\r\n%2")
              .arg(QFileInfo(path).fileName(), report));
  }
  return result == CsvWriteResult::Written;
}

namespace {

// The file the user picks and the import dialog for it, run; false when
// cancelled or when the file cannot be imported at all (after a message).
bool RunImportDialog(Prompter& Prompts, CsvImportDialog& Dialog, const QString& Name) {
  if (Dialog.Analysis().Columns.empty()) {
    // Nothing to choose in the dialog would help: no header row was read.
    Prompts.ShowMessage(
        QCoreApplication::translate("CsvCommands", "Die CSV-Datei \"%1\" kann nicht importiert werden.\r\n%2")
            .arg(Name, Dialog.Analysis().IssueTexts().join(QStringLiteral("\r\n"))));
    return false;
  }
  return Prompts.RunDialog(Dialog) == QDialog::Accepted;
}

// Opens the file again for the import, refusing it when it is no longer
// the one the dialog read (after a message).
bool ReopenUnchanged(Prompter& Prompts, QFile& File, const CsvAnalysis& Analysis, const QString& Name) {
  QString why = CsvFileChanged(File.fileName(), Analysis);
  if (why.isEmpty() && !File.open(QIODevice::ReadOnly))
    why = QCoreApplication::translate("CsvCommands", "Die Datei kann nicht gelesen werden: %1")
              .arg(File.errorString());
  if (why.isEmpty()) return true;
  Prompts.ShowMessage(
      QCoreApplication::translate("CsvCommands", "Die CSV-Datei \"%1\" wurde nicht importiert.\r\n%2")
          .arg(Name, why));
  return false;
}

}  // namespace

std::unique_ptr<TSimpleDBase> ImportCsvCommand(QWidget* Parent, Prompter& Prompts, QString* ChosenPath) {
  const QString path = Prompts.ChooseOpenPath(
      QCoreApplication::translate("CsvCommands", "CSV-Dateien (*.csv *.txt);;Alle Dateien (*)"));
  if (path.isEmpty()) return nullptr;
  const QString name = QFileInfo(path).fileName();
  CsvImportDialog dialog(path, Parent);
  if (!RunImportDialog(Prompts, dialog, name)) return nullptr;
  QFile file(path);
  if (!ReopenUnchanged(Prompts, file, dialog.Analysis(), name)) return nullptr;
  CsvImportOptions options = dialog.Options();
  options.MaxRecords = kShownRecordLimit;
  QProgressDialog progress(Parent);
  const CsvProgress step =
      DriveProgress(progress, QCoreApplication::translate("CsvCommands", "CSV importieren"),
                    QCoreApplication::translate("CsvCommands", "Datensätze werden importiert ..."));
  QString error;
  std::unique_ptr<TSimpleDBase> table = BuildCsvTable(file, options, dialog.Analysis(), step, error);
  progress.reset();
  if (!table && !error.isEmpty())
    Prompts.ShowMessage(
        QCoreApplication::translate("CsvCommands", "Die CSV-Datei \"%1\" wurde nicht importiert.\r\n%2")
            .arg(name, error));
  if (table && ChosenPath) *ChosenPath = path;
  return table;
}

bool ImportCsvIntoTableCommand(QWidget* Parent, Prompter& Prompts, TableDocument& Document) {
  const QString path = Prompts.ChooseOpenPath(
      QCoreApplication::translate("CsvCommands", "CSV-Dateien (*.csv *.txt);;Alle Dateien (*)"));
  if (path.isEmpty()) return false;
  const QString name = QFileInfo(path).fileName();
  CsvImportDialog dialog(path, Parent, Document.Engine());
  if (!RunImportDialog(Prompts, dialog, name)) return false;
  QFile file(path);
  if (!ReopenUnchanged(Prompts, file, dialog.Analysis(), name)) return false;
  const CsvAnalysis& analysis = dialog.Analysis();
  const uint64_t held = Document.Engine()->Table.RecordCount;
  if (analysis.Rows == 0) {
    Prompts.ShowMessage(
        QCoreApplication::translate(
            "CsvCommands",
            "Die CSV-Datei \"%1\" hat keine Zeilen unter der Kopfzeile; nichts wurde angehängt.")
            .arg(name));
    return false;
  }
  if (analysis.Rows > kShownRecordLimit - held) {
    Prompts.ShowMessage(
        QCoreApplication::translate("CsvCommands",
                                    "Die CSV-Datei \"%1\" wurde nicht importiert.\r\nMit ihren %2 Zeilen "
                                    "hätte die Tabelle mehr als %3 Datensätze.")
            .arg(name)
            .arg(analysis.Rows)
            .arg(kShownRecordLimit));
    return false;
  }
  QProgressDialog progress(Parent);
  const CsvProgress step = DriveProgress(
      progress, QCoreApplication::translate("CsvCommands", "In die geöffnete Tabelle importieren"),
      QCoreApplication::translate("CsvCommands", "Datensätze werden angehängt ..."));
  QString error;
  const bool appended = Document.AppendRecords(
      static_cast<uint32_t>(analysis.Rows), "CSV importieren", [&](TSimpleDBase& Table, uint32_t First) {
        return FillCsvRecords(file, dialog.Options(), analysis, Table, First, dialog.FieldsOf(), step, error);
      });
  progress.reset();
  if (!appended && !error.isEmpty())
    Prompts.ShowMessage(
        QCoreApplication::translate("CsvCommands",
                                    "Die CSV-Datei \"%1\" wurde nicht importiert; die Tabelle ist "
                                    "unverändert.\r\n%2")
            .arg(name, error));
  return appended;
}
