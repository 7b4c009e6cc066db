// One current cell: the cell the grid highlights is the cell the window
// has armed (its value in the input box, its field's facts in the status
// bar), after every command that refills the grid, after clicks on the
// focused cell and after a right click.
#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "AddFieldDialog.h"
#include "DbfBytes.h"
#include "FiveRecords.h"
#include "InputRules.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

}  // namespace

class CurrentCellTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Window = std::make_unique<WindowFixture>(); }
  void cleanup() {
    Window->Prompts.Verify();
    Window.reset();
  }

  // The new table of start-up has one cell; a double-click on it edits it.
  void TheNewTablesOneCellCanBeEdited() {
    ExpectArmed(1, 1);
    Window->DoubleClickCell(1, 1);
    QVERIFY(Input()->isEnabled());
    QTest::keyClicks(Input(), QStringLiteral("x"));
    QTest::keyClick(Input(), Qt::Key_Return);
    QCOMPARE(Window->Value(1, 1), std::string("x         "));
  }

  // After open the highlight moves to cell (1, 1) with the armed cell, so
  // a double-click on the highlighted row edits that row.
  void OpenHighlightsTheArmedCell() {
    Window->Open(Window->Write("five.dbf", FiveRecords()));
    Form().Table().FocusCell(3, 4);
    Window->Open(Window->Write("other.dbf", FiveRecords()));
    ExpectArmed(1, 1);
    const QModelIndexList highlighted = Grid()->selectionModel()->selectedIndexes();
    QCOMPARE(highlighted.size(), 1);
    QCOMPARE(highlighted.first(), Grid()->model()->index(0, 0));
  }

  // The current cell after each command, and the window armed on it.
  void EachCommandLeavesOneCurrentCell_data() {
    QTest::addColumn<QString>("Command");
    QTest::addColumn<QPoint>("Before");  // (column, row) focused first
    QTest::addColumn<QPoint>("After");
    auto row = [](const char* Name, const char* Command, QPoint Before, QPoint After) {
      QTest::newRow(Name) << QString::fromLatin1(Command) << Before << After;
    };
    row("new", "FileNewAction", {3, 4}, {1, 1});
    row("refill", "ViewUpdateAction", {2, 3}, {2, 3});
    row("sort", "MenuItemSortField2", {2, 3}, {2, 3});
    row("insert", "EditAddRecordAction", {2, 3}, {2, 3});
    row("insert_from_the_popup", "MenuItem1", {2, 3}, {2, 3});
    row("delete", "EditDeleteRecordAction", {2, 3}, {2, 3});
    row("delete_the_last_record", "EditDeleteRecordAction", {2, 5}, {2, 4});
    row("delete_at_once", "EditCutAction", {3, 4}, {3, 4});
    row("delete_the_last_field", "EditDeleteFieldAction", {3, 2}, {2, 2});
    row("add_field", "EditAddFieldAction", {2, 3}, {2, 3});
    row("take_over", "EditChangeField", {2, 3}, {2, 3});
    row("cancel", "EditCancelFieldChange", {2, 3}, {2, 3});
  }
  void EachCommandLeavesOneCurrentCell() {
    QFETCH(QString, Command);
    QFETCH(QPoint, Before);
    QFETCH(QPoint, After);
    Window->Open(Window->Write("five.dbf", FiveRecords()));
    Form().Table().FocusCell(Before.x(), Before.y());
    if (Command == QStringLiteral("EditChangeField") || Command == QStringLiteral("EditCancelFieldChange"))
      Window->DoubleClickCell(Before.x(), Before.y());
    if (Command == QStringLiteral("EditDeleteFieldAction")) Window->Prompts.Answer(B::Yes);
    if (Command == QStringLiteral("EditAddFieldAction"))
      Window->Prompts.DialogResult(QDialog::Accepted,
                                   [](QDialog& d) { static_cast<TAddFieldDialog&>(d).ButtonOK->click(); });
    TriggerAction(Form(), Command.toLatin1().constData());
    ExpectArmed(After.x(), After.y());
  }

  // A click on the cell that already has the focus arms it too, so a
  // double-click there always edits it.
  void AClickOnTheFocusedCellArmsIt() {
    Window->Open(Window->Write("five.dbf", FiveRecords()));
    Window->DoubleClickCell(2, 2);
    QTest::mouseClick(Child<QToolButton>(Form(), "BtnCancel"), Qt::LeftButton);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 2));
    ExpectArmed(2, 2);
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 2));
    QVERIFY(Input()->isEnabled());
    QCOMPARE(Input()->text(), QStringLiteral("4"));
  }

  // A right click makes the cell under the pointer the current one before
  // the popup opens at the pointer, so the popup's commands act on it.
  void RightClickActsOnTheCellUnderThePointer() {
    Window->Open(Window->Write("five.dbf", FiveRecords()));
    const QPoint at = CellCentre(2, 4);
    QTest::mouseClick(Grid()->viewport(), Qt::RightButton, Qt::NoModifier, at);
    auto* popup = Child<QMenu>(Form(), "PopupMenuOrvella");
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->pos(), Grid()->viewport()->mapToGlobal(at));
    ExpectArmed(2, 4);
    popup->hide();
    TriggerAction(Form(), "MenuItem2");
    QStringList left;
    for (int r = 1; r < Form().Table().GridRowCount(); ++r)
      left << Form().Table().Cells(1, r).trimmed();
    QCOMPARE(left, QStringList({"r1", "r2", "r3", "r5"}));
  }

 private:
  // Grid cell (Col, Row) is highlighted, current and armed.
  void ExpectArmed(int Col, int Row) {
    QCOMPARE(Form().Table().GridCol(), Col);
    QCOMPARE(Form().Table().GridRow(), Row);
    QCOMPARE(Grid()->selectionModel()->selectedIndexes(),
             QModelIndexList{Grid()->model()->index(Row - 1, Col - 1)});
    QVERIFY(Form().Table().IsCellSelected());
    QCOMPARE(Form().Table().SelectedColumn(), Col);
    QCOMPARE(Form().Table().SelectedRecordRow(), Row);
    QCOMPARE(Input()->text(), TrimControls(Form().Table().Cells(Col, Row)));
    QVERIFY(Form().Table().PanelText(2).startsWith(QStringLiteral("FLength = ")));
  }
  QPoint CellCentre(int Col, int Row) {
    return Grid()->visualRect(Grid()->model()->index(Row - 1, Col - 1)).center();
  }
  TOrvellaForm& Form() { return *Window->Form; }
  QTableView* Grid() { return Child<QTableView>(Form(), "StringGrid1"); }
  QLineEdit* Input() { return Child<QLineEdit>(Form(), "EditInput"); }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(CurrentCellTest)
#include "CurrentCellTest.moc"
