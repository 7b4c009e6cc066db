// Every way a value goes in meets one rule: typed in the cell, pasted or
// written in the memo editor, a value is stored exactly as it reads, or
// refused with its reason and nothing changes. Checked with real keys on
// the grid and read back from the engine and the saved file.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTableView>
#include <QTest>

#include "DbfBytes.h"
#include "KeyTyping.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

constexpr int kName = 1;   // NAME C 5
constexpr int kPrice = 2;  // PRICE N 7,2
constexpr int kDate = 3;   // BORN D

std::string People() {
  return DbfBytes()
      .Field("NAME", 'C', 5)
      .Field("PRICE", 'N', 7, 2)
      .Field("BORN", 'D', 8)
      .Row({"Anna", "1234.57", "19900501"})
      .Row({"Bert", "   1.00", "        "})
      .Build();
}

}  // namespace

class OneWayInTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    Window = std::make_unique<WindowFixture>();
    Window->Open(Window->Write("people.dbf", People()));
  }
  void cleanup() {
    Window->Prompts.Verify();
    Window.reset();
  }

  // Each form people type a date in is stored as the date it names, over
  // a date and over a blank date; the cell then shows it as the grid
  // shows dates.
  void DatesAreStoredAsTyped_data() {
    QTest::addColumn<int>("Record");
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<QString>("Stored");
    const struct {
      const char* Name;
      const char* Typed;
      const char* Stored;
    } forms[] = {
        {"dotted", "24.12.2023", "20231224"}, {"dotted_short_year", "24.12.23", "20231224"},
        {"single_digits", "1.2.2024", "20240201"}, {"day_month_year_digits", "24122023", "20231224"},
        {"as_the_grid_shows", "2023-12-24", "20231224"}, {"as_stored", "20231224", "20231224"},
    };
    for (const auto& form : forms) {
      QTest::newRow((std::string(form.Name) + "_over_a_date").c_str()) << 1 << form.Typed << form.Stored;
      QTest::newRow((std::string(form.Name) + "_over_a_blank").c_str()) << 2 << form.Typed << form.Stored;
    }
  }
  void DatesAreStoredAsTyped() {
    QFETCH(int, Record);
    QFETCH(QString, Typed);
    QFETCH(QString, Stored);
    // Typed straight onto the grid: the first key opens the cell.
    Form().Table().FocusCell(kDate, Record);
    TypeKeys(Grid(), Typed.left(1));
    QVERIFY(CellEditorOpen(Form()));
    TypeKeys(QApplication::focusWidget(), Typed.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(Window->Prompts.Log.isEmpty());
    QCOMPARE(QString::fromStdString(Window->Value(kDate, static_cast<uint32_t>(Record))), Stored);
    QCOMPARE(Form().Table().Cells(kDate, Record),
             QString::fromStdString(TSimpleDBase::DbfDateToIsoDate(Stored.toStdString())));
  }

  // Text that is no value of its field, or too long for it, is refused
  // with a message naming the field; the editor stays open with what was
  // typed, and the table is as it was, unchanged.
  void RefusedTextChangesNothing_data() {
    QTest::addColumn<int>("Col");
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<QString>("Named");
    QTest::newRow("letters_in_a_number") << kPrice << "abc" << "PRICE";
    QTest::newRow("exponent_in_a_number") << kPrice << "1e3" << "PRICE";
    QTest::newRow("no_such_date") << kDate << "31.02.2023" << "BORN";
    QTest::newRow("text_too_long") << kName << "Inside" << "NAME (C 5)";
  }
  void RefusedTextChangesNothing() {
    QFETCH(int, Col);
    QFETCH(QString, Typed);
    QFETCH(QString, Named);
    const std::string before = Window->Value(static_cast<uint32_t>(Col), 1);
    Window->DoubleClickCell(Col, 1);
    QWidget* editor = QApplication::focusWidget();
    TypeKeys(editor, QStringLiteral("{ALL}") + Typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(Window->Prompts.Log.size(), 1);
    QCOMPARE(Window->Prompts.Log[0].Kind, QStringLiteral("message"));
    QVERIFY2(Window->Prompts.Log[0].Text.contains(Named), qPrintable(Window->Prompts.Log[0].Text));
    QVERIFY(CellEditorOpen(Form()));
    QCOMPARE(Child<QLineEdit>(Form(), "EditInput")->text(), Typed);
    QCOMPARE(Window->Value(static_cast<uint32_t>(Col), 1), before);
    QVERIFY(!Form().Table().Engine()->IsModified());
    QCOMPARE(Form().Table().FileStateText(), QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!CellEditorOpen(Form()));
  }

  // Enter on a cell, then Enter again without typing: nothing is written,
  // so nothing is to be saved or undone.
  void EnterEnterChangesNothing() {
    for (int col : {kName, kPrice, kDate}) {
      Form().Table().FocusCell(col, 2);
      QTest::keyClick(Grid(), Qt::Key_Return);
      QVERIFY(CellEditorOpen(Form()));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QVERIFY(!CellEditorOpen(Form()));
    }
    QVERIFY(!Form().Table().Engine()->IsModified());
    QCOMPARE(Form().Table().FileStateText(), QString());
    QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QVERIFY(!Child<QAction>(Form(), "EditUndoAction")->isEnabled());
    // Closing asks nothing.
    Form().close();
    QVERIFY(Window->Prompts.Log.isEmpty());
  }

  // A pasted block with a value too long for its field asks once, listing
  // what would be cut: "Nein" pastes nothing, "Ja" pastes the block cut.
  void TooLongPastedTextIsAskedAbout() {
    QApplication::clipboard()->setText(QStringLiteral("Christina\t12\nOla\t13\n"));
    Form().Table().FocusCell(kName, 1);
    Window->Prompts.Answer(B::No);
    TriggerAction(Form(), "EditPasteItem");
    QCOMPARE(Window->Prompts.Log.size(), 1);
    QCOMPARE(Window->Prompts.Log[0].Kind, QStringLiteral("warning"));
    QVERIFY(Window->Prompts.Log[0].Text.contains(QStringLiteral("„Christina“ würde zu „Chris“")));
    QVERIFY(!Window->Prompts.Log[0].Text.contains(QStringLiteral("Ola")));
    QCOMPARE(Window->Value(kName, 1), std::string("Anna "));
    QVERIFY(!Form().Table().Engine()->IsModified());

    Window->Prompts.Clear();
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "EditPasteItem");
    QCOMPARE(Window->Value(kName, 1), std::string("Chris"));
    QCOMPARE(Window->Value(kName, 2), std::string("Ola  "));
    QCOMPARE(Window->Value(kPrice, 2), std::string("  13.00"));
    QCOMPARE(Form().Table().Cells(kName, 1), QStringLiteral("Chris"));
    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Window->Value(kName, 1), std::string("Anna "));
  }

  // Text that is no number, in a pasted block, refuses the whole block.
  void PastedTextThatIsNoNumberRefusesTheBlock() {
    QApplication::clipboard()->setText(QStringLiteral("Zoe\t1e3\n"));
    Form().Table().FocusCell(kName, 1);
    TriggerAction(Form(), "EditPasteItem");
    QCOMPARE(Window->Prompts.Log.size(), 1);
    QCOMPARE(Window->Prompts.Log[0].Kind, QStringLiteral("message"));
    QVERIFY(Window->Prompts.Log[0].Text.contains(QStringLiteral("PRICE")));
    QCOMPARE(Window->Value(kName, 1), std::string("Anna "));
    QVERIFY(!Form().Table().Engine()->IsModified());
  }

  // The text listing of the context menu writes the table beside the
  // program's folder, named after it.
  void TheTextListingIsWritten() {
    TriggerAction(Form(), "MenuItem_ExportAsText");
    QCOMPARE(Window->Prompts.Log.size(), 1);
    QVERIFY(Window->Prompts.Log[0].Text.startsWith(QStringLiteral("Grid was saved as Text File ")));
    QFile listing(Window->PathOf("people.txt"));
    QVERIFY(listing.open(QIODevice::ReadOnly));
    const QByteArray text = listing.readAll();
    QVERIFY(text.contains("Anna"));
    QVERIFY(text.contains("Bert"));
  }

  // A cancelled "add field" dialog leaves the table and its undo history
  // as they were.
  void ACancelledAddFieldKeepsTheHistory() {
    Window->DoubleClickCell(kName, 1);
    TypeKeys(QApplication::focusWidget(), QStringLiteral("{ALL}Zoe"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(Child<QAction>(Form(), "EditUndoAction")->isEnabled());
    Window->Prompts.DialogResult(QDialog::Rejected);
    TriggerAction(Form(), "EditAddFieldAction");
    QCOMPARE(Form().Table().Engine()->Table.FieldCount, 3u);
    QVERIFY(Child<QAction>(Form(), "EditUndoAction")->isEnabled());
    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Window->Value(kName, 1), std::string("Anna "));
  }

  // Editing a memo keeps its line ends byte for byte, and a new break is
  // written the way the memo already writes them.
  void MemoTextKeepsItsLineEnds_data() {
    QTest::addColumn<QByteArray>("Stored");
    QTest::addColumn<QByteArray>("Expected");
    QTest::newRow("CR_LF") << QByteArray("eins\r\nzwei\r\ndrei") << QByteArray("eins\r\nzwei\r\nneu\r\ndrei");
    QTest::newRow("LF") << QByteArray("eins\nzwei\ndrei") << QByteArray("eins\nzwei\nneu\ndrei");
  }
  void MemoTextKeepsItsLineEnds() {
    QFETCH(QByteArray, Stored);
    QFETCH(QByteArray, Expected);
    MemoBytes memo(MemoBytes::Layout::DBase3);
    const uint32_t block = memo.Add(Stored.toStdString());
    Window->Write("notes.dbt", memo.Build());
    Window->Open(Window->Write(
        "notes.dbf",
        DbfBytes().Version(0x83).Field("NOTE", 'M', 10).Row({MemoBytes::Pointer(block)}).Build()));
    Window->Prompts.DialogResult(QDialog::Accepted, [](QDialog& Dialog) {
      auto* box = Child<QPlainTextEdit>(Dialog, "MemoText");
      QCOMPARE(box->toPlainText(), QStringLiteral("eins\nzwei\ndrei"));
      QTextCursor at = box->textCursor();
      at.setPosition(9);  // after "zwei"
      at.insertText(QStringLiteral("\nneu"));
      box->setTextCursor(at);
    });
    Window->DoubleClickCell(1, 1);
    std::string text;
    Form().Table().Engine()->DBreadText(1, 1, text);
    QCOMPARE(QByteArray::fromStdString(text), Expected);
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    TSimpleDBase reread;
    QCOMPARE(reread.DBreadFile(Window->PathOf("notes.dbf").toStdString()), 0);
    reread.DBreadText(1, 1, text);
    QCOMPARE(QByteArray::fromStdString(text), Expected);
  }

  // A Visual FoxPro value that was null is null again after its edit is
  // undone, not blank.
  void UndoBringsANullBack() {
    Window->Open(Window->Write("fox.dbf", DbfBytes()
                                              .Version(0x30)
                                              .Field("NAME", 'C', 4)
                                              .Flags(0x02)
                                              .Field("_NullFlags", '0', 1)
                                              .Flags(0x05)
                                              .AfterTerminator(std::string(263, '\0'))
                                              .Row({"    ", std::string(1, '\x01')})
                                              .Build()));
    auto isNull = [this] {
      const TSimpleDBase& engine = *Form().Table().Engine();
      return engine.FieldIsNull(1, engine.Table.RecordData.get());
    };
    QVERIFY(isNull());
    Window->DoubleClickCell(1, 1);
    TypeKeys(QApplication::focusWidget(), QStringLiteral("Zoe"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Window->Value(1, 1), std::string("Zoe "));
    QVERIFY(!isNull());
    TriggerAction(Form(), "EditUndoAction");
    QVERIFY(isNull());
    QVERIFY(!Form().Table().Engine()->IsModified());
  }

  // Sorted by the last field, then a field deleted: a record can still be
  // inserted, and a removal undone.
  void InsertAfterSortAndFieldDeletion() {
    Form().SortItems().at(2)->trigger();
    Form().Table().FocusCell(1, 1);
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "EditDeleteFieldAction");
    Window->Prompts.Clear();
    TriggerAction(Form(), "EditAddRecordAction");
    QVERIFY2(Window->Prompts.Log.isEmpty(), qPrintable(Window->Prompts.Texts().join(QLatin1Char('|'))));
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 3u);
    Form().Table().FocusCell(1, 1);
    TriggerAction(Form(), "EditDeleteRecordAction");
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 2u);
    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 3u);
    QVERIFY(Window->Prompts.Log.isEmpty());
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  QTableView* Grid() { return Child<QTableView>(Form(), "StringGrid1"); }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(OneWayInTest)
#include "OneWayInTest.moc"
