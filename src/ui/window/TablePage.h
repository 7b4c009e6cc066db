// The main window's first notebook page: one open table and everything that
// works on it. It holds the TableDocument, the grid's TableModel, the grid
// StringGrid1, the CellEditor (whose boxes sit on the window's tool bar),
// the find and filter bars and the status bar, and carries out the table
// commands the window routes to it. The grid follows the document: the
// page reacts to the document's signals in one place (TablePageFollow.cpp),
// so a command only changes the table and the view catches up by itself.
//
// The window's actions stay the window's; the page tells it, by signals,
// what their states follow (editing, a filter, the view's own order, the
// current value) and asks it for the grid's popup menu.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "CellEditor.h"
#include "DbaseSimpleAccess.h"
#include "PromptedEngineDialogs.h"
#include "Prompter.h"
#include "TableDocument.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QModelIndex;
class QStatusBar;
class QTableView;
class QToolBar;
class QVBoxLayout;
class SearchBars;
class TableModel;
struct SortKey;

class TablePage : public QWidget {
  Q_OBJECT
 public:
  // Guarded runs every event of the page's widgets, so that what they throw
  // reaches the window's exception box. ToolBar, the window's, takes the
  // cell editor and the code-page box behind its buttons and goes on top.
  TablePage(Prompter& WindowPrompts, CellEditor::Guard Guarded, QToolBar* ToolBar, QWidget* Parent = nullptr);

  // ---- for the window (TablePageBuild.cpp)
  // Takes a pending edit over; false when the value was refused and its
  // editor stays open, and the command asking must not run.
  bool SettleEdit();
  // The look before the first table, once the window's palette is settled.
  void ShowIdle();
  // The new table "New.dbf" in Folder, the keys on the grid.
  void Start(const QString& Folder);
  // Enter, Escape and key releases in Box drive the cell editor too.
  void AttachBox(QWidget* Box);
  // The marks column as wide as its texts, after a table was opened.
  void SizeColumnsToContents();
  // Before a save: the question whether to record a code page the table
  // does not name yet (TablePageStatus.cpp).
  void OfferToRecordCodePage();

  // ---- the commands the window routes here, each in the window's guard
  // (records, fields and sorting: TablePageRecords.cpp)
  void AddRecord();
  void DeleteRecords();
  void CutRecord();
  void DeleteField();
  void AddField();
  void SortTableByField(int Field);
  void SortWithDialog();
  void SortTableByView();
  // (copy and paste: TablePageClipboard.cpp)
  void CopyCells();
  void PasteCells();
  // (find, filter, marks, undo: TablePageView.cpp)
  void ShowFindBar();
  // F3 and Shift+F3: the next or previous hit becomes the current cell.
  bool FindNext(bool Backward);
  void ShowFilterBar();
  void ClearFilter();
  // What "Gelöschte ausblenden" and "Text nach Zeichencode sortieren" are
  // set to; the view follows the first on ShowRecordSelection.
  void SetHideMarked(bool On);
  void SetCodePointOrder(bool On);
  // The records in view after a filter or the marks' hiding changed.
  void ShowRecordSelection();
  void SetMarks(bool Deleted);
  void Pack();
  void Undo();
  void Redo();
  // (values and the structure: TablePageValues.cpp)
  void TakeOver();
  void CancelEdit();
  void SetNull();
  void SaveBinary();
  void ReplaceBinary();
  void ChangeStructure();
  void ChooseCodePage();
  void ExportCsv();
  void ImportCsvIntoTable();
  // Ctrl+Home and Ctrl+End: the first or last record in view, same column.
  void GoToEnd(bool Last);
  // Refills the grid from the engine; the current cell stays where it was.
  void FillGrid();

  // ---- what the window's actions show
  // The current value: whether it may be null and is, and whether it is a
  // binary memo value that can be saved to a file or replaced from one.
  struct ValueState {
    bool Nullable = false;
    bool Null = false;
    bool BinaryReadable = false;
    bool BinaryWritable = false;
  };
  ValueState CurrentValue() const;
  // The field names as the titles show them, in field order.
  QStringList FieldNames() const;

  // ---- accessors for the window and for tests (TablePageGrid.cpp, …Status.cpp)
  TSimpleDBase* Engine() const;
  TableDocument& Document() const { return *Table; }
  TableModel* GridModel() const { return Model; }
  const QString& FileName() const;
  const QString& FileDir() const;
  int SelectedColumn() const;
  int SelectedRecordRow() const;
  bool IsCellSelected() const;
  uint32_t RecordOfRow(int Row) const;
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
  // True while the status bar says another program changed the file.
  bool DiskNoteShown() const;

 signals:
  // A value was opened for editing or closed.
  void EditingChanged(bool On);
  // The tool bar's "übernehmen" and "abbrechen" were clicked.
  void TakeOverClicked();
  void CancelClicked();
  // A filter was set or cleared.
  void FilterChanged(bool Active);
  // The view took an order of its own, or gave it up.
  void OwnOrderChanged(bool Own);
  // The current value may be another or have changed (CurrentValue).
  void CurrentValueChanged();
  // The grid shows the fields anew; their names may have changed.
  void FieldsShown();
  // A right click on the grid: the popup menu's place, on screen.
  void ContextMenuRequested(const QPoint& Global);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // Each of the grid's events runs through Guarded; one that moves or
  // removes cells through RunSettled, which takes a pending edit over first.
  void Guarded(QObject* Sender, const std::function<void()>& Run);
  void RunSettled(QObject* Sender, const std::function<void()>& Run);

