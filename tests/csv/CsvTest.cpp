// CSV writing and reading: quoting and value forms of the export, the saved
// file's all-or-nothing, the reader's records, lines and refusals, the
// import's field types and names, its bad-line reports, and the round trip
// from a table to CSV and back.
#include <unistd.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "CsvImport.h"
#include "CsvReader.h"
#include "CsvWriter.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "TempDir.h"

namespace {

// A table of each exported type, read from bytes written apart from the
// engine: text C 12, number N 8,2, date D, logical L, in code page 1252.
DbfBytes TypesTable() {
  DbfBytes table;
  table.LanguageDriver(0x03)
      .Field("TEXT", 'C', 12)
      .Field("PRICE", 'N', 8, 2)
      .Field("DAY", 'D', 8)
      .Field("OK", 'L', 1);
  table.Row({"plain", "12.50", "20240229", "T"});
  table.Row({"a,b", "-3.00", "", "F"});
  table.Row({"say \"hi\"", "", "19991231", ""}, '*');
  table.Row(
      {"Stra\xDF"
       "e",
       "0.25", "20000101", "?"});
  return table;
}

std::unique_ptr<TSimpleDBase> Load(const TempDir& Dir, const DbfBytes& Table) {
  auto engine = std::make_unique<TSimpleDBase>();
  const std::string path = Dir.Write("t.dbf", Table.Build());
  if (engine->DBreadFile(path) != 0) return nullptr;
  return engine;
}

QByteArray ReadAll(const QString& Path) {
  QFile file(Path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hands out at most Piece bytes per read, as a pipe might.
class Trickle : public QIODevice {
 public:
  Trickle(const QByteArray& Bytes, int Piece) : Data(Bytes), Size(Piece) { open(ReadOnly | Unbuffered); }

 protected:
  qint64 readData(char* To, qint64 Max) override {
    const qint64 n = std::min<qint64>({Max, Size, Data.size() - pos()});
    std::memcpy(To, Data.constData() + pos(), static_cast<std::size_t>(n));
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }
  qint64 size() const override { return Data.size(); }
  bool isSequential() const override { return false; }

 private:
  QByteArray Data;
  qint64 Size;
};

// Every record the reader gives: "<line> v1|v2|..." for a good one,
// "E<line>" for a bad one (the line that shows the fault).
QStringList ReadRecords(const QByteArray& Bytes, char Separator, uint16_t CodePage) {
  QBuffer buffer;
  buffer.setData(Bytes);
  buffer.open(QIODevice::ReadOnly);
  CsvReader::Options options;
  options.Separator = Separator;
  options.CodePage = CodePage;
  CsvReader reader(buffer, options);
  QStringList records;
  CsvRecord record;
  while (reader.Next(record)) {
    if (record.Bad()) {
      records << QStringLiteral("E%1").arg(record.ErrorLine);
      continue;
    }
    QStringList values;
    for (const std::string& v : record.Values)
      values << QString::fromStdString(v);
    records << QStringLiteral("%1 %2").arg(record.Line).arg(values.join(QLatin1Char('|')));
  }
  return records;
}

QString Write(const TempDir& Dir, const std::string& Name, const QByteArray& Bytes) {
  return QString::fromStdString(Dir.Write(Name, Bytes.toStdString()));
}

// Every value of every record, as the export writes it; SkipMarked leaves
// the records marked deleted out, as the export does by default.
QStringList Values(const TSimpleDBase& Table, bool SkipMarked = false) {
  QStringList values;
  for (uint32_t r = 1; r <= Table.Table.RecordCount; ++r)
    if (!SkipMarked || !Table.IsRecordDeleted(r))
      for (uint32_t f = 1; f <= Table.Table.FieldCount; ++f)
        values << QString::fromStdString(CsvFieldText(Table, f, r));
  return values;
}

QString Layout(const TSimpleDBase& Table) {
  QStringList fields;
  for (const DBField& field : Table.Table.Fields)
    fields << QStringLiteral("%1 %2 %3,%4")
                  .arg(QString::fromStdString(FieldNameText(field)))
                  .arg(QLatin1Char(field.FieldType))
                  .arg(field.FieldLength)
                  .arg(field.FieldDecimals);
  return fields.join(QStringLiteral("; "));
}

}  // namespace

class CsvTest : public QObject {
  Q_OBJECT

 private slots:
  void quoting_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "abc" << ',' << "abc,x\r\n";
    QTest::newRow("comma quoted") << "a,b" << ',' << "\"a,b\",x\r\n";
    QTest::newRow("semicolon plain with comma") << "a;b" << ',' << "a;b,x\r\n";
    QTest::newRow("semicolon quoted with semicolon") << "a;b" << ';' << "\"a;b\";x\r\n";
    QTest::newRow("comma plain with semicolon") << "a,b" << ';' << "a,b;x\r\n";
    QTest::newRow("quotes doubled") << "say \"hi\"" << ',' << "\"say \"\"hi\"\"\",x\r\n";
    QTest::newRow("LF quoted") << "1\n2" << ',' << "\"1\n2\",x\r\n";
    QTest::newRow("CR quoted") << "1\r2" << ',' << "\"1\r2\",x\r\n";
    QTest::newRow("empty stays empty") << "" << ',' << ",x\r\n";
    QTest::newRow("blanks kept") << " a " << ',' << " a ,x\r\n";
  }
  void quoting() {
    QFETCH(QString, value);
    QFETCH(char, separator);
    QTEST(QString::fromStdString(CsvLine({value.toStdString(), "x"}, separator)), "line");
  }

  // Options are given as words: "bom", "decimal" (decimal comma),
  // "deleted" (marked records included), "raw" (formulas not guarded).
  void exportFile_data() {
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QList<uint>>("rows");  // empty: every record
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("skipped");
    const QByteArray header = "TEXT,PRICE,DAY,OK\r\n";
    const QByteArray first = "plain,12.50,2024-02-29,T\r\n\"a,b\",-3.00,,F\r\n";
    const QByteArray marked = "\"say \"\"hi\"\"\",,1999-12-31,\r\n";
    const QByteArray last =
        "Stra\xC3\x9F"
        "e,0.25,2000-01-01,?\r\n";
    QTest::newRow("marked record left out") << ',' << "" << QList<uint>() << header + first + last << 3 << 1;
    QTest::newRow("marked record included with its mark")
        << ',' << "deleted" << QList<uint>()
        << "_DELETED," + header + ",plain,12.50,2024-02-29,T\r\n,\"a,b\",-3.00,,F\r\n*," + marked + "," + last
        << 4 << 0;
    QTest::newRow("byte-order mark") << ',' << "bom" << QList<uint>()
                                     << "\xEF\xBB\xBF" + header + first + last << 3 << 1;
    QTest::newRow("semicolon") << ';' << "" << QList<uint>{1, 2}
                               << QByteArray(
                                      "TEXT;PRICE;DAY;OK\r\nplain;12.50;2024-02-29;T\r\na,b;-3.00;;F\r\n")
                               << 2 << 0;
    QTest::newRow("semicolon with decimal comma")
        << ';' << "decimal" << QList<uint>{1, 2, 4}
        << QByteArray(
               "TEXT;PRICE;DAY;OK\r\nplain;12,50;2024-02-29;T\r\na,b;-3,00;;F\r\nStra\xC3\x9F"
               "e;0,25;2000-01-01;?\r\n")
        << 3 << 0;
    QTest::newRow("decimal comma quoted beside commas")
        << ',' << "decimal" << QList<uint>{1} << header + "plain,\"12,50\",2024-02-29,T\r\n"
        << 1 << 0;
    QTest::newRow("tab") << '\t' << "" << QList<uint>{1, 2}
                         << QByteArray(
                                "TEXT\tPRICE\tDAY\tOK\r\nplain\t12.50\t2024-02-29\tT\r\na,b\t-3.00\t\tF\r\n")
                         << 2 << 0;
    QTest::newRow("filtered rows in view order")
        << ',' << "" << QList<uint>{4, 1} << header + last + "plain,12.50,2024-02-29,T\r\n"
        << 2 << 0;
    QTest::newRow("filtered marked record left out")
        << ',' << "" << QList<uint>{3, 1} << header + "plain,12.50,2024-02-29,T\r\n"
        << 1 << 1;
    QTest::newRow("filtered marked record included")
        << ';' << "deleted" << QList<uint>{3}
        << QByteArray("_DELETED;TEXT;PRICE;DAY;OK\r\n*;\"say \"\"hi\"\"\";;1999-12-31;\r\n") << 1 << 0;
  }
  void exportFile() {
    QFETCH(char, separator);
    QFETCH(QString, options);
    QFETCH(QList<uint>, rows);
    TempDir dir;
    const auto table = Load(dir, TypesTable());
    QVERIFY(table);
    const std::vector<uint32_t> chosen(rows.begin(), rows.end());
    const QString path = QString::fromStdString(dir.Path("out.csv"));
    const QStringList words = options.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    CsvExportOptions chosenOptions;
    chosenOptions.Separator = separator;
    chosenOptions.ByteOrderMark = words.contains("bom");
    chosenOptions.DecimalComma = words.contains("decimal");
    chosenOptions.IncludeDeleted = words.contains("deleted");
    chosenOptions.GuardFormulas = !words.contains("raw");
    QString error;
    CsvExportSummary summary;
    uint64_t lastDone = 0, lastTotal = 0;
    const CsvWriteResult result = WriteCsvFile(
        path, *table, rows.isEmpty() ? nullptr : &chosen, chosenOptions,
        [&](uint64_t Done, uint64_t Total) {
          lastDone = Done;
          lastTotal = Total;
          return true;
        },
        error, &summary);
    QCOMPARE(result, CsvWriteResult::Written);
    QTEST(ReadAll(path), "expected");
    QCOMPARE(lastDone, lastTotal);
    QCOMPARE(lastTotal, uint64_t(rows.isEmpty() ? 4 : rows.size()));
    QTEST(int(summary.Records), "written");
    QTEST(int(summary.SkippedDeleted), "skipped");
    QCOMPARE(summary.Guarded, uint64_t(0));
  }

  // Values a spreadsheet would run get an apostrophe; numbers, in text
  // and number fields alike, stay numbers. The raw export writes them as
  // they are.
  void formulas_data() {
    QTest::addColumn<QByteArray>("text");    // C 40
    QTest::addColumn<QByteArray>("number");  // N 8,2, as stored
    QTest::addColumn<QByteArray>("guarded");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("count");
    QTest::newRow("hyperlink") << QByteArray("=HYPERLINK(\"http://x\";\"y\")") << QByteArray("1.00")
                               << QByteArray("\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\",1.00")
                               << QByteArray("\"=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\",1.00") << 1;
    QTest::newRow("plus") << QByteArray("+1+2") << QByteArray("") << QByteArray("'+1+2,")
                          << QByteArray("+1+2,") << 1;
    QTest::newRow("minus sum") << QByteArray("-2+3") << QByteArray("-12.50") << QByteArray("'-2+3,-12.50")
                               << QByteArray("-2+3,-12.50") << 1;
    QTest::newRow("at") << QByteArray("@SUM(A1)") << QByteArray("0.00") << QByteArray("'@SUM(A1),0.00")
                        << QByteArray("@SUM(A1),0.00") << 1;
    QTest::newRow("tab first") << QByteArray("\t=1") << QByteArray("") << QByteArray("'\t=1,")
                               << QByteArray("\t=1,") << 1;
    QTest::newRow("phone number") << QByteArray("+49 30 1234") << QByteArray("")
                                  << QByteArray("'+49 30 1234,") << QByteArray("+49 30 1234,") << 1;
    QTest::newRow("negative number in text") << QByteArray("-12.5") << QByteArray("-0.50")
                                             << QByteArray("-12.5,-0.50") << QByteArray("-12.5,-0.50") << 0;
    QTest::newRow("exponent") << QByteArray("-1e+20") << QByteArray("+3") << QByteArray("-1e+20,+3")
                              << QByteArray("-1e+20,+3") << 0;
    QTest::newRow("formula in a number field")
        << QByteArray("x") << QByteArray("=1+1") << QByteArray("x,'=1+1") << QByteArray("x,=1+1") << 1;
    QTest::newRow("both") << QByteArray("=A1") << QByteArray("-A1") << QByteArray("'=A1,'-A1")
                          << QByteArray("=A1,-A1") << 2;
    QTest::newRow("equals inside") << QByteArray("a=b") << QByteArray("") << QByteArray("a=b,")
                                   << QByteArray("a=b,") << 0;
    QTest::newRow("blank first") << QByteArray(" =1") << QByteArray("") << QByteArray(" =1,")
                                 << QByteArray(" =1,") << 0;
    QTest::newRow("lone minus") << QByteArray("-") << QByteArray("") << QByteArray("'-,") << QByteArray("-,")
                                << 1;
  }
  void formulas() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, number);
    DbfBytes bytes;
    bytes.LanguageDriver(0x03).Field("TEXT", 'C', 40).Field("NUM", 'N', 8, 2);
    bytes.Row({text.toStdString(), number.toStdString()});
    TempDir dir;
    const auto table = Load(dir, bytes);
    QVERIFY(table);
    const QString path = QString::fromStdString(dir.Path("out.csv"));
    for (const bool guard : {true, false}) {
      CsvExportOptions options;
      options.GuardFormulas = guard;
      CsvExportSummary summary;
      QString error;
      QCOMPARE(WriteCsvFile(path, *table, nullptr, options, nullptr, error, &summary),
               CsvWriteResult::Written);
      QFETCH(QByteArray, guarded);
      QFETCH(QByteArray, raw);
      QCOMPARE(ReadAll(path), "TEXT,NUM\r\n" + (guard ? guarded : raw) + "\r\n");
      QFETCH(int, count);
      QCOMPARE(int(summary.Guarded), guard ? count : 0);
    }
    QFETCH(QByteArray, guarded);
    QCOMPARE(CsvFormulaRisk(text.toStdString()), guarded.startsWith('\'') || guarded.startsWith("\"'"));
  }

  // Each line holds the values the grid shows, field by field, whichever
  // way the export reads them: blanks, tabs and zero bytes at either end,
  // bytes beyond ASCII, dates that are no date, on single-byte pages and
  // on one of two bytes.
  void valuesAsShown_data() {
    QTest::addColumn<int>("page");
    for (int page : {1252, 437, 866, 936})
      QTest::newRow(qPrintable(QString::number(page))) << page;
  }
  void valuesAsShown() {
    QFETCH(int, page);
    DbfBytes bytes;
    bytes.LanguageDriver(0x03).Field("T", 'C', 8).Field("N", 'N', 8, 2).Field("D", 'D', 8).Field("L", 'L', 1);
    bytes.Row({"  a b \t", "  -1.50 ", "2024 1  ", " "});
    bytes.Row({std::string("\0x\0\0", 4), std::string("\t7\0", 3), "1999    ", "T"});
    bytes.Row({"\xC4\xE4\x80\xFF  ", "\xB1", "abcdefgh", "\xE4"});
    bytes.Row({"\xB1\xA1\xB1", "=1+2", "\x31\x39\x39\xB1\x31\x32", "?"});
    TempDir dir;
    const auto table = Load(dir, bytes);
    QVERIFY(table);
    QCOMPARE(table->ChooseCodePage(static_cast<uint16_t>(page)), 0);
    CsvExportOptions options;
    options.GuardFormulas = false;
    std::string expected = "T,N,D,L\r\n";
    for (uint32_t r = 1; r <= table->Table.RecordCount; ++r) {
      std::vector<std::string> values;
      for (uint32_t f = 1; f <= table->Table.FieldCount; ++f)
        values.push_back(CsvFieldText(*table, f, r));
      expected += CsvLine(values, ',');
    }
    std::string written;
    QString error;
    const CsvSink keep = [&](const char* Bytes, std::size_t Count) {
      written.append(Bytes, Count);
      return true;
    };
    QCOMPARE(WriteCsv(keep, *table, nullptr, options, nullptr, error), CsvWriteResult::Written);
    QCOMPARE(QByteArray::fromStdString(written), QByteArray::fromStdString(expected));
  }

  // A memo goes out whole: longer than any field, across memo blocks, with
  // its line breaks, quoted.
  void memoWhole() {
    std::string text;
    for (int i = 0; i < 100; ++i)
      text += "Zeile " + std::to_string(i) + ", voll\r\n";
    MemoBytes memo(MemoBytes::Layout::DBase3);
    const uint32_t block = memo.Add(text);
    DbfBytes bytes;
    bytes.Version(0x83).LanguageDriver(0x03).Field("ID", 'N', 2).Field("NOTE", 'M', 10);
    bytes.Row({"1", MemoBytes::Pointer(block)});
    TempDir dir;
    dir.Write("t.dbt", memo.Build());
    const auto table = Load(dir, bytes);
    QVERIFY(table);
    QVERIFY(text.size() > 1000);
    const QString path = QString::fromStdString(dir.Path("out.csv"));
    QString error;
    QCOMPARE(WriteCsvFile(path, *table, nullptr, {}, nullptr, error), CsvWriteResult::Written);
    QCOMPARE(ReadAll(path), QByteArray::fromStdString("ID,NOTE\r\n1,\"" + text + "\"\r\n"));
  }

  // A record of one empty value is a quoted empty value, not an empty line
  // that readers skip; read back, every record is there.
  void oneEmptyColumn() {
    DbfBytes bytes;
    bytes.LanguageDriver(0x03).Field("ID", 'N', 5);
    bytes.Row({""}).Row({"7"}).Row({""});
    TempDir dir;
    const auto table = Load(dir, bytes);
    QVERIFY(table);
    const QString path = QString::fromStdString(dir.Path("out.csv"));
    QString error;
    QCOMPARE(WriteCsvFile(path, *table, nullptr, {}, nullptr, error), CsvWriteResult::Written);
    QCOMPARE(ReadAll(path), QByteArray("ID\r\n\"\"\r\n7\r\n\"\"\r\n"));
    QCOMPARE(ReadRecords(ReadAll(path), ',', 65001), (QStringList{"1 ID", "2 ", "3 7", "4 "}));
  }

  // Values go out as the grid shows them: a binary integer as its number, a
  // null value empty; the null flags themselves are no column.
  void exportVisualFoxPro() {
    DbfBytes t;
    t.Version(0x30)
        .AfterTerminator(std::string(263, '\0'))
        .Field("NAME", 'C', 4)
        .Flags(0x02)
        .Field("NUM", 'I', 4)
        .Field("_NullFlags", '0', 1)
        .Flags(0x05);
    t.RawRecord(std::string(" abc \xD2\x04\x00\x00\x00", 10));  // 1234
    t.RawRecord(std::string(" abc 90\x00\x00\x01", 10));        // 12345, NAME null
    TempDir dir;
    const auto table = Load(dir, t);
    QVERIFY(table);
    const QString path = QString::fromStdString(dir.Path("out.csv"));
    QString error;
    QCOMPARE(WriteCsvFile(path, *table, nullptr, {}, nullptr, error), CsvWriteResult::Written);
    QCOMPARE(ReadAll(path), QByteArray("NAME,NUM\r\nabc,1234\r\n,12345\r\n"));
  }

  // A cancelled export writes nothing: no new file, an old one unchanged,
  // no temporary file left beside it.
  void cancelLeavesNothing_data() {
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("new target") << false;
    QTest::newRow("existing target") << true;
  }
  void cancelLeavesNothing() {
    QFETCH(bool, targetExists);
    TempDir dir;
    const auto table = Load(dir, TypesTable());
    QVERIFY(table);
    const QString path = QString::fromStdString(dir.Path("out.csv"));
    if (targetExists) Write(dir, "out.csv", "old content");
    QString error;
    QCOMPARE(WriteCsvFile(
                 path, *table, nullptr, {}, [](uint64_t, uint64_t) { return false; }, error),
             CsvWriteResult::Cancelled);
    QCOMPARE(QFile::exists(path), targetExists);
    if (targetExists) QCOMPARE(ReadAll(path), QByteArray("old content"));
    QStringList expected;
    if (targetExists) expected << "out.csv";
    expected << "t.dbf";
    QCOMPARE(QDir(QString::fromStdString(dir.Dir())).entryList(QDir::Files, QDir::Name), expected);
  }

  void unwritableTargetFails() {
    TempDir dir;
    const auto table = Load(dir, TypesTable());
    QVERIFY(table);
    QString error;
    const QString path = QString::fromStdString(dir.Path("missing/out.csv"));
    QCOMPARE(WriteCsvFile(path, *table, nullptr, {}, nullptr, error), CsvWriteResult::Failed);
    QCOMPARE(error,
             QString("Den Ordner \"%1\" gibt es nicht.").arg(QString::fromStdString(dir.Path("missing"))));
  }

  // A folder the user may not write: the message names it, and the file
  // already there stays as it was.
  void readOnlyFolderNamed() {
    if (::geteuid() == 0) QSKIP("root writes into any folder");
    TempDir dir;
    const auto table = Load(dir, TypesTable());
    QVERIFY(table);
    const QString path = Write(dir, "out.csv", "old content");
    QVERIFY(QFile::setPermissions(QString::fromStdString(dir.Dir()),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString error;
    QCOMPARE(WriteCsvFile(path, *table, nullptr, {}, nullptr, error), CsvWriteResult::Failed);
    QCOMPARE(
        error,
        QString("Keine Schreibberechtigung für den Ordner \"%1\".").arg(QString::fromStdString(dir.Dir())));
    QCOMPARE(ReadAll(path), QByteArray("old content"));
  }

  void writeErrorText_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("text");  // %1 the folder
    QTest::newRow("disk full") << ENOSPC << false << "Kein Platz mehr auf dem Datenträger.";
    QTest::newRow("quota") << EDQUOT << true << "Kein Platz mehr auf dem Datenträger.";
    QTest::newRow("too large") << EFBIG << true << "Die Datei wird zu groß für den Datenträger.";
    QTest::newRow("read-only medium") << EROFS << true << "Der Datenträger ist schreibgeschützt.";
    QTest::newRow("folder not writable")
        << EACCES << false << "Keine Schreibberechtigung für den Ordner \"%1\".";
    QTest::newRow("not permitted") << EPERM << false << "Keine Schreibberechtigung für den Ordner \"%1\".";
    QTest::newRow("anything else") << EIO << false << "system text";
  }
  void writeErrorText() {
    QFETCH(int, code);
    QFETCH(bool, fileExists);
    TempDir dir;
    const QString path = QString::fromStdString(dir.Path("out.csv"));
    if (fileExists) Write(dir, "out.csv", "x");
    QFETCH(QString, text);
    if (text.contains("%1")) text = text.arg(QString::fromStdString(dir.Dir()));
    QCOMPARE(CsvWriteErrorText(code, path, "system text"), text);
  }

  // A file the user may not write is named as the file, not its folder.
  void readOnlyFileNamed() {
    if (::geteuid() == 0) QSKIP("root writes any file");
    TempDir dir;
    const QString path = Write(dir, "out.csv", "x");
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    QCOMPARE(CsvWriteErrorText(EACCES, path, QString()),
             QString("Keine Schreibberechtigung für die Datei \"out.csv\"."));
  }

  void reader_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<char>("separator");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QStringList>("records");
    QTest::newRow("LF") << QByteArray("a,b\nc,d\n") << char(0) << 65001 << QStringList{"1 a|b", "2 c|d"};
    QTest::newRow("CR LF") << QByteArray("a,b\r\nc,d\r\n") << char(0) << 65001
                           << QStringList{"1 a|b", "2 c|d"};
    QTest::newRow("CR") << QByteArray("a,b\rc,d\r") << char(0) << 65001 << QStringList{"1 a|b", "2 c|d"};
    QTest::newRow("last line unended")
        << QByteArray("a,b\nc,d") << char(0) << 65001 << QStringList{"1 a|b", "2 c|d"};
    QTest::newRow("empty lines skipped, still counted")
        << QByteArray("a\r\n\r\n\nb\n") << char(0) << 65001 << QStringList{"1 a", "4 b"};
    QTest::newRow("quoted separator")
        << QByteArray("a,b\n\"x,y\",z\n") << char(0) << 65001 << QStringList{"1 a|b", "2 x,y|z"};
    QTest::newRow("doubled quotes") << QByteArray("a\n\"say \"\"hi\"\"\"\n") << char(0) << 65001
                                    << QStringList{"1 a", "2 say \"hi\""};
    QTest::newRow("bare quote inside a value kept")
        << QByteArray("a\n12\" pipe\n") << char(0) << 65001 << QStringList{"1 a", "2 12\" pipe"};
    QTest::newRow("line breaks inside quotes kept and counted")
        << QByteArray("a,b\n\"1\n2\",x\n\"3\r\n4\r5\",y\nc,d\n") << char(0) << 65001
        << QStringList{"1 a|b", "2 1\n2|x", "4 3\r\n4\r5|y", "7 c|d"};
    QTest::newRow("empty values and trailing separator")
        << QByteArray("a,b,c\n\"\",,\n") << char(0) << 65001 << QStringList{"1 a|b|c", "2 ||"};
    QTest::newRow("ragged rows") << QByteArray("a,b\n1\n1,2,3\n4,5\n") << char(0) << 65001
                                 << QStringList{"1 a|b", "E2", "E3", "4 4|5"};
    QTest::newRow("unterminated quote ends the file")
        << QByteArray("a,b\n1,2\n3,\"open\n4,5\n") << char(0) << 65001 << QStringList{"1 a|b", "2 1|2", "E3"};
    QTest::newRow("text after a closing quote")
        << QByteArray("a\n\"x\"y\nz\n") << char(0) << 65001 << QStringList{"1 a", "E2", "3 z"};
    QTest::newRow("byte-order mark stripped") << QByteArray(
                                                     "\xEF\xBB\xBF"
                                                     "a,b\n1,2\n")
                                              << char(0) << 65001 << QStringList{"1 a|b", "2 1|2"};
    QTest::newRow("only a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") << char(0) << 65001 << QStringList();
    QTest::newRow("empty file") << QByteArray() << char(0) << 65001 << QStringList();
    QTest::newRow("invalid UTF-8") << QByteArray("a\n\xC3\x28\nok\n") << char(0) << 65001
                                   << QStringList{"1 a", "E2", "3 ok"};
    QTest::newRow("invalid UTF-8 on a value's second line")
        << QByteArray("a\n\"x\n\xFF\"\nok\n") << char(0) << 65001 << QStringList{"1 a", "E3", "4 ok"};
    QTest::newRow("overlong UTF-8") << QByteArray("a\n\xC0\xAF\n") << char(0) << 65001
                                    << QStringList{"1 a", "E2"};
    QTest::newRow("UTF-8 surrogate") << QByteArray("a\n\xED\xA0\x80\n") << char(0) << 65001
                                     << QStringList{"1 a", "E2"};
    QTest::newRow("well-formed UTF-8") << QByteArray(
                                              "a\nStra\xC3\x9F"
                                              "e \xE2\x82\xAC\n")
                                       << char(0) << 65001
                                       << QStringList{"1 a",
                                                      "2 Stra\xC3\x9F"
                                                      "e \xE2\x82\xAC"};
    QTest::newRow("1252 converted") << QByteArray(
                                           "a\nStra\xDF"
                                           "e \x80\n")
                                    << char(0) << 1252
                                    << QStringList{"1 a",
                                                   "2 Stra\xC3\x9F"
                                                   "e \xE2\x82\xAC"};
    QTest::newRow("850 converted") << QByteArray("a\n\x84\x94\x81\n") << char(0) << 850
                                   << QStringList{"1 a", "2 \xC3\xA4\xC3\xB6\xC3\xBC"};
    QTest::newRow("ISO-8859-1 converted")
        << QByteArray("a\ncaf\xE9\n") << char(0) << 28591 << QStringList{"1 a", "2 caf\xC3\xA9"};
    QTest::newRow("semicolon detected")
        << QByteArray("a;b\n1,5;2\n") << char(0) << 65001 << QStringList{"1 a|b", "2 1,5|2"};
    QTest::newRow("tab detected") << QByteArray("a\tb\n1,5\t2\n") << char(0) << 65001
                                  << QStringList{"1 a|b", "2 1,5|2"};
    QTest::newRow("detection skips quoted separators")
        << QByteArray("\"a;b;c\",d\n1,2\n") << char(0) << 65001 << QStringList{"1 a;b;c|d", "2 1|2"};
    QTest::newRow("given separator wins")
        << QByteArray("a;b\n1;2\n") << ',' << 65001 << QStringList{"1 a;b", "2 1;2"};
  }
  void reader() {
    QFETCH(QByteArray, bytes);
    QFETCH(char, separator);
    QFETCH(int, codePage);
    QTEST(ReadRecords(bytes, separator, static_cast<uint16_t>(codePage)), "records");
  }

  // A value far beyond the limit is cut there and marked; the reader holds
  // no more of it and goes on with the next record.
  void hugeValueIsCut() {
    QByteArray bytes = "a,b\n1,";
    bytes += QByteArray(4 * 1024 * 1024, 'x');
    bytes += "\n2,3\n";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader::Options options;
    options.MaxValueBytes = 1016;
    CsvReader reader(buffer, options);
    CsvRecord record;
    QVERIFY(reader.Next(record));
    QVERIFY(reader.Next(record));
    QVERIFY(!record.Bad());
    QCOMPARE(record.LongValue, 2u);
    QCOMPARE(record.LongValueLine, uint64_t(2));
    QCOMPARE(record.Values.at(1).size(), std::size_t(1016));
    QVERIFY(reader.Next(record));
    QCOMPARE(record.Line, uint64_t(3));
    QCOMPARE(record.LongValue, 0u);
    QVERIFY(!reader.Next(record));
  }

  // The file is read in pieces; a quote, a doubled quote or a CR LF split
  // between two of them reads as if it were not. Pieces of every size from
  // 1 to 7 bytes put a split at every place of the text.
  void recordsAcrossPieces_data() {
    QTest::addColumn<int>("piece");
    for (int piece = 1; piece <= 7; ++piece)
      QTest::addRow("%d bytes", piece) << piece;
  }
  void recordsAcrossPieces() {
    QFETCH(int, piece);
    QByteArray bytes = "a,b\r\n";
    QStringList expected{"1 a|b"};
    for (int i = 0; i < 7; ++i) {
      const QByteArray pad(i, 'x');
      bytes += "\"" + pad + "\"\"q\"\"\r\nz\"," + pad + "\r\n";
      expected << QStringLiteral("%1 %2\"q\"\r\nz|%2").arg(2 + 2 * i).arg(QString(pad));
    }
    Trickle device(bytes, piece);
    QCOMPARE(device.read(100).size(), piece);
    device.seek(0);
    CsvReader reader(device, {});
    QStringList records;
    CsvRecord record;
    while (reader.Next(record))
      records << QStringLiteral("%1 %2")
                     .arg(record.Line)
                     .arg(QString::fromStdString(record.Values.at(0) + "|" + record.Values.at(1)));
    QCOMPARE(records, expected);
  }

  void guessEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("codePage");
    QTest::newRow("ASCII") << QByteArray("a,b\n") << 65001;
    QTest::newRow("UTF-8 umlaut") << QByteArray("\xC3\xA4") << 65001;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF\xFF") << 65001;
    QTest::newRow("1252 umlaut") << QByteArray(
                                        "Stra\xDF"
                                        "e")
                                 << 1252;
    QTest::newRow("sequence cut at the end") << QByteArray("ab\xE2\x82") << 65001;
  }
  void guessEncoding() {
    QFETCH(QByteArray, bytes);
    QTEST(int(CsvReader::GuessEncoding(bytes)), "codePage");
  }

  void typeGuess_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<QString>("column");  // "type length,decimals"
    QTest::newRow("integers") << QStringList{"1", "-23", "456"} << false << "N 3,0";
    QTest::newRow("most decimals seen") << QStringList{"1.5", "-12.25", "3"} << false << "N 6,2";
    QTest::newRow("plus sign not counted") << QStringList{"+12"} << false << "N 2,0";
    QTest::newRow("no digit before the point") << QStringList{".5", "-.25"} << false << "N 5,2";
    QTest::newRow("leading zero is text") << QStringList{"007", "12"} << false << "C 3,0";
    QTest::newRow("zero before the point is a number") << QStringList{"0.5"} << false << "N 3,1";
    QTest::newRow("decimal comma taken") << QStringList{"1,5", "22"} << true << "N 4,1";
    QTest::newRow("decimal comma not taken") << QStringList{"1,5"} << false << "C 3,0";
    QTest::newRow("point and comma mixed") << QStringList{"1.5", "2,5"} << true << "C 3,0";
    QTest::newRow("20 characters") << QStringList{"-123456789012345.123"} << false << "N 20,3";
    QTest::newRow("21 characters") << QStringList{"1234567890123456789012"} << false << "C 22,0";
    QTest::newRow("16 decimals") << QStringList{"0.1234567890123456"} << false << "C 18,0";
    QTest::newRow("ISO dates") << QStringList{"2024-02-29", "1999-12-31"} << false << "D 8,0";
    QTest::newRow("dotted dates") << QStringList{"31.12.1999", "2000-01-01"} << false << "D 8,0";
    QTest::newRow("no such day") << QStringList{"2023-02-29"} << false << "C 10,0";
    QTest::newRow("no such month") << QStringList{"01.13.2020"} << false << "C 10,0";
    QTest::newRow("logicals") << QStringList{"T", "f", "J", "n", "Y", "?"} << false << "L 1,0";
    QTest::newRow("a word is no logical") << QStringList{"T", "Ja"} << false << "C 2,0";
    QTest::newRow("blank values do not count") << QStringList{"", " 5 ", ""} << false << "N 1,0";
    QTest::newRow("only blank values") << QStringList{"", "  "} << false << "C 1,0";
    QTest::newRow("text as long as the longest") << QStringList{"abc", "abcdef", "1"} << false << "C 6,0";
  }
  void typeGuess() {
    QFETCH(QStringList, values);
    QFETCH(bool, decimalComma);
    CsvTypeGuess guess(decimalComma);
    for (const QString& v : values) {
      std::string value = v.toStdString();
      while (!value.empty() && value.back() == ' ')
        value.pop_back();
      guess.Add(v.toStdString(), value.size());
    }
    const CsvColumn c = guess.Column();
    QTEST(QStringLiteral("%1 %2,%3").arg(QLatin1Char(c.Type)).arg(c.Length).arg(c.Decimals), "column");
  }

  void fieldName_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Name" << 1 << QStringList() << "NAME";
    QTest::newRow("umlaut and blank") << "Straße Nr" << 1 << QStringList() << "STRASSE_NR";
    QTest::newRow("accent") << "Café" << 1 << QStringList() << "CAFE";
    QTest::newRow("digit first") << "1. Wert" << 1 << QStringList() << "F1_WERT";
    QTest::newRow("cut at ten") << "Kundennummer" << 1 << QStringList() << "KUNDENNUMM";
    QTest::newRow("no gap at the cut") << "Kunden Nummer" << 1 << QStringList() << "KUNDEN_NUM";
    QTest::newRow("runs of other characters") << " a -- b " << 1 << QStringList() << "A_B";
    QTest::newRow("underscores at the ends") << "_x_" << 1 << QStringList() << "X";
    QTest::newRow("nothing usable") << "€ %" << 3 << QStringList() << "FELD3";
    QTest::newRow("empty") << "" << 12 << QStringList() << "FELD12";
    QTest::newRow("taken") << "name" << 2 << QStringList{"NAME"} << "NAME_2";
    QTest::newRow("taken twice") << "Name" << 3 << QStringList{"NAME", "NAME_2"} << "NAME_3";
    QTest::newRow("taken at full length") << "Kundennummer" << 2 << QStringList{"KUNDENNUMM"} << "KUNDENNU_2";
  }
  void fieldName() {
    QFETCH(QString, header);
    QFETCH(int, column);
    QFETCH(QStringList, taken);
    std::vector<std::string> names;
    for (const QString& t : taken)
      names.push_back(t.toStdString());
    QTEST(QString::fromStdString(CsvFieldName(header, column, names)), "name");
  }

  // A good file gives a table of the inferred fields, its values as
  // written, in the chosen code page.
  void importGood_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sourcePage");
    QTest::addColumn<int>("targetPage");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("every type")
        << QByteArray("Name,Preis,Tag,Ok\r\nplain,12.5,2024-02-29,j\r\n\"a,b\",-3,31.12.1999,N\r\n,,,\r\n")
        << 65001 << 1252 << "NAME C 10,0; PREIS N 5,1; TAG D 8,0; OK L 1,0"
        << QStringList{"plain", "12.5", "2024-02-29", "T", "a,b", "-3.0", "1999-12-31", "F", "", "", "", ""};
    QTest::newRow("decimal comma with semicolon")
        << QByteArray("a;b\n1,25;x\n") << 65001 << 1252 << "A N 5,2; B C 1,0" << QStringList{"1.25", "x"};
    QTest::newRow("umlauts count one byte in 1252")
        << QByteArray("a\n" + QByteArray("\xC3\xA4\xC3\xB6\xC3\xBC").repeated(4) + "\n") << 65001 << 1252
        << "A C 20,0" << QStringList{QString::fromUtf8("\xC3\xA4\xC3\xB6\xC3\xBC").repeated(4)};
    QTest::newRow("umlauts count two bytes in UTF-8")
        << QByteArray("a\n" + QByteArray("\xC3\xA4\xC3\xB6\xC3\xBC").repeated(4) + "\n") << 65001 << 65001
        << "A C 30,0" << QStringList{QString::fromUtf8("\xC3\xA4\xC3\xB6\xC3\xBC").repeated(4)};
    QTest::newRow("850 file into an 850 table") << QByteArray(
                                                       "Gr\x94\xE1"
                                                       "e\n\x84\n")
                                                << 850 << 850 << "GROESSE C 1,0" << QStringList{"\xC3\xA4"};
    QTest::newRow("header only") << QByteArray("a,b\n") << 65001 << 1252 << "A C 1,0; B C 1,0"
                                 << QStringList();
    QTest::newRow("254 bytes fit") << QByteArray("a\n" + QByteArray(254, 'x') + "\n") << 65001 << 1252
                                   << "A C 254,0" << QStringList{QString(254, 'x')};
  }
  void importGood() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, sourcePage);
    QFETCH(int, targetPage);
    TempDir dir;
    QStringList errors;
    const auto table =
        ImportCsvFile(Write(dir, "in.csv", bytes),
                      {0, static_cast<uint16_t>(sourcePage), static_cast<uint16_t>(targetPage)}, errors);
    QVERIFY2(table, qPrintable(errors.join('\n')));
    QTEST(Layout(*table), "layout");
    QTEST(Values(*table), "values");
    QCOMPARE(int(table->Table.CodePage), targetPage);
    QVERIFY(table->Table.Modified);
  }

  // The chosen page is recorded where a save will keep it: the header's
  // language-driver byte, else a .cpg file.
  void importRecordsCodePage_data() {
    QTest::addColumn<int>("targetPage");
    QTest::addColumn<int>("driver");
    QTest::addColumn<QString>("sidecar");
    QTest::newRow("1252") << 1252 << 0x03 << "";
    QTest::newRow("850") << 850 << 0x02 << "";
    QTest::newRow("UTF-8") << 65001 << 0x00 << "UTF-8";
  }
  void importRecordsCodePage() {
    QFETCH(int, targetPage);
    TempDir dir;
    QStringList errors;
    const auto table =
        ImportCsvFile(Write(dir, "in.csv", "a\nx\n"), {0, 65001, static_cast<uint16_t>(targetPage)}, errors);
    QVERIFY(table);
    QTEST(int(table->Table.LanguageDriver), "driver");
    QTEST(QString::fromStdString(table->Table.SidecarText), "sidecar");
  }

  // Any bad line refuses the whole file, naming the lines.
  void importRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("empty file") << QByteArray() << QStringList{"Die Datei ist leer."};
    QTest::newRow("only blank lines") << QByteArray("\r\n\n") << QStringList{"Die Datei ist leer."};
    QTest::newRow("ragged rows") << QByteArray("a,b\n1,2\n3\n4,5,6\n")
                                 << QStringList{"Zeile 3: 1 Werte statt 2 wie in der ersten Zeile.",
                                                "Zeile 4: 3 Werte statt 2 wie in der ersten Zeile."};
    QTest::newRow("unterminated quote")
        << QByteArray("a\n\"x\n")
        << QStringList{"Zeile 2: Das Anführungszeichen wird bis zum Dateiende nicht geschlossen."};
    QTest::newRow("invalid UTF-8") << QByteArray("a\nok\n\xFF\n")
                                   << QStringList{"Zeile 3: Kein gültiges UTF-8 (Byte 0xFF)."};
    QTest::newRow("255 bytes") << QByteArray("a\n" + QByteArray(255, 'x') + "\n")
                               << QStringList{"Zeile 2: Der Wert in Spalte 1 (A) ist länger als 254 Bytes."};
    QTest::newRow("huge value") << QByteArray("a,b\n1,2\n3," + QByteArray(1 << 22, 'y') + "\n")
                                << QStringList{"Zeile 3: Der Wert in Spalte 2 (B) ist länger als 254 Bytes."};
    QTest::newRow("page cannot hold it")
        << QByteArray("a\n\xCE\xA9\n")
        << QStringList{"Zeile 2: Die Codepage 1252 kann diese Zeichen nicht speichern: \xCE\xA9"};
    QByteArray many = "a,b\n";
    QStringList listed;
    for (int line = 2; line <= 13; ++line) {
      many += "1\n";
      if (line <= 11)
        listed << QStringLiteral("Zeile %1: 1 Werte statt 2 wie in der ersten Zeile.").arg(line);
    }
    listed << "... und 2 weitere Fehler.";
    QTest::newRow("ten listed, the rest counted") << many << listed;
    const QString binary = QStringLiteral(
        "Die Datei enthält Nullbytes: Sie ist keine Textdatei, sondern binär (oder UTF-16, das nicht gelesen "
        "wird).");
    QTest::newRow("zero bytes only") << QByteArray(1 << 20, '\0') << QStringList{binary};
    QTest::newRow("zero bytes between text") << QByteArray("a,b\n1,\0\0\n", 9) << QStringList{binary};
    QByteArray late = "a,b\n" + QByteArray("1,2\n").repeated(1 << 21) + QByteArray("3,x\0y\n4,5\n", 10);
    QTest::newRow("a zero byte past the start")
        << late
        << QStringList{"Zeile 2097154: Ein Nullbyte in Spalte 2: Die Datei enthält Binärdaten, keinen Text."};
    QTest::newRow("no line end")
        << QByteArray(5 << 20, 'x')
        << QStringList{"In den ersten 4 MB der Datei endet keine Zeile: Sie enthält keine Textzeilen."};
    QTest::newRow("100,000 columns")
        << QByteArray("a" + QByteArray(",a").repeated(99999) + "\n1\n")
        << QStringList{"Zeile 1: Die Kopfzeile nennt 100000 Spalten; eine Tabelle hat höchstens 2046 Felder."};
    QTest::newRow("byte-order mark in mid-file")
        << QByteArray("a,b\n1,2\n\xEF\xBB\xBFx,3\n")
        << QStringList{"Zeile 3: Ein Byte-Order-Mark (das Zeichen U+FEFF) mitten in der Datei, in Spalte 1; "
                       "wurden hier Dateien aneinandergehängt?"};
    QTest::newRow("invisible character the page cannot hold")
        << QByteArray("a\nx\xE2\x80\x8By\n")
        << QStringList{"Zeile 2: Die Codepage 1252 kann diese Zeichen nicht speichern: U+200B"};
  }
  void importRefused() {
    QFETCH(QByteArray, bytes);
    TempDir dir;
    QStringList errors;
    const auto table = ImportCsvFile(Write(dir, "in.csv", bytes), {0, 65001, 1252}, errors);
    QVERIFY(!table);
    QTEST(errors, "errors");
  }

  // Ragged lines filled up or left out by choice; a longer line loses only
  // empty values.
  void ragged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("ragged");
    QTest::addColumn<QStringList>("values");  // empty: refused
    QTest::addColumn<int>("padded");
    QTest::addColumn<int>("skipped");
    const QByteArray file("a,b,c\n1,2,3\n4\n5,6\n7,8,9\n");
    QTest::newRow("refused") << file << int(CsvRagged::Refuse) << QStringList() << 0 << 0;
    QTest::newRow("padded") << file << int(CsvRagged::Pad)
                            << QStringList{"1", "2", "3", "4", "", "", "5", "6", "", "7", "8", "9"} << 2 << 0;
    QTest::newRow("skipped") << file << int(CsvRagged::Skip) << QStringList{"1", "2", "3", "7", "8", "9"} << 0
                             << 2;
    QTest::newRow("longer line with empty values padded")
        << QByteArray("a,b\n1,2,,\n3,4\n") << int(CsvRagged::Pad) << QStringList{"1", "2", "3", "4"} << 1
        << 0;
    QTest::newRow("longer line with a value refused even so")
        << QByteArray("a,b\n1,2,x\n") << int(CsvRagged::Pad) << QStringList() << 0 << 0;
  }
  void ragged() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, ragged);
    QFETCH(QStringList, values);
    TempDir dir;
    const QString path = Write(dir, "in.csv", bytes);
    CsvImportOptions options{0, 65001, 1252};
    options.Ragged = static_cast<CsvRagged>(ragged);
    const CsvAnalysis analysis = AnalyseCsvFile(path, options);
    QStringList errors;
    const auto table = ImportCsvFile(path, options, errors);
    QCOMPARE(table != nullptr, !values.isEmpty());
    if (!table) {
      QVERIFY(!errors.isEmpty());
      return;
    }
    QCOMPARE(Values(*table), values);
    QTEST(int(analysis.Padded), "padded");
    QTEST(int(analysis.Skipped), "skipped");
  }

  // A file that changed between the preview and the import is refused,
  // whether its size, its time or only its bytes differ.
  void changedFile_data() {
    QTest::addColumn<QByteArray>("now");
    QTest::addColumn<bool>("sameTime");
    QTest::newRow("a line appended") << QByteArray("a,b\n1,22\n3,4\n5,6\n") << false;
    QTest::newRow("same size, other bytes, same time") << QByteArray("a,b\n1,22\n3,9\n") << true;
    QTest::newRow("a value made longer, a line shortened") << QByteArray("a,b\n1,222222\n3\n") << false;
  }
  void changedFile() {
    QFETCH(QByteArray, now);
    QFETCH(bool, sameTime);
    TempDir dir;
    const QString path = Write(dir, "in.csv", "a,b\n1,22\n3,4\n");
    const CsvImportOptions options{0, 65001, 1252};
    const CsvAnalysis analysis = AnalyseCsvFile(path, options);
    QVERIFY(analysis.Usable());
    QCOMPARE(CsvFileChanged(path, analysis), QString());
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
      file.write(now);
      file.flush();
      if (sameTime) file.setFileTime(analysis.Modified, QFileDevice::FileModificationTime);
    }
    const QString changed =
        QStringLiteral("Die Datei hat sich seit der Vorschau geändert; bitte erneut importieren.");
    QCOMPARE(CsvFileChanged(path, analysis), sameTime ? QString() : changed);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    QVERIFY(!BuildCsvTable(file, options, analysis, nullptr, error));
    QCOMPARE(error, changed);
  }

  // A typed header's claim is the least a field gets, where the values
  // allow its type; widths are otherwise what the values need, rounded up.
  void typedHeader_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("layout");
    QTest::newRow("text claim kept") << QByteArray("\"NAME,C,30\"\nAnna\n") << "NAME C 30,0";
    QTest::newRow("text longer than the claim")
        << QByteArray("\"NAME,C,3\",x\nAnnabella,1\n") << "NAME C 9,0; X N 1,0";
    QTest::newRow("number claim") << QByteArray("\"PREIS,N,10,2\";\"TAG,D\"\n3;2024-01-31\n")
                                  << "PREIS N 10,2; TAG D 8,0";
    QTest::newRow("number claim for text values")
        << QByteArray("\"PLZ,N,5\"\n01234\n") << "PLZ C 10,0";
    QTest::newRow("plain header rounded") << QByteArray("Name,Betrag\nAnnabella Maria,1234.5\n")
                                          << "NAME C 20,0; BETRAG N 10,1";
    QTest::newRow("a one-character column stays so") << QByteArray("x\nJ\nN\n") << "X L 1,0";
  }
  void typedHeader() {
    QFETCH(QByteArray, bytes);
    TempDir dir;
    const CsvAnalysis analysis = AnalyseCsvFile(Write(dir, "in.csv", bytes), {0, 65001, 1252});
    QStringList fields;
    for (const CsvColumn& c : analysis.Columns)
      fields << QStringLiteral("%1 %2 %3,%4")
                    .arg(QString::fromStdString(c.Name))
                    .arg(QLatin1Char(c.Type))
                    .arg(c.Length)
                    .arg(c.Decimals);
    QTEST(fields.join(QStringLiteral("; ")), "layout");
  }

  // A column changed by hand must still hold every value as it stands.
  void columnProblem_data() {
    QTest::addColumn<QString>("change");  // "type length,decimals"
    QTest::addColumn<QString>("problem");
    QTest::newRow("wider text") << "C 40,0" << "";
    QTest::newRow("text cut") << "C 3,0"
                              << "PREIS: Der längste Wert braucht 6 Zeichen; Länge 3 würde Werte abschneiden.";
    QTest::newRow("more decimals") << "N 9,3" << "";
    QTest::newRow("fewer decimals") << "N 9,1" << "PREIS: Werte haben 2 Dezimalen; weniger würden sie runden.";
    QTest::newRow("too narrow") << "N 4,2" << "PREIS: Die Zahlen brauchen 6 Stellen.";
    QTest::newRow("no date") << "D 8,0" << "PREIS: Nicht jeder Wert ist ein Datum.";
    QTest::newRow("no logical") << "L 1,0" << "PREIS: Nicht jeder Wert ist ein Wahrheitswert.";
    QTest::newRow("no such type") << "X 5,0" << "PREIS: Der Typ ist C, N, F, L oder D.";
  }
  void columnProblem() {
    QFETCH(QString, change);
    TempDir dir;
    const QString path = Write(dir, "in.csv", "Preis\n-12.25\n3\n");
    CsvAnalysis analysis = AnalyseCsvFile(path, {0, 65001, 1252});
    CsvColumn& column = analysis.Columns.at(0);
    column.Type = change.at(0).toLatin1();
    column.Length = static_cast<uint8_t>(change.mid(2).section(',', 0, 0).toInt());
    column.Decimals = static_cast<uint8_t>(change.section(',', 1).toInt());
    QTEST(CsvColumnProblem(column), "problem");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    const auto table = BuildCsvTable(file, {0, 65001, 1252}, analysis, nullptr, error);
    QFETCH(QString, problem);
    QCOMPARE(error, problem);
    if (table) QCOMPARE(Layout(*table), "PREIS " + change);
  }

  // Rows written into an open table's fields by name: nothing cut, rounded
  // or dropped; a value that does not fit names its line.
  void fillByName_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("values");  // the new records' values
    QTest::addColumn<QString>("error");
    QTest::newRow("fields by name, any case and order")
        << QByteArray("preis,Unbekannt,NAME\n2.5,x,Anna\n,y,Bert\n")
        << QStringList{"Anna", "2.50", "", "Bert", "", ""} << "";
    QTest::newRow("too long for the field") << QByteArray("NAME\nAnnabella\n") << QStringList()
                                            << "Zeile 2, Spalte 1 (NAME): Der Wert ist 9 Bytes lang, das Feld nur 6.";
    QTest::newRow("more decimals than the field")
        << QByteArray("PREIS\n1.255\n") << QStringList()
        << "Zeile 2, Spalte 1 (PREIS): 1.255 hat mehr Nachkommastellen, als das Feld hält (2).";
    QTest::newRow("no date") << QByteArray("TAG\n2024-02-30\n") << QStringList()
                             << "Zeile 2, Spalte 1 (TAG): 2024-02-30 ist kein Datum (JJJJ-MM-TT oder TT.MM.JJJJ).";
  }
  void fillByName() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, values);
    TempDir dir;
    DbfBytes bytesOfTable;
    bytesOfTable.LanguageDriver(0x03).Field("NAME", 'C', 6).Field("PREIS", 'N', 6, 2).Field("TAG", 'D', 8);
    bytesOfTable.Row({"Old", "1.00", "20240101"});
    auto table = Load(dir, bytesOfTable);
    QVERIFY(table);
    const QString path = Write(dir, "in.csv", bytes);
    const CsvImportOptions options{0, 65001, 1252};
    const CsvAnalysis analysis = AnalyseCsvFile(path, options);
    QVERIFY(analysis.Usable());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(table->DBappendBlankRecords(static_cast<uint32_t>(analysis.Rows)), 0);
    QString error;
    const bool filled =
        FillCsvRecords(file, options, analysis, *table, 2, CsvFieldsByName(analysis, *table), nullptr, error);
    QTEST(error, "error");
    QCOMPARE(filled, error.isEmpty());
    if (filled) QCOMPARE(Values(*table).mid(3), values);
  }

  // Export, then import: the same fields' kinds and the same values; with
  // the types in the header row the same fields, else never narrower ones.
  void roundTrip_data() {
    QTest::addColumn<char>("separator");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<bool>("fieldTypes");
    QTest::addColumn<QString>("layout");
    QTest::newRow("comma") << ',' << false << false << "TEXT C 20,0; PRICE N 10,2; DAY D 8,0; OK L 1,0";
    QTest::newRow("semicolon with byte-order mark")
        << ';' << true << false << "TEXT C 20,0; PRICE N 10,2; DAY D 8,0; OK L 1,0";
    QTest::newRow("field types in the header")
        << ',' << false << true << "TEXT C 12,0; PRICE N 8,2; DAY D 8,0; OK L 1,0";
    QTest::newRow("field types with semicolon")
        << ';' << true << true << "TEXT C 12,0; PRICE N 8,2; DAY D 8,0; OK L 1,0";
  }
  void roundTrip() {
    QFETCH(char, separator);
    QFETCH(bool, bom);
    QFETCH(bool, fieldTypes);
    TempDir dir;
    DbfBytes bytes = TypesTable();
    bytes.Row({"line\r\nbreak", "-0.50", "20241231", "F"});
    bytes.Row({"  lead", "99999.99", "", "T"});
    const auto original = Load(dir, bytes);
    QVERIFY(original);
    const QString path = QString::fromStdString(dir.Path("round.csv"));
    QString error;
    CsvExportOptions options{separator, bom};
    options.FieldTypes = fieldTypes;
    QCOMPARE(WriteCsvFile(path, *original, nullptr, options, nullptr, error), CsvWriteResult::Written);
    QStringList errors;
    const auto imported = ImportCsvFile(path, {0, 65001, 1252}, errors);
    QVERIFY2(imported, qPrintable(errors.join('\n')));
    QTEST(Layout(*imported), "layout");
    QCOMPARE(Values(*imported), Values(*original, true));
  }

  // Tens of thousands of rows go out and come back in pieces (written side
  // by side, read ahead while stored): every value in its own place, the
  // general way's text for the values that need quotes or a guard, and a
  // bad value far down named by its line. Cancelling midway stops cleanly.
  void manyRowsInOrder() {
    constexpr uint32_t kRows = 30000;
    DbfBytes bytes;
    bytes.LanguageDriver(0x03).Field("ID", 'N', 6).Field("TEXT", 'C', 190).Field("DAY", 'D', 8);
    for (uint32_t i = 1; i <= kRows; ++i) {
      const std::string n = std::to_string(i);
      const std::string text = i % 7 == 0 ? "a,\"" + n + "\"" : i % 11 == 0 ? "=" + n : "M\xFC" + n;
      bytes.Row({n, text, i % 5 == 0 ? "" : "2024" + std::string(i % 2 ? "0131" : "1201")});
    }
    TempDir dir;
    const auto table = Load(dir, bytes);
    QVERIFY(table);
    std::string expected = "ID,TEXT,DAY\r\n";
    for (uint32_t r = 1; r <= kRows; ++r) {
      std::vector<std::string> values;
      for (uint32_t f = 1; f <= 3; ++f)
        values.push_back(CsvFieldText(*table, f, r));
      if (CsvFormulaRisk(values[1])) values[1].insert(0, 1, '\'');
      expected += CsvLine(values, ',');
    }
    const QString path = QString::fromStdString(dir.Path("many.csv"));
    QString error;
    uint64_t lastDone = 0;
    bool ordered = true;
    const CsvProgress counting = [&](uint64_t Done, uint64_t) {
      ordered = ordered && Done >= lastDone;
      lastDone = Done;
      return true;
    };
    CsvExportSummary summary;
    QCOMPARE(WriteCsvFile(path, *table, nullptr, {}, counting, error, &summary), CsvWriteResult::Written);
    QVERIFY(ReadAll(path) == QByteArray::fromStdString(expected));
    QVERIFY(ordered);
    QCOMPARE(lastDone, uint64_t(kRows));
    QCOMPARE(summary.Guarded, uint64_t(kRows / 11 - kRows / 77));

    QStringList errors;
    const auto imported = ImportCsvFile(path, CsvImportOptions(), errors);
    QVERIFY2(imported, qPrintable(errors.join('\n')));
    QCOMPARE(imported->Table.RecordCount, kRows);
    for (uint32_t r : {1u, 4096u, 4097u, 12345u, kRows}) {
      QCOMPARE(CsvFieldText(*imported, 1, r), std::to_string(r));
      QCOMPARE(CsvFieldText(*imported, 3, r), CsvFieldText(*table, 3, r));
    }

    // A cancel midway: nothing comes of it, and the reading ahead ends.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const CsvAnalysis analysis = AnalyseCsv(file, CsvImportOptions());
    QVERIFY(analysis.Usable());
    QCOMPARE(analysis.Rows, uint64_t(kRows));
    file.seek(0);
    int calls = 0;
    const auto built = BuildCsvTable(
        file, CsvImportOptions(), analysis, [&](uint64_t, uint64_t) { return ++calls < 2; }, error);
    QVERIFY(!built);
    QVERIFY(error.isEmpty());

    // A ragged line far down, in a later piece: its line is named.
    QByteArray text = ReadAll(path);
    const QByteArray row = "\r\n25000,M\xC3\xBC" "25000,";
    const qsizetype at = text.indexOf(row);
    QVERIFY(at > 0);
    text.insert(at + row.size(), ",x");
    QBuffer broken(&text);
    QVERIFY(broken.open(QIODevice::ReadOnly));
    const CsvAnalysis refused = AnalyseCsv(broken, CsvImportOptions());
    QVERIFY(!refused.Usable());
    QCOMPARE(refused.BadLines, uint64_t(1));
    QCOMPARE(refused.Issues.at(0).Line, uint64_t(25001));
  }
};

QTEST_MAIN(CsvTest)
#include "CsvTest.moc"
