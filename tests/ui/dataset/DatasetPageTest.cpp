// The dataset page as the window builds it: its controls, opening a table on
// it, the menu switch between the pages and the listing command.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>

#include "DBGrid.h"
#include "DBNavigator.h"
#include "DatasetPage.h"
#include "DbfBytes.h"
#include "DbfDataset.h"
#include "TempDir.h"

namespace {

// Runs a test inside a directory of its own: the listing lands in the
// working directory.
struct TWorkingDir {
  TempDir Dir;
  std::filesystem::path Before = std::filesystem::current_path();
  TWorkingDir() { std::filesystem::current_path(Dir.Dir()); }
  ~TWorkingDir() { std::filesystem::current_path(Before); }
};

}  // namespace

class DatasetPageTest : public QObject {
  Q_OBJECT

 private slots:
  void pageHoldsItsControls() {
    QWidget sheet;
    QAction save("save"), cut("cut"), add("add"), deleteField("delete field");
    const DatasetPage p = BuildDatasetPage(&sheet, {&save, &cut, &add, &deleteField, QIcon()});
    QVERIFY(!p.Dbf2->Active());
    QCOMPARE(p.DBGrid1->DataSet(), p.Dbf2);
    QCOMPARE(p.DBNavigator1->DataSource(), p.DataSourceLazarusEngine);
    QVERIFY(!p.DBGrid1->Options().testFlag(dgDisplayMemoText));
    QCOMPARE(p.ToolButtonOpen2->text(), QString("Datei öffnen"));
    QCOMPARE(p.BtnChange2->text(), QString("übernehmen"));
    QCOMPARE(p.BtnCancel2->text(), QString("abbrechen"));
    QVERIFY(!p.EditInput2->isEnabled() && p.EditInput2->focusPolicy() == Qt::NoFocus);
    QVERIFY(!p.EditCodePage2->isEnabled() && p.EditCodePage2->isReadOnly());
    QCOMPARE(p.StatusBarOrvella1->findChildren<QLabel*>().size(), 3);
    QVERIFY(p.MainMenuLazarus->isHidden());
    QCOMPARE(p.MainMenuLazarus->actions().size(), 1);
    QCOMPARE(p.MainMenuLazarus->actions()[0]->text(), QString("MainMenu 2"));
    QCOMPARE(p.MainMenuLazarus->actions()[0]->menu()->actions()[0]->text(), QString("Untermenü"));

    // The tool bar's buttons act on the first page through its actions.
    QSignalSpy saved(&save, &QAction::triggered), deleted(&deleteField, &QAction::triggered);
    p.ToolButtonSave1->click();
    p.BtnChange2->click();
    p.BtnCancel2->click();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(deleted.count(), 1);
    deleteField.setEnabled(false);
    QVERIFY(!p.BtnChange2->isEnabled());
  }

  void openingATableOnThePage() {
    TempDir dir;
    QWidget sheet;
    const DatasetPage p = BuildDatasetPage(&sheet, {});
    const std::string first = dir.Write("first.dbf", DbfBytes().Field("A", 'C', 3).Row({"x"}).Build());
    const std::string second =
        dir.Write("second.dbf", DbfBytes().Field("B", 'N', 2).Row({"1"}).Row({"2"}).Build());

    OpenDatasetFile(*p.Dbf2, QString::fromStdString(first));
    QCOMPARE(p.Dbf2->FilePath(), QString::fromStdString(dir.Dir()));
    QCOMPARE(p.Dbf2->TableName(), QString("first.dbf"));
    OpenDatasetFile(*p.Dbf2, QString::fromStdString(second));
    QCOMPARE(p.DBGrid1->Model()->rowCount(), 2);
    QCOMPARE(p.DBGrid1->Column(0)->Title().Caption, QString("B"));
    QVERIFY(!QApplication::overrideCursor());

    // A failure leaves the dataset closed and the cursor normal.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, OpenDatasetFile(*p.Dbf2, "/orvella-no-such-table.dbf"));
    QCOMPARE(p.Dbf2->FilePath(), QString("/"));  // a root keeps its delimiter
    QVERIFY(!p.Dbf2->Active());
    QCOMPARE(p.DBGrid1->ColumnCount(), 0);
    QVERIFY(!QApplication::overrideCursor());
  }

  void menuFollowsTheActivePage() {
    QMainWindow window;
    auto* notebook = new QTabWidget(&window);
    auto* sheet1 = new QWidget;
    auto* sheet2 = new QWidget;
    notebook->addTab(sheet1, "Orvella DBF Engine");
    notebook->addTab(sheet2, "Lazarus DBF Engine");
    window.setCentralWidget(notebook);
    auto* orvellaMenu = new QMenuBar;
    window.setMenuBar(orvellaMenu);
    const DatasetPage p = BuildDatasetPage(sheet2, {});
    QPointer<QMenuBar> keep1(orvellaMenu), keep2(p.MainMenuLazarus);
    auto change = [&] {
      ExtendedNotebookChange(window, *notebook, sheet1, orvellaMenu, sheet2, p.MainMenuLazarus);
    };

    for (int round = 0; round < 2; ++round) {
      notebook->setCurrentWidget(sheet2);
      change();
      QCOMPARE(window.menuWidget(), p.MainMenuLazarus);
      notebook->setCurrentWidget(sheet1);
      change();
      QCOMPARE(window.menuWidget(), orvellaMenu);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY(keep1 && keep2);
    }
  }

  void listingCommand_data() {
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QString>("listing");
    QTest::newRow("new table") << "New.dbf"
                               << "New.txt";
    QTest::newRow("several dots") << "my.table.dbf"
                                  << "my.txt";
    QTest::newRow("no extension") << "Kunden"
                                  << "Kunden.txt";
  }
  void listingCommand() {
    QFETCH(QString, tableName);
    QFETCH(QString, listing);
    TWorkingDir cwd;
    QWidget sheet;
    const DatasetPage p = BuildDatasetPage(&sheet, {});

    // Closed, as after start: the dataset's error, and no file.
    try {
      ExportGridListing(*p.DBGrid1, tableName);
      QFAIL("a closed dataset was listed");
    } catch (const EDatabaseError& e) {
      QCOMPARE(QString(e.what()), QString("Operation cannot be performed on an inactive dataset"));
    }
    QVERIFY(!std::filesystem::exists(listing.toStdString()));

    const std::string table = cwd.Dir.Write("shown.dbf", DbfBytes().Field("A", 'C', 2).Build());
    OpenDatasetFile(*p.Dbf2, QString::fromStdString(table));
    QCOMPARE(ExportGridListing(*p.DBGrid1, tableName), "Grid was saved as Text File \"" + listing + "\"");
    QVERIFY(std::filesystem::exists(listing.toStdString()));
    QCOMPARE(std::filesystem::file_size(listing.toStdString()), std::uintmax_t(0));
  }
};

QTEST_MAIN(DatasetPageTest)
#include "DatasetPageTest.moc"
