// A click on a title sorts the view, not the table: the records keep their
// order in the file, and everything done on rows (typing, marks, copy,
// paste, find, filter, inserting and deleting) acts on the records shown
// in those rows. "Tabelle nach dieser Ansicht umsortieren" puts the
// records in the view's order as one undo step.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "FiveRecords.h"
#include "TableDocument.h"
#include "TableModel.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

// FiveRecords() shown by field B ascending: B holds 5..1.
const QStringList kByB{"r5", "r4", "r3", "r2", "r1"};
const QStringList kAsStored{"r1", "r2", "r3", "r4", "r5"};

}  // namespace

class ViewOrderTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    Window = std::make_unique<WindowFixture>();
    Window->Open(Window->Write("five.dbf", FiveRecords()));
  }
  void cleanup() {
    Window->Prompts.Verify();
    Window.reset();
  }

  // The grid shows the sorted order, each row naming its record, while the
  // table and its file stay as they were: nothing to save, nothing to undo,
  // and closing asks nothing.
  void TitleClickLeavesTheTableAsItIs() {
    const std::string file = Window->Read("five.dbf");
    ClickTitle(2);
    QCOMPARE(GridColumnA(), kByB);
    QCOMPARE(TableColumnA(), kAsStored);
    QCOMPARE(Titles()->sortIndicatorSection(), 1);
    QCOMPARE(Titles()->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(Form().Table().GridModel()->headerData(0, Qt::Vertical).toString(), QStringLiteral("5  "));
    QCOMPARE(Form().Table().PanelText(1), QStringLiteral("Datensatz 5 von 5"));
    QVERIFY(!Form().Table().Document().IsModified());
    QVERIFY(Form().Table().FileStateText().isEmpty());
    QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QVERIFY(!Child<QAction>(Form(), "EditUndoAction")->isEnabled());
    QVERIFY(Child<QAction>(Form(), "EditSortTableByViewAction")->isEnabled());

    ClickTitle(2);
    QCOMPARE(GridColumnA(), kAsStored);
    QCOMPARE(Titles()->sortIndicatorOrder(), Qt::DescendingOrder);
    QVERIFY(!Form().Table().Document().IsModified());

    QVERIFY(Form().close());
    QVERIFY(Window->Prompts.Log.isEmpty());
    QCOMPARE(Window->Read("five.dbf"), file);
  }

  // Typing, pasting and marking in a row of the sorted view land in the
  // record that row shows. Undoing them leaves the view's order: no record
  // moved.
  void RowCommandsActOnTheRecordsShown_data() {
    QTest::addColumn<QString>("Command");
    QTest::addColumn<QStringList>("Stored");  // field A of records 1..5 afterwards
    QTest::addColumn<QString>("Marks");       // the deletion marks of records 1..5
    QTest::newRow("typed") << "typed" << QStringList{"r1", "r2", "r3", "x", "r5"} << "     ";
    QTest::newRow("pasted") << "pasted" << QStringList{"r1", "r2", "r3", "q", "p"} << "     ";
    QTest::newRow("marked") << "marked" << kAsStored << "   **";
  }
  void RowCommandsActOnTheRecordsShown() {
    QFETCH(QString, Command);
    QFETCH(QStringList, Stored);
    QFETCH(QString, Marks);
    ClickTitle(2);
    if (Command == QStringLiteral("typed")) {
      Form().Table().FocusCell(1, 2);
      QTest::keyClicks(Grid(), QStringLiteral("x"));
      QTest::keyClick(Child<QLineEdit>(Form(), "InCellEditor"), Qt::Key_Return);
    } else if (Command == QStringLiteral("pasted")) {
      QApplication::clipboard()->setText(QStringLiteral("p\nq\n"));
      Form().Table().FocusCell(1, 1);
      TriggerAction(Form(), "EditPasteItem");
    } else {
      Form().Table().FocusCell(1, 1);
      QTest::keyClick(Grid(), Qt::Key_Down, Qt::ShiftModifier);
      TriggerAction(Form(), "EditMarkDeletedAction");
    }
    QCOMPARE(TableColumnA(), Stored);
    QCOMPARE(TableMarks(), Marks);
    QCOMPARE(ShownRecords(), QList<uint32_t>({5, 4, 3, 2, 1}));
    QCOMPARE(Form().Table().Cells(0, 1), QString(Marks.at(4)));
    QVERIFY(Form().Table().Document().IsModified());

    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(TableColumnA(), kAsStored);
    QCOMPARE(GridColumnA(), kByB);
    QCOMPARE(Titles()->sortIndicatorSection(), 1);
  }

  // A copy takes the rows as shown.
  void CopyTakesTheRowsAsShown() {
    ClickTitle(2);
    Form().Table().FocusCell(1, 1);
    QTest::keyClick(Grid(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Grid(), Qt::Key_Right, Qt::ShiftModifier);
    TriggerAction(Form(), "EditCopyItem");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("r5\t1\nr4\t2\n"));
  }

  // F3 goes on to the next row shown, not to the next record, and round
  // the view's end to its first row.
  void FindGoesOnInTheViewsOrder() {
    ClickTitle(2);
    TriggerAction(Form(), "ViewFindAction");
    Child<QLineEdit>(Form(), "FindText")->setText(QStringLiteral("r"));
    Child<QComboBox>(Form(), "FindField")->setCurrentIndex(1);
    Form().Table().FocusCell(1, 1);
    QVERIFY(FindNextHit());
    QCOMPARE(Form().Table().GridRow(), 2);
    QCOMPARE(Form().Table().PanelText(1), QStringLiteral("Datensatz 4 von 5"));
    Form().Table().FocusCell(1, 5);
    QVERIFY(FindNextHit());
    QCOMPARE(Form().Table().GridRow(), 1);
    QCOMPARE(Child<QLabel>(Form(), "FindNote")->text(), QStringLiteral("Suche am Anfang fortgesetzt"));
    TriggerAction(Form(), "ViewFindPreviousAction");
    QCOMPARE(Form().Table().GridRow(), 5);
    QCOMPARE(Form().Table().PanelText(1), QStringLiteral("Datensatz 1 von 5"));
  }

  // A filter keeps the view's order, a title click sorts what it leaves,
  // and clearing it shows every record in the view's order again.
  void AFilterKeepsTheViewsOrder() {
    Form().Table().Engine()->DBwriteData("", 3, 2);
    TriggerAction(Form(), "ViewUpdateAction");
    ClickTitle(2);
    Filter(3, 3, QString());  // C not blank: records 1, 3, 4, 5
    QCOMPARE(GridColumnA(), QStringList({"r5", "r4", "r3", "r1"}));
    ClickTitle(2);
    QCOMPARE(GridColumnA(), QStringList({"r1", "r3", "r4", "r5"}));
    TriggerAction(Form(), "ViewClearFilterAction");
    QCOMPARE(GridColumnA(), kAsStored);
    QCOMPARE(Titles()->sortIndicatorOrder(), Qt::DescendingOrder);
    ClickTitle(2);
    QCOMPARE(GridColumnA(), kByB);
  }

  // The command puts the records in the view's order as one undo step;
  // the grid shows the same rows, now in the table's own order.
  void TheTableTakesTheViewsOrder() {
    QVERIFY(!Child<QAction>(Form(), "EditSortTableByViewAction")->isEnabled());
    ClickTitle(2);
    Form().Table().FocusCell(2, 2);
    TriggerAction(Form(), "EditSortTableByViewAction");
    QCOMPARE(TableColumnA(), kByB);
    QCOMPARE(GridColumnA(), kByB);
    QCOMPARE(ShownRecords(), QList<uint32_t>({1, 2, 3, 4, 5}));
    QCOMPARE(Form().Table().GridRow(), 2);
    QCOMPARE(Form().Table().PanelText(1), QStringLiteral("Datensatz 2 von 5"));
    QCOMPARE(Titles()->sortIndicatorSection(), -1);
    QVERIFY(!Child<QAction>(Form(), "EditSortTableByViewAction")->isEnabled());
    QVERIFY(Form().Table().Document().IsModified());
    QVERIFY(Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QCOMPARE(Child<QAction>(Form(), "EditUndoAction")->text(), QStringLiteral("Rückgängig: Sortieren"));

    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(TableColumnA(), kAsStored);
    QCOMPARE(GridColumnA(), kAsStored);
    QVERIFY(!Form().Table().Document().IsModified());
    QVERIFY(!Child<QAction>(Form(), "EditUndoAction")->isEnabled());
  }

  // Records inserted, removed or appended in a sorted view: every record
  // shows once, a new record in the row where it went in, and an undo that
  // puts records back shows the table's order again.
  void InsertingAndRemovingKeepTheViewWhole_data() {
    QTest::addColumn<QString>("Command");
    QTest::addColumn<QStringList>("Shown");   // field A down the grid afterwards
    QTest::addColumn<QStringList>("Stored");  // field A of the records afterwards
    QTest::newRow("insert") << "EditAddRecordAction" << QStringList{"r5", "", "r4", "r3", "r2", "r1"}
                            << QStringList{"r1", "r2", "r3", "", "r4", "r5"};
    QTest::newRow("delete") << "EditDeleteRecordAction" << QStringList{"r5", "r3", "r2", "r1"}
                            << QStringList{"r1", "r2", "r3", "r5"};
    QTest::newRow("delete two") << "delete two" << QStringList{"r3", "r2", "r1"}
                                << QStringList{"r1", "r2", "r3"};
    QTest::newRow("pack") << "pack" << QStringList{"r5", "r3", "r2", "r1"}
                          << QStringList{"r1", "r2", "r3", "r5"};
    QTest::newRow("paste past the end") << "paste" << QStringList{"r5", "r4", "r3", "r2", "p", "q"}
                                        << QStringList{"p", "r2", "r3", "r4", "r5", "q"};
  }
  void InsertingAndRemovingKeepTheViewWhole() {
    QFETCH(QString, Command);
    QFETCH(QStringList, Shown);
    QFETCH(QStringList, Stored);
    ClickTitle(2);
    Form().Table().FocusCell(1, 2);
    if (Command == QStringLiteral("delete two")) {
      Form().Table().FocusCell(1, 1);
      QTest::keyClick(Grid(), Qt::Key_Down, Qt::ShiftModifier);
      TriggerAction(Form(), "EditDeleteRecordAction");
    } else if (Command == QStringLiteral("pack")) {
      TriggerAction(Form(), "EditMarkDeletedAction");
      Window->Prompts.Answer(B::Yes);
      TriggerAction(Form(), "EditPackAction");
    } else if (Command == QStringLiteral("paste")) {
      QApplication::clipboard()->setText(QStringLiteral("p\nq\n"));
      Form().Table().FocusCell(1, 5);
      Window->Prompts.Answer(B::Yes);
      TriggerAction(Form(), "EditPasteItem");
    } else {
      TriggerAction(Form(), Command.toLatin1().constData());
    }
    QCOMPARE(GridColumnA(), Shown);
    QCOMPARE(TableColumnA(), Stored);
    QVERIFY(EveryRecordOnce());
    QCOMPARE(Titles()->sortIndicatorSection(), 1);
    if (Command == QStringLiteral("EditAddRecordAction")) QCOMPARE(Form().Table().GridRow(), 2);

    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(TableColumnA(), kAsStored);
    QCOMPARE(GridColumnA(), kAsStored);
    QVERIFY(EveryRecordOnce());
    QCOMPARE(Titles()->sortIndicatorSection(), -1);
  }

  // Another table, a sort of the records by field number, and a change of
  // the fields end the view's own order: the grid shows the table's.
  void TheViewsOrderEnds_data() {
    QTest::addColumn<QString>("Command");
    QTest::addColumn<QStringList>("Shown");
    QTest::newRow("open") << "open" << kAsStored;
    QTest::newRow("new") << "FileNewAction" << QStringList{""};
    QTest::newRow("sort by field no.") << "MenuItemSortField2" << kByB;
    QTest::newRow("delete a field") << "EditDeleteFieldAction" << kAsStored;
  }
  void TheViewsOrderEnds() {
    QFETCH(QString, Command);
    QFETCH(QStringList, Shown);
    ClickTitle(1);
    ClickTitle(1);
    QCOMPARE(GridColumnA(), kByB);
    Form().Table().FocusCell(3, 1);
    if (Command == QStringLiteral("open")) {
      Window->Open(Window->PathOf("five.dbf"));
    } else {
      if (Command == QStringLiteral("EditDeleteFieldAction")) Window->Prompts.Answer(B::Yes);
      TriggerAction(Form(), Command.toLatin1().constData());
    }
    QCOMPARE(GridColumnA(), Shown);
    QVERIFY(EveryRecordOnce());
    for (int row = 1; row < Form().Table().GridRowCount(); ++row)
      QCOMPARE(Form().Table().RecordOfRow(row), uint32_t(row));
    QCOMPARE(Titles()->sortIndicatorSection(), -1);
    QVERIFY(!Child<QAction>(Form(), "EditSortTableByViewAction")->isEnabled());
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  // F3 as the user presses it: true when it found a hit, which the find
  // bar's note then does not deny.
  bool FindNextHit() {
    Child<QAction>(Form(), "ViewFindNextAction")->trigger();
    return Child<QLabel>(Form(), "FindNote")->text() != QStringLiteral("Nicht gefunden");
  }
  QTableView* Grid() { return Child<QTableView>(Form(), "StringGrid1"); }
  QHeaderView* Titles() { return Grid()->horizontalHeader(); }
  // A user's click on the title of field Col.
  void ClickTitle(int Col) {
    const QPoint at(Titles()->sectionViewportPosition(Col - 1) + 5, Titles()->height() / 2);
    QTest::mouseClick(Titles()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  QStringList GridColumnA() {
    QStringList texts;
    for (int row = 1; row < Form().Table().GridRowCount(); ++row)
      texts << Form().Table().Cells(1, row).trimmed();
    return texts;
  }
  QStringList TableColumnA() {
    QStringList texts;
    for (uint32_t r = 1; r <= Form().Table().Engine()->Table.RecordCount; ++r)
      texts << QString::fromStdString(Window->Value(1, r)).trimmed();
    return texts;
  }
  QString TableMarks() {
    QString marks;
    for (uint32_t r = 1; r <= Form().Table().Engine()->Table.RecordCount; ++r)
      marks += Form().Table().Engine()->IsRecordDeleted(r) ? QLatin1Char('*') : QLatin1Char(' ');
    return marks;
  }
  QList<uint32_t> ShownRecords() {
    QList<uint32_t> records;
    for (int row = 1; row < Form().Table().GridRowCount(); ++row)
      records << Form().Table().RecordOfRow(row);
    return records;
  }
  // Each record of the table in exactly one row, and each row's record
  // found in that row.
  bool EveryRecordOnce() {
    QList<uint32_t> records = ShownRecords();
    for (int row = 1; row <= records.size(); ++row)
      if (Form().Table().GridModel()->RowOfRecord(records[row - 1]) != row) return false;
    std::sort(records.begin(), records.end());
    QList<uint32_t> all;
    for (uint32_t r = 1; r <= Form().Table().Engine()->Table.RecordCount; ++r)
      all << r;
    return records == all;
  }
  void Filter(int Field, int Mode, const QString& Text) {
    TriggerAction(Form(), "ViewFilterAction");
    Child<QComboBox>(Form(), "FilterField")->setCurrentIndex(Field - 1);
    Child<QComboBox>(Form(), "FilterMode")->setCurrentIndex(Mode);
    Child<QLineEdit>(Form(), "FilterText")->setText(Text);
    Child<QPushButton>(Form(), "FilterApply")->click();
  }

  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(ViewOrderTest)
#include "ViewOrderTest.moc"
