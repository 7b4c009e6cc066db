// TOrvellaForm, file commands: New, Open, Save, Save As, Exit and the
// question at closing, with the name a changed table is saved under then.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <QToolButton>

#include "CloseSaveName.h"
#include "CommandMessages.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"

using namespace OrvellaFormSupport;

std::string TOrvellaForm::LocalPath(const QString& Path) const {
  return QFile::encodeName(Path).toStdString();
}

void TOrvellaForm::StartNewTable() {
  DBFileDir = WithDelimiter(QDir::currentPath());
  DBFileName = QStringLiteral("New.dbf");
  SetStatusPanel(0, DBFileName);
  SimpleDBase->DBnewTable(1252);
  ResetTableView();
  ShowCodePage();
  FileSaveItem->setEnabled(false);
  ToolButtonSave->setEnabled(false);
  FillGrid();
}

bool TOrvellaForm::AskSaveChanges(const QString& Text, QObject* Sender) {
  if (!SimpleDBase->Table.Modified) return true;
  switch (Prompts.AskQuestion(Prompter::Kind::Confirmation, Text, Prompter::Buttons::YesNoCancel)) {
    case Prompter::Button::Yes:
      FileSaveActionExecute(Sender);
      return true;
    case Prompter::Button::No:
      return true;
    default:
      return false;
  }
}

void TOrvellaForm::FileNewActionExecute(QObject* Sender) {
  if (!SettlePendingEdit()) return;
  if (!AskSaveChanges(
          QStringLiteral("File \"") + DBFileName + QStringLiteral("\"\r\nShall I save the Unsaved Changes ?"),
          Sender))
    return;
  StartNewTable();
  MarkSaved();
}

void TOrvellaForm::FileOpenActionExecute(QObject* Sender) {
  if (!SettlePendingEdit()) return;
  if (!AskSaveChanges(
          QStringLiteral("File ") + DBFileName + QStringLiteral("\r\n Shall I save the Unsaved Changes ?"),
          Sender))
    return;
  const QString path = Prompts.ChooseOpenPath(kOpenFilter);
  if (!path.isEmpty()) LoadTableFile(path);
  RebuildSortMenu();
}

void TOrvellaForm::FileSaveActionExecute(QObject*) {
  if (!SettlePendingEdit()) return;
  const QString question = QStringLiteral("Do You really want to SAVE all changes\r\nin file  \"") +
                           DBFileName + QStringLiteral("\"  ?");
  if (Prompts.AskQuestion(Prompter::Kind::Warning, question, Prompter::Buttons::YesCancel) !=
      Prompter::Button::Yes)
    return;
  OfferToRecordCodePage();
  const int32_t rc = SimpleDBase->DBwriteFile(LocalPath(DBFileDir + DBFileName), true);
  if (rc == 0)
    MarkSaved();
  else
    Prompts.ShowMessage(SaveFailureWithHelp("FileSaveActionExecute", rc, DBFileName));
}

void TOrvellaForm::FileSaveAsActionExecute(QObject*) {
  if (!SettlePendingEdit()) return;
  const QString path = Prompts.ChooseSavePath(DBFileDir, kSaveSuffix, kSaveFilter);
  if (path.isEmpty()) return;
  Prompter::Button answer = Prompter::Button::Yes;
  if (QFileInfo::exists(path))
    answer =
        Prompts.SystemBox(QStringLiteral("Datei speichern als ..."),
                          QStringLiteral("Datei existiert bereits. Möchten Sie die Datei überschreiben ?"),
                          Prompter::Buttons::YesNo, Prompter::Kind::Warning);
  if (answer != Prompter::Button::Yes) {
    Prompts.ShowMessage(QStringLiteral("Datei wurde NICHT überschrieben"));
    return;
  }
  OfferToRecordCodePage();
  const int32_t rc = SimpleDBase->DBwriteFile(LocalPath(path), true);
  if (rc == 0) {
    const QFileInfo saved(path);
    DBFileDir = WithDelimiter(saved.absolutePath());
    DBFileName = saved.fileName();
    SetStatusPanel(0, DBFileName);
    MarkSaved();
    RememberRecentFile(saved.absoluteFilePath());
  } else {
    Prompts.ShowMessage(SaveFailureWithHelp("FileSaveAsActionExecute", rc, QFileInfo(path).fileName()));
  }
}

void TOrvellaForm::FileExitApplicationActionExecute(QObject*) {
  close();
}

bool TOrvellaForm::ChooseCloseName(QString& CloseName) {
  CloseName = DBFileName;
  const QStringList names =
      CloseSaveNames(DBFileName, [this](const QString& Name) { return QFileInfo::exists(DBFileDir + Name); });
  if (names.isEmpty()) return false;
  // Drawn at random among the free numbered names.
  CloseName =
      names.at(static_cast<int>(QRandomGenerator::global()->bounded(static_cast<quint32>(names.size()))));
  return true;
}

void TOrvellaForm::FormCloseQuery(QObject*, bool& CanClose) {
  CanClose = true;
  // A value refused at take-over keeps the window open with its editor.
  if (SimpleDBase && !SettlePendingEdit()) {
    CanClose = false;
    return;
  }
  if (!SimpleDBase || !SimpleDBase->Table.Modified) return;
  QString closeName;
  QString closeDir = DBFileDir;
  const bool named = ChooseCloseName(closeName);
  // The last line says where the changes go: beside the opened file, which
  // stays as it is.
  const QString question = QStringLiteral("File \"") + closeName +
                           QStringLiteral("\"\r\nShall I save the Unsaved Changes ?") +
                           CloseSaveLine(named ? DBFileDir + closeName : QString(), DBFileDir + DBFileName);
  const Prompter::Button answer =
      Prompts.AskQuestion(Prompter::Kind::Confirmation, question, Prompter::Buttons::YesNoCancel);
  if (answer == Prompter::Button::No) return;
  if (answer != Prompter::Button::Yes) {
    CanClose = false;
    return;
  }
  if (!named) {
    // Every numbered name is taken: the user names the file, and the window
    // stays open unless a new file can be written.
    const QString path = Prompts.ChooseSavePath(DBFileDir, kSaveSuffix, kSaveFilter);
    if (path.isEmpty()) {
      CanClose = false;
      return;
    }
    if (QFileInfo::exists(path)) {
      Prompts.ShowMessage(QStringLiteral("Datei wurde NICHT überschrieben"));
      CanClose = false;
      return;
    }
    const QFileInfo chosen(path);
    closeDir = WithDelimiter(chosen.absolutePath());
    closeName = chosen.fileName();
  }
  const QString previousName = DBFileName;
  const QString previousDir = DBFileDir;
  DBFileName = closeName;
  DBFileDir = closeDir;
  // Overwriting is refused even here: the name was free a moment ago.
  OfferToRecordCodePage();
  const int32_t rc = SimpleDBase->DBwriteFile(LocalPath(DBFileDir + DBFileName), false);
  if (rc != 0) {
    DBFileName = previousName;
    DBFileDir = previousDir;
    Prompts.ShowMessage(SaveFailureWithHelp("FormCloseQuery", rc, closeName));
    CanClose = false;
  }
}
