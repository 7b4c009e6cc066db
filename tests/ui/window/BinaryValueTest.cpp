// Binary memo values saved to a file and replaced from one through the
// grid's popup menu and "Bearbeiten": the bytes go out and come in as they
// are, a replacement is one undo step, and what cannot be stored is refused
// with the table as it was.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include "DbfBytes.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

const std::string kObject("\x00\x01OLE\x1A\xFF", 7);

std::string AllBytes() {
  std::string out;
  for (int b = 0; b < 256; ++b)
    out += static_cast<char>(b);
  return out;
}

// NAME C 4, PIC G 10, NOTE M 10: record 1 with an object and a text, record
// 2 with neither; pics.dbf beside its memo file.
void WritePictureTable(WindowFixture& Window, MemoBytes::Layout Layout, uint8_t Version,
                       const char* MemoName) {
  MemoBytes memo(Layout, 64);
  const uint32_t object = memo.Add(kObject, 2);
  const uint32_t text = memo.Add("Notiz");
  Window.Write(MemoName, memo.Build());
  Window.Open(
      Window.Write("pics.dbf", DbfBytes()
                                   .Version(Version)
                                   .Field("NAME", 'C', 4)
                                   .Field("PIC", 'G', 10)
                                   .Field("NOTE", 'M', 10)
                                   .Row({"Anna", MemoBytes::Pointer(object), MemoBytes::Pointer(text)})
                                   .Row({"Bert", "", ""})
                                   .Build()));
}

std::string Stored(const TSimpleDBase& Engine, uint32_t Record) {
  std::string bytes;
  if (Engine.DBreadMemoBytes(2, Record, bytes) != 0) return "<nicht lesbar>";
  return bytes;
}

}  // namespace

class BinaryValueTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Window = std::make_unique<WindowFixture>(); }
  void cleanup() {
    Window->Prompts.Verify();
    Window.reset();
  }

  // Both commands sit in "Bearbeiten" and the popup menu and are offered
  // only where they can work: saving on a binary value there is, replacing
  // on any binary memo cell.
  void CommandsAreOfferedOnlyOnBinaryValues() {
    WritePictureTable(*Window, MemoBytes::Layout::FoxPro, 0xF5, "pics.fpt");
    auto* save = Child<QAction>(Form(), "EditSaveBinaryAction");
    auto* replace = Child<QAction>(Form(), "EditReplaceBinaryAction");
    QCOMPARE(save->text(), QStringLiteral("Binärwert speichern …"));
    QCOMPARE(replace->text(), QStringLiteral("Binärwert aus Datei ersetzen …"));
    for (const char* menu : {"EditItem", "PopupMenuOrvella"}) {
      QVERIFY(Child<QMenu>(Form(), menu)->actions().contains(save));
      QVERIFY(Child<QMenu>(Form(), menu)->actions().contains(replace));
    }
    const struct {
      int Col, Row;
      bool Save, Replace;
    } cells[] = {{2, 1, true, true}, {2, 2, false, true}, {1, 1, false, false}, {3, 1, false, false}};
    for (const auto& c : cells) {
      Form().Table().FocusCell(c.Col, c.Row);
      QCOMPARE(save->isEnabled(), c.Save);
      QCOMPARE(replace->isEnabled(), c.Replace);
    }
    // Without its memo file nothing can be read or written.
    QFile::remove(Window->PathOf("pics.fpt"));
    Window->Open(Window->PathOf("pics.dbf"));
    Form().Table().FocusCell(2, 1);
    QVERIFY(!Child<QAction>(Form(), "EditSaveBinaryAction")->isEnabled());
    QVERIFY(!Child<QAction>(Form(), "EditReplaceBinaryAction")->isEnabled());
  }

  // The bytes go to the file chosen as they are; a file that is there is
  // overwritten only when the user says so; a file that cannot be written
  // is named.
  void SaveWritesTheBytesAndSaysWhenItCannot() {
    WritePictureTable(*Window, MemoBytes::Layout::FoxPro, 0xF5, "pics.fpt");
    Form().Table().FocusCell(2, 1);
    Window->Prompts.Path(Window->PathOf("object.bin"));
    TriggerAction(Form(), "EditSaveBinaryAction");
    QCOMPARE(Window->Read("object.bin"), kObject);
    QCOMPARE(Child<QStatusBar>(Form(), "StatusBarOrvella")->currentMessage(),
             QStringLiteral("7 Bytes gespeichert in object.bin"));

    Window->Write("object.bin", "alt");
    Window->Prompts.Path(Window->PathOf("object.bin")).Answer(B::No);
    TriggerAction(Form(), "EditSaveBinaryAction");
    QCOMPARE(Window->Read("object.bin"), std::string("alt"));
    Window->Prompts.Path(Window->PathOf("object.bin")).Answer(B::Yes);
    TriggerAction(Form(), "EditSaveBinaryAction");
    QCOMPARE(Window->Read("object.bin"), kObject);

    Window->Prompts.Clear();
    Window->Prompts.Path(Window->PathOf("kein/ordner/object.bin"));
    TriggerAction(Form(), "EditSaveBinaryAction");
    QCOMPARE(Window->Prompts.Log.size(), 2);
    QCOMPARE(Window->Prompts.Log[1].Kind, QStringLiteral("message"));
    QVERIFY(Window->Prompts.Log[1].Text.contains(QStringLiteral("konnte nicht geschrieben werden")));
    QVERIFY(!Form().Table().Engine()->IsModified());
  }

  // The file's bytes replace the value as one undo step, after the note on
  // the index beside the table; saved, a fresh engine reads them back.
  void ReplaceIsOneUndoStepAndSaved() {
    Window->Write("pics.ndx", std::string(512, '\0'));
    WritePictureTable(*Window, MemoBytes::Layout::FoxPro, 0xF5, "pics.fpt");
    const std::string all = AllBytes();
    Form().Table().FocusCell(2, 1);
    Window->Prompts.Path(Window->Write("new.bin", all));
    TriggerAction(Form(), "EditReplaceBinaryAction");
    QCOMPARE(Window->Prompts.Log.size(), 2);
    QVERIFY(Window->Prompts.Log[1].Text.startsWith(QStringLiteral("Zu dieser Tabelle gehört ein Index")));
    QCOMPARE(Stored(*Form().Table().Engine(), 1), all);
    QCOMPARE(Form().Table().Cells(2, 1), QStringLiteral("<Binär 256 Bytes>"));
    QCOMPARE(Form().Table().FileStateText(), QStringLiteral("geändert"));
    QVERIFY(Child<QAction>(Form(), "EditUndoAction")->text().contains(QStringLiteral("Binärwert ersetzen")));

    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Stored(*Form().Table().Engine(), 1), kObject);
    QCOMPARE(Form().Table().Cells(2, 1), QStringLiteral("<Binär 7 Bytes>"));
    TriggerAction(Form(), "EditRedoAction");
    QCOMPARE(Stored(*Form().Table().Engine(), 1), all);

    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    TSimpleDBase reread;
    QCOMPARE(reread.DBreadFile(Window->PathOf("pics.dbf").toStdString()), 0);
    QCOMPARE(Stored(reread, 1), all);
    std::string text;
    reread.DBreadText(3, 1, text);
    QCOMPARE(text, std::string("Notiz"));
  }

  // Bytes a dBase III memo file cannot end, and files over the limit, are
  // refused with a message; the table stays unchanged.
  void RefusedBytesLeaveTheTableAsItWas() {
    WritePictureTable(*Window, MemoBytes::Layout::DBase3, 0x83, "pics.dbt");
    Form().Table().FocusCell(2, 1);
    Window->Prompts.Path(Window->Write("marks.bin",
                                       "a\x1A\x1A"
                                       "b"));
    TriggerAction(Form(), "EditReplaceBinaryAction");
    QFile big(Window->PathOf("big.bin"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(256ll * 1024 * 1024 + 1));  // sparse: nothing is written
    big.close();
    Window->Prompts.Path(Window->PathOf("big.bin"));
    TriggerAction(Form(), "EditReplaceBinaryAction");
    Window->Prompts.Path(Window->PathOf("fehlt.bin"));
    TriggerAction(Form(), "EditReplaceBinaryAction");

    const QStringList expected = {QStringLiteral("1A 1A"), QStringLiteral("größer als 256 MB"),
                                  QStringLiteral("konnte nicht gelesen werden")};
    QStringList shown;
    for (const auto& entry : Window->Prompts.Log)
      if (entry.Kind == QStringLiteral("message")) shown << entry.Text;
    QCOMPARE(shown.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
      QVERIFY2(shown[i].contains(expected[i]), qPrintable(shown[i]));
    QCOMPARE(Stored(*Form().Table().Engine(), 1), kObject);
    QVERIFY(!Form().Table().Engine()->IsModified());
    QVERIFY(!Child<QAction>(Form(), "EditUndoAction")->isEnabled());
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(BinaryValueTest)
#include "BinaryValueTest.moc"
