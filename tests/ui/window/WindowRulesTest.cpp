// The window's pure rules, one table of cases each: what the input box
// makes of typed text, the letter a logical field stores, the name a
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
  QStringList names;
  for (int n = First; n <= Last; ++n)
    names << Bare + QString::number(n) + QStringLiteral(".dbf");
  return names;
}

}  // namespace

class WindowRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void CleansTypedText_data() {
    QTest::addColumn<char>("Type");
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<int>("DigitsAfter");
    QTest::addColumn<QString>("Expected");
    QTest::newRow("date kept as typed") << 'D' << " 2021-03-05 " << 0 << " 2021-03-05 ";
    QTest::newRow("number comma dropped") << 'N' << "1,5" << 0 << "15";
    QTest::newRow("number blanks and letters dropped") << 'N' << " 1 2x" << 0 << "12";
    QTest::newRow("number without decimals loses the point") << 'N' << "12.5" << 0 << "125";
    QTest::newRow("number cut to its decimals") << 'N' << "1.567" << 2 << "1.56";
    QTest::newRow("number tab inside dropped") << 'N' << "1\t2" << 0 << "12";
    QTest::newRow("float like number") << 'F' << "3.14159" << 3 << "3.141";
    QTest::newRow("text control characters cut at both ends") << 'C' << "\t ab \n" << 0 << "ab";
    QTest::newRow("text inner blanks kept") << 'C' << " a b " << 0 << "a b";
    QTest::newRow("text non-breaking space kept")
        << 'C' << QStringLiteral("\u00A0ab ") << 0 << QStringLiteral("\u00A0ab");
    QTest::newRow("text digits untouched") << 'C' << "1,5" << 2 << "1,5";
    QTest::newRow("logical trimmed only") << 'L' << " j " << 0 << "j";
    QTest::newRow("unknown type trimmed") << '\0' << " x " << 0 << "x";
  }
  void CleansTypedText() {
    QFETCH(char, Type);
    QFETCH(QString, Typed);
    QFETCH(int, DigitsAfter);
    QFETCH(QString, Expected);
    QCOMPARE(CleanTypedText(Type, Typed, static_cast<uint8_t>(DigitsAfter)), Expected);
  }

  void MapsTheLogicalLetter_data() {
    QTest::addColumn<char>("First");
    QTest::addColumn<char>("Stored");
    const struct {
      const char* Name;
      char First;
      char Stored;
    } rows[] = {
        {"T", 'T', 'T'},     {"t", 't', 'T'},     {"J", 'J', 'T'},
        {"j", 'j', 'T'},     {"Y", 'Y', 'T'},     {"y", 'y', 'T'},
        {"F", 'F', 'F'},     {"f", 'f', 'F'},     {"N", 'N', 'F'},
        {"n", 'n', 'F'},     {"x", 'x', '?'},     {"question mark", '?', '?'},
        {"digit", '1', '?'}, {"blank", ' ', '?'}, {"nothing typed", '\0', '?'},
    };
    for (const auto& r : rows)
      QTest::newRow(r.Name) << r.First << r.Stored;
  }
  void MapsTheLogicalLetter() {
    QFETCH(char, First);
    QFETCH(char, Stored);
    QCOMPARE(LogicalLetter(First), Stored);
  }

  void ChoosesTheCloseSaveNames_data() {
    QTest::addColumn<QString>("FileName");
    QTest::addColumn<QStringList>("Existing");
    QTest::addColumn<QStringList>("Expected");
    QTest::newRow("free name kept") << "New.dbf" << QStringList() << QStringList{"New.dbf"};
    QTest::newRow("free name kept beside numbered ones")
        << "New.dbf" << QStringList{"New0.dbf", "New1.dbf"} << QStringList{"New.dbf"};
    QTest::newRow("existing file gets every number")
        << "kunden.dbf" << QStringList{"kunden.dbf"} << Numbered("kunden", 0, 99);
    QTest::newRow("taken numbers skipped")
        << "kunden.dbf" << QStringList{"kunden.dbf"} + Numbered("kunden", 0, 97) + QStringList{"kunden99.dbf"}
        << QStringList{"kunden98.dbf"};
    QTest::newRow("every number taken")
        << "kunden.dbf" << QStringList{"kunden.dbf"} + Numbered("kunden", 0, 99) << QStringList();
    QTest::newRow("bare name ends at the first dot")
        << "a.b.dbf" << QStringList{"a.b.dbf"} << Numbered("a", 0, 99);
    QTest::newRow("numbered names end in lower case")
        << "KUNDEN.DBF" << QStringList{"KUNDEN.DBF"} << Numbered("KUNDEN", 0, 99);
  }
  void ChoosesTheCloseSaveNames() {
    QFETCH(QString, FileName);
    QFETCH(QStringList, Existing);
    QFETCH(QStringList, Expected);
    const QSet<QString> taken(Existing.begin(), Existing.end());
    QCOMPARE(CloseSaveNames(FileName, [&](const QString& Name) { return taken.contains(Name); }), Expected);
  }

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

QTEST_APPLESS_MAIN(WindowRulesTest)
#include "WindowRulesTest.moc"
