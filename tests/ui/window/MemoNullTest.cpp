// Memo values edited in the memo editor and Visual FoxPro values set to
// null and back: each change one undo step, saved and read back by a fresh
// engine.
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "DbfBytes.h"
#include "MemoEditor.h"
#include "TableModel.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

struct MemoCase {
  const char* Name;
  MemoBytes::Layout Layout;
  uint8_t Version;
  const char* MemoFile;
};

const MemoCase kMemoCases[] = {
    {"dBase III", MemoBytes::Layout::DBase3, 0x83, "notes.dbt"},
    {"dBase IV", MemoBytes::Layout::DBase4, 0x8B, "notes.dbt"},
    {"FoxPro", MemoBytes::Layout::FoxPro, 0xF5, "notes.fpt"},
};

// NAME C 6, NOTE M 10, two records with memo text; notes.dbf beside its
// memo file.
void WriteMemoTable(WindowFixture& Window, const MemoCase& Case) {
  MemoBytes memo(Case.Layout, 64);
  const uint32_t first = memo.Add("Erste Notiz");
  const uint32_t second = memo.Add("Zweite Notiz");
  Window.Write(Case.MemoFile, memo.Build());
  Window.Open(Window.Write("notes.dbf", DbfBytes()
                                            .Version(Case.Version)
                                            .Field("NAME", 'C', 6)
                                            .Field("NOTE", 'M', 10)
                                            .Row({"Anna", MemoBytes::Pointer(first)})
                                            .Row({"Bert", MemoBytes::Pointer(second)})
                                            .Build()));
}

std::string MemoText(const TSimpleDBase& Engine, uint32_t Record) {
  std::string text;
  Engine.DBreadText(2, Record, text);
  return text;
}

// Visual FoxPro: NAME C 4 nullable, AGE N 3 not; record 1 NAME null.
std::string FoxTable() {
  return DbfBytes()
      .Version(0x30)
      .Field("NAME", 'C', 4)
      .Flags(0x02)
      .Field("AGE", 'N', 3)
      .Field("_NullFlags", '0', 1)
      .Flags(0x05)
      .AfterTerminator(std::string(263, '\0'))
      .Row({"    ", " 30", std::string(1, '\x01')})
      .Row({"Anna", " 41", std::string(1, '\x00')})
      .Build();
}

bool StoredNull(const TSimpleDBase& Engine, uint32_t Field, uint32_t Record) {
  const uint8_t* bytes = Engine.Table.RecordData.get() + uint64_t{Engine.Table.RecordLength} * (Record - 1);
  return Engine.FieldIsNull(Field, bytes);
}

}  // namespace

class MemoNullTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Window = std::make_unique<WindowFixture>(); }
  void cleanup() {
    Window->Prompts.Verify();
    Window.reset();
  }

  // The memo editor takes the whole text over, line breaks included, as
  // one undo step; saved, a fresh engine reads it back, and undo brings the
  // old text back.
  void MemoIsEditedSavedAndUndone_data() {
    QTest::addColumn<int>("Case");
    for (int k = 0; k < 3; ++k)
      QTest::newRow(kMemoCases[k].Name) << k;
  }
  void MemoIsEditedSavedAndUndone() {
    QFETCH(int, Case);
    WriteMemoTable(*Window, kMemoCases[Case]);
    const QString typed = QStringLiteral("Neue Notiz\nmit zwei Zeilen, äöü");
    Window->Prompts.DialogResult(QDialog::Accepted, [&](QDialog& Dialog) {
      auto* box = Child<QPlainTextEdit>(Dialog, "MemoText");
      QCOMPARE(box->toPlainText(), QStringLiteral("Zweite Notiz"));
      QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
      box->setPlainText(typed);
    });
    Window->DoubleClickCell(2, 2);
    QCOMPARE(Window->Prompts.Texts(), QStringList({QStringLiteral("MemoEditor")}));
    // A memo without breaks of its own gets them as dBase programs write
    // them, CR LF.
    const QString stored = QString(typed).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QCOMPARE(QString::fromStdString(MemoText(*Form().Table().Engine(), 2)), stored);
    QCOMPARE(Form().Table().Cells(2, 2), stored);
    QCOMPARE(Form().Table().FileStateText(), QStringLiteral("geändert"));
    QCOMPARE(MemoText(*Form().Table().Engine(), 1), std::string("Erste Notiz"));

    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    TSimpleDBase reread;
    QCOMPARE(reread.DBreadFile(Window->PathOf("notes.dbf").toStdString()), 0);
    QCOMPARE(QString::fromStdString(MemoText(reread, 2)), stored);
    QCOMPARE(MemoText(reread, 1), std::string("Erste Notiz"));

    // Saving starts the undo history afresh; a second change is undone.
    Form().Table().FocusCell(2, 1);
    Window->Prompts.DialogResult(QDialog::Accepted, [](QDialog& Dialog) {
      Child<QPlainTextEdit>(Dialog, "MemoText")->setPlainText(QStringLiteral("Anders"));
    });
    QTest::keyClick(Child<QTableView>(Form(), "StringGrid1"), Qt::Key_F2);
    QCOMPARE(MemoText(*Form().Table().Engine(), 1), std::string("Anders"));
    QVERIFY(Child<QAction>(Form(), "EditUndoAction")->text().contains(QStringLiteral("Memo ändern")));
    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(MemoText(*Form().Table().Engine(), 1), std::string("Erste Notiz"));
    QCOMPARE(Form().Table().Cells(2, 1), QStringLiteral("Erste Notiz"));
    QCOMPARE(Form().Table().FileStateText(), QString());
  }

  // Enter, F2 and a typed character open the editor; a typed character
  // comes after the text, and cancelling changes nothing.
  void KeysOpenTheEditorAndCancelKeepsTheMemo_data() {
    QTest::addColumn<int>("Key");
    QTest::addColumn<QString>("Expected");
    QTest::newRow("Enter") << int(Qt::Key_Return) << QStringLiteral("Erste Notiz");
    QTest::newRow("F2") << int(Qt::Key_F2) << QStringLiteral("Erste Notiz");
    QTest::newRow("typed") << int(Qt::Key_X) << QStringLiteral("Erste Notizx");
  }
  void KeysOpenTheEditorAndCancelKeepsTheMemo() {
    QFETCH(int, Key);
    QFETCH(QString, Expected);
    WriteMemoTable(*Window, kMemoCases[0]);
    Form().Table().FocusCell(2, 1);
    QString seen;
    Window->Prompts.DialogResult(QDialog::Rejected, [&](QDialog& Dialog) {
      seen = Child<QPlainTextEdit>(Dialog, "MemoText")->toPlainText();
      Child<QPlainTextEdit>(Dialog, "MemoText")->setPlainText(QStringLiteral("verworfen"));
    });
    QTest::keyClick(Child<QTableView>(Form(), "StringGrid1"), static_cast<Qt::Key>(Key));
    QCOMPARE(Window->Prompts.Texts(), QStringList({QStringLiteral("MemoEditor")}));
    QCOMPARE(seen, Expected);
    QCOMPARE(MemoText(*Form().Table().Engine(), 1), std::string("Erste Notiz"));
    QVERIFY(!Form().Table().Engine()->IsModified());
    QVERIFY(!Child<QAction>(Form(), "EditUndoAction")->isEnabled());
  }

  // Ctrl+Enter takes the text over, Enter alone starts a new line, Escape
  // drops it.
  void EditorKeys() {
    MemoEditor take(QStringLiteral("NOTE"), 1, QStringLiteral("a"), nullptr);
    auto* box = Child<QPlainTextEdit>(take, "MemoText");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_B);
    QCOMPARE(take.result(), int(QDialog::Rejected));
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(take.result(), int(QDialog::Accepted));
    QCOMPARE(take.Text(), QStringLiteral("a\nb"));

    MemoEditor drop(QStringLiteral("NOTE"), 1, QStringLiteral("a"), nullptr);
    drop.show();
    drop.setResult(QDialog::Accepted);
    QTest::keyClick(Child<QPlainTextEdit>(drop, "MemoText"), Qt::Key_Escape);
    QCOMPARE(drop.result(), int(QDialog::Rejected));
  }

  // Text the table's page cannot hold is named, and the editor comes back
  // with what was typed; cancelled then, the memo stays as it was.
  void TextThePageCannotHoldIsRefused() {
    WriteMemoTable(*Window, kMemoCases[0]);
    const QString typed = QStringLiteral("日本");
    Window->Prompts.DialogResult(QDialog::Accepted, [&](QDialog& Dialog) {
      Child<QPlainTextEdit>(Dialog, "MemoText")->setPlainText(typed);
    });
    QString again;
    Window->Prompts.DialogResult(QDialog::Rejected, [&](QDialog& Dialog) {
      again = Child<QPlainTextEdit>(Dialog, "MemoText")->toPlainText();
    });
    Window->DoubleClickCell(2, 1);
    QCOMPARE(Window->Prompts.Log.size(), 3);
    QCOMPARE(Window->Prompts.Log[1].Kind, QStringLiteral("message"));
    QVERIFY(Window->Prompts.Log[1].Text.contains(QStringLiteral("日")));
    QCOMPARE(again, typed);
    QCOMPARE(MemoText(*Form().Table().Engine(), 1), std::string("Erste Notiz"));
    QVERIFY(!Form().Table().Engine()->IsModified());
  }

  // A writable memo is no read-only cell; without its memo file it is.
  void ReadOnlyMarkFollowsTheMemoFile() {
    WriteMemoTable(*Window, kMemoCases[0]);
    Form().Table().FocusCell(2, 1);
    QVERIFY(!Form().Table().PanelText(2).endsWith(QStringLiteral("(nur lesen)")));
    QFile::remove(Window->PathOf("notes.dbt"));
    Window->Open(Window->PathOf("notes.dbf"));
    Form().Table().FocusCell(2, 1);
    QVERIFY(Form().Table().PanelText(2).endsWith(QStringLiteral("(nur lesen)")));
    // A double-click opens the value to read, with nothing to take over;
    // a typed character only says why nothing changes.
    QString shown;
    bool readOnly = false;
    Window->Prompts.DialogResult(QDialog::Rejected, [&](QDialog& Dialog) {
      shown = Child<QPlainTextEdit>(Dialog, "MemoText")->toPlainText();
      readOnly = Child<QPlainTextEdit>(Dialog, "MemoText")->isReadOnly();
      QVERIFY(Dialog.findChild<QPushButton*>(QStringLiteral("MemoClose")));
      QVERIFY(!Dialog.findChild<QPushButton*>(QStringLiteral("MemoOk")));
    });
    Window->DoubleClickCell(2, 1);
    QCOMPARE(Window->Prompts.Texts(), QStringList({QStringLiteral("MemoEditor")}));
    QCOMPARE(shown, QStringLiteral("<Memodatei fehlt>"));
    QVERIFY(readOnly);
    QCOMPARE(Child<QStatusBar>(Form(), "StatusBarOrvella")->currentMessage(),
             QStringLiteral("Felder vom Typ M zeigt Orvella nur an; sie lassen sich hier nicht ändern."));
    Window->Prompts.Clear();
    QTest::keyClick(Child<QTableView>(Form(), "StringGrid1"), Qt::Key_X);
    QVERIFY(Window->Prompts.Log.isEmpty());
    QCOMPARE(Form().Table().Cells(2, 1), QStringLiteral("<Memodatei fehlt>"));
  }

  // "Auf NULL setzen" sets a nullable value to null and back, one undo step
  // each; it is offered only on a nullable field, in the menu and the
  // grid's popup menu.
  void NullIsSetAndClearedAndUndone_data() {
    QTest::addColumn<int>("Record");
    QTest::addColumn<bool>("WasNull");
    QTest::newRow("value to null") << 2 << false;
    QTest::newRow("null to value") << 1 << true;
  }
  void NullIsSetAndClearedAndUndone() {
    QFETCH(int, Record);
    QFETCH(bool, WasNull);
    const auto record = static_cast<uint32_t>(Record);
    Window->Open(Window->Write("fox.dbf", FoxTable()));
    auto* action = Child<QAction>(Form(), "EditSetNullAction");
    QVERIFY(Child<QMenu>(Form(), "EditItem")->actions().contains(action));
    QVERIFY(Child<QMenu>(Form(), "PopupMenuOrvella")->actions().contains(action));
    const std::string before = Window->Value(1, record);

    Form().Table().FocusCell(1, Record);
    QVERIFY(action->isEnabled());
    QCOMPARE(action->isChecked(), WasNull);
    TriggerAction(Form(), "EditSetNullAction");
    QCOMPARE(StoredNull(*Form().Table().Engine(), 1, record), !WasNull);
    QCOMPARE(action->isChecked(), !WasNull);
    const QAbstractItemModel* model = Form().Table().GridModel();
    QCOMPARE(model->data(model->index(Record - 1, 0), Qt::ToolTipRole).toString() ==
                 QStringLiteral("NULL (kein Wert)"),
             !WasNull);
    QCOMPARE(Form().Table().FileStateText(), QStringLiteral("geändert"));
    // The other record keeps its state (record 1 null, record 2 not).
    QCOMPARE(StoredNull(*Form().Table().Engine(), 1, 3 - record), !WasNull);

    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    TSimpleDBase reread;
    QCOMPARE(reread.DBreadFile(Window->PathOf("fox.dbf").toStdString()), 0);
    QCOMPARE(StoredNull(reread, 1, record), !WasNull);

    TriggerAction(Form(), "EditSetNullAction");
    QCOMPARE(StoredNull(*Form().Table().Engine(), 1, record), WasNull);
    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(StoredNull(*Form().Table().Engine(), 1, record), !WasNull);
    QCOMPARE(Form().Table().FileStateText(), QString());
    QCOMPARE(action->isChecked(), !WasNull);
  }

  void NullIsOfferedOnlyOnNullableFields() {
    Window->Open(Window->Write("fox.dbf", FoxTable()));
    auto* action = Child<QAction>(Form(), "EditSetNullAction");
    Form().Table().FocusCell(2, 1);
    QVERIFY(!action->isEnabled());
    Form().Table().FocusCell(1, 1);
    QVERIFY(action->isEnabled());
    TriggerAction(Form(), "FileNewAction");
    Form().Table().FocusCell(1, 1);
    QVERIFY(!action->isEnabled());
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(MemoNullTest)
#include "MemoNullTest.moc"
