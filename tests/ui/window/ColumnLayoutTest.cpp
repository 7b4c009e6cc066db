// The grid's columns: widths by the field's type and width, stable while
// editing; display texts without padding; row headers that never cover a
// column; hidden, moved and frozen columns remembered per table.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include "CellDisplay.h"
#include "ColumnLayout.h"
#include "DbfBytes.h"
#include "KeyTyping.h"
#include "WindowFixture.h"

namespace {

// 1 NAME C(11), 2 AMOUNT N(12,2), 3 BORN D(8), 4 NOTE C(80), 5 LONGTEXT C(200),
// 6 OK L(1); the widest amount only in the last record.
std::string LayoutTable(int Records) {
  DbfBytes table;
  table.Field("NAME", 'C', 11)
      .Field("AMOUNT", 'N', 12, 2)
      .Field("BORN", 'D', 8)
      .Field("NOTE", 'C', 80)
      .Field("LONGTEXT", 'C', 200)
      .Field("OK", 'L', 1);
  for (int r = 1; r <= Records; ++r) {
    const std::string amount = r == Records ? "-12345678.90" : "1.00";
    const std::string born = r % 2 == 0 ? "" : "19991231";
    table.Row({"r" + std::to_string(r), amount, born, "ab", std::string(200, 'x'), "T"});
  }
  return table.Build();
}

// The pixels an item view keeps beside a cell's text.
int TextMargins(const QTableView* Grid) {
  return 2 * (Grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grid) + 1);
}

}  // namespace

class ColumnLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    Window = std::make_unique<WindowFixture>();
    QSettings().remove(QStringLiteral("ColumnLayouts"));
    Path = Window->Write("layout.dbf", LayoutTable(2000));
    Window->Open(Path);
  }
  void cleanup() {
    Window->Prompts.Verify();
    Window.reset();
    QSettings().remove(QStringLiteral("ColumnLayouts"));
  }

  void WidthsStayAfterAnEdit() {
    const QList<int> before = Widths();
    Window->DoubleClickCell(1, 1);
    auto* input = Child<QLineEdit>(*Window->Form, "EditInput");
    TypeKeys(input, QStringLiteral("{ALL}a much long"));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(Window->Form->Table().Cells(1, 1).trimmed(), QStringLiteral("a much long"));
    QCOMPARE(Widths(), before);
  }

  void FullWidthNumbersAndTitlesFit() {
    const QFontMetrics metrics = Grid()->fontMetrics();
    const int margins = TextMargins(Grid());
    QVERIFY(Grid()->columnWidth(1) >= metrics.horizontalAdvance(QStringLiteral("-12345678.90")) + margins);
    QVERIFY(Grid()->columnWidth(2) >= metrics.horizontalAdvance(QStringLiteral("1999-12-31")) + margins);
    // The last record's value was never on screen before Ctrl+End; it fits
    // there, and the width does not move.
    const int width = Grid()->columnWidth(1);
    Window->Form->Table().FocusCell(2, 1);
    QTest::keyClick(Grid(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(Window->Form->Table().GridRow(), 2000);
    QCOMPARE(Grid()->columnWidth(1), width);
    const QRect cell = Grid()->visualRect(Grid()->currentIndex());
    QVERIFY(cell.width() >= metrics.horizontalAdvance(QStringLiteral("-12345678.90")) + margins);
    // Every title is whole, the one-letter OK field's too.
    const QFontMetrics titles = Grid()->horizontalHeader()->fontMetrics();
    for (int section = 0; section < 6; ++section)
      QVERIFY(Grid()->columnWidth(section) >
              titles.horizontalAdvance(Grid()->model()->headerData(section, Qt::Horizontal).toString()));
  }

  void TextColumnsFollowTheirValuesUpToACap() {
    const int average = Grid()->fontMetrics().averageCharWidth();
    // Two letters in a C(80) field: narrow.
    QVERIFY(Grid()->columnWidth(3) < 12 * average);
    // 200 letters: capped.
    QVERIFY(Grid()->columnWidth(4) <= (ColumnLayout::kCapChars + 2) * average);
    QVERIFY(Grid()->columnWidth(4) >= (ColumnLayout::kCapChars - 2) * average);
  }

  void BorderDoubleClickFitsUpToTheCap() {
    QHeaderView* titles = Grid()->horizontalHeader();
    const int average = Grid()->fontMetrics().averageCharWidth();
    titles->resizeSection(4, 30);
    const QPoint border(titles->sectionViewportPosition(4) + titles->sectionSize(4) - 1,
                        titles->height() / 2);
    QTest::mouseDClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, border);
    QVERIFY(Grid()->columnWidth(4) >= (ColumnLayout::kFitChars - 2) * average);
    QVERIFY(Grid()->columnWidth(4) <= (ColumnLayout::kFitChars + 2) * average);
  }

  void DisplayTextsDropThePadding() {
    QAbstractItemModel* model = Grid()->model();
    // NOTE C(80) "ab": the value as read keeps its blanks, the cell not.
    QCOMPARE(Window->Form->Table().Cells(4, 1), QStringLiteral("ab") + QString(78, QLatin1Char(' ')));
    QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("ab"));
    // A blank date shows empty; a date as YYYY-MM-DD.
    QCOMPARE(model->index(1, 2).data().toString(), QString());
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("1999-12-31"));
    // A long value has its whole text as tool tip; a short one none.
    QCOMPARE(model->index(0, 4).data(Qt::ToolTipRole).toString(), QString(200, QLatin1Char('x')));
    QVERIFY(!model->index(0, 3).data(Qt::ToolTipRole).isValid());
  }

  void CellDisplayRule_data() {
    QTest::addColumn<char>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("tip");
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("padded text") << 'C' << "Anna   "
                                 << "Anna"
                                 << "";
    QTest::newRow("leading blanks stay") << 'C' << "  Anna "
                                         << "  Anna"
                                         << "";
    QTest::newRow("number") << 'N' << "   12.50"
                            << "   12.50"
                            << "";
    QTest::newRow("blank date") << 'D' << "  -  -"
                                << ""
                                << "";
    QTest::newRow("date") << 'D' << "2024-02-29"
                          << "2024-02-29"
                          << "";
    QTest::newRow("memo lines") << 'M' << "first\r\nsecond\r\n"
                                << "first" + ellipsis << "first\r\nsecond";
    QTest::newRow("long memo") << 'M' << QString(500, QLatin1Char('m'))
                               << QString(CellDisplay::kShownLength, QLatin1Char('m')) + ellipsis
                               << QString(500, QLatin1Char('m'));
    QTest::newRow("huge memo") << 'M' << QString(CellDisplay::kTipLength + 10, QLatin1Char('m'))
                               << QString(CellDisplay::kShownLength, QLatin1Char('m')) + ellipsis
                               << QString(CellDisplay::kTipLength, QLatin1Char('m')) + ellipsis;
  }
  void CellDisplayRule() {
    QFETCH(char, type);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFETCH(QString, tip);
    QCOMPARE(CellDisplay::Shown(type, value), shown);
    QCOMPARE(CellDisplay::Tip(value), tip);
  }

  void RowHeadersNeverCoverTheFirstColumn() {
    QHeaderView* marks = Grid()->verticalHeader();
    const int narrow = marks->width();
    TriggerAction(*Window->Form, "ViewFilterAction");
    Child<QComboBox>(*Window->Form, "FilterField")->setCurrentIndex(0);
    Child<QComboBox>(*Window->Form, "FilterMode")->setCurrentIndex(0);
    Child<QLineEdit>(*Window->Form, "FilterText")->setText(QStringLiteral("19"));
    Child<QPushButton>(*Window->Form, "FilterApply")->click();
    QVERIFY(marks->width() > narrow);
    QVERIFY(Grid()->viewport()->x() >= marks->geometry().right() + 1);
    QCOMPARE(Grid()->columnViewportPosition(0), 0);
    TriggerAction(*Window->Form, "ViewClearFilterAction");
    QCOMPARE(marks->width(), narrow);
    QVERIFY(Grid()->viewport()->x() >= marks->geometry().right() + 1);
    QVERIFY(Grid()->viewport()->x() < marks->geometry().right() + 8);
  }

  void ArrangementIsRememberedPerTable() {
    QHeaderView* titles = Grid()->horizontalHeader();
    titles->resizeSection(0, 123);
    titles->moveSection(titles->visualIndex(5), 0);                                 // OK first
    MenuAction(titles->sectionViewportPosition(2) + 3, "ColumnField3")->trigger();  // hide BORN
    MenuAction(titles->sectionViewportPosition(0) + 3, "ColumnFreeze")->trigger();  // freeze OK, NAME
    QVERIFY(titles->isSectionHidden(2));
    QVERIFY(Overlay()->isVisible());

    // Another table, then this one again: everything comes back.
    Window->Open(Window->Write("other.dbf", DbfBytes().Field("X", 'C', 5).Row({"a"}).Build()));
    QCOMPARE(titles->count(), 1);
    QVERIFY(!Overlay()->isVisible());
    Window->Open(Path);
    QCOMPARE(Grid()->columnWidth(0), 123);
    QCOMPARE(titles->logicalIndex(0), 5);
    QCOMPARE(titles->logicalIndex(1), 0);
    QVERIFY(titles->isSectionHidden(2));
    QVERIFY(Overlay()->isVisible());
    QCOMPARE(Child<ColumnLayout>(*Window->Form, "ColumnLayout")->FrozenCount(), 2);
    // The field order of the table stays: column 1 is still NAME.
    QCOMPARE(Window->Form->Table().Cells(1, 0), QStringLiteral("NAME"));

    // Reset: the rule, the file's order, nothing hidden or frozen, and
    // nothing left to restore.
    MenuAction(titles->sectionViewportPosition(3) + 3, "ColumnLayoutReset")->trigger();
    CheckPlainLayout();
    Window->Open(Window->PathOf("other.dbf"));
    Window->Open(Path);
    CheckPlainLayout();
  }

  void ShownAgainFromTheMenu() {
    QHeaderView* titles = Grid()->horizontalHeader();
    MenuAction(titles->sectionViewportPosition(1) + 3, "ColumnField2")->trigger();
    MenuAction(titles->sectionViewportPosition(0) + 3, "ColumnField1")->trigger();
    QCOMPARE(titles->hiddenSectionCount(), 2);
    QVERIFY(!MenuAction(titles->sectionViewportPosition(2) + 3, "ColumnField2")->isChecked());
    MenuAction(titles->sectionViewportPosition(2) + 3, "ColumnShowAll")->trigger();
    QCOMPARE(titles->hiddenSectionCount(), 0);
  }

 private:
  QTableView* Grid() const { return Child<QTableView>(*Window->Form, "StringGrid1"); }
  QTableView* Overlay() const { return Child<QTableView>(*Window->Form, "FrozenColumns"); }
  QList<int> Widths() const {
    QList<int> widths;
    for (int section = 0; section < Grid()->model()->columnCount(); ++section)
      widths << Grid()->columnWidth(section);
    return widths;
  }
  // A right click on the titles at X opens the column menu; its action Name.
  QAction* MenuAction(int X, const char* Name) {
    QHeaderView* titles = Grid()->horizontalHeader();
    QTest::mouseClick(titles->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(X, titles->height() / 2));
    QMenu* menu = Child<QMenu>(*Window->Form, "ColumnMenu");
    menu->hide();
    return Child<QAction>(*menu, Name);
  }
  void CheckPlainLayout() {
    QHeaderView* titles = Grid()->horizontalHeader();
    auto* layout = Child<ColumnLayout>(*Window->Form, "ColumnLayout");
    QVERIFY(!titles->sectionsMoved() || titles->logicalIndex(0) == 0);
    for (int section = 0; section < titles->count(); ++section) {
      QCOMPARE(titles->visualIndex(section), section);
      QVERIFY(!titles->isSectionHidden(section));
      QCOMPARE(Grid()->columnWidth(section), layout->RuleWidth(section));
    }
    QCOMPARE(layout->FrozenCount(), 0);
    QVERIFY(!Overlay()->isVisible());
  }

  std::unique_ptr<WindowFixture> Window;
  QString Path;
};

QTEST_MAIN(ColumnLayoutTest)
#include "ColumnLayoutTest.moc"
