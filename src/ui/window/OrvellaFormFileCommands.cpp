// TOrvellaForm, file commands: New, Open, Save, Save As, the import of a
// CSV file as a new table, Exit and the question at closing, with the name a
// changed table is saved under then; and the question before a save would
// write over what another program wrote into the table's files.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "CloseSaveName.h"
#include "CommandMessages.h"
#include "CsvCommands.h"
#include "DbaseCheck.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "TableDocument.h"
#include "TablePage.h"

using namespace OrvellaFormSupport;

namespace {

QString SaveQuestion(const QString& Name) {
  return QCoreApplication::translate("OrvellaFormFileCommands", "File ") + Name +
         QCoreApplication::translate("OrvellaFormFileCommands", "\r\n Shall I save the Unsaved Changes ?");
}

// The version byte of the file at Path, -1 when it cannot be read; a refused
// file's message names what wrote it.
int FirstByteOf(const QString& Path) {
  QFile file(Path);
  char first = 0;
  if (!file.open(QIODevice::ReadOnly) || file.read(&first, 1) != 1) return -1;
  return static_cast<unsigned char>(first);
}

enum DiskChoice { Reload, SaveAnyway, SaveUnderAnotherName, CancelSave };

// The name of the file a failed save concerns: the memo or .cpg file where
// that was the one at fault, else the table saved to Target.
QString FailedFileName(const TableDocument& Table, const QString& Target) {
  const QString failed = Table.FailedFilePath();
  return QFileInfo(failed.isEmpty() ? Target : failed).fileName();
}

}  // namespace

bool TOrvellaForm::AskSaveChanges(const QString& Text, QObject* Sender) {
  TableDocument& table = Page->Document();
  if (!table.IsModified()) return true;
  switch (Prompts.AskQuestion(Prompter::Kind::Confirmation, Text, Prompter::Buttons::YesNoCancel)) {
    case Prompter::Button::Yes:
      FileSaveActionExecute(Sender);
      // A save that was cancelled or failed leaves the changes unsaved:
      // going on would drop them.
      return !table.IsModified();
    case Prompter::Button::No:
      return true;
    default:
      return false;
  }
}

void TOrvellaForm::FileNewActionExecute(QObject* Sender) {
  if (!AskSaveChanges(tr("File \"") + Page->FileName() + tr("\"\r\nShall I save the Unsaved Changes ?"),
                      Sender))
    return;
  Page->Document().NewTable(QDir::currentPath());
}

void TOrvellaForm::FileOpenActionExecute(QObject* Sender) {
  if (!AskSaveChanges(SaveQuestion(Page->FileName()), Sender)) return;
  const QString path = Prompts.ChooseOpenPath(OpenFilter());
  if (!path.isEmpty()) LoadTableFile(path);
}

void TOrvellaForm::OpenTableFile(const QString& Path) {
  RunCommand(this, Pending::Settle, [&] {
    if (AskSaveChanges(SaveQuestion(Page->FileName()), this)) LoadTableFile(Path);
  });
}

bool TOrvellaForm::LoadTableFile(const QString& Path) {
  const QString head = tr("Error in TOrvellaForm.OpenFileExecute()\r\r");
  const QFileInfo file(Path);
  // A folder would reach the engine as a file it cannot read; it is named
  // for what it is instead.
  if (file.isDir()) {
    Prompts.ShowMessage(head + FolderNotTableMessage(QDir::toNativeSeparators(file.absoluteFilePath())));
    return false;
  }
  WaitCursor wait;
  const int32_t rc = Page->Document().Load(Path);
  if (rc == 0) {
    RememberRecentFile(file.absoluteFilePath());
    const int settled = Page->Document().Engine()->SettledAtLoad();
    if (settled != 0) {
      wait.Release();
      Prompts.ShowMessage(settled > 0 ? tr("Ein Speichern dieser Tabelle war unterbrochen worden; es wurde beim "
                                           "Öffnen abgeschlossen. Tabelle, Memodatei und .cpg-Datei sind die des "
                                           "letzten Speicherns.")
                                      : tr("Ein Speichern dieser Tabelle war unterbrochen worden; es wurde beim "
                                           "Öffnen zurückgenommen. Tabelle, Memodatei und .cpg-Datei sind die von "
                                           "vor diesem Speichern."));
    }
    // Bytes of every record that no field reads are named once, as the
    // check names them: they may be a field the descriptors lost.
    const TSimpleDBase* engine = Page->Document().Engine();
    if (engine && !engine->RecordLengthFits()) {
      wait.Release();
      Prompts.ShowMessage(QString::fromStdString(RecordLengthProblem(*engine)));
    }
  } else {
    wait.Release();
    Prompts.ShowMessage(WithResultHelp(
        head + LoadFailureReason(rc) + NamedFileLine(QDir::toNativeSeparators(file.absoluteFilePath())), rc,
        FirstByteOf(Path)));
  }
  Page->SizeColumnsToContents();
  QCoreApplication::processEvents();
  return rc == 0;
}

void TOrvellaForm::FileSaveActionExecute(QObject* Sender) {
  TableDocument& table = Page->Document();
  const QString question = tr("Do You really want to SAVE all changes\r\nin file  \"") + table.FileName() +
                           QStringLiteral("\"  ?");
  if (Prompts.AskQuestion(Prompter::Kind::Warning, question, Prompter::Buttons::YesCancel) !=
      Prompter::Button::Yes)
    return;
  if (!MaySaveOver(table.FilePath(), Sender)) return;
  Page->OfferToRecordCodePage();
  const int32_t rc = table.Save();
  if (rc != 0) {
    Prompts.ShowMessage(SaveFailureWithHelp("FileSaveActionExecute", rc, FailedFileName(table, table.FilePath())));
    return;
  }
  // A table never opened from its file (an import, a new table) enters the
  // list with its first save.
  RememberRecentFile(QFileInfo(table.FilePath()).absoluteFilePath());
}

