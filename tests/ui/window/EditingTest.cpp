// Editing a cell: select, double-click (or Enter, F2), type (or pick a
// date), take over with Enter or "übernehmen", or cancel with Escape or
// "abbrechen". Driven through real mouse and key events where the behaviour
// lives in the event: every key is pressed and released, so the clean-up
// that runs on each release is part of every case.
#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "DatePicker.h"
#include "DbfBytes.h"
#include "KeyTyping.h"
#include "WindowFixture.h"

namespace {

// Columns: 1 NAME C(11), 2 QTY N(6), 3 PRICE N(8,2), 4 RATE F(6,2),
// 5 OK L(1), 6 BORN D(8); code page 1252.
DbfBytes EditLayout() {
  DbfBytes table;
  table.Field("NAME", 'C', 11)
      .Field("QTY", 'N', 6)
      .Field("PRICE", 'N', 8, 2)
      .Field("RATE", 'F', 6, 2)
      .Field("OK", 'L', 1)
      .Field("BORN", 'D', 8);
  return table;
}

std::string EditTable() {
  DbfBytes table = EditLayout();
  table.Row({"Anna", "12", "3.50", "1.25", "T", "19991231"})
      .Row({"Bert", "-42", "1.00", "0.50", "F", "20000101"});
  return table.Build();
}

constexpr int kDateCol = 6;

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
    QVERIFY(Grid()->isEnabled());
    QVERIFY(CellEditorOpen(Form()));
    // Nothing has changed yet, so there is nothing to save.
    QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QVERIFY(!Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());
    QVERIFY(!Child<QToolButton>(Form(), "ToolButtonInfo")->isEnabled());
    QVERIFY(Child<QToolButton>(Form(), "BtnChange")->isEnabled());
    QVERIFY(Input()->isEnabled());
    QVERIFY(!Picker()->isEnabled());
    QCOMPARE(Input()->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(Input()->text(), QStringLiteral("Bert"));
    QVERIFY(!Form().Table().IsCellSelected());
  }

  // Keys typed into the editor of each field type, the editor's text (and
  // caret) after the last key went up, and what Enter stores. The grid then
  // shows the stored value, read back from the engine.
  void TypedKeysAreStoredAsTyped_data() {
    QTest::addColumn<int>("Col");
    QTest::addColumn<QString>("Keys");
    QTest::addColumn<QString>("Shown");
    QTest::addColumn<int>("Caret");  // -1: not checked (date picker)
    QTest::addColumn<QString>("Stored");
    auto row = [](const char* Name, int Col, const QString& Keys, const QString& Shown, int Caret,
                  const QString& Stored) { QTest::newRow(Name) << Col << Keys << Shown << Caret << Stored; };
    row("N_more_decimals_rounded", 3, "{ALL}3.14159", "3.14159", 7, "    3.14");
    row("N_half_away_from_zero", 3, "{ALL}-2.675", "-2.675", 6, "   -2.68");
    row("N_unchanged_negative_kept", 2, "", "-42", 3, "   -42");
    row("N_minus_typed", 2, "{ALL}-7", "-7", 2, "    -7");
    row("N_comma_is_the_point", 3, "{ALL}1,5", "1.5", 3, "    1.50");
    row("N_comma_in_an_integer_field", 2, "{ALL}2,5", "2.5", 3, "     3");
    row("N_blanks_ignored", 2, "{ALL} 1 2", " 1 2", 4, "    12");
    row("N_backspace_below_the_decimals", 3, "{ALL}12345.6{BS}{BS}{BS}", "1234", 4, " 1234.00");
    row("N_emptied_stays_blank", 3, "{ALL}{BS}", "", 0, "        ");
    row("F_as_typed", 4, "{ALL}7.5", "7.5", 3, "  7.50");
    row("F_point_inserted_before_the_caret", 4, "{ALL}75{LEFT}.2", "7.25", 3, "  7.25");
    row("C_blank_between_words", 1, QStringLiteral("{ALL}Größe Ärger"), QStringLiteral("Größe Ärger"), 11,
        QStringLiteral("Größe Ärger"));
    row("C_blanks_trimmed_once", 1, "{ALL}  ab  ", "  ab  ", 6, "ab         ");
    row("C_filling_the_field", 1, "{ALL}abcdefghijk", "abcdefghijk", 11, "abcdefghijk");
    row("C_unchanged", 1, "", "Bert", 4, "Bert       ");
    row("L_j", 5, "{ALL}j", "j", 1, "T");
    row("L_t", 5, "{ALL}t", "t", 1, "T");
    row("L_n", 5, "{ALL}n", "n", 1, "F");
    row("L_f", 5, "{ALL}f", "f", 1, "F");
    row("L_x", 5, "{ALL}x", "x", 1, "?");
    row("L_blank", 5, "{ALL} ", " ", 1, "?");
    row("D_unchanged", kDateCol, "", "2000-01-01", 10, "20000101");
    row("D_typed_dotted", kDateCol, "{ALL}07.11.1987", "07.11.1987", 10, "19871107");
    row("D_typed_as_shown", kDateCol, "{ALL}1987-11-07", "1987-11-07", 10, "19871107");
    row("D_emptied", kDateCol, "{ALL}{BS}", "", 0, "        ");
  }
  void TypedKeysAreStoredAsTyped() {
    QFETCH(int, Col);
    QFETCH(QString, Keys);
    QFETCH(QString, Shown);
    QFETCH(int, Caret);
    QFETCH(QString, Stored);
    const std::string before = Window->Value(static_cast<uint32_t>(Col), 2);
    Window->DoubleClickCell(Col, 2);
    QWidget* editor = Input();
    TypeKeys(editor, Keys);
    QCOMPARE(Input()->text(), Shown);
    if (Caret >= 0) QCOMPARE(Input()->cursorPosition(), Caret);
    QTest::keyClick(editor, Qt::Key_Return);

    QVERIFY(Window->Prompts.Log.isEmpty());
    QCOMPARE(QString::fromStdString(Window->Value(static_cast<uint32_t>(Col), 2)), Stored);
    QCOMPARE(Form().Table().Cells(Col, 2),
             Col == kDateCol ? QString::fromStdString(TSimpleDBase::DbfDateToIsoDate(Stored.toStdString()))
                             : Stored);
    // The other record is untouched.
    QCOMPARE(Window->Value(1, 1), std::string("Anna       "));
    // Changed means changed: the same bytes again are no change to save.
    const bool changed = Window->Value(static_cast<uint32_t>(Col), 2) != before;
    QCOMPARE(Form().Table().Engine()->Table.Modified, changed);
    QVERIFY(Grid()->isEnabled());
    QVERIFY(!Input()->isEnabled());
    QVERIFY(!Picker()->isEnabled());
    QCOMPARE(Child<QAction>(Form(), "FileSaveItem")->isEnabled(), changed);
    QCOMPARE(Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled(), changed);
    // The edited cell stays the current and armed one.
    QCOMPARE(Form().Table().GridCol(), Col);
    QCOMPARE(Form().Table().GridRow(), 2);
    QCOMPARE(Form().Table().SelectedColumn(), Col);
    QCOMPARE(Form().Table().SelectedRecordRow(), 2);
    QVERIFY(Form().Table().IsCellSelected());
  }

