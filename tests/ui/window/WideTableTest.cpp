// A table of more fields than 8 bits count, in the window's grid and on the
// dataset page: every column is there with its title and values, and a
// value typed into a column beyond 255 is stored there and saved.
#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "DBGrid.h"
#include "DatasetPage.h"
#include "DbfBytes.h"
#include "DbfDataset.h"
#include "WindowFixture.h"

namespace {

constexpr int kFields = 300;

// F1..F300, C 5, two records "a<n>" and "b<n>".
std::string WideTable() {
  DbfBytes wide;
  std::vector<std::string> first, second;
  for (int i = 1; i <= kFields; ++i) {
    wide.Field("F" + std::to_string(i), 'C', 5);
    first.push_back("a" + std::to_string(i));
    second.push_back("b" + std::to_string(i));
  }
  return wide.Row(first).Row(second).Build();
}

}  // namespace

class WideTableTest : public QObject {
  Q_OBJECT

 private slots:
  void WindowShowsEditsAndSavesEveryColumn() {
    WindowFixture window;
    const QString path = window.Write("wide.dbf", WideTable());
    window.Open(path);
    QTableView* grid = Child<QTableView>(*window.Form, "StringGrid1");
    QCOMPARE(grid->model()->columnCount(), kFields);
    QCOMPARE(grid->model()->headerData(kFields - 1, Qt::Horizontal).toString(), QStringLiteral("F300"));
    QCOMPARE(grid->model()->index(1, kFields - 1).data().toString(), QStringLiteral("b300"));
    QCOMPARE(window.Form->Table().Cells(257, 2), QStringLiteral("b257 "));

    // A value typed into field 290 lands there.
    grid->scrollTo(grid->model()->index(0, 289));
    window.DoubleClickCell(290, 1);
    QLineEdit* input = Child<QLineEdit>(*window.Form, "EditInput");
    QVERIFY(input->isEnabled());
    input->setText(QStringLiteral("neu"));
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(window.Prompts.Log.isEmpty());
    QCOMPARE(window.Value(290, 1), std::string("neu  "));
    QCOMPARE(grid->model()->index(0, 289).data().toString(), QStringLiteral("neu"));

    TSimpleDBase& engine = *window.Form->Table().Engine();
    QCOMPARE(engine.DBwriteFile(path.toStdString(), true), 0);
    TSimpleDBase back;
    QCOMPARE(back.DBreadFile(path.toStdString()), 0);
    QCOMPARE(int(back.Table.FieldCount), kFields);
    std::string value;
    back.DBreadData(290, 1, value);
    QCOMPARE(value, std::string("neu  "));
  }

  void DatasetPageShowsEveryColumn() {
    TempDir dir;
    QWidget sheet;
    const DatasetPage p = BuildDatasetPage(&sheet, {});
    OpenDatasetFile(*p.Dbf2, QString::fromStdString(dir.Write("wide.dbf", WideTable())));
    QCOMPARE(p.DBGrid1->ColumnCount(), kFields);
    QCOMPARE(p.DBGrid1->Column(kFields - 1)->Title().Caption, QStringLiteral("F300"));
    QCOMPARE(p.DBGrid1->Model()->rowCount(), 2);
    QCOMPARE(p.DBGrid1->Model()->index(1, kFields - 1).data().toString().trimmed(), QStringLiteral("b300"));
  }
};

QTEST_MAIN(WideTableTest)
#include "WideTableTest.moc"
