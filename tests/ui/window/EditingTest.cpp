// Editing a cell: select, double-click, type (or pick a date), take over
// with Enter or "übernehmen", or cancel. Driven through real mouse and key
// events where the behaviour lives in the event.
#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "DatePicker.h"
#include "DbfBytes.h"
#include "WindowFixture.h"

namespace {

// Columns: 1 NAME C(5), 2 QTY N(6), 3 PRICE N(8,2), 4 OK L(1), 5 BORN D(8).
std::string EditTable() {
  DbfBytes table;
  table.Field("NAME", 'C', 5)
      .Field("QTY", 'N', 6)
      .Field("PRICE", 'N', 8, 2)
      .Field("OK", 'L', 1)
      .Field("BORN", 'D', 8);
  table.Row({"Anna", "12", "3.50", "T", "19991231"}).Row({"Bert", "7", "1.00", "F", "20000101"});
  return table.Build();
}

}  // namespace

class EditingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    Window = std::make_unique<WindowFixture>();
    Window->Open(Window->Write("edit.dbf", EditTable()));
  }
  void cleanup() {
    Window->Prompts.Verify();
    Window.reset();
  }

  void DoubleClickEntersEditMode() {
    Window->DoubleClickCell(1, 2);
    QVERIFY(!Child<QTableView>(Form(), "StringGrid1")->isEnabled());
    QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QVERIFY(!Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());
    QVERIFY(!Child<QToolButton>(Form(), "ToolButtonInfo")->isEnabled());
    QVERIFY(Child<QToolButton>(Form(), "BtnChange")->isEnabled());
    QVERIFY(Input()->isEnabled());
    QVERIFY(!Picker()->isEnabled());
    QCOMPARE(Input()->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(Input()->text(), QStringLiteral("Bert"));
    QVERIFY(!Form().IsCellSelected());
  }

  // Typed text is cleaned on every key release; Enter takes it over into
  // the grid and the engine.
  void TypingAndEnterTakeTheValueOver_data() {
    QTest::addColumn<int>("Col");
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<QString>("Box");
    QTest::addColumn<QString>("Cell");
    QTest::newRow("number, comma removed") << 2 << "1,5"
                                           << "15"
                                           << "    15";
    QTest::newRow("text padded") << 1 << "abc"
                                 << "abc"
                                 << "abc  ";
    QTest::newRow("text limited to the field") << 1 << "abcdefg"
                                               << "abcde"
                                               << "abcde";
    QTest::newRow("text blanks cut") << 1 << " ab "
                                     << "ab"
                                     << "ab   ";
    QTest::newRow("logical j") << 4 << "j"
                               << "j"
                               << "T";
    QTest::newRow("logical y") << 4 << "y"
                               << "y"
                               << "T";
    QTest::newRow("logical t") << 4 << "t"
                               << "t"
                               << "T";
    QTest::newRow("logical n") << 4 << "n"
                               << "n"
                               << "F";
    QTest::newRow("logical f") << 4 << "f"
                               << "f"
                               << "F";
    QTest::newRow("logical x") << 4 << "x"
                               << "x"
                               << "?";
  }
  void TypingAndEnterTakeTheValueOver() {
    QFETCH(int, Col);
    QFETCH(QString, Typed);
    QFETCH(QString, Box);
    QFETCH(QString, Cell);
    Window->DoubleClickCell(Col, 2);
    Input()->clear();
    QTest::keyClicks(Input(), Typed);
    QCOMPARE(Input()->text(), Box);
    QTest::keyClick(Input(), Qt::Key_Return);
    QCOMPARE(Form().Cells(Col, 2), Cell);
    QCOMPARE(Input()->text(), Cell);
    QCOMPARE(QString::fromStdString(Window->Value(static_cast<uint32_t>(Col), 2)), Cell);
    QVERIFY(Form().Engine()->Table.Modified);
    QCOMPARE(Form().SelectedColumn(), -1);
    QCOMPARE(Form().SelectedRecordRow(), -1);
    QVERIFY(Child<QTableView>(Form(), "StringGrid1")->isEnabled());
    QVERIFY(!Input()->isEnabled());
    QVERIFY(Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QVERIFY(Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());
  }

  // Whichever box reports the key, the clean-up works on EditInput.
  void EveryKeyUpSourceWorksOnTheInputBox() {
    Window->DoubleClickCell(2, 1);
    Input()->setText(QStringLiteral(" 1 2x"));
    Form().EditKeyUpInput(Child<QLineEdit>(Form(), "EditCodePage"), Qt::Key_X, Qt::NoModifier);
    QCOMPARE(Input()->text(), QStringLiteral("12"));
    QCOMPARE(Child<QLineEdit>(Form(), "EditCodePage")->text(),
             QStringLiteral("1252 Windows ANSI, U.S.A & West European"));
  }

  // A pasted text is cut to the decimals on the next key release.
  void PastedNumbersAreCutToTheirDecimals() {
    Window->DoubleClickCell(3, 1);
    Input()->setText(QStringLiteral("1.567"));
    QTest::keyRelease(Input(), Qt::Key_Control);
    QCOMPARE(Input()->text(), QStringLiteral("1.56"));
  }

  // The picker is taken over as it shows, whatever the cell held; an empty
  // picker stores the blank date of dBase, never an invalid one.
  void ADateIsTakenOverFromThePicker_data() {
    QTest::addColumn<QDate>("Picked");
    QTest::addColumn<QString>("Cell");
    QTest::addColumn<QString>("Stored");
    QTest::newRow("5 March 2021") << QDate(2021, 3, 5) << "2021-03-05"
                                  << "20210305";
    QTest::newRow("earliest") << QDate(1752, 10, 1) << "1752-10-01"
                              << "17521001";
    QTest::newRow("NULL") << QDate() << "    -  -  "
                          << "        ";
  }
  void ADateIsTakenOverFromThePicker() {
    QFETCH(QDate, Picked);
    QFETCH(QString, Cell);
    QFETCH(QString, Stored);
    Window->DoubleClickCell(5, 1);
    QVERIFY(Picker()->isEnabled());
    QVERIFY(!Input()->isEnabled());
    QCOMPARE(Picker()->palette().color(QPalette::Base), QColor(Qt::white));
    // The picker is not set from the cell.
    QCOMPARE(Picker()->date(), QDate(2021, 1, 22));
    if (Picked.isValid()) {
      Picker()->setDate(Picked);
    } else {
      Picker()->setFocus();
      QTest::keyClick(Picker(), Qt::Key_Delete);
      QCOMPARE(Picker()->text(), QStringLiteral("NULL"));
    }
    QTest::mouseClick(Child<QToolButton>(Form(), "BtnChange"), Qt::LeftButton);
    QCOMPARE(Form().Cells(5, 1), Cell);
    QCOMPARE(QString::fromStdString(Window->Value(5, 1)), Stored);
    QVERIFY(!Picker()->isEnabled());
  }

  void CancelWritesNothing() {
    Window->DoubleClickCell(1, 1);
    QTest::keyClicks(Input(),
                     QStringLiteral("xy"));  // y is one too many for C(5)
    QTest::mouseClick(Child<QToolButton>(Form(), "BtnCancel"), Qt::LeftButton);
    QCOMPARE(Input()->text(), QStringLiteral("Annax"));
    QVERIFY(!Input()->isEnabled());
    QCOMPARE(Form().Cells(1, 1), QStringLiteral("Anna "));
    QCOMPARE(Window->Value(1, 1), std::string("Anna "));
    QVERIFY(!Form().Engine()->Table.Modified);
    QCOMPARE(Form().SelectedColumn(), 1);
    QCOMPARE(Form().SelectedRecordRow(), 1);
    QVERIFY(Child<QTableView>(Form(), "StringGrid1")->isEnabled());
  }

  // After a take-over the same cell needs a new selection before a
  // double-click edits it again, and Enter is inert.
  void ANewEditNeedsANewSelection() {
    Window->DoubleClickCell(1, 1);
    QTest::keyClick(Input(), Qt::Key_Return);
    QTest::keyClick(Input(), Qt::Key_Return);
    QTest::mouseDClick(Child<QTableView>(Form(), "StringGrid1")->viewport(), Qt::LeftButton, Qt::NoModifier,
                       Child<QTableView>(Form(), "StringGrid1")
                           ->visualRect(Child<QTableView>(Form(), "StringGrid1")->currentIndex())
                           .center());
    QVERIFY(Child<QTableView>(Form(), "StringGrid1")->isEnabled());
    Form().FocusCell(1, 2);
    Window->DoubleClickCell(1, 1);
    QVERIFY(!Child<QTableView>(Form(), "StringGrid1")->isEnabled());
  }

  // The record under edit deleted through the menu: the write fails, the
  // error box shows the engine's message, and the window stays in edit
  // mode until "abbrechen".
  void AFailedWriteKeepsEditMode() {
    Window->DoubleClickCell(1, 2);
    QTest::keyClicks(Input(), QStringLiteral("!"));
    TriggerAction(Form(), "EditDeleteRecordAction");
    Window->Prompts.Answer(Prompter::Button::Ok);
    QTest::mouseClick(Child<QToolButton>(Form(), "BtnChange"), Qt::LeftButton);
    QCOMPARE(Window->Prompts.Log.size(), 1);
    QCOMPARE(Window->Prompts.Log[0].Title, QStringLiteral("ooops ...!  Anwendungsfehler!"));
    QCOMPARE(Window->Prompts.Log[0].Text, QStringLiteral("DBwriteData: RecordNum out of range!"));
    QVERIFY(!Child<QTableView>(Form(), "StringGrid1")->isEnabled());
    QCOMPARE(Form().SelectedRecordRow(), 2);
    QTest::mouseClick(Child<QToolButton>(Form(), "BtnCancel"), Qt::LeftButton);
    QVERIFY(Child<QTableView>(Form(), "StringGrid1")->isEnabled());
  }

  // What a save writes after edits, checked byte for byte against a table
  // built apart from the engine.
  void SavingWritesTheEditedValues() {
    Window->DoubleClickCell(1, 2);
    Input()->setText(QStringLiteral("Zoë"));
    QTest::keyClick(Input(), Qt::Key_Return);
    Window->DoubleClickCell(3, 2);
    Input()->setText(QStringLiteral("42.1"));
    QTest::keyClick(Input(), Qt::Key_Return);
    Window->DoubleClickCell(5, 2);
    Picker()->setDate(QDate(2024, 2, 29));
    QTest::mouseClick(Child<QToolButton>(Form(), "BtnChange"), Qt::LeftButton);
    Window->Prompts.Answer(Prompter::Button::Yes);
    TriggerAction(Form(), "FileSaveAction");

    DbfBytes expected;
    expected.Field("NAME", 'C', 5)
        .Field("QTY", 'N', 6)
        .Field("PRICE", 'N', 8, 2)
        .Field("OK", 'L', 1)
        .Field("BORN", 'D', 8);
    expected.Row({"Anna", "12", "3.50", "T", "19991231"}).Row({"Zo\xEB", "7", "42.10", "F", "20240229"});
    QCOMPARE(Window->Read("edit.dbf"), expected.Build());
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  // The two boxes every edit goes through.
  QLineEdit* Input() { return Child<QLineEdit>(Form(), "EditInput"); }
  DatePicker* Picker() { return Child<DatePicker>(Form(), "DateTimePicker1"); }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(EditingTest)
#include "EditingTest.moc"