  // ---- building (TablePageBuild.cpp)
  void BuildToolBar(QToolBar* ToolBar);
  void BuildGrid();
  void BuildStatusBar();
  void BuildGridShortcuts();
  void WireWidgets();
  // ---- following the document (TablePageFollow.cpp)
  void FollowDocument();
  void ShowNewTable();       // a new, loaded or imported table
  void ShowRestoredTable();  // undo or redo changed the table
  void FollowValues(uint32_t First, uint32_t Last);
  void FollowReorder(const std::vector<uint32_t>& Order);
  void FollowFields(TableDocument::FieldChange How);

  // ---- the grid's events, under the names the window's events have
  // (TablePageGrid.cpp, TablePageRecords.cpp)
  void StringGrid1SelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);
  void StringGrid1MouseDown(QObject* Sender, Qt::MouseButton Button, int X, int Y);
  void StringGrid1DblClick(QObject* Sender);
  // A title click sorts the view by its field ascending, a second one
  // descending; the table's records stay where they are.
  void StringGrid1HeaderClick(QObject* Sender, int Col);
  // The input boxes' key-up and the unsaved-changes mark, under the names
  // the product gives them. Nothing here calls them: the cell editor's own
  // filter cleans what was typed whichever box reports the key, and the
  // document keeps the mark (tests reach it through Document()).
  void EditKeyUpInput(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
  void MarkModified();
  void MarkSaved();

  // ---- the current cell (TablePageGrid.cpp)
  void OnCurrentCellChanged(const QModelIndex& Current, const QModelIndex& Previous);
  void RestoreCurrentCell(int Col, int Row);
  // (Col, Row), kept in bounds, becomes current and armed (in edit mode only focused).
  void MoveCurrentCell(int Col, int Row);
  void ArmCurrentCell();
  void SizeColumnToContents(int Col);
  // The selection's rows and columns, or the current cell; false for none.
  bool SelectedBlock(int& Top, int& Left, int& Bottom, int& Right) const;
  // Ctrl+Shift+Home and Ctrl+Shift+End: the selection grows to the first or
  // last record, in the columns it has.
  void SelectToEnd(bool Last);

  // ---- the status bar (TablePageStatus.cpp)
  void SetStatusPanel(int Panel, const QString& Text);
  void ShowFileName();
  void ShowFileState();
  void ShowRecordPosition();
  void ShowCodePage();
  // The filter bar's count of the records in view, while a filter is on.
  void ShowFilterCount();

  // ---- what the commands share
  // The filter bar's filter applies (TablePageView.cpp).
  void ApplyFilter();
  void NoteIndexOnce();
  void ReportFailure(int32_t Result, const char* Handler, const char* Call);
  // True, after saying so, when the memo file is damaged and the command
  // about to run would write it.
  bool RefusedForDamagedMemo();
  std::vector<uint32_t> ChosenRecords() const;
  void CopyRows(int Top, int Left, int Bottom, int Right);
  // Opens the armed cell; First is the key that started it.
  void StartEditing(const QKeyEvent* First);
  void OpenMemoEditor(const QKeyEvent* First);
  void ShowValue(int Col, int Record);
  // Puts the table's records in the order of Keys as one undo step.
  void SortTable(const std::vector<SortKey>& Keys, bool CodePoints);
  // Shows the records in the order of Keys; the table stays as it is.
  void SortView(const std::vector<SortKey>& Keys, bool CodePoints);
  // The view shows the table's order again, without the arrow.
  void DropViewOrder();
  // The arrow, the reorder command and the row headers follow the view's
  // order; WereNumbered says whether the row headers named their records.
  void ShowViewOrder(bool WereNumbered);
  // Row headers that name their records (a filter, an order of the view's
  // own) get room for the number; otherwise they fit the marks again.
  void SizeRowHeaders(bool WereNumbered);

  Prompter& Prompts;
  CellEditor::Guard Guard;
  PromptedEngineDialogs EngineBoxes;
  TableDocument* Table = nullptr;
  TableModel* Model = nullptr;
  CellEditor* Editor = nullptr;
  SearchBars* Bars = nullptr;
  QVBoxLayout* Layout = nullptr;
  QLineEdit* EditCodePage = nullptr;
  QTableView* StringGrid1 = nullptr;
  QStatusBar* StatusBarOrvella = nullptr;
  QLabel* StatusPanels[4] = {nullptr, nullptr, nullptr, nullptr};
  QLabel* StatusModified = nullptr;
  QLabel* StatusDiskNote = nullptr;
  bool MovingFocus = false;  // the page moves the grid's focus: no selection event
  int LastGridCol = 1;       // the current column survives refills
  bool HideMarked = false;
  bool CodePointOrder = false;
  // The title showing the order arrow while the view has an order of its
  // own; 0 for none.
  int SortedCol = 0;
  bool SortedDescending = false;
};
