// The second notebook page, which shows a table through the dataset layer
// (apart from the window's own engine), the switch of the main menu between
// the two pages, opening a table on that page, and the text listing of its
// grid. The window keeps the returned pieces and calls these functions from
// its handlers.
#pragma once

#include <QIcon>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;
class TDBGrid;
class TDBNavigator;
class TDataSource;
class TDbfDataset;

// Actions of the first page that the page's tool bar reuses; any may be
// nullptr (its button then stays inert).
struct DatasetPageActions {
  QAction* FileSaveAction = nullptr;
  QAction* EditCutAction = nullptr;
  QAction* EditAddRecordAction = nullptr;
  QAction* EditDeleteFieldAction = nullptr;
  QIcon OpenPicture;  // picture 0 of the window's button pictures
};

struct DatasetPage {
  QToolBar* ToolBar2 = nullptr;
  QToolButton* ToolButtonOpen2 = nullptr;  // the window connects its click to ToolButtonOpen2Click
  QToolButton* ToolButtonSave1 = nullptr;
  QToolButton* ToolButtonCut1 = nullptr;
  QToolButton* ToolButton7 = nullptr;
  QToolButton* ToolButtonInfo1 = nullptr;
  QLineEdit* EditInput2 = nullptr;
  QToolButton* BtnChange2 = nullptr;
  QToolButton* BtnCancel2 = nullptr;
  QLineEdit* EditCodePage2 = nullptr;
  TDBGrid* DBGrid1 = nullptr;
  TDBNavigator* DBNavigator1 = nullptr;
  QStatusBar* StatusBarOrvella1 = nullptr;
  TDbfDataset* Dbf2 = nullptr;
  TDataSource* DataSourceLazarusEngine = nullptr;
  QMenuBar* MainMenuLazarus = nullptr;  // hidden until the page is active
};

// Fills the empty page TabSheet2 (which owns everything made here).
DatasetPage BuildDatasetPage(QWidget* TabSheet2, const DatasetPageActions& Actions);

// Makes Menu the window's menu bar without destroying the one it replaces
// (QMainWindow would delete it), so the two can be switched back and forth.
// A null Menu changes nothing.
void SwitchMainMenu(QMainWindow& Window, QMenuBar* Menu);

// ExtendedNotebook1Change: the menu that belongs to the active page.
void ExtendedNotebookChange(QMainWindow& Window, const QTabWidget& Notebook, const QWidget* TabSheet1,
                            QMenuBar* MainMenuOrvella, const QWidget* TabSheet2, QMenuBar* MainMenuLazarus);

// ToolButtonOpen2Click after the file dialog: closes Dataset, points it at
// FileName's directory and name, and opens it, with the busy cursor shown
// meanwhile and removed again on failure. Errors of the dataset pass on.
void OpenDatasetFile(TDbfDataset& Dataset, const QString& FileName);

// MenuItem_ExportAsTextClick without its message box: writes the grid's
// listing to the bare name of DBFileName plus ".txt" in the working
// directory and returns the message to show. Errors pass on; then nothing
// was written.
QString ExportGridListing(TDBGrid& Grid, const QString& DBFileName);
// The listing's file name for the window's table name.
QString ListingFileName(const QString& DBFileName);
