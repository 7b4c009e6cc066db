// The window's pure rules, one table of cases each: what the input box
// makes of typed text, the name a
// changed table is saved under at closing, and the messages shown for a
// failed load or a refused engine call.
#include <QSet>
#include <QTest>

#include "CloseSaveName.h"
#include "CommandMessages.h"
#include "InputRules.h"

namespace {

// The numbered close names of Bare from First to Last, in order.
QStringList Numbered(const QString& Bare, int First, int Last) {
  // For example Numbered("kunden", 0, 2) gives kunden0.dbf, kunden1.dbf, kunden2.dbf; if First is
  // greater than Last, the list is empty.
  QStringList names;
  for (int n = First; n <= Last; ++n)
    names << Bare + QString::number(n) + QStringLiteral(".dbf");
  return names;
}

}  // namespace

// Each rule is a free function checked against QTest data rows. A *_data slot fills the table, and
// the slot of the same name runs once for each row.
class WindowRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // The clean-up after a key release: a number's comma becomes the point
  // and nothing is dropped, so that text which is no number reaches the
  // input rule and is refused there; the caret stays. Every other type
  // stays as typed.
  void CleansTypedText_data() {
    // Caret is the cursor position before the clean-up and ExpectedCaret the position after it.
    QTest::addColumn<char>("Type");
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<int>("Caret");
    QTest::addColumn<QString>("Expected");
    QTest::addColumn<int>("ExpectedCaret");
    QTest::newRow("date kept as typed") << 'D' << " 2021-03-05 " << 3 << " 2021-03-05 " << 3;
    // The only row whose text changes: "1,5" becomes "1.5". The length stays 3, so caret 3 stays
    // 3.
    QTest::newRow("number comma is the point") << 'N' << "1,5" << 3 << "1.5" << 3;
    QTest::newRow("number minus kept") << 'N' << "-42" << 1 << "-42" << 1;
    QTest::newRow("number plus kept") << 'N' << "+4" << 2 << "+4" << 2;
    QTest::newRow("number blanks and letters kept") << 'N' << " 1 2x" << 5 << " 1 2x" << 5;
    QTest::newRow("number letter before the caret kept") << 'N' << "x12" << 1 << "x12" << 1;
    QTest::newRow("number decimals kept") << 'N' << "1.567" << 5 << "1.567" << 5;
    QTest::newRow("number second point kept") << 'N' << "1.2.3" << 2 << "1.2.3" << 2;
    QTest::newRow("number exponent kept") << 'N' << "1e3" << 3 << "1e3" << 3;
    // Type F is handled like N here: a digit outside ASCII is neither dropped nor replaced.
    QTest::newRow("number other digits kept") << 'F' << QStringLiteral("1\u0663") << 2
                                              << QStringLiteral("1\u0663") << 2;
    QTest::newRow("float like number") << 'F' << "3.14159" << 2 << "3.14159" << 2;
    QTest::newRow("text blanks kept") << 'C' << " a  b " << 6 << " a  b " << 6;
    // A comma is turned into a point only for numbers; text of type C keeps "1,5".
    QTest::newRow("text digits untouched") << 'C' << "1,5" << 1 << "1,5" << 1;
    QTest::newRow("logical kept") << 'L' << " j " << 2 << " j " << 2;
    // A type byte of '\0' is unknown, and its text is returned unchanged, blanks included.
    QTest::newRow("unknown type kept") << '\0' << " x " << 0 << " x " << 0;
  }
  void CleansTypedText() {
    QFETCH(char, Type);
    QFETCH(QString, Typed);
    QFETCH(int, Caret);
    QFETCH(QString, Expected);
    QFETCH(int, ExpectedCaret);
    const TypedText cleaned = CleanTypedText(Type, Typed, Caret);
    QCOMPARE(cleaned.Text, Expected);
    QCOMPARE(cleaned.Caret, ExpectedCaret);
  }

  // CloseSaveNames yields the file name itself if it is free. Otherwise it yields the numbered
  // names from 0 to 99 that are free, in order.
  void ChoosesTheCloseSaveNames_data() {
    QTest::addColumn<QString>("FileName");
    QTest::addColumn<QStringList>("Existing");
    QTest::addColumn<QStringList>("Expected");
    QTest::newRow("free name kept") << "New.dbf" << QStringList() << QStringList{"New.dbf"};
    QTest::newRow("free name kept beside numbered ones")
        << "New.dbf" << QStringList{"New0.dbf", "New1.dbf"} << QStringList{"New.dbf"};
    // With every numbered name free, all 100 candidates come back, kunden0.dbf to kunden99.dbf.
    QTest::newRow("existing file gets every number")
        << "kunden.dbf" << QStringList{"kunden.dbf"} << Numbered("kunden", 0, 99);
    // Numbers 0 to 97 and 99 are taken, so kunden98.dbf is the only candidate left.
    QTest::newRow("taken numbers skipped")
        << "kunden.dbf" << QStringList{"kunden.dbf"} + Numbered("kunden", 0, 97) + QStringList{"kunden99.dbf"}
        << QStringList{"kunden98.dbf"};
    // With the bare name and all 100 numbers taken, the list is empty.
    QTest::newRow("every number taken")
        << "kunden.dbf" << QStringList{"kunden.dbf"} + Numbered("kunden", 0, 99) << QStringList();
    // "a.b.dbf" is cut at its first dot, giving a0.dbf and onwards, not a.b0.dbf.
    QTest::newRow("bare name ends at the first dot")
        << "a.b.dbf" << QStringList{"a.b.dbf"} << Numbered("a", 0, 99);
    // The bare part keeps its case but the suffix is always ".dbf", giving KUNDEN0.dbf and
    // onwards.
    QTest::newRow("numbered names end in lower case")
        << "KUNDEN.DBF" << QStringList{"KUNDEN.DBF"} << Numbered("KUNDEN", 0, 99);
  }
  void ChoosesTheCloseSaveNames() {
    QFETCH(QString, FileName);
    QFETCH(QStringList, Existing);
    QFETCH(QStringList, Expected);
    // The existence test answers from the row's Existing list, so the rule is checked without
    // touching the file system.
    const QSet<QString> taken(Existing.begin(), Existing.end());
    QCOMPARE(CloseSaveNames(FileName, [&](const QString& Name) { return taken.contains(Name); }), Expected);
  }

  // Only the codes 2, 3 and 5 get names. Any other code, 0 and negative engine codes included,
  // reads "IO error code " followed by the number.
  void NamesTheLoadFailure_data() {
    QTest::addColumn<int>("Code");
    QTest::addColumn<QString>("Reason");
    QTest::newRow("file not found") << 2 << "file not found";
    QTest::newRow("path not found") << 3 << "path not found";
    QTest::newRow("access denied") << 5 << "access denied";
    QTest::newRow("other system code") << 4 << "IO error code 4";
    QTest::newRow("engine code") << -33051 << "IO error code -33051";
    QTest::newRow("zero") << 0 << "IO error code 0";
  }
  void NamesTheLoadFailure() {
    QFETCH(int, Code);
    QFETCH(QString, Reason);
    QCOMPARE(LoadFailureReason(Code), Reason);
  }

  // The message is always "Error in TOrvellaForm.<handler>:\r\r<call>(...) = <result>", even when
  // the result is 0.
  void NamesTheFailedEngineCall_data() {
    QTest::addColumn<QByteArray>("Handler");
    QTest::addColumn<QByteArray>("Call");
    QTest::addColumn<int>("Result");
    QTest::addColumn<QString>("Message");
    QTest::newRow("save") << QByteArray("FileSaveActionExecute") << QByteArray("DBwriteFile") << 3
                          << "Error in TOrvellaForm.FileSaveActionExecute:\r\rDBwriteFile(...) = 3";
    QTest::newRow("negative code")
        << QByteArray("EditDeleteRecordExecute") << QByteArray("DBdeleteRecord") << -33031
        << "Error in TOrvellaForm.EditDeleteRecordExecute:\r\rDBdeleteRecord(...) = -33031";
    QTest::newRow("zero") << QByteArray("FormCloseQuery") << QByteArray("DBwriteFile") << 0
                          << "Error in TOrvellaForm.FormCloseQuery:\r\rDBwriteFile(...) = 0";
  }
  void NamesTheFailedEngineCall() {
    QFETCH(QByteArray, Handler);
    QFETCH(QByteArray, Call);
    QFETCH(int, Result);
    QFETCH(QString, Message);
    QCOMPARE(CommandFailureMessage(Handler.constData(), Call.constData(), Result), Message);
  }

  // A file the user may not write is named read-only, with the way out;
  // every other failed save reports its code.
  void NamesTheFailedSave_data() {
    // Only result 5 gets the read-only text with the file name and a hint to save elsewhere.
    // Result 3 and engine codes fall back to the general failed-call message for DBwriteFile.
    QTest::addColumn<int>("Result");
    QTest::addColumn<QString>("Message");
    QTest::newRow("read-only")
        << 5
        << "Die Datei \"kunden.dbf\" ist schreibgeschützt und wurde nicht gespeichert.\r"
           "Bitte mit \"Speichern als\" unter einem anderen Namen oder in einem anderen "
           "Ordner speichern.";
    QTest::newRow("path not found") << 3
                                    << "Error in TOrvellaForm.FileSaveActionExecute:\r\rDBwriteFile(...) = 3";
    QTest::newRow("engine code")
        << -33061 << "Error in TOrvellaForm.FileSaveActionExecute:\r\rDBwriteFile(...) = -33061";
  }
  void NamesTheFailedSave() {
    QFETCH(int, Result);
    QFETCH(QString, Message);
    QCOMPARE(SaveFailureMessage("FileSaveActionExecute", Result, QStringLiteral("kunden.dbf")), Message);
  }
};

// QTEST_APPLESS_MAIN runs these slots without creating an application object, which the pure rules
// do not need.
QTEST_APPLESS_MAIN(WindowRulesTest)
#include "WindowRulesTest.moc"
