// The grid as people know it from other tables: values edited in their
// cell, copy and paste of cell blocks through the clipboard, and a click on
// a title that sorts by its field.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "DatePicker.h"
#include "DbfBytes.h"
#include "FiveRecords.h"
#include "KeyTyping.h"
#include "TableDocument.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

// Names with letters beyond ASCII, in code page 1252, a number and a date.
std::string People() {
  DbfBytes table;
  table.LanguageDriver(0x03).Field("NAME", 'C', 8).Field("N", 'N', 4).Field("D", 'D', 8);
  table.Row({"Zo\xEB", "10", "20240301"})
      .Row({"\xC4ngela", "9", "20230101"})
      .Row({"adam", "-3", "        "})
      .Row({"Bert", "100", "20240101"})
      .Row({"\xD6zlem", "", "20220505"});
  return table.Build();
}

}  // namespace

class GridInteractionTest : public QObject {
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

  // A character typed on a cell replaces its value, as in a spreadsheet;
  // F2 keeps the value. Enter stores, Tab stores and goes on, Escape drops.
  void TypingEditsInTheCell_data() {
    QTest::addColumn<QString>("Start");  // the key that opens the cell
    QTest::addColumn<QString>("Keys");
    QTest::addColumn<int>("End");  // the key that ends the edit
    QTest::addColumn<QString>("Stored");
    QTest::addColumn<int>("NextCol");
    QTest::newRow("typed_character_replaces") << "x"
                                              << "yz" << int(Qt::Key_Return) << "xyz" << 1;
    QTest::newRow("f2_keeps_the_value") << "{F2}"
                                        << "{END}!" << int(Qt::Key_Return) << "r2!" << 1;
    QTest::newRow("tab_stores_and_moves_on") << "q"
                                             << "" << int(Qt::Key_Tab) << "q  " << 2;
    QTest::newRow("escape_drops") << "q"
                                  << "w" << int(Qt::Key_Escape) << "r2 " << 1;
  }
  void TypingEditsInTheCell() {
    QFETCH(QString, Start);
    QFETCH(QString, Keys);
    QFETCH(int, End);
    QFETCH(QString, Stored);
    QFETCH(int, NextCol);
    Form().Table().FocusCell(1, 2);
    if (Start == QStringLiteral("{F2}"))
      QTest::keyClick(Grid(), Qt::Key_F2);
    else
      QTest::keyClicks(Grid(), Start);
    QVERIFY(CellEditorOpen(Form()));
    QVERIFY(Grid()->isEnabled());
    auto* cell = Child<QLineEdit>(Form(), "InCellEditor");
    QTest::keyClick(cell, Qt::Key_End);
    TypeKeys(cell, QString(Keys).replace(QStringLiteral("{END}"), QString()));
    // The tool bar's box shows what the cell's editor holds.
    QCOMPARE(Child<QLineEdit>(Form(), "EditInput")->text(), cell->text());
    QTest::keyClick(cell, static_cast<Qt::Key>(End));

    QVERIFY(!CellEditorOpen(Form()));
    QCOMPARE(QString::fromStdString(Window->Value(1, 2)), Stored);
    QCOMPARE(Form().Table().GridCol(), NextCol);
    QCOMPARE(Form().Table().GridRow(), 2);
    QVERIFY(Window->Prompts.Log.isEmpty());
  }

  // A block of cells goes to the clipboard as other programs read it.
  void CopyABlock() {
    Form().Table().FocusCell(1, 2);
    QTest::keyClick(Grid(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Grid(), Qt::Key_Right, Qt::ShiftModifier);
    TriggerAction(Form(), "EditCopyItem");
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QCOMPARE(copied->text(), QStringLiteral("r2\t4\nr3\t3\n"));
    QVERIFY(copied->html().contains(QStringLiteral("<td>r3</td><td>3</td>")));
  }

  // A pasted block lands from the current cell on, by the rules of typing,
  // and one undo takes all of it back.
  void PasteABlock() {
    QApplication::clipboard()->setText(QStringLiteral("x1\t7,5\r\n\"a\tb\"\t\r\n"));
    Form().Table().FocusCell(1, 4);
    TriggerAction(Form(), "EditPasteItem");
    QVERIFY(Window->Prompts.Log.isEmpty());
    QCOMPARE(Window->Value(1, 4), std::string("x1 "));
    QCOMPARE(Window->Value(2, 4), std::string("  8"));
    QCOMPARE(Window->Value(1, 5), std::string("a\tb"));
    QCOMPARE(Window->Value(2, 5), std::string("   "));
    QCOMPARE(Child<QAction>(Form(), "EditUndoAction")->text(), QStringLiteral("Rückgängig: Einfügen"));
    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Window->Value(1, 4), std::string("r4 "));
    QCOMPARE(Window->Value(2, 5), std::string("  1"));
  }

