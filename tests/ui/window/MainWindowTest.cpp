// The main window after start, its grid and the cell selection.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "DatePicker.h"
#include "DbfBytes.h"
#include "QtPrompter.h"
#include "TableModel.h"
#include "WindowFixture.h"

// Qt Test class whose private slots are the tests. Qt Test calls init() before and cleanup() after
// each test function and each data row, wherever they are declared, so every test starts on a
// freshly built WindowFixture with the new, empty table loaded.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after every test and data row, while that test's fixture still exists. The fixture is
  // released only by the next init() or by cleanupTestCase().
  void cleanup() { Prompts().Verify(); }

  // Checks the state the window is in right after start, before any command runs.
  void StartsWithTheNewTable() {
    TOrvellaForm& form = *Window->Form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Orvella V1.06 - 2021-01-22"));
    // Panel 0 holds the file name, panel 1 the record position and panel 3 the code page with its
    // source. Panel 2 holds a selected cell's field facts and is checked in
    // SelectingACellShowsItsFieldFacts.
    QCOMPARE(form.Table().PanelText(0), QStringLiteral("New.dbf"));
    QCOMPARE(form.Table().PanelText(1), QStringLiteral("Datensatz 1 von 1"));
    QCOMPARE(form.Table().PanelText(3), QStringLiteral("Codepage 1252 (Tabellenkopf)"));
    QCOMPARE(form.Table().FileStateText(), QString());
    QCOMPARE(form.Table().FileName(), QStringLiteral("New.dbf"));
    // The directory is the process's current directory with a trailing slash.
    QCOMPARE(form.Table().FileDir(), QDir::currentPath() + QStringLiteral("/"));
    QCOMPARE(Child<QLineEdit>(form, "EditCodePage")->text(),
             QStringLiteral("1252 Windows ANSI, U.S.A & West European"));
    // The save menu item and the save tool button follow the unmodified table. FileSaveAction is a
    // separate object and stays enabled.
    QVERIFY(!Child<QAction>(form, "FileSaveItem")->isEnabled());
    QVERIFY(!Child<QToolButton>(form, "ToolButtonSave")->isEnabled());
    QVERIFY(Child<QAction>(form, "FileSaveAction")->isEnabled());
    // Nothing is being edited: take-over and cancel are inactive too.
    QVERIFY(!Child<QToolButton>(form, "BtnChange")->isEnabled());
    QVERIFY(!Child<QToolButton>(form, "BtnCancel")->isEnabled());
    QVERIFY(!Child<QLineEdit>(form, "EditInput")->isEnabled());
    QVERIFY(!Child<DatePicker>(form, "DateTimePicker1")->isEnabled());
    // The current cell holds text, so the date box shows no date.
    QVERIFY(Child<DatePicker>(form, "DateTimePicker1")->IsNull());
    // The new table's one cell is highlighted and armed.
    QCOMPARE(form.Table().GridCol(), 1);
    QCOMPARE(form.Table().GridRow(), 1);
    QCOMPARE(form.Table().SelectedColumn(), 1);
    QCOMPARE(form.Table().SelectedRecordRow(), 1);
    QVERIFY(form.Table().IsCellSelected());
    // The sort menu names the new table's one field.
    QCOMPARE(int(form.SortItems().size()), 1);
    QCOMPARE(Child<QMenu>(form, "MenuItemSortDB")->actions().value(0)->text(), QStringLiteral("1  NEW_DB"));
    QVERIFY(!form.Table().Engine()->Table.Modified);

    // The first tab page is shown, and the second one is not merely unselected but hidden.
    QCOMPARE(Child<QTabWidget>(form, "ExtendedNotebook1")->currentWidget(),
             Child<QWidget>(form, "TabSheet1"));
    QVERIFY(
        !Child<QTabWidget>(form, "ExtendedNotebook1")
             ->isTabVisible(
                 Child<QTabWidget>(form, "ExtendedNotebook1")->indexOf(Child<QWidget>(form, "TabSheet2"))));
    // Grid column 0 is the flag column, not a field.
    QCOMPARE(form.Table().ColWidth(0), 40);

    // Grid counts include the title row and the flag column. One field plus the flag gives 2
    // columns, and one record plus the titles gives 2 rows.
    QCOMPARE(form.Table().GridColCount(), 2);
    QCOMPARE(form.Table().GridRowCount(), 2);
    QCOMPARE(form.Table().Cells(0, 0), QStringLiteral("Flag"));
    QCOMPARE(form.Table().Cells(1, 0), QStringLiteral("NEW_DB"));
    QCOMPARE(form.Table().Cells(0, 1), QStringLiteral(" "));
    // The record cell keeps its field's full width of blanks, 10 here, untrimmed.
    QCOMPARE(form.Table().Cells(1, 1), QString(10, QLatin1Char(' ')));
  }

  // Every command is reachable by the component name the window is known
  // by, with its exact caption or hint.
  void ComponentsCarryTheirNamesAndTexts_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<bool>("Enabled");
    // Each row's name is also the object name looked up, and Enabled defaults to true. Only the
    // inactive controls pass false.
    auto row = [](const char* Name, const QString& Text, bool Enabled = true) {
      QTest::newRow(Name) << QString::fromLatin1(Name) << Text << Enabled;
    };
    row("FileNewItem", QStringLiteral("Neu"));
    row("FileSaveAsItem", QStringLiteral("Speichern als"));
    row("FileInfoItem", QStringLiteral("Datei-Informationen"));
    row("FileExitApplicationItem", QStringLiteral("Beenden"));
    row("EditCutItem", QStringLiteral("ausschneiden"), false);
    row("EditCopyItem", QStringLiteral("kopieren"));
    row("EditPasteItem", QStringLiteral("einfügen"));
    row("EditDataSetSubmenu", QStringLiteral("Datensatz einfügen"));
    row("MenuItem9", QStringLiteral("Datensatz löschen"));
    row("MenuItem10", QStringLiteral("Feld hinzufügen"));
    row("EditFieldSubmenu", QStringLiteral("Feld löschen"));
    row("MenuItemSortDB", QStringLiteral("Sortieren nach Feld Nr."));
    row("ViewUpdateItem", QStringLiteral("aktualisieren"));
    row("MenuItem3", QStringLiteral("Datei-Informationen"));
    row("About", QStringLiteral("Über Orvella"));
    row("MenuItem1", QStringLiteral("Datensatz einfügen"));
    row("MenuItem2", QStringLiteral("Datensatz löschen"));
    row("MenuItemAppendField", QStringLiteral("Feld hinzufügen"));
    row("MenuItem7", QStringLiteral("Feld löschen"));
    row("MenuItem_ExportAsText", QStringLiteral("ExportAsText"));
    // Tool bar controls: the hint is what the user reads.
    row("ToolButtonOpen", QStringLiteral("Laden"));
    row("ToolButtonCut", QStringLiteral("Datensatz löschen"));
    row("ToolButton6", QStringLiteral("Datensatz einfügen"));
    row("ToolButtonInfo", QStringLiteral("Information"));
    row("EditInput", QStringLiteral("Eingabefeld"), false);
    row("EditCodePage", QStringLiteral("CodePage"), false);
    row("BtnChange", QStringLiteral("übernehmen"), false);
    row("BtnCancel", QStringLiteral("abbrechen"), false);
  }
  // Runs once for each row added by ComponentsCarryTheirNamesAndTexts_data.
  void ComponentsCarryTheirNamesAndTexts() {
    QFETCH(QString, Name);
    QFETCH(QString, Text);
    QFETCH(bool, Enabled);
    TOrvellaForm& form = *Window->Form;
    // Actions are looked up first. Only a name that matches no QAction falls through to the widget
    // search.
    if (auto* action = form.findChild<QAction*>(Name)) {
      QCOMPARE(action->text(), Text);
      QCOMPARE(action->isEnabled(), Enabled);
      return;
    }
    auto* widget = form.findChild<QWidget*>(Name);
    QVERIFY2(widget, qPrintable(Name));
    // A tool button is compared by its text only when it has no tooltip. A tool button that has a
    // hint, and any other widget such as EditInput, is compared by its tooltip.
    const bool isButton = qobject_cast<QToolButton*>(widget) && widget->toolTip().isEmpty();
    QCOMPARE(isButton ? static_cast<QToolButton*>(widget)->text() : widget->toolTip(), Text);
    QCOMPARE(widget->isEnabled(), Enabled);
  }

  // Pins the order of every menu by object name. A reordering, an added separator or a renamed
  // action each fails here.
  void MenusHoldTheirItemsInOrder() {
    TOrvellaForm& form = *Window->Form;
    // Separators and submenu entries are actions too, so they appear in the list under their own
    // object names.
    auto names = [](QWidget* Menu) {
      QStringList list;
      for (QAction* a : Menu->actions())
        list << a->objectName();
      return list;
    };
    QCOMPARE(names(Child<QMenuBar>(form, "MainMenuOrvella")),
             QStringList({"FileMenu", "EditItem", "ViewItem", "HelpMenu"}));
    QCOMPARE(names(Child<QMenu>(form, "FileMenu")),
             QStringList({"FileNewItem", "FileOpenItem", "FileRecentMenu", "FileSaveItem", "FileSaveAsItem",
                          "FileExportCsvAction", "FileImportCsvAction", "FileImportCsvIntoTableAction",
                          "FileCsvSeparator", "FileInfoItem", "FileExitApplicationItem"}));
    // The window's own items come first, in their order; undo, the marks,
    // finding and filtering follow them.
    const QStringList editItems({"EditCutItem",
                                 "EditCopyItem",
                                 "EditPasteItem",
                                 "EditDataSetSubmenu",
                                 "MenuItem9",
                                 "MenuItem12",
                                 "MenuItem10",
                                 "EditFieldSubmenu",
                                 "MenuItem11",
                                 "MenuItemSortDB",
                                 "EditSortDialogAction",
                                 "EditSortTableByViewAction",
                                 "EditValuesSeparator",
                                 "EditSetNullAction",
                                 "EditSaveBinaryAction",
                                 "EditReplaceBinaryAction",
                                 "EditStructureAction",
                                 "EditUndoSeparator",
                                 "EditUndoAction",
                                 "EditRedoAction",
                                 "EditMarksSeparator",
                                 "EditMarkDeletedAction",
                                 "EditUnmarkDeletedAction",
                                 "EditPackAction"});
    QCOMPARE(names(Child<QMenu>(form, "EditItem")), editItems);
    QCOMPARE(names(Child<QMenu>(form, "ViewItem")),
             QStringList({"ViewUpdateItem", "ViewCodePageItem", "ViewLanguageMenu", "ViewFindSeparator",
                          "ViewFindAction", "ViewFindNextAction", "ViewFindPreviousAction",
                          "ViewFilterSeparator", "ViewFilterAction", "ViewClearFilterAction",
                          "ViewHideMarkedAction", "ViewSortSeparator", "ViewSortCodePointsAction"}));
    // The popup reuses the null, binary and mark actions of the Edit menu. MemoNullTest shows both
    // menus holding the same EditSetNullAction object.
    QCOMPARE(names(Child<QMenu>(form, "PopupMenuOrvella")),
             QStringList({"MenuItem1", "MenuItem2", "MenuItem6", "MenuItemAppendField", "MenuItem7",
                          "MenuItem8", "MenuItem_ExportAsText", "PopupValuesSeparator", "EditSetNullAction",
                          "EditSaveBinaryAction", "EditReplaceBinaryAction", "PopupMarksSeparator", "EditMarkDeletedAction", "EditUnmarkDeletedAction"}));
    // Only the copy and paste shortcuts are pinned.
    QCOMPARE(Child<QAction>(form, "EditCopyItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    QCOMPARE(Child<QAction>(form, "EditPasteItem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
  }

  // Half the screen wide, the work area's height less a task bar's room,
  // and the window manager's frame inside the work area too.
  void PlacesTheWindowOnTheLeftHalf_data() {
    // From these rows, the width is half the screen width capped at the work-area width less the
    // left and right frame. The height is the work-area height less 32 pixels scaled by Dpi/96,
    // less the top and bottom frame. The origin is the work area's corner moved by the left and
    // top frame.
    QTest::addColumn<QRect>("WorkArea");
    QTest::addColumn<int>("ScreenWidth");
    QTest::addColumn<double>("Dpi");
    QTest::addColumn<QMargins>("Frame");
    QTest::addColumn<QRect>("Expected");
    // 1920/2 = 960 wide; 1040 − 32 = 1008 high.
    QTest::newRow("96dpi, no frame") << QRect(0, 0, 1920, 1040) << 1920 << 96.0 << QMargins()
                                     << QRect(0, 0, 960, 1008);
    // 32 × 144/96 = 48, and 1040 − 48 − (30 + 4) = 958. The origin moves to (4, 30), while the
    // width stays 960.
    QTest::newRow("144dpi, framed") << QRect(0, 0, 1920, 1040) << 1920 << 144.0 << QMargins(4, 30, 4, 4)
                                    << QRect(4, 30, 960, 958);
    // 1365/2 truncates to 682; 700 − 32 × 1.25 = 660.
    QTest::newRow("odd width") << QRect(0, 0, 1365, 700) << 1365 << 120.0 << QMargins()
                               << QRect(0, 0, 682, 660);
    // x = 64 + 1 = 65, y = 24 + 24 = 48, height 1056 − 40 − 25 = 991. Half the 1920 screen still
    // fits the 1856 work area.
    QTest::newRow("panel at the top left")
        << QRect(64, 24, 1856, 1056) << 1920 << 120.0 << QMargins(1, 24, 1, 1) << QRect(65, 48, 960, 991);
    // Half of 1800 is 900, more than 800 − 8 = 792, so the cap applies. Height is 600 − 32 − 24 =
    // 544.
    QTest::newRow("work area narrower than half the screen")
        << QRect(0, 0, 800, 600) << 1800 << 96.0 << QMargins(4, 20, 4, 4) << QRect(4, 20, 792, 544);
  }
  void PlacesTheWindowOnTheLeftHalf() {
    QFETCH(QRect, WorkArea);
    QFETCH(int, ScreenWidth);
    QFETCH(double, Dpi);
    QFETCH(QMargins, Frame);
    QFETCH(QRect, Expected);
    // PlacementFor is static, so the placement rule is tested without showing any window.
    QCOMPARE(TOrvellaForm::PlacementFor(WorkArea, ScreenWidth, Dpi, Frame), Expected);
  }

  // Browse mode; the save commands stay as the table is: unchanged.
  void CancelOutsideEditingEntersBrowseMode() {
    TOrvellaForm& form = *Window->Form;
    // Cancel is triggered with no edit open, so there is nothing to discard.
    TriggerAction(form, "EditCancelFieldChange");
    QVERIFY(!Child<QAction>(form, "FileSaveItem")->isEnabled());
    QVERIFY(!Child<QToolButton>(form, "ToolButtonSave")->isEnabled());
    QVERIFY(!Child<QToolButton>(form, "BtnChange")->isEnabled());
    QVERIFY(!Child<QToolButton>(form, "BtnCancel")->isEnabled());
    // The grid stays usable after the cancel.
    QVERIFY(Child<QTableView>(form, "StringGrid1")->isEnabled());
  }

  // Row 0 holds the trimmed names, dates show as YYYY-MM-DD, every other
  // value keeps its filler blanks, column 0 the deletion marks.
  void FillsTheGridFromTheTable() {
    DbfBytes table;
    // The first name has a leading blank and NUL padding, and QTY has trailing blanks. Both show
    // trimmed in the title row.
    table.Field(std::string(" NAME\0\0\0\0\0", 10), 'C', 6)
        .Field("QTY  ", 'N', 5)
        .Field("BORN", 'D', 8)
        .Field("OK", 'L', 1);
    // The second record carries '*', its deletion mark, and a date of eight blanks.
    table.Row({"Anna", "12", "20210305", "T"}).Row({"Bert", "7", "        ", "F"}, '*');
    // Write returns the path of the file it stored, which Open then loads into the window.
    Window->Open(Window->Write("grid.dbf", table.Build()));
    TOrvellaForm& form = *Window->Form;
    QCOMPARE(form.Table().GridColCount(), 5);
    QCOMPARE(form.Table().GridRowCount(), 3);
    // Numbers keep their right alignment ("   12" in width 5) and text its padding ("Anna  " in
    // width 6). The blank date keeps its blanks with the separators inserted.
    const QStringList expected[] = {
        {"Flag", "NAME", "QTY", "BORN", "OK"},
        {" ", "Anna  ", "   12", "2021-03-05", "T"},
        {"*", "Bert  ", "    7", "    -  -  ", "F"},
    };
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 5; ++c)
        QCOMPARE(form.Table().Cells(c, r), expected[r][c]);
    // The view shows the same texts as the model reports.
    QCOMPARE(Child<QTableView>(form, "StringGrid1")->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("NAME"));
    // The vertical header of model row 1, the second record, shows that record's deletion mark.
    QCOMPARE(Child<QTableView>(form, "StringGrid1")->model()->headerData(1, Qt::Vertical).toString(),
             QStringLiteral("*"));
    // Model row 0 is grid row 1, so this is the first record's date field.
    QCOMPARE(Child<QTableView>(form, "StringGrid1")->model()->index(0, 2).data().toString(),
             QStringLiteral("2021-03-05"));
  }

  void TextsAreConvertedFromTheTablesCodePage() {
    DbfBytes table;
    table.LanguageDriver(0x65).Field("NAME", 'C', 4);  // code page 866
    table.Row({"\x8F\xE0\xA8\xA2"});
    Window->Open(Window->Write("cyrillic.dbf", table.Build()));
    // The four stored bytes are read through the page named by the header's language driver, not
    // through the default 1252.
    QCOMPARE(Window->Form->Table().Cells(1, 1), QStringLiteral("Прив"));
    QCOMPARE(Child<QLineEdit>(*Window->Form, "EditCodePage")->text(), QStringLiteral("866 MS-DOS, Russian"));
  }

  // With no records, only the title row remains, and no cell can be selected.
  void ATableWithoutRecordsShowsOnlyTheTitles() {
    DbfBytes table;
    table.Field("A", 'C', 3).Field("B", 'N', 4);
    Window->Open(Window->Write("empty.dbf", table.Build()));
    TOrvellaForm& form = *Window->Form;
    QCOMPARE(form.Table().GridRowCount(), 1);
    // Two fields plus the flag column give 3.
    QCOMPARE(form.Table().GridColCount(), 3);
    QCOMPARE(form.Table().Cells(2, 0), QStringLiteral("B"));
    QCOMPARE(form.Table().GridRow(), 0);
    // The open command's selection of cell (1, 1) does not take effect.
    QVERIFY(!form.Table().IsCellSelected());
    QCOMPARE(form.Table().SelectedColumn(), -1);
    // Without a selected cell, the field-facts panel is empty.
    QCOMPARE(form.Table().PanelText(2), QString());
  }

  void SelectingACellShowsItsFieldFacts() {
    DbfBytes table;
    table.Field("NAME", 'C', 10).Field("PRICE", 'N', 8, 2);
    table.Row({"Anna", "12.50"}).Row({"Bert", "7.00"});
    Window->Open(Window->Write("facts.dbf", table.Build()));
    TOrvellaForm& form = *Window->Form;
    // Opening selects cell (1, 1).
    QCOMPARE(form.Table().PanelText(2), QStringLiteral("FLength = 10  FType = C  DigitsAfter = 0"));
    QCOMPARE(Child<QLineEdit>(form, "EditInput")->text(), QStringLiteral("Anna"));

    // FocusCell takes column first, then row, the same order as Cells.
    form.Table().FocusCell(2, 2);
    QCOMPARE(form.Table().PanelText(2), QStringLiteral("FLength = 8  FType = N  DigitsAfter = 2"));
    QCOMPARE(Child<QLineEdit>(form, "EditInput")->text(), QStringLiteral("7.00"));
    QCOMPARE(form.Table().SelectedColumn(), 2);
    QCOMPARE(form.Table().SelectedRecordRow(), 2);
    QVERIFY(form.Table().IsCellSelected());
    // Selecting a cell shows its value but does not enable the input box.
    QVERIFY(!Child<QLineEdit>(form, "EditInput")->isEnabled());
  }

  // The second record appears in the grid only after the view update.
  void ClickingACellSelectsIt() {
    TOrvellaForm& form = *Window->Form;
    // PrepareTempRecordBuffer precedes DBaddRecord in each test of this file.
    form.Table().Engine()->PrepareTempRecordBuffer();
    form.Table().Engine()->DBaddRecord(1);
    form.Table().Engine()->DBwriteData("two", 1, 2);
    TriggerAction(form, "ViewUpdateAction");
    QTableView* grid = Child<QTableView>(form, "StringGrid1");
    // Model index (1, 0) is the second record's first field, because the model has no flag column.
    const QRect cell = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(form.Table().SelectedRecordRow(), 2);
    QCOMPARE(Child<QLineEdit>(form, "EditInput")->text(), QStringLiteral("two"));
  }

  // Adds a second record so that row 2 can be edited.
  void RefreshKeepsEditModeAndTheFocusedCell() {
    TOrvellaForm& form = *Window->Form;
    form.Table().Engine()->PrepareTempRecordBuffer();
    form.Table().Engine()->DBaddRecord(1);
    TriggerAction(form, "ViewUpdateAction");
    // A double-click edits only after a cell was selected by a move.
    Window->DoubleClickCell(1, 2);
    QVERIFY(Child<QToolButton>(form, "BtnChange")->isEnabled());
    QVERIFY(CellEditorOpen(form));
    // The refresh must neither close the editor nor move the grid's current cell.
    TriggerAction(form, "ViewUpdateAction");
    QVERIFY(Child<QToolButton>(form, "BtnChange")->isEnabled());
    QVERIFY(CellEditorOpen(form));
    QCOMPARE(form.Table().GridRow(), 2);
    QCOMPARE(form.Table().GridCol(), 1);
  }

  // The menu opens at the pointer, also outside any cell, where the grid's
  // focus stays put.
  void RightClickOpensThePopupMenu() {
    TOrvellaForm& form = *Window->Form;
    form.Table().FocusCell(1, 1);
    // Right of the one column, high enough for the menu to open below it
    // and far enough left for it to open on the screen.
    const QPoint inViewport(Child<QTableView>(form, "StringGrid1")->columnWidth(0) + 20, 5);
    QVERIFY(inViewport.x() < Child<QTableView>(form, "StringGrid1")->viewport()->width());
    QTest::mouseClick(Child<QTableView>(form, "StringGrid1")->viewport(), Qt::RightButton, Qt::NoModifier,
                      inViewport);
    QVERIFY(Child<QMenu>(form, "PopupMenuOrvella")->isVisible());
    const QPoint inGrid = Child<QTableView>(form, "StringGrid1")
                              ->viewport()
                              ->mapTo(Child<QTableView>(form, "StringGrid1"), inViewport);
    // The menu's top left is the click point mapped from viewport to grid coordinates and then to
    // the screen.
    QCOMPARE(Child<QMenu>(form, "PopupMenuOrvella")->pos(),
             Child<QTableView>(form, "StringGrid1")->mapToGlobal(inGrid));
    // The click outside any cell leaves the grid's current row where FocusCell put it.
    QCOMPARE(form.Table().GridRow(), 1);
    // Closes the popup the click left open.
    Child<QMenu>(form, "PopupMenuOrvella")->hide();
  }

  // An exception escaping a command shows the application error box with
  // its message, and the window goes on working.
  void AnEscapingExceptionShowsTheErrorBox() {
    TOrvellaForm& form = *Window->Form;
    // Releasing the record block while the record count stays makes the next data read fail. Its
    // message ends up in the box.
    form.Table().Engine()->Table.RecordData.reset();  // counts without a record block
    // The Ok answer is queued before the command runs, so the error box can consume it.
    Prompts().Answer(Prompter::Button::Ok);
    TriggerAction(form, "ViewUpdateAction");
    QCOMPARE(Prompts().Log.size(), 1);
    QCOMPARE(Prompts().Log[0].Kind, QStringLiteral("system"));
    QCOMPARE(Prompts().Log[0].Title, QStringLiteral("ooops ...!  Anwendungsfehler!"));
    QCOMPARE(Prompts().Log[0].Text, QStringLiteral("DBreadData: no data in file!"));
    // No override cursor is left behind after the exception.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // A later command still works; the new table's title proves the window recovered.
    TriggerAction(form, "FileNewAction");
    QCOMPARE(form.Table().Cells(1, 0), QStringLiteral("NEW_DB"));
  }

  // The model shares the engine's records: a value written into them shows
  // at once, while records added or removed show only with the next fill,
  // and the grid keeps reading the block it was filled with until then.
  void TheGridSharesTheRecordsItWasFilledWith() {
    TOrvellaForm& form = *Window->Form;
    // The tester checks the model's consistency on every change during this test, failing through
    // QtTest.
    QAbstractItemModelTester tester(Child<QTableView>(form, "StringGrid1")->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    form.Table().Engine()->DBwriteData("changed", 1, 1);
    // A value written into the engine shows immediately, padded to the field width of 10.
    QCOMPARE(form.Table().Cells(1, 1), QStringLiteral("changed   "));
    TSimpleDBase& engine = *form.Table().Engine();
    // Zero is the success result of each engine call here.
    QCOMPARE(engine.PrepareTempRecordBuffer(), 0);
    QCOMPARE(engine.DBaddRecord(0), 0);
    QCOMPARE(engine.DBdeleteRecord(2), 0);
    engine.DBwriteData("later", 1, 1);
    // Adding and deleting records left the grid at its old size, and the cell still reads the old
    // block.
    QCOMPARE(form.Table().GridRowCount(), 2);
    QCOMPARE(form.Table().Cells(1, 1), QStringLiteral("changed   "));
    TriggerAction(form, "ViewUpdateAction");
    // After the refresh, the grid reads the current block, so the later write shows.
    QCOMPARE(form.Table().Cells(1, 1), QStringLiteral("later     "));
    form.Table().GridModel()->SetCellText(1, 1, QStringLiteral("written"));
    // A text set through the model shows exactly as given, without padding to the field width.
    QCOMPARE(form.Table().Cells(1, 1), QStringLiteral("written"));
  }

  // The real boxes show CR and CR LF as line breaks.
  void RealBoxesBreakLinesAtCrAndCrLf() {
    // Each lone CR becomes a line break and each CR LF pair a single one: "a\r\r" gives two
    // breaks, "b\r\n" one.
    QCOMPARE(QtPrompter::DisplayText(QStringLiteral("a\r\rb\r\nc")), QStringLiteral("a\n\nb\nc"));
  }

  // Assigning the new fixture destroys the previous test's fixture first.
  void init() { Window = std::make_unique<WindowFixture>(); }
  // Releases the fixture left over from the last test, after all tests have run.
  void cleanupTestCase() { Window.reset(); }

 private:
  // The fake prompter belongs to the current fixture, so this is valid only between init() and the
  // next reset.
  FakePrompter& Prompts() { return Window->Prompts; }
  std::unique_ptr<WindowFixture> Window;
};

// Generates main(), which creates the application and runs every private slot as a test. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
