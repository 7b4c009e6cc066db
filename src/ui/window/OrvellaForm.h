// The main window: one table editor page with its tool bar, grid and status
// bar, the menus, and the commands that drive the table engine. Every box
// and dialog it shows goes through the Prompter it is built with.
//
// Handlers keep the names of the window's events (FileOpenActionExecute,
// StringGrid1SelectCell, ...) and take the object that raised them as
// Sender; they are public so that tests can drive them directly. The
// components are private: every one carries its name as object name, and
// tests find them by it.
//
// The class is spread over one file per concern, named in the sections
// below.
#pragma once

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "DatasetPage.h"
#include "DbaseSimpleAccess.h"
#include "Prompter.h"
#include "UndoHistory.h"

class DatePicker;
class QAction;
class QDragEnterEvent;
class QDropEvent;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class TableModel;

class TOrvellaForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TOrvellaForm(Prompter& WindowPrompts, QWidget* Parent = nullptr);
  ~TOrvellaForm() override;

  // ---- construction and life cycle (OrvellaFormBuild.cpp)
  void FormCreate();
  void FormShow();
  void FormClose();
  void GlobalExceptionHandler(QObject* Sender, const std::exception* Error);

  // ---- grid, selection, edit mode and status (OrvellaFormGrid.cpp)
  void SetEditMode(bool On);
  void MarkModified();
  void MarkSaved();
  void FillGrid();
  void ViewUpdateActionExecute(QObject* Sender);
  void StringGrid1SelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);
  void StringGrid1MouseDown(QObject* Sender, Qt::MouseButton Button, int X, int Y);

  // ---- file commands (OrvellaFormFileCommands.cpp)
  void StartNewTable();
  void FileNewActionExecute(QObject* Sender);
  void FileOpenActionExecute(QObject* Sender);
  void FileSaveActionExecute(QObject* Sender);
  void FileSaveAsActionExecute(QObject* Sender);
  void FileExitApplicationActionExecute(QObject* Sender);
  void FormCloseQuery(QObject* Sender, bool& CanClose);

  // ---- the window on the desktop (OrvellaFormDesktop.cpp)
  // Opens the table file Path as the open command does after its file
  // dialog, with the same unsaved-changes question first; for the command
  // line, a dropped file and the recent-files menu.
  void OpenTableFile(const QString& Path);
  // The last files opened or saved, newest first, as the user's settings
  // keep them (at most kRecentFileCount).
  static QStringList RecentFiles();
  static constexpr int kRecentFileCount = 8;

  // ---- cell editing (OrvellaFormEditing.cpp)
  void StringGrid1DblClick(QObject* Sender);
  void EditKeyUpInput(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
  void EditChangeFieldExecute(QObject* Sender);
  void EditFieldTakeOverExecute(QObject* Sender);
  void EditCancelFieldChangeExecute(QObject* Sender);

  // ---- record, field and sort commands (OrvellaFormRecordCommands.cpp)
  void RebuildSortMenu();
  // "n  FIELDNAME" for every field of the table held, in field order.
  QStringList SortMenuCaptions() const;
  void EditAddRecordActionExecute(QObject* Sender);
  void MenuItem1Click(QObject* Sender);
  void EditDeleteRecordExecute(QObject* Sender);
  void MenuItem2Click(QObject* Sender);
  void EditCutActionExecute(QObject* Sender);
  void EditDeleteFieldActionExecute(QObject* Sender);
  void EditSortByFieldNumExecute(QObject* Sender);

  // ---- dialogs, the dataset page and the text export (OrvellaFormDialogs.cpp)
  void EditAddFieldActionExecute(QObject* Sender);
  void FileInfoActionExecute(QObject* Sender);
  void MenuItem_FileInfo_Click(QObject* Sender);
  void HelpInfoActionExecute(QObject* Sender);
  void MenuItem_ExportAsTextClick(QObject* Sender);
  void ToolButtonOpen2Click(QObject* Sender);
  void ExtendedNotebook1Change(QObject* Sender);

  // ---- the table's code page (OrvellaFormCodePage.cpp)
  // Menu "Ansicht" / "Codepage wählen ...": the chooser; the grid shows the
  // text anew in the chosen page, no byte of the table changes.
  void ViewCodePageActionExecute(QObject* Sender);

  // ---- CSV export and import (OrvellaFormCsv.cpp)
  // The table, or the rows a filter leaves, as a CSV file.
  void FileExportCsvActionExecute(QObject* Sender);
  // A CSV file as a new, unsaved table, after the unsaved-changes question.
  void FileImportCsvActionExecute(QObject* Sender);

  // ---- find, filter, deletion marks and undo (OrvellaFormView.cpp)
  // Ctrl+F: shows the find bar with the focus in its text box.
  void ViewFindActionExecute(QObject* Sender);
  // F3 and Shift+F3: the next or previous hit after the current cell; the
  // hit becomes the current cell. False when there is none.
  bool FindNext(bool Backward);
  // Shows the filter bar; applying it shows only the matching records.
  void ViewFilterActionExecute(QObject* Sender);
  void ApplyFilter();
  void ViewClearFilterActionExecute(QObject* Sender);
  // Marks or unmarks the current record, or every record of a selection.
  void EditMarkDeletedActionExecute(QObject* Sender);
  void EditUnmarkDeletedActionExecute(QObject* Sender);
  // Shows or hides the records marked deleted.
  void ViewHideMarkedActionExecute(QObject* Sender);
  // Removes the marked records after one question.
  void EditPackActionExecute(QObject* Sender);
  void EditUndoActionExecute(QObject* Sender);
  void EditRedoActionExecute(QObject* Sender);
  // The record grid row Row shows.
  uint32_t RecordOfRow(int Row) const;
  // Ctrl+Z takes back and Ctrl+Y redoes; steps done since the last save.
  const UndoHistory& History() const { return Steps; }

  // Makes the key releases of Box run EditKeyUpInput, which always works on
  // EditInput whichever box sent them.
  void AttachKeyUp(QWidget* Box);

  // ---- read access for tests and the dialogs
  TSimpleDBase* Engine() const { return SimpleDBase.get(); }
  TableModel* GridModel() const { return Model; }
  const QString& FileName() const { return DBFileName; }
  const QString& FileDir() const { return DBFileDir; }
  const QString& Version() const { return VersionText; }
  int SelectedColumn() const { return SelectedCol; }
  int SelectedRecordRow() const { return SelectedRow; }
  bool IsCellSelected() const { return CellSelected; }
  const std::vector<QAction*>& SortItems() const { return SortMenuItems; }
  // The status bar's unsaved-changes mark: "geändert" or empty.
  QString FileStateText() const;
  // Text of status panel 0 to 3.
  QString PanelText(int Panel) const;
  // Text of grid cell (Col, Row), titles included.
  QString Cells(int Col, int Row) const;
  int GridColCount() const;
  int GridRowCount() const;
  // The grid's current (focused) column and row; 0 where there is none.
  int GridCol() const;
  int GridRow() const;
  // Moves the grid's focus as a user would, raising the selection event.
  void FocusCell(int Col, int Row);
  // Width of grid column Col in pixels (column 0 is the deletion marks).
  int ColWidth(int Col) const;
  // Where FormShow puts a window on a screen of this size and density.
  // The rectangle is the window's inside; Frame is what the window manager
  // draws around it, so the frame too stays inside WorkArea.
  static QRect PlacementFor(const QRect& WorkArea, int ScreenWidth, double DotsPerInch,
                            const QMargins& Frame);

 protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

 private:
  // ---- components, named as the window's form definition names them. Tests
  // find them by these object names.
  QTabWidget* ExtendedNotebook1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  // The controls of TabSheet2: ToolBar2, DBGrid1, DBNavigator1, Dbf2, ...
  TDatasetPage Page2;
  QToolBar* ToolBar1 = nullptr;
  QToolButton* ToolButtonOpen = nullptr;
  QToolButton* ToolButtonSave = nullptr;
  QToolButton* ToolButtonCut = nullptr;
  QToolButton* ToolButton6 = nullptr;
  QToolButton* ToolButtonInfo = nullptr;
  QLineEdit* EditInput = nullptr;
  QAction* ReadOnlyMark = nullptr;
  DatePicker* DateTimePicker1 = nullptr;
  QToolButton* BtnChange = nullptr;
  QToolButton* BtnCancel = nullptr;
  QLineEdit* EditCodePage = nullptr;
  QTableView* StringGrid1 = nullptr;
  QStatusBar* StatusBarOrvella = nullptr;
  QList<QIcon> ImageListButtons;

  QObject* ActionList1 = nullptr;
  QAction* FileNewAction = nullptr;
  QAction* FileOpenAction = nullptr;
  QAction* FileSaveAction = nullptr;
  QAction* FileSaveAsAction = nullptr;
  QAction* FileInfoAction = nullptr;
  QAction* FileExitApplicationAction = nullptr;
  QAction* EditCutAction = nullptr;
  QAction* EditAddRecordAction = nullptr;
  QAction* EditDeleteRecordAction = nullptr;
  QAction* EditAddFieldAction = nullptr;
  QAction* EditDeleteFieldAction = nullptr;
  QAction* ViewUpdateAction = nullptr;
  QAction* ViewCodePageAction = nullptr;
  QAction* HelpInfoAction = nullptr;
  QAction* FileExportCsvAction = nullptr;
  QAction* FileImportCsvAction = nullptr;
  QAction* EditUndoAction = nullptr;
  QAction* EditRedoAction = nullptr;
  QAction* EditMarkDeletedAction = nullptr;
  QAction* EditUnmarkDeletedAction = nullptr;
  QAction* EditPackAction = nullptr;
  QAction* ViewFindAction = nullptr;
  QAction* ViewFindNextAction = nullptr;
  QAction* ViewFindPreviousAction = nullptr;
  QAction* ViewFilterAction = nullptr;
  QAction* ViewClearFilterAction = nullptr;
  QAction* ViewHideMarkedAction = nullptr;
  QAction* EditChangeField = nullptr;
  QAction* EditCancelFieldChange = nullptr;

  QMenuBar* MainMenuOrvella = nullptr;
  QMenu* FileMenu = nullptr;
  QAction* FileNewItem = nullptr;
  QAction* FileOpenItem = nullptr;
  QMenu* FileRecentMenu = nullptr;
  QAction* FileSaveItem = nullptr;
  QAction* FileSaveAsItem = nullptr;
  QAction* FileInfoItem = nullptr;
  QAction* FileExitApplicationItem = nullptr;
  QMenu* EditItem = nullptr;
  QAction* EditCutItem = nullptr;
  QAction* EditCopyItem = nullptr;
  QAction* EditPasteItem = nullptr;
  QAction* EditDataSetSubmenu = nullptr;
  QAction* MenuItem9 = nullptr;
  QAction* MenuItem10 = nullptr;
  QAction* EditFieldSubmenu = nullptr;
  QMenu* MenuItemSortDB = nullptr;
  QMenu* ViewItem = nullptr;
  QAction* ViewUpdateItem = nullptr;
  QAction* ViewCodePageItem = nullptr;
  QMenu* HelpMenu = nullptr;
  QAction* MenuItem3 = nullptr;
  QAction* About = nullptr;

  QMenu* PopupMenuOrvella = nullptr;
  QAction* MenuItem1 = nullptr;
  QAction* MenuItem2 = nullptr;
  QAction* MenuItemAppendField = nullptr;
  QAction* MenuItem7 = nullptr;
  QAction* MenuItem_ExportAsText = nullptr;

  // The engine's three message boxes go through the window's prompter.
  class PromptedEngineDialogs : public EngineDialogs {
   public:
    explicit PromptedEngineDialogs(Prompter& WindowPrompts) : Prompts(WindowPrompts) {}
    void ShowMessage(const std::string& Text) override;
    bool ConfirmWarning(const std::string& Text) override;

   private:
    Prompter& Prompts;
  };

  // The find bar and the filter bar below the grid, their actions and menu
  // items.
  void BuildSearchBars(class QVBoxLayout* Page);
  void BuildViewCommands();
  void BuildCsvCommands();
  QWidget* FindBar = nullptr;
  QLineEdit* FindText = nullptr;
  QComboBox* FindField = nullptr;
  QCheckBox* FindMatchCase = nullptr;
  QLabel* FindNote = nullptr;
  QWidget* FilterBar = nullptr;
  QComboBox* FilterField = nullptr;
  QComboBox* FilterMode = nullptr;
  QLineEdit* FilterText = nullptr;
  QLabel* FilterNote = nullptr;
  // The field lists of both bars follow the table's fields.
  void RefreshSearchFields();
  // Which records are in view: those the filter leaves, without the marked
  // ones while they are hidden. Reapplied after changes that move records.
  void ShowRecordSelection();
  bool FilterActive = false;
  // Records the marks commands act on: the selected rows, or the current one.
  std::vector<uint32_t> ChosenRecords() const;
  // Adds a step done just now; a note when older steps had to go.
  void RememberStep(UndoHistory::Step Done);
  // After undo or redo: the grid and the modified mark follow the table.
  void StepApplied();
  // A copy of the whole table for undo, unless it is larger than the whole
  // undo budget; the note says so then and Taken is false.
  UndoHistory::Step WholeTableStep(const std::string& Name, bool& Taken);
  void ShowUndoState();
  // Forgets the filter and the undo steps: a new table is shown.
  void ResetTableView();
  // Before the first change of a table that has an index: says once that
  // the program the index belongs to must rebuild it.
  void NoteIndexOnce();
  bool IndexNoted = false;
  // What the input box says of a field Orvella shows but does not change.
  static QString ReadOnlyNote(char Type);
  UndoHistory Steps;

  void BuildActions();
  void BuildMenus();
  void BuildPage();
  void BuildDatasetTab();
  // Shortcuts, the recent-files menu, drops and the file state in the
  // status bar.
  void BuildDesktop();
  // Loads Path into the engine and shows it; false (after the message) when
  // the engine refused it.
  bool LoadTableFile(const QString& Path);
  void RememberRecentFile(const QString& Path);
  void RebuildRecentMenu();
  // The status bar's unsaved-changes mark and the full path as panel 0's
  // tool tip.
  void ShowFileState();
  // Status panel 1: "Datensatz n von N" for the grid's current cell.
  void ShowRecordPosition();
  // After the window manager has framed the window: moves and shrinks it so
  // that the frame is on screen too.
  void KeepFrameOnScreen();
  // The size FormShow gave the window; a size set since is the user's.
  QSize PlacedSize;
  // Shows the add-field dialog and hands its answer to the engine: -1 when
  // there is nothing to add, else the result of the engine call that ended.
  int32_t AddField();
  // After an engine call that inserted or deleted records: a refill and the
  // modified mark on success (Result 0), else the failure message naming
  // Handler and Call.
  void RecordsChanged(int32_t Result, const char* Handler, const char* Call);
  // Runs a handler; an exception it raises goes to GlobalExceptionHandler.
  void Guarded(QObject* Sender, const std::function<void()>& Handler);
  void ConnectAction(QAction* Action, void (TOrvellaForm::*Handler)(QObject*));
  // An action named Name, owned by Owner, running Handler (if any) when
  // triggered.
  QAction* NewAction(QObject* Owner, const char* Name, const QString& Caption,
                     void (TOrvellaForm::*Handler)(QObject*));
  void OnCurrentCellChanged(const QModelIndex& Current, const QModelIndex& Previous);
  void RestoreCurrentCell(int Col, int Row);
  // Makes (Col, Row), moved into the grid's bounds, the current cell and
  // arms it; in edit mode only the grid's focus moves.
  void MoveCurrentCell(int Col, int Row);
  // Takes the grid's current cell into the window state, as selecting it
  // does; without a current cell nothing is armed.
  void ArmCurrentCell();
  // A command that moves or removes cells first takes a pending edit over
  // into its own cell. False when the value was refused: the editor stays
  // open and the command must not run.
  bool SettlePendingEdit();
  // The save commands are enabled exactly while the table has unsaved changes.
  void ShowSaveState();
  // Enter, F2 and Escape on the grid, the input box and the date picker.
  void WireEditingKeys();
  void SetStatusPanel(int Panel, const QString& Text);
  void SizeColumnToContents(int Col);
  void SizeAllColumnsToContents();
  static void SetColour(QWidget* Widget, const QColor& Colour);
  bool AskSaveChanges(const QString& Text, QObject* Sender);
  bool ChooseCloseName(QString& CloseName);
  std::string LocalPath(const QString& Path) const;
  // The code-page box and status panel 3 show the engine's page and where
  // it came from.
  void ShowCodePage();
  // Before a save: for a chosen page of a table without a language driver,
  // asks once whether to record it (header byte or .cpg file).
  void OfferToRecordCodePage();
  // The record question was answered for the page chosen last.
  bool CodePageQuestionAnswered = false;

  Prompter& Prompts;
  PromptedEngineDialogs EngineBoxes;
  TableModel* Model = nullptr;
  // Panel 3 shows the code page and where it came from.
  QLabel* StatusPanels[4] = {nullptr, nullptr, nullptr, nullptr};
  QLabel* StatusModified = nullptr;
  bool Shown = false;
  // Set while the window itself moves the grid's focus, so that no
  // selection event is raised for it.
  bool MovingFocus = false;
  // Edit mode: a cell's value is open in the input box or the date picker.
  bool Editing = false;
  // The grid's current column survives refills, also while the grid has no
  // record row to hold a focused cell.
  int LastGridCol = 1;

  // ---- the window's private state
  std::vector<QAction*> SortMenuItems;
  std::unique_ptr<TSimpleDBase> SimpleDBase;
  QString DBFileName;
  QString DBFileDir;
  QString VersionText;
  int32_t SelectedCol = -1;
  int32_t SelectedRow = -1;
  char SelectedFieldType = 0;
  int32_t SelectedFieldLength = 0;
  uint8_t SelectedDigitsAfter = 0;
  bool CellSelected = false;
};