  // One value that does not fit stops the whole paste, and the message
  // names it.
  void ARefusedPasteStoresNothing() {
    const std::string before = Records();
    QApplication::clipboard()->setText(QStringLiteral("ok\t1\nok\t12345\n"));
    Form().Table().FocusCell(1, 1);
    TriggerAction(Form(), "EditPasteItem");
    QCOMPARE(Window->Prompts.Log.size(), 1);
    QVERIFY(Window->Prompts.Log[0].Text.contains(QStringLiteral("Datensatz 2, Feld B")));
    QCOMPARE(Records(), before);
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    QVERIFY(!Child<QAction>(Form(), "EditUndoAction")->isEnabled());
  }

  // Rows beyond the last record become new records when the user agrees;
  // "No" pastes what fits.
  void PastePastTheLastRecord_data() {
    QTest::addColumn<int>("Answer");
    QTest::addColumn<uint32_t>("Records");
    QTest::newRow("append") << int(B::Yes) << 6u;
    QTest::newRow("only_what_fits") << int(B::No) << 5u;
  }
  void PastePastTheLastRecord() {
    QFETCH(int, Answer);
    QFETCH(uint32_t, Records);
    QApplication::clipboard()->setText(QStringLiteral("p5\np6\n"));
    Form().Table().FocusCell(1, 5);
    Window->Prompts.Answer(static_cast<B>(Answer));
    TriggerAction(Form(), "EditPasteItem");
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, Records);
    QCOMPARE(Window->Value(1, 5), std::string("p5 "));
    if (Records == 6u) {
      QCOMPARE(Window->Value(1, 6), std::string("p6 "));
      QCOMPARE(Window->Value(2, 6), std::string("   "));
      TriggerAction(Form(), "EditUndoAction");
      QCOMPARE(Form().Table().Engine()->Table.RecordCount, 5u);
      QCOMPARE(Window->Value(1, 5), std::string("r5 "));
    }
  }

  // A click on a title sorts the view by its field, a second one the other
  // way; text in the user's collation unless code points are chosen,
  // numbers by value, blank values last. The table keeps its order.
  void TitleClickSorts_data() {
    QTest::addColumn<int>("Col");
    QTest::addColumn<bool>("CodePoints");
    QTest::addColumn<QStringList>("Ascending");
    QTest::addColumn<QStringList>("Descending");
    QTest::newRow("text_collated") << 1 << false << QStringList{"adam", "Ängela", "Bert", "Özlem", "Zoë"}
                                   << QStringList{"Zoë", "Özlem", "Bert", "Ängela", "adam"};
    QTest::newRow("text_code_points") << 1 << true << QStringList{"Bert", "Zoë", "adam", "Ängela", "Özlem"}
                                      << QStringList{"Özlem", "Ängela", "adam", "Zoë", "Bert"};
    QTest::newRow("number_blank_last") << 2 << false << QStringList{"adam", "Ängela", "Zoë", "Bert", "Özlem"}
                                       << QStringList{"Bert", "Zoë", "Ängela", "adam", "Özlem"};
    QTest::newRow("date_blank_last") << 3 << false << QStringList{"Özlem", "Ängela", "Bert", "Zoë", "adam"}
                                     << QStringList{"Zoë", "Bert", "Ängela", "Özlem", "adam"};
  }
  void TitleClickSorts() {
    QFETCH(int, Col);
    QFETCH(bool, CodePoints);
    QFETCH(QStringList, Ascending);
    QFETCH(QStringList, Descending);
    Window.reset();
    Window = std::make_unique<WindowFixture>();
    Window->Open(Window->Write("people.dbf", People()));
    Child<QAction>(Form(), "ViewSortCodePointsAction")->setChecked(CodePoints);
    QHeaderView* titles = Grid()->horizontalHeader();
    const QPoint title(titles->sectionViewportPosition(Col - 1) + 5, titles->height() / 2);
    const QStringList asLoaded = TableNames();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, title);
    QCOMPARE(Names(), Ascending);
    QCOMPARE(titles->sortIndicatorSection(), Col - 1);
    QCOMPARE(titles->sortIndicatorOrder(), Qt::AscendingOrder);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, title);
    QCOMPARE(Names(), Descending);
    QCOMPARE(titles->sortIndicatorOrder(), Qt::DescendingOrder);
    // No question, no change, nothing to undo.
    QVERIFY(Window->Prompts.Log.isEmpty());
    QCOMPARE(TableNames(), asLoaded);
    QVERIFY(!Form().Table().Document().IsModified());
    QVERIFY(!Child<QAction>(Form(), "EditUndoAction")->isEnabled());
  }

  // "Sortieren nach ..." sorts by several fields, each either way: the
  // view (as offered) or the table's records, as one undo step.
  void SortBySeveralFields_data() {
    QTest::addColumn<bool>("TableRecords");
    QTest::addColumn<QStringList>("Stored");
    QTest::newRow("view") << false << QStringList({"b 1", "a 1", "b 2", "a 2"});
    QTest::newRow("table") << true << QStringList({"a 2", "a 1", "b 2", "b 1"});
  }
  void SortBySeveralFields() {
    QFETCH(bool, TableRecords);
    QFETCH(QStringList, Stored);
    Window.reset();
    Window = std::make_unique<WindowFixture>();
    DbfBytes table;
    table.Field("G", 'C', 1).Field("N", 'N', 2);
    table.Row({"b", "1"}).Row({"a", "1"}).Row({"b", "2"}).Row({"a", "2"});
    Window->Open(Window->Write("two.dbf", table.Build()));
    bool offeredView = false;
    Window->Prompts.DialogResult(QDialog::Accepted, [&](QDialog& Dialog) {
      offeredView = Child<QRadioButton>(Dialog, "SortTargetView")->isChecked();
      Child<QComboBox>(Dialog, "SortField1")->setCurrentIndex(1);
      Child<QComboBox>(Dialog, "SortField2")->setCurrentIndex(2);
      Child<QComboBox>(Dialog, "SortOrder2")->setCurrentIndex(1);
      if (TableRecords) Child<QRadioButton>(Dialog, "SortTargetTable")->setChecked(true);
    });
    TriggerAction(Form(), "EditSortDialogAction");
    QVERIFY(offeredView);
    QStringList rows;
    QStringList records;
    for (int r = 1; r <= 4; ++r) {
      rows << Form().Table().Cells(1, r) + Form().Table().Cells(2, r);
      records << QString::fromStdString(Window->Value(1, r) + Window->Value(2, r));
    }
    QCOMPARE(rows, QStringList({"a 2", "a 1", "b 2", "b 1"}));
    QCOMPARE(records, Stored);
    QCOMPARE(Form().Table().Document().IsModified(), TableRecords);
    QCOMPARE(Child<QAction>(Form(), "EditUndoAction")->isEnabled(), TableRecords);
    // The view's own order shows its first field's arrow.
    QCOMPARE(Grid()->horizontalHeader()->sortIndicatorSection(), TableRecords ? -1 : 0);
  }

  // Several selected records go with one command and one undo step.
  void DeleteTheSelectedRecords() {
    Form().Table().FocusCell(1, 2);
    QTest::keyClick(Grid(), Qt::Key_Down, Qt::ShiftModifier);
    TriggerAction(Form(), "EditDeleteRecordAction");
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 3u);
    QCOMPARE(Window->Value(1, 2), std::string("r4 "));
    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 5u);
    QCOMPARE(Window->Value(1, 3), std::string("r3 "));
  }

  // Ctrl+Shift+End chooses every record from the current one on, so marks
  // and copies act on them all.
  void SelectionToTheLastRecord() {
    Form().Table().FocusCell(1, 3);
    QTest::keyClick(Grid(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    TriggerAction(Form(), "EditMarkDeletedAction");
    for (uint32_t r = 1; r <= 5; ++r)
      QCOMPARE(Form().Table().Engine()->IsRecordDeleted(r), r >= 3);
    QTest::keyClick(Grid(), Qt::Key_A, Qt::ControlModifier);
    TriggerAction(Form(), "EditCopyItem");
    QCOMPARE(QApplication::clipboard()->text().count(QLatin1Char('\n')), 5);
  }

  // The tool bar's date box shows the current cell's date, and nothing for
  // a cell of another type.
  void DateBoxFollowsTheCurrentCell() {
    Window.reset();
    Window = std::make_unique<WindowFixture>();
    Window->Open(Window->Write("people.dbf", People()));
    auto* picker = Child<DatePicker>(Form(), "DateTimePicker1");
    Form().Table().FocusCell(3, 1);
    QCOMPARE(picker->date(), QDate(2024, 3, 1));
    Form().Table().FocusCell(1, 1);
    QVERIFY(picker->IsNull());
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  QTableView* Grid() { return Child<QTableView>(Form(), "StringGrid1"); }
  // Field 1 down the grid.
  QStringList Names() {
    QStringList names;
    for (int row = 1; row < Form().Table().GridRowCount(); ++row)
      names << Form().Table().Cells(1, row).trimmed();
    return names;
  }
  // Field 1 of the records in the table's order.
  QStringList TableNames() {
    QStringList names;
    for (uint32_t r = 1; r <= Form().Table().Engine()->Table.RecordCount; ++r) {
      std::string v;
      Form().Table().Engine()->DBreadText(1, r, v);
      names << QString::fromStdString(v).trimmed();
    }
    return names;
  }
  std::string Records() {
    const DBFile& t = Form().Table().Engine()->Table;
    return std::string(reinterpret_cast<const char*>(t.RecordData.get()), t.RecordDataSize);
  }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(GridInteractionTest)
#include "GridInteractionTest.moc"