  // Whichever box reports the key, the clean-up reaches EditInput: typed
  // into the cell's own editor, the value shows there cleaned.
  void EveryKeyUpSourceWorksOnTheInputBox() {
    Window->DoubleClickCell(2, 1);
    TypeKeys(Child<QLineEdit>(Form(), "InCellEditor"), QStringLiteral("{ALL}1,5"));
    QCOMPARE(Input()->text(), QStringLiteral("1.5"));
    QCOMPARE(Child<QLineEdit>(Form(), "EditCodePage")->text(),
             QStringLiteral("1252 Windows ANSI, U.S.A & West European"));
  }

  // A value the engine refuses is not stored: its message is shown as a
  // plain message (not the error box), and the editor stays open with what
  // was typed. The release of the Enter key that closed the message box
  // reaches the input box and takes nothing over a second time.
  void ARefusedValueKeepsTheEditorOpen_data() {
    QTest::addColumn<int>("Col");
    QTest::addColumn<QString>("Typed");
    QTest::newRow("integer_part_too_long") << 2 << "1234567";
    QTest::newRow("integer_part_too_long_with_decimals") << 3 << "123456.5";
    QTest::newRow("not_a_number") << 3 << "1-2";
  }
  void ARefusedValueKeepsTheEditorOpen() {
    QFETCH(int, Col);
    QFETCH(QString, Typed);
    const std::string before = Window->Value(static_cast<uint32_t>(Col), 2);
    Window->DoubleClickCell(Col, 2);
    TypeKeys(Input(), QStringLiteral("{ALL}") + Typed);
    QTest::keyPress(Input(), Qt::Key_Return);

    QCOMPARE(Window->Prompts.Log.size(), 1);
    QCOMPARE(Window->Prompts.Log[0].Kind, QStringLiteral("message"));
    QCOMPARE(Window->Prompts.Log[0].Text, EngineRefusal(Typed.toStdString(), static_cast<uint32_t>(Col)));
    QTest::keyRelease(Input(), Qt::Key_Return);
    QCOMPARE(Window->Prompts.Log.size(), 1);

    QVERIFY(Input()->isEnabled());
    QVERIFY(Grid()->isEnabled());
    QVERIFY(CellEditorOpen(Form()));
    QCOMPARE(Input()->text(), Typed);
    QCOMPARE(Window->Value(static_cast<uint32_t>(Col), 2), before);
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());

