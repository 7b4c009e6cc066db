// The main window: the menus, the tool bar and the actions under the names
// the product gives them, the file commands and the desktop. The open
// table, its grid and everything that works on it are the TablePage on the
// first notebook page; the window routes each table command to it and keeps
// its actions' states following what the page and its document report.
//
// Handlers keep the names of the window's events (FileOpenActionExecute,
// ...); they are private: tests trigger the actions by object name, as a
// user chooses them.
#pragma once

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <vector>

#include "DatasetPage.h"
#include "Prompter.h"

class QAction;
class QMenu;
class QMenuBar;
class QTabWidget;
class QToolButton;
class TablePage;

class TOrvellaForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TOrvellaForm(Prompter& WindowPrompts, QWidget* Parent = nullptr);
  ~TOrvellaForm() override;

  // Opens Path as the open command does, after the unsaved-changes question.
  void OpenTableFile(const QString& Path);
  // The first notebook page with the open table.
  TablePage& Table() const { return *Page; }
  // The sort submenu's items, one per field.
  const std::vector<QAction*>& SortItems() const { return SortMenuItems; }
  // The last files opened or saved, newest first (at most kRecentFileCount).
  static QStringList RecentFiles();
  static constexpr int kRecentFileCount = 8;
  // Where FormShow puts a window: inside WorkArea, frame included.
  static QRect PlacementFor(const QRect& WorkArea, int ScreenWidth, double DotsPerInch,
                            const QMargins& Frame);

 protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

 private:
  using Command = void (TOrvellaForm::*)(QObject*);
  // Every command runs through here: exceptions go to the exception box; a
  // command that moves or removes cells first settles a pending edit.
  enum class Pending { Settle, Keep };
  void Guarded(QObject* Sender, const std::function<void()>& Run);
  void RunCommand(QObject* Sender, Pending Edit, const std::function<void()>& Run);
  void ConnectAction(QAction* Action, Command Run, Pending Edit = Pending::Settle);
  QAction* NewAction(QObject* Owner, const char* Name, const QString& Caption, Command Run,
                     Pending Edit = Pending::Settle);
  QAction* Act(const char* Name) const;      // of ActionList1, by name
  QMenu* MenuNamed(const char* Name) const;  // of the main menu, by name

  // ---- building (OrvellaFormBuild.cpp, …Menus.cpp, …Desktop.cpp)
  void BuildActions();
  void BuildPage();
  void BuildMenus();
  void BuildViewCommands();
  void BuildValueCommands();
  void BuildCsvCommands();
  void BuildLanguageMenu(QMenu* ViewMenu);
  void BuildDatasetTab();
  void BuildDesktop();
  // The actions follow the page and its document.
  void FollowPage();
  void ShowSaveState();
  void ShowUndoState();
  void ShowValueState();
  void RebuildSortMenu();
  void RebuildRecentMenu();
  void RememberRecentFile(const QString& Path);
  void KeepFrameOnScreen();

  // ---- the handlers, by menu. Each takes the object that raised it as
  // Sender. Life cycle and files: …Build.cpp, …FileCommands.cpp; dialogs
  // and the dataset page: …Desktop.cpp; the table's commands go to the
  // page: …Routing.cpp.
  void FormCreate(), FormShow(), FormClose();
  void GlobalExceptionHandler(QObject* Sender, const std::exception* Error);
  void FormCloseQuery(QObject* Sender, bool& CanClose);
  // Datei
  void FileNewActionExecute(QObject*), FileOpenActionExecute(QObject*), FileSaveActionExecute(QObject*);
  void FileSaveAsActionExecute(QObject*), FileExitApplicationActionExecute(QObject*);
  void FileExportCsvActionExecute(QObject*), FileImportCsvActionExecute(QObject*);
  void FileImportCsvIntoTableActionExecute(QObject*), FileInfoActionExecute(QObject*);
  // Bearbeiten, and the grid's popup menu
  void EditCutActionExecute(QObject*), EditCopyActionExecute(QObject*), EditPasteActionExecute(QObject*);
  void EditAddRecordActionExecute(QObject*), MenuItem1Click(QObject*);
  void EditDeleteRecordExecute(QObject*), MenuItem2Click(QObject*);
  void EditAddFieldActionExecute(QObject*), EditDeleteFieldActionExecute(QObject*);
  void EditSortByFieldNumExecute(QObject*), EditSortDialogActionExecute(QObject*);
  void EditSortTableByViewActionExecute(QObject*), EditStructureActionExecute(QObject*);
  void EditUndoActionExecute(QObject*), EditRedoActionExecute(QObject*), EditPackActionExecute(QObject*);
  void EditMarkDeletedActionExecute(QObject*), EditUnmarkDeletedActionExecute(QObject*);
  void EditSetNullActionExecute(QObject*), EditSaveBinaryActionExecute(QObject*);
  void EditReplaceBinaryActionExecute(QObject*), MenuItem_ExportAsTextClick(QObject*);
  // Ansicht
  void ViewUpdateActionExecute(QObject*), ViewCodePageActionExecute(QObject*);
  void ViewFindActionExecute(QObject*), ViewFilterActionExecute(QObject*);
  void ViewClearFilterActionExecute(QObject*), ViewHideMarkedActionExecute(QObject*);
  // Info, the tool bar's cell editor, the notebook
  void MenuItem_FileInfo_Click(QObject*), HelpInfoActionExecute(QObject*);
  void EditChangeFieldExecute(QObject*), EditFieldTakeOverExecute(QObject*);
  void EditCancelFieldChangeExecute(QObject*);
  void ToolButtonOpen2Click(QObject*), ExtendedNotebook1Change(QObject*);
  bool LoadTableFile(const QString& Path);
  bool AskSaveChanges(const QString& Text, QObject* Sender);
  // True when a save to Path may go on: Path is not the table's file, or
  // no other program changed it, or the user says to save anyway. Otherwise
  // the user's choice (reload, save under another name) is done here.
  bool MaySaveOver(const QString& Path, QObject* Sender);

  Prompter& Prompts;
  TablePage* Page = nullptr;  // TabSheet1
  DatasetPage Page2;          // ToolBar2, DBGrid1, DBNavigator1, Dbf2, ...
  QList<QIcon> ImageListButtons;
  QString VersionText;
  QSize PlacedSize;  // what FormShow gave; a size set since is the user's
  bool Shown = false;
  std::vector<QAction*> SortMenuItems;
  QTabWidget* ExtendedNotebook1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QToolButton* ToolButtonSave = nullptr;
  QToolButton* ToolButtonInfo = nullptr;
  QMenuBar* MainMenuOrvella = nullptr;
  QMenu* FileRecentMenu = nullptr;
  QMenu* MenuItemSortDB = nullptr;
  QMenu* PopupMenuOrvella = nullptr;
  QAction* FileSaveItem = nullptr;
  QObject* ActionList1 = nullptr;
  QAction* EditUndoAction = nullptr;
  QAction* EditRedoAction = nullptr;
};
