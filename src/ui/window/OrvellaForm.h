// The main window: the table editor page with its tool bar, grid and status
// bar, the menus and the actions under the names the product gives them.
// The table itself is a TableDocument; the cell editor and the search bars
// are widgets of their own. The window wires them together and forwards.
//
// Handlers keep the names of the window's events (FileOpenActionExecute,
// StringGrid1SelectCell, ...) and take the object that raised them as
// Sender; they are public so that tests can drive them. Every component
// carries its name as object name, and tests find it by that name.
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
#include "DbaseSimpleAccess.h"
#include "Languages.h"
#include "PromptedEngineDialogs.h"
#include "Prompter.h"

class CellEditor;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QTableView;
class QToolButton;
class SearchBars;
class TableDocument;
class TableModel;

class TOrvellaForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TOrvellaForm(Prompter& WindowPrompts, QWidget* Parent = nullptr);
  ~TOrvellaForm() override;

  // ---- life cycle (OrvellaFormBuild.cpp)
  void FormCreate();
  void FormShow();
  void FormClose();
  void GlobalExceptionHandler(QObject* Sender, const std::exception* Error);
  void FormCloseQuery(QObject* Sender, bool& CanClose);

  // ---- grid and selection (OrvellaFormGrid.cpp)
  void FillGrid();
  void MarkModified();
  void MarkSaved();
  void ViewUpdateActionExecute(QObject* Sender);
  void StringGrid1SelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);
  void StringGrid1MouseDown(QObject* Sender, Qt::MouseButton Button, int X, int Y);

  // ---- file commands (OrvellaFormFileCommands.cpp)
  void FileNewActionExecute(QObject* Sender);
  void FileOpenActionExecute(QObject* Sender);
  void FileSaveActionExecute(QObject* Sender);
  void FileSaveAsActionExecute(QObject* Sender);
  void FileExitApplicationActionExecute(QObject* Sender);
  // Opens Path as the open command does, after the unsaved-changes question.
  void OpenTableFile(const QString& Path);
  // True while the status bar says another program changed the file.
  bool DiskNoteShown() const;
  // The last files opened or saved, newest first (at most kRecentFileCount).
  static QStringList RecentFiles();
  static constexpr int kRecentFileCount = 8;

  // ---- cell editing (OrvellaFormEditing.cpp)
  void StringGrid1DblClick(QObject* Sender);
  void EditKeyUpInput(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
  void EditChangeFieldExecute(QObject* Sender);
  void EditFieldTakeOverExecute(QObject* Sender);
  void EditCancelFieldChangeExecute(QObject* Sender);

  // ---- records, fields, sorting (OrvellaFormRecordCommands.cpp)
  void EditAddRecordActionExecute(QObject* Sender);
  void MenuItem1Click(QObject* Sender);
  void EditDeleteRecordExecute(QObject* Sender);
  void MenuItem2Click(QObject* Sender);
  void EditCutActionExecute(QObject* Sender);
  void EditDeleteFieldActionExecute(QObject* Sender);
  void EditSortByFieldNumExecute(QObject* Sender);
  // A title click sorts the view by its field ascending, a second one
  // descending; the table's records stay where they are.
  void StringGrid1HeaderClick(QObject* Sender, int Col);
  // "Sortieren nach ...": several fields, each either way, the view or the
  // table's records.
  void EditSortDialogActionExecute(QObject* Sender);
  // "Tabelle nach dieser Ansicht umsortieren": the records go into the
  // view's order, as one undo step.
  void EditSortTableByViewActionExecute(QObject* Sender);
  // "n  FIELDNAME" for every field, in field order.
  QStringList SortMenuCaptions() const;

  // ---- copy and paste (OrvellaFormClipboard.cpp)
  void EditCopyActionExecute(QObject* Sender);
  void EditPasteActionExecute(QObject* Sender);

  // ---- dialogs, code page, CSV (OrvellaFormDialogs.cpp, …CodePage.cpp, …Csv.cpp)
  void EditAddFieldActionExecute(QObject* Sender);
  void FileInfoActionExecute(QObject* Sender);
  void MenuItem_FileInfo_Click(QObject* Sender);
  void HelpInfoActionExecute(QObject* Sender);
  void MenuItem_ExportAsTextClick(QObject* Sender);
  void ToolButtonOpen2Click(QObject* Sender);
  void ExtendedNotebook1Change(QObject* Sender);
  void ViewCodePageActionExecute(QObject* Sender);
  void FileExportCsvActionExecute(QObject* Sender);
  void FileImportCsvActionExecute(QObject* Sender);
  void FileImportCsvIntoTableActionExecute(QObject* Sender);

  // ---- find, filter, marks and undo (OrvellaFormView.cpp)
  void ViewFindActionExecute(QObject* Sender);
  // F3 and Shift+F3: the next or previous hit becomes the current cell.
  bool FindNext(bool Backward);
  void ViewFilterActionExecute(QObject* Sender);
  void ApplyFilter();
  void ViewClearFilterActionExecute(QObject* Sender);
  void EditMarkDeletedActionExecute(QObject* Sender);
  void EditUnmarkDeletedActionExecute(QObject* Sender);
  void ViewHideMarkedActionExecute(QObject* Sender);
  void EditPackActionExecute(QObject* Sender);
  void EditUndoActionExecute(QObject* Sender);
  void EditRedoActionExecute(QObject* Sender);

  // ---- null values and the structure (OrvellaFormMemo.cpp, …Structure.cpp)
  void EditSetNullActionExecute(QObject* Sender);
  // ---- binary memo values (OrvellaFormBinary.cpp)
  void EditSaveBinaryActionExecute(QObject* Sender);
  void EditReplaceBinaryActionExecute(QObject* Sender);
  void EditStructureActionExecute(QObject* Sender);

  // ---- forwarding accessors for tests and dialogs
  TSimpleDBase* Engine() const;
  TableDocument& Document() const { return *Table; }
  TableModel* GridModel() const { return Model; }
  const QString& FileName() const;
  const QString& FileDir() const;
  int SelectedColumn() const;
  int SelectedRecordRow() const;
  bool IsCellSelected() const;
  uint32_t RecordOfRow(int Row) const;
  const std::vector<QAction*>& SortItems() const { return SortMenuItems; }
  QString FileStateText() const;  // "geändert" or empty
  QString PanelText(int Panel) const;
  QString Cells(int Col, int Row) const;  // titles in row 0
  int GridColCount() const;
  int GridRowCount() const;
  int GridCol() const;  // the focused column and row; 0 where there is none
  int GridRow() const;
  // Moves the grid's focus as a user would, raising the selection event.
  void FocusCell(int Col, int Row);
  int ColWidth(int Col) const;  // column 0 is the deletion marks
  // Where FormShow puts a window: inside WorkArea, frame included.
  static QRect PlacementFor(const QRect& WorkArea, int ScreenWidth, double DotsPerInch,
                            const QMargins& Frame);

 protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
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
  void BuildActions();
  void BuildPage();
  void BuildGrid(class QVBoxLayout* Page);
  void BuildStatusBar(class QVBoxLayout* Page);
  void BuildMenus();
  void BuildViewCommands();
  void BuildLanguageMenu(QMenu* ViewMenu);
  void ChooseLanguage(Languages::Choice Chosen);
  void BuildCsvCommands();
  void BuildDatasetTab();
  void BuildDesktop();
  void ConnectDocument();

  void ShowNewTable();       // a new, loaded or imported table
  void ShowRestoredTable();  // undo or redo changed the table
  void ShowSaveState();
  void ShowUndoState();
  void ShowFileState();
  void ShowRecordPosition();
  void ShowCodePage();
  void SetStatusPanel(int Panel, const QString& Text);
  void SetEditMode(bool On);
  // Opens the armed cell; First is the key that started it.
  void StartEditing(const QKeyEvent* First);
  void OpenMemoEditor(const QKeyEvent* First);
  void ShowValue(int Col, int Record);
  void BuildValueCommands();
  void BuildBinaryCommands();
  // Runs Update now and whenever the current value may have changed: another
  // cell, new or changed data, a menu about to show.
  void FollowCurrentValue(const std::function<void()>& Update);
  void RebuildSortMenu();
  // Puts the table's records in the order of Keys as one undo step.
  void SortTable(const std::vector<struct SortKey>& Keys, bool CodePoints);
  // Shows the records in the order of Keys; the table stays as it is.
  void SortView(const std::vector<struct SortKey>& Keys, bool CodePoints);
  // The view shows the table's order again, without the arrow.
  void DropViewOrder();
  // The arrow, the reorder command and the row headers follow the view's
  // order; WereNumbered says whether the row headers named their records.
  void ShowViewOrder(bool WereNumbered);
  // Row headers that name their records (a filter, an order of the view's
  // own) get room for the number; otherwise they fit the marks again.
  void SizeRowHeaders(bool WereNumbered);
  void RebuildRecentMenu();
  void RememberRecentFile(const QString& Path);
  bool LoadTableFile(const QString& Path);
  bool AskSaveChanges(const QString& Text, QObject* Sender);
  // The note and the watch on the files (OrvellaFormDiskChanges.cpp).
  void BuildDiskWatch();
  // True when a save to Path may go on: Path is not the table's file, or
  // no other program changed it, or the user says to save anyway. Otherwise
  // the user's choice (reload, save under another name) is done here.
  bool MaySaveOver(const QString& Path, QObject* Sender);
  void OfferToRecordCodePage();
  void NoteIndexOnce();
  void ReportFailure(int32_t Result, const char* Handler, const char* Call);
  // After records were inserted or removed: Follow adjusts the view, then a refill.
  void RecordsChanged(int32_t Result, const char* Handler, const char* Call,
                      const std::function<void()>& Follow);
  void ShowRecordSelection();
  // The filter bar's count of the records in view, while a filter is on.
  void ShowFilterCount();
  std::vector<uint32_t> ChosenRecords() const;
  void KeepFrameOnScreen();
  // The selection's rows and columns, or the current cell; false for none.
  bool SelectedBlock(int& Top, int& Left, int& Bottom, int& Right) const;
  void CopyRows(int Top, int Left, int Bottom, int Right);

  void OnCurrentCellChanged(const QModelIndex& Current, const QModelIndex& Previous);
  void RestoreCurrentCell(int Col, int Row);
  // (Col, Row), kept in bounds, becomes current and armed (in edit mode only focused).
  void MoveCurrentCell(int Col, int Row);
  void ArmCurrentCell();
  void SizeColumnToContents(int Col);
  void SizeAllColumnsToContents();

  Prompter& Prompts;
  PromptedEngineDialogs EngineBoxes;
  TableDocument* Table = nullptr;
  TableModel* Model = nullptr;
  CellEditor* Editor = nullptr;
  SearchBars* Bars = nullptr;
  DatasetPage Page2;  // ToolBar2, DBGrid1, DBNavigator1, Dbf2, ...
  QList<QIcon> ImageListButtons;
  QString VersionText;
  QSize PlacedSize;  // what FormShow gave; a size set since is the user's
  bool Shown = false;
  bool MovingFocus = false;  // the window moves the grid's focus: no selection event
  int LastGridCol = 1;       // the current column survives refills
  std::vector<QAction*> SortMenuItems;
  // The title showing the order arrow while the view has an order of its
  // own; 0 for none.
  int SortedCol = 0;
  bool SortedDescending = false;

  QTabWidget* ExtendedNotebook1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QToolButton* ToolButtonSave = nullptr;
  QToolButton* ToolButtonInfo = nullptr;
  QLineEdit* EditCodePage = nullptr;
  QTableView* StringGrid1 = nullptr;
  QStatusBar* StatusBarOrvella = nullptr;
  QLabel* StatusPanels[4] = {nullptr, nullptr, nullptr, nullptr};
  QLabel* StatusModified = nullptr;
  QLabel* StatusDiskNote = nullptr;
  QMenuBar* MainMenuOrvella = nullptr;
  QMenu* FileRecentMenu = nullptr;
  QMenu* MenuItemSortDB = nullptr;
  QMenu* PopupMenuOrvella = nullptr;
  QAction* FileSaveItem = nullptr;
  QObject* ActionList1 = nullptr;
  QAction* EditUnmarkDeletedAction = nullptr;
  QAction* EditUndoAction = nullptr;
  QAction* EditRedoAction = nullptr;
  QAction* ViewClearFilterAction = nullptr;
  QAction* ViewHideMarkedAction = nullptr;
  QAction* ViewSortCodePointsAction = nullptr;
  QAction* EditSortTableByViewAction = nullptr;
};