    // Corrected, it goes in.
    TypeKeys(Input(), QStringLiteral("{ALL}5"));
    QTest::keyClick(Input(), Qt::Key_Return);
    QCOMPARE(Window->Prompts.Log.size(), 1);
    QVERIFY(Grid()->isEnabled());
    QCOMPARE(QString::fromStdString(Window->Value(static_cast<uint32_t>(Col), 2)).trimmed().toDouble(), 5.0);
  }

  // Double-click, Enter and F2 edit the highlighted cell.
  void EditingStartsOnTheHighlightedCell_data() {
    QTest::addColumn<QString>("How");
    QTest::newRow("double_click") << "double-click";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("F2") << "F2";
  }
  void EditingStartsOnTheHighlightedCell() {
    QFETCH(QString, How);
    const QPoint at = Grid()->visualRect(Grid()->model()->index(1, 2)).center();
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (How == QStringLiteral("double-click"))
      QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    else
      QTest::keyClick(Grid(), How == QStringLiteral("Enter") ? Qt::Key_Return : Qt::Key_F2);
    QVERIFY(Input()->isEnabled());
    QVERIFY(Grid()->isEnabled());
    QVERIFY(CellEditorOpen(Form()));
    QCOMPARE(Input()->text(), QStringLiteral("1.00"));
    QCOMPARE(Form().Table().SelectedColumn(), 3);
    QCOMPARE(Form().Table().SelectedRecordRow(), 2);
    TypeKeys(Input(), QStringLiteral("{ALL}9"));
    QTest::keyClick(Input(), Qt::Key_Return);
    QCOMPARE(Window->Value(3, 2), std::string("    9.00"));
  }

  // Escape ends the edit like "abbrechen": nothing is written, and the box
  // shows the stored value again.
  void EscapeCancels_data() {
    QTest::addColumn<int>("Col");
    QTest::addColumn<QString>("Keys");
    QTest::addColumn<QString>("Box");
    QTest::newRow("input_box") << 1 << "{ALL}Zed"
                               << "Bert";
    QTest::newRow("date_picker") << kDateCol << "{DEL}"
                                 << "2000-01-01";
  }
  void EscapeCancels() {
    QFETCH(int, Col);
    QFETCH(QString, Keys);
    QFETCH(QString, Box);
    const std::string before = Window->Value(static_cast<uint32_t>(Col), 2);
    Window->DoubleClickCell(Col, 2);
    QWidget* editor = Col == kDateCol ? static_cast<QWidget*>(Picker()) : Input();
    TypeKeys(editor, Keys);
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(Grid()->isEnabled());
    QVERIFY(!Input()->isEnabled());
    QVERIFY(!Picker()->isEnabled());
    QCOMPARE(Window->Value(static_cast<uint32_t>(Col), 2), before);
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    QCOMPARE(Input()->text(), Box);
  }

  // The picker starts from the cell's date; a blank date, and a date it
  // cannot show, start it empty, and taking it over unchanged keeps the
  // stored bytes as they were.
  void ThePickerStartsFromTheCell_data() {
    QTest::addColumn<QByteArray>("Date");
    QTest::addColumn<QString>("Shown");
    QTest::newRow("date") << QByteArray("20240229") << "2024-02-29";
    QTest::newRow("blank") << QByteArray("        ") << "NULL";
    QTest::newRow("no_such_day") << QByteArray("20210230") << "NULL";
    QTest::newRow("before_the_calendar") << QByteArray("17000101") << "NULL";
  }
  void ThePickerStartsFromTheCell() {
    QFETCH(QByteArray, Date);
    QFETCH(QString, Shown);
    DbfBytes table = EditLayout();
    table.Row({"Anna", "1", "1", "1", "T", Date.toStdString()});
    Window->Open(Window->Write("date.dbf", table.Build()));
    Window->DoubleClickCell(kDateCol, 1);
    QCOMPARE(Picker()->text(), Shown);
    QVERIFY(Picker()->isEnabled());
    QCOMPARE(Picker()->palette().color(QPalette::Base), QColor(Qt::white));
    QTest::mouseClick(Child<QToolButton>(Form(), "BtnChange"), Qt::LeftButton);
    QCOMPARE(QByteArray::fromStdString(Window->Value(kDateCol, 1)), Date);
    QVERIFY(!Picker()->isEnabled());
  }

  // A date picked in the calendar is taken over as picked.
  void APickedDateIsStored() {
    Window->DoubleClickCell(kDateCol, 1);
    Picker()->setDate(QDate(2021, 3, 5));
    QTest::mouseClick(Child<QToolButton>(Form(), "BtnChange"), Qt::LeftButton);
    QCOMPARE(Form().Table().Cells(kDateCol, 1), QStringLiteral("2021-03-05"));
    QCOMPARE(Window->Value(kDateCol, 1), std::string("20210305"));
  }

  void CancelWritesNothing() {
    Window->DoubleClickCell(1, 1);
    TypeKeys(Input(), QStringLiteral("{END}xy"));
    QTest::mouseClick(Child<QToolButton>(Form(), "BtnCancel"), Qt::LeftButton);
    QCOMPARE(Input()->text(), QStringLiteral("Anna"));
    QVERIFY(!Input()->isEnabled());
    QCOMPARE(Form().Table().Cells(1, 1), QStringLiteral("Anna       "));
    QCOMPARE(Window->Value(1, 1), std::string("Anna       "));
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QCOMPARE(Form().Table().SelectedColumn(), 1);
    QCOMPARE(Form().Table().SelectedRecordRow(), 1);
    QVERIFY(Grid()->isEnabled());
  }

  // After a take-over Enter in the input box is inert, and the same cell
  // is edited again by a double-click on it.
  void TheSameCellCanBeEditedAgain() {
    Window->DoubleClickCell(1, 1);
    QTest::keyClick(Input(), Qt::Key_Return);
    QTest::keyClick(Input(), Qt::Key_Return);
    QVERIFY(Grid()->isEnabled());
    Window->DoubleClickCell(1, 1);
    QVERIFY(Grid()->isEnabled());
    QVERIFY(CellEditorOpen(Form()));
    QCOMPARE(Input()->text(), QStringLiteral("Anna"));
  }

  // What a save writes after edits typed through the keyboard, checked byte
  // for byte against a table built apart from the engine.
  void SavingWritesTheEditedValues() {
    Window->DoubleClickCell(1, 2);
    TypeKeys(Input(), QStringLiteral("{ALL}Größe Ärger"));
    QTest::keyClick(Input(), Qt::Key_Return);
    Window->DoubleClickCell(2, 1);
    TypeKeys(Input(), QStringLiteral("{ALL}-3"));
    QTest::keyClick(Input(), Qt::Key_Return);
    Window->DoubleClickCell(3, 2);
    TypeKeys(Input(), QStringLiteral("{ALL}42,125"));
    QTest::keyClick(Input(), Qt::Key_Return);
    Window->DoubleClickCell(4, 1);
    TypeKeys(Input(), QStringLiteral("{ALL}7.5"));
    QTest::keyClick(Input(), Qt::Key_Return);
    Window->DoubleClickCell(5, 2);
    TypeKeys(Input(), QStringLiteral("{ALL}j"));
    QTest::keyClick(Input(), Qt::Key_Return);
    Window->DoubleClickCell(kDateCol, 2);
    TypeKeys(Input(), QStringLiteral("{ALL}29022024"));
    QTest::keyClick(Input(), Qt::Key_Return);
    Window->Prompts.Answer(Prompter::Button::Yes);
    TriggerAction(Form(), "FileSaveAction");
    QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());

    const QDate today = QDate::currentDate();
    DbfBytes expected = EditLayout();
    expected.LastUpdate(static_cast<uint8_t>(today.year() - 1900), static_cast<uint8_t>(today.month()),
                        static_cast<uint8_t>(today.day()));
    expected.Row({"Anna", "-3", "3.50", "7.50", "T", "19991231"})
        .Row({"Gr\xF6\xDF"
              "e \xC4rger",
              "-42", "42.13", "0.50", "T", "20240229"});
    QCOMPARE(Window->Read("edit.dbf"), expected.Build());
  }

 private:
  // The message the engine gives when it refuses Value for field Col of
  // record 2, asked of an engine of its own holding the same table.
  QString EngineRefusal(const std::string& Value, uint32_t Col) {
    TSimpleDBase engine;
    if (engine.DBreadFile(Window->PathOf("edit.dbf").toStdString()) != 0) return QStringLiteral("not loaded");
    try {
      engine.DBwriteData(Value, Col, 2);
    } catch (const EDBreadError& Refused) {
      return QString::fromUtf8(Refused.what());
    }
    return QStringLiteral("not refused");
  }
  TOrvellaForm& Form() { return *Window->Form; }
  QTableView* Grid() { return Child<QTableView>(Form(), "StringGrid1"); }
  // The two boxes every edit goes through.
  QLineEdit* Input() { return Child<QLineEdit>(Form(), "EditInput"); }
  DatePicker* Picker() { return Child<DatePicker>(Form(), "DateTimePicker1"); }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(EditingTest)
#include "EditingTest.moc"