void TOrvellaForm::FileSaveAsActionExecute(QObject* Sender) {
  const QString path = Prompts.ChooseSavePath(Page->FileDir(), kSaveSuffix, kSaveFilter);
  if (path.isEmpty()) return;
  Prompter::Button answer = Prompter::Button::Yes;
  if (QFileInfo::exists(path))
    answer = Prompts.SystemBox(tr("Datei speichern als ..."),
                               tr("Datei existiert bereits. Möchten Sie die Datei überschreiben ?"),
                               Prompter::Buttons::YesNo, Prompter::Kind::Warning);
  if (answer != Prompter::Button::Yes) {
    Prompts.ShowMessage(tr("Datei wurde NICHT überschrieben"));
    return;
  }
  if (!MaySaveOver(path, Sender)) return;
  Page->OfferToRecordCodePage();
  // The status bar follows the document's new name.
  const int32_t rc = Page->Document().SaveAs(path, true);
  if (rc == 0) {
    RememberRecentFile(QFileInfo(path).absoluteFilePath());
  } else {
    Prompts.ShowMessage(
        SaveFailureWithHelp("FileSaveAsActionExecute", rc, FailedFileName(Page->Document(), path)));
  }
}

void TOrvellaForm::FileExitApplicationActionExecute(QObject*) {
  close();
}

void TOrvellaForm::FormCloseQuery(QObject*, bool& CanClose) {
  CanClose = true;
  TableDocument& table = Page->Document();
  // A value refused at take-over keeps the window open with its editor.
  if (table.Engine() && !Page->SettleEdit()) {
    CanClose = false;
    return;
  }
  if (!table.IsModified()) return;
  const QString dir = table.FileDir();
  // Drawn at random among the free numbered names, so the opened file is
  // never written over at closing.
  const QStringList names =
      CloseSaveNames(table.FileName(), [&](const QString& Name) { return QFileInfo::exists(dir + Name); });
  const bool named = !names.isEmpty();
  QString closeName = table.FileName();
  if (named)
    closeName =
        names.at(static_cast<int>(QRandomGenerator::global()->bounded(static_cast<quint32>(names.size()))));
  // The last line says where the changes go: beside the opened file, which
  // stays as it is.
  const QString question = tr("File \"") + closeName + tr("\"\r\nShall I save the Unsaved Changes ?") +
                           CloseSaveLine(named ? dir + closeName : QString(), table.FilePath());
  const Prompter::Button answer =
      Prompts.AskQuestion(Prompter::Kind::Confirmation, question, Prompter::Buttons::YesNoCancel);
  if (answer == Prompter::Button::No) return;
  if (answer != Prompter::Button::Yes) {
    CanClose = false;
    return;
  }
  QString target = dir + closeName;
  if (!named) {
    // Every numbered name is taken: the user names the file, and the window
    // stays open unless a new file can be written.
    target = Prompts.ChooseSavePath(dir, kSaveSuffix, kSaveFilter);
    if (target.isEmpty()) {
      CanClose = false;
      return;
    }
    if (QFileInfo::exists(target)) {
      Prompts.ShowMessage(tr("Datei wurde NICHT überschrieben"));
      CanClose = false;
      return;
    }
  }
  Page->OfferToRecordCodePage();
  // Overwriting is refused even here: the name was free a moment ago.
  const int32_t rc = table.SaveAs(target, false);
  if (rc != 0) {
    Prompts.ShowMessage(SaveFailureWithHelp("FormCloseQuery", rc, QFileInfo(target).fileName()));
    CanClose = false;
  }
}

void TOrvellaForm::FileImportCsvActionExecute(QObject* Sender) {
  if (!AskSaveChanges(tr("File ") + Page->FileName() + tr("\r\n Shall I save the Unsaved Changes ?"), Sender))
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
  Page->Document().Adopt(std::move(imported), dir, name);
}

// ------------------------------------------------- the files on the disk

bool TOrvellaForm::MaySaveOver(const QString& Path, QObject* Sender) {
  TableDocument& table = Page->Document();
  if (QFileInfo(Path).absoluteFilePath() != QFileInfo(table.FilePath()).absoluteFilePath() ||
      !table.ChangedOnDisk())
    return true;
  const QString question =
      tr("Die Datei \"%1\" (oder ihre Memodatei) wurde von einem anderen Programm geändert, seit sie "
         "geöffnet "
         "oder zuletzt gespeichert wurde. Speichern würde diese Änderungen überschreiben.\r\n\r\n"
         "Neu laden: die Datei so zeigen, wie sie jetzt ist; die Änderungen hier gehen verloren.\r\n"
         "Trotzdem speichern: die Datei mit dem Stand hier überschreiben.\r\n"
         "Unter anderem Namen speichern: beide Stände bleiben erhalten.")
          .arg(table.FileName());
  const QStringList choices{tr("Neu laden"), tr("Trotzdem speichern"), tr("Unter anderem Namen speichern"),
                            tr("Abbrechen")};
  switch (Prompts.AskChoice(Prompter::Kind::Warning, question, choices, SaveUnderAnotherName)) {
    case Reload:
      LoadTableFile(table.FilePath());
      return false;
    case SaveAnyway:
      return true;
    case SaveUnderAnotherName:
      FileSaveAsActionExecute(Sender);
      return false;
    default:
      return false;
  }
}
