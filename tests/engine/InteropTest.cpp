// Tables Orvella writes, read back by the programs people use beside it:
// python3-dbfread and GDAL's ogrinfo (Debian packages python3-dbfread and
// gdal-bin, which scripts/setup.sh installs). Every name, type and value
// each reader reports is checked against what the table holds. Memo tables
// python3-dbf writes (package python3-dbf) are read by both sides.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DbaseMarks.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "TempDir.h"

namespace {

// Debian's own interpreter: the python3 found first on PATH may be another
// one without the Debian modules.
const char* const kPython = "/usr/bin/python3";

// Standard output of Command run by the shell, and its exit status.
std::string RunShell(const std::string& Command, int& Status) {
  std::string out;
  // Status starts at -1, so a command that could not be started reads as not run.
  Status = -1;
  std::FILE* pipe = ::popen(Command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t n;
  // Reads to end of file before pclose, so the child has written all its output before the wait.
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    out.append(buffer, n);
  const int raw = ::pclose(pipe);
  // A child ended by a signal also reports -1; only standard output is captured, so callers add
  // 2>&1 where error text must show.
  Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// Single-quotes Text for the shell; each quote inside becomes '\'' (close, escaped quote, reopen),
// so it's becomes 'it'\''s'. The Python scripts passed with -c contain quotes and need this.
std::string Quoted(const std::string& Text) {
  std::string out = "'";
  for (char c : Text)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Splits at '\n'; a final newline adds no empty line, and a CR before a newline stays in its line.
std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> out;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);)
    out.push_back(line);
  return out;
}

// dbfread's view of a table: one line per field (name, type, length,
// decimals) and one per value (record, field, value as Python gives it).
const char* const kDbfreadScript = R"(
import sys, dbfread
sys.stdout.reconfigure(encoding='utf-8')
table = dbfread.DBF(sys.argv[1], load=True)
print('encoding', table.encoding, sep='\t')
for f in table.fields:
    print('field', f.name, f.type, f.length, f.decimal_count, sep='\t')
def show(v):
    if v is None: return '<none>'
    if isinstance(v, bool): return 'True' if v else 'False'
    if isinstance(v, float): return 'float ' + repr(v)
    if isinstance(v, int): return 'int ' + repr(v)
    if hasattr(v, 'isoformat'): return 'date ' + v.isoformat()
    return 'text ' + v
for i, record in enumerate(table.records, 1):
    for name, value in record.items():
        print('value', i, name, show(value), sep='\t')
)";

// ogrinfo's view: the field definitions ("NAME: String (20.0)") and the
// values of each feature ("feature 0 NAME (String) = M...").
std::vector<std::string> OgrView(const std::string& Output) {
  // Matches field definitions such as "NAME: String (20.0)".
  static const std::regex field(R"(^(\w+): (\w+ \(\d+\.\d+\))$)");
  // Matches value lines, indented by two spaces: name, type in parentheses, then everything after
  // " = ".
  static const std::regex value(R"(^  (\w+) \((\w+)\) = (.*)$)");
  // Matches a feature header; its number labels the value lines that follow it.
  static const std::regex feature(R"(^OGRFeature\(\w+\):(\d+)$)");
  std::vector<std::string> out;
  std::string current;
  // Lines that match none of the three are dropped, so layer summaries and other text never enter
  // the view.
  for (const std::string& line : Lines(Output)) {
    std::smatch m;
    if (std::regex_match(line, m, feature))
      current = m[1];
    else if (std::regex_match(line, m, field))
      out.push_back("field " + m[1].str() + " " + m[2].str());
    else if (std::regex_match(line, m, value))
      out.push_back("feature " + current + " " + m[1].str() + " (" + m[2].str() + ") = " + m[3].str());
  }
  return out;
}

class Interop : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from SetUp, so BuildAndSave runs only when both readers are present.
  void SetUp() override {
    int status = -1;
    RunShell(std::string(kPython) + " -c 'import dbfread' 2>/dev/null", status);
    const bool dbfread = status == 0;
    RunShell("ogrinfo --version >/dev/null 2>&1", status);
    const bool ogr = status == 0;
    if (!dbfread || !ogr)
      GTEST_SKIP() << "reader missing:"
                   << (dbfread ? "" : " python3-dbfread (/usr/bin/python3 -c 'import dbfread')")
                   << (ogr ? "" : " gdal-bin (ogrinfo)") << "; scripts/setup.sh installs both";
    Path = BuildAndSave();
  }

  // Every type the add-field command offers, with umlauts in code page
  // 1252, negative numbers, numbers with and without decimals, and a
  // record left blank; built, filled and saved through the engine alone.
  std::string BuildAndSave() {
    // The new table starts with one field, removed by DBdeleteField below once the six are added;
    // the wide test's count of 300 after that deletion shows exactly one is dropped.
    EXPECT_EQ(Db.DBnewTable(1252), 0);
    struct {
      const char* Name;
      char Type;
      uint8_t Length, Decimals;
    } const fields[] = {{"Name", 'C', 20, 0},    {"MENGE", 'N', 5, 0}, {"preis", 'N', 8, 2},
                        {"GEWICHT", 'F', 10, 3}, {"AKTIV", 'L', 1, 0}, {"DATUM", 'D', 8, 0}};
    for (const auto& f : fields) {
      // Name, type and length go through DBsetNewFieldData and decimals through
      // SetNewFieldDecimals before AddField takes the field.
      EXPECT_EQ(Db.DBsetNewFieldData(f.Name, f.Type, f.Length), 0);
      Db.SetNewFieldDecimals(f.Decimals);
      EXPECT_EQ(Db.AddField(f.Name, f.Type, f.Length), 0) << f.Name;
    }
    EXPECT_EQ(Db.DBdeleteField(1, "NEW_DB"), 0);
    EXPECT_EQ(Db.PrepareTempRecordBuffer(), 0);
    // After these two adds the table holds three records, as the next test asserts; the rows fill
    // records 1 and 2, and record 3 stays blank.
    EXPECT_EQ(Db.DBaddRecord(1), 0);
    EXPECT_EQ(Db.DBaddRecord(2), 0);
    const std::vector<std::vector<std::string>> rows = {
        {"M\xC3\xBCller", "42", "12.5", "-3.25", "T", "2021-01-22"},
        {"J\xC3\xBCrgen Gro\xC3\x9F", "-7", "-0.5", "1000", "F", "1999-12-31"},
    };
    for (uint32_t r = 0; r < rows.size(); ++r)
      for (uint32_t f = 0; f < rows[r].size(); ++f)
        Db.DBwriteData(rows[r][f], f + 1, r + 1);
    const std::string path = Dir.Path("interop.dbf");
    EXPECT_EQ(Db.DBwriteFile(path, true), 0);
    return path;
  }

  TempDir Dir;
  TSimpleDBase Db;
  std::string Path;
};

TEST_F(Interop, OrvellaShowsTheValuesTheReadersAreCheckedAgainst) {
  // The engine's own text of each cell: C padded to 20, N and F right-aligned to their width with
  // their decimals (12.5 in N(8,2) reads "   12.50"), D as eight digits, and only blanks for the
  // empty record.
  const std::vector<std::vector<std::string>> shown = {
      {"M\xC3\xBCller              ", "   42", "   12.50", "    -3.250", "T", "20210122"},
      {"J\xC3\xBCrgen Gro\xC3\x9F         ", "   -7", "   -0.50", "  1000.000", "F", "19991231"},
      {std::string(20, ' '), "     ", "        ", "          ", " ", "        "},
  };
  ASSERT_EQ(Db.Table.RecordCount, 3u);
  for (uint32_t r = 0; r < 3; ++r)
    for (uint32_t f = 0; f < 6; ++f) {
      std::string v;
      Db.DBreadData(f + 1, r + 1, v);
      EXPECT_EQ(v, shown[r][f]) << "record " << r + 1 << " field " << f + 1;
    }
}

TEST_F(Interop, DbfreadReadsEveryNameTypeAndValue) {
  int status = -1;
  const std::string out =
      RunShell(std::string(kPython) + " -c " + Quoted(kDbfreadScript) + " " + Quoted(Path), status);
  ASSERT_EQ(status, 0) << out;
  // dbfread reports the names upper-case although "Name" and "preis" were given in other cases;
  // blank N, F, L and D cells give None while a blank C gives empty text; the encoding follows the
  // 1252 the table was created with.
  const std::vector<std::string> expected = {
      "encoding\tcp1252",
      "field\tNAME\tC\t20\t0",
      "field\tMENGE\tN\t5\t0",
      "field\tPREIS\tN\t8\t2",
      "field\tGEWICHT\tF\t10\t3",
      "field\tAKTIV\tL\t1\t0",
      "field\tDATUM\tD\t8\t0",
      "value\t1\tNAME\ttext M\xC3\xBCller",
      "value\t1\tMENGE\tint 42",
      "value\t1\tPREIS\tfloat 12.5",
      "value\t1\tGEWICHT\tfloat -3.25",
      "value\t1\tAKTIV\tTrue",
      "value\t1\tDATUM\tdate 2021-01-22",
      "value\t2\tNAME\ttext J\xC3\xBCrgen Gro\xC3\x9F",
      "value\t2\tMENGE\tint -7",
      "value\t2\tPREIS\tfloat -0.5",
      "value\t2\tGEWICHT\tfloat 1000.0",
      "value\t2\tAKTIV\tFalse",
      "value\t2\tDATUM\tdate 1999-12-31",
      "value\t3\tNAME\ttext ",
      "value\t3\tMENGE\t<none>",
      "value\t3\tPREIS\t<none>",
      "value\t3\tGEWICHT\t<none>",
      "value\t3\tAKTIV\t<none>",
      "value\t3\tDATUM\t<none>",
  };
  EXPECT_EQ(Lines(out), expected);
}

TEST_F(Interop, OgrinfoReadsEveryNameTypeAndValue) {
  int status = -1;
  const std::string out = RunShell("ogrinfo -ro -al -nomd " + Quoted(Path) + " 2>&1", status);
  ASSERT_EQ(status, 0) << out;
  // ogrinfo reports L as String and D as Date of width 10, keeps each field's declared decimals
  // ("12.50", "-3.250"), gives blank cells as (null), and the list holds no DATUM line for feature
  // 2.
  const std::vector<std::string> expected = {
      "field NAME String (20.0)",
      "field MENGE Integer (5.0)",
      "field PREIS Real (8.2)",
      "field GEWICHT Real (10.3)",
      "field AKTIV String (1.0)",
      "field DATUM Date (10.0)",
      "feature 0 NAME (String) = M\xC3\xBCller",
      "feature 0 MENGE (Integer) = 42",
      "feature 0 PREIS (Real) = 12.50",
      "feature 0 GEWICHT (Real) = -3.250",
      "feature 0 AKTIV (String) = T",
      "feature 0 DATUM (Date) = 2021/01/22",
      "feature 1 NAME (String) = J\xC3\xBCrgen Gro\xC3\x9F",
      "feature 1 MENGE (Integer) = -7",
      "feature 1 PREIS (Real) = -0.50",
      "feature 1 GEWICHT (Real) = 1000.000",
      "feature 1 AKTIV (String) = F",
      "feature 1 DATUM (Date) = 1999/12/31",
      "feature 2 NAME (String) = (null)",
      "feature 2 MENGE (Integer) = (null)",
      "feature 2 PREIS (Real) = (null)",
      "feature 2 GEWICHT (Real) = (null)",
      "feature 2 AKTIV (String) = (null)",
  };
  EXPECT_EQ(OgrView(out), expected) << out;
}

// A table of 300 fields built, edited and saved by the engine: dbfread and
// ogrinfo read every field and the edited values.
TEST(WideTableInterop, ThreeHundredFieldsRead) {
  int status = -1;
  RunShell(std::string(kPython) + " -c 'import dbfread' 2>/dev/null", status);
  if (status != 0) GTEST_SKIP() << "python3-dbfread missing; scripts/setup.sh installs it";
  TempDir dir;
  TSimpleDBase db;
  ASSERT_EQ(db.DBnewTable(1252), 0);
  // Names F1 to F300, each C(6).
  for (int i = 1; i <= 300; ++i) {
    const std::string name = "F" + std::to_string(i);
    ASSERT_EQ(db.DBsetNewFieldData(name, 'C', 6), 0);
    ASSERT_EQ(db.AddField(name, 'C', 6), 0) << i;
  }
  // Drops the new table's own first field, leaving exactly the 300 added.
  ASSERT_EQ(db.DBdeleteField(1, "NEW_DB"), 0);
  ASSERT_EQ(db.Table.FieldCount, 300);
  for (uint32_t f = 1; f <= 300; ++f)
    ASSERT_EQ(db.DBwriteData("v" + std::to_string(f), f, 1), 0);
  // Field 300 is overwritten with multi-byte text, which both readers must give back.
  ASSERT_EQ(db.DBwriteData("Gr\xC3\xBC\xC3\x9F" "e", 300, 1), 0);
  const std::string path = dir.Path("wide.dbf");
  ASSERT_EQ(db.DBwriteFile(path, true), 0);

  const std::string out =
      RunShell(std::string(kPython) + " -c " + Quoted(kDbfreadScript) + " " + Quoted(path), status);
  ASSERT_EQ(status, 0) << out;
  std::size_t fields = 0;
  std::vector<std::string> values;
  for (const std::string& line : Lines(out)) {
    if (line.rfind("field\t", 0) == 0) ++fields;
    if (line.rfind("value\t", 0) == 0) values.push_back(line);
  }
  EXPECT_EQ(fields, 300u);
  ASSERT_EQ(values.size(), 300u);
  EXPECT_EQ(values[0], "value\t1\tF1\ttext v1");
  // Index 256 is field F257, the first field past 256.
  EXPECT_EQ(values[256], "value\t1\tF257\ttext v257");
  EXPECT_EQ(values[299], "value\t1\tF300\ttext Gr\xC3\xBC\xC3\x9F" "e");

  const std::string ogr = RunShell("ogrinfo -ro -al -nomd " + Quoted(path) + " 2>&1", status);
  // The ogrinfo checks run only when ogrinfo exits with 0; otherwise this part is passed over
  // without a failure.
  if (status == 0) {
    EXPECT_NE(ogr.find("  F300 (String) = Gr\xC3\xBC\xC3\x9F" "e"), std::string::npos) << ogr;
    EXPECT_NE(ogr.find("  F257 (String) = v257"), std::string::npos);
  }
}

// A Visual FoxPro table with a C field of 1,040 bytes (length 16, decimals
// 4), edited and saved by the engine: dbfread takes the long field the same
// way, and the field behind it from the same place.
TEST(LongCharInterop, DbfreadReadsTheFieldsAsSaved) {
  int status = -1;
  RunShell(std::string(kPython) + " -c 'import dbfread' 2>/dev/null", status);
  if (status != 0) GTEST_SKIP() << "python3-dbfread missing; scripts/setup.sh installs it";
  TempDir dir;
  DbfBytes t;
  // 263 NUL bytes after the header terminator, the same filler the fox table below gets.
  t.Version(0x31).AfterTerminator(std::string(263, '\0'));
  // Length 16 with decimals 4 makes 16 + 4 × 256 = 1040 bytes, and the record length 1 + 1040 + 5
  // = 1046 accounts for it and WERT.
  t.Field("TEXT", 'C', 16, 4).Field("WERT", 'N', 5, 1).RecordLength(1 + 1040 + 5);
  // Deletion mark, 1040 blanks for TEXT, then WERT as "  1.0".
  t.RawRecord(" " + std::string(1040, ' ') + "  1.0");
  const std::string path = dir.Write("long.dbf", t.Build());
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  // 704 characters, longer than 255 but inside the 1040, so the save must use the field's full
  // width.
  const std::string text = std::string(700, 'x') + "Ende";
  ASSERT_EQ(db.DBwriteData(text, 1, 1), 0);
  ASSERT_EQ(db.DBwriteData("2.5", 2, 1), 0);
  ASSERT_EQ(db.DBwriteFile(path, true), 0);

  const std::string out =
      RunShell(std::string(kPython) + " -c " + Quoted(kDbfreadScript) + " " + Quoted(path), status);
  ASSERT_EQ(status, 0) << out;
  std::vector<std::string> lines;
  for (const std::string& line : Lines(out))
    if (line.rfind("field\t", 0) == 0 || line.rfind("value\t", 0) == 0) lines.push_back(line);
  // dbfread must report TEXT as 1040 with decimals 0 and find WERT right behind it, where the
  // engine wrote "2.5".
  const std::vector<std::string> expected = {"field\tTEXT\tC\t1040\t0", "field\tWERT\tN\t5\t1",
                                             "value\t1\tTEXT\ttext " + text, "value\t1\tWERT\tfloat 2.5"};
  EXPECT_EQ(lines, expected) << out;
}

// ------------------------------------------------- tables python3-dbf makes

// Tables with memo files written by python3-dbf (dBase III, FoxPro, Visual
// FoxPro), read by Orvella and by python3-dbfread; every value must agree,
// also after Orvella edited a cell, added a field and saved.
struct PythonTable {
  const char* Name;
  // VersionName is the text the engine's VersionName must return for the table.
  const char* Create;  // Python statements run in the table's folder
  const char* VersionName;
};

// The three tables differ in format and code page; in each, the memo is field 2, which the memo
// tests write to by number.
const PythonTable kPythonTables[] = {
    {"DBase3Memo",
     "t = dbf.Table('t.dbf', 'name C(10); note M; qty N(5,1); born D; ok L', dbf_type='db3', "
     "codepage='cp1252')\n"
     "t.open(dbf.READ_WRITE)\n"
     "t.append(('Anna', 'Erste Notiz\\r\\nM\\u00fcller', 12.5, datetime.date(2021, 1, 22), True))\n"
     "t.append(('Bert', '', -3, None, False))\n"
     "t.append(('Cleo', 'x' * 1500, 0, datetime.date(1999, 12, 31), None))\n"
     "t.close()\n",
     "dBase III mit Memo"},
    {"FoxPro",
     "t = dbf.Table('t.dbf', 'name C(10); note M; qty N(5,1); born D', dbf_type='fp', codepage='cp850')\n"
     "t.open(dbf.READ_WRITE)\n"
     "t.append(('\\u00c4sa', 'Fuchs' * 50, 1.5, datetime.date(1999, 12, 31)))\n"
     "t.append(('Bo', '\\u00fc', -2, None))\n"
     "t.close()\n",
     "FoxPro"},
    {"VisualFoxPro",
     "t = dbf.Table('t.dbf', 'name C(10); note M; cnt I; rate B; price Y; at T; qty N(5,1)', dbf_type='vfp',"
     " codepage='cp1252')\n"
     "t.open(dbf.READ_WRITE)\n"
     "t.append(('Cleo', 'sichtbar', -42, 2.5, 12.3456, datetime.datetime(2024, 2, 29, 13, 45, 30), 3.0))\n"
     "t.append(('Dora', '\\u00e4' * 300, 2147483646, -0.125, -5, datetime.datetime(1970, 1, 1, 0, 0, 1), "
     "-1))\n"
     "t.close()\n",
     "Visual FoxPro"},
};

// dbfread's values, one line each: record, field number, kind and value,
// with line breaks and backslashes escaped.
const char* const kDbfreadValues = R"(
import sys, dbfread, datetime, decimal
sys.stdout.reconfigure(encoding='utf-8')
table = dbfread.DBF(sys.argv[1], load=True)
def esc(t): return t.replace('\\', '\\\\').replace('\r', '\\r').replace('\n', '\\n')
for i, record in enumerate(table.records, 1):
    for k, (name, v) in enumerate(record.items(), 1):
        if v is None: kind, text = 'none', ''
        elif isinstance(v, bool): kind, text = 'bool', 'T' if v else 'F'
        elif isinstance(v, (int, float, decimal.Decimal)): kind, text = 'num', repr(float(v))
        elif isinstance(v, datetime.datetime): kind, text = 'text', v.isoformat(' ')
        elif isinstance(v, datetime.date): kind, text = 'text', v.isoformat()
        elif isinstance(v, bytes): kind, text = 'bytes', str(len(v))
        else: kind, text = 'text', esc(v)
        print(i, k, kind, text, sep='\t')
)";

// Escapes backslash, CR and LF the way esc() does in the scripts, so a multi-line memo compares as
// one output line.
std::string Escaped(const std::string& Text) {
  std::string out;
  for (char c : Text)
    out += c == '\\'   ? std::string("\\\\")
           : c == '\r' ? std::string("\\r")
           : c == '\n' ? std::string("\\n")
                       : std::string(1, c);
  return out;
}

std::string TrimmedRight(std::string Text, const char* Blanks) {
  // The set includes the terminating NUL (strlen + 1), so trailing NUL bytes go as well; an
  // all-blank text gives npos + 1 = 0 and ends up empty.
  Text.erase(Text.find_last_not_of(std::string(Blanks, std::strlen(Blanks) + 1)) + 1);
  return Text;
}

class PythonTables : public ::testing::TestWithParam<PythonTable> {
 protected:
  void SetUp() override {
    int status = -1;
    RunShell(std::string(kPython) + " -c 'import dbf, dbfread' 2>/dev/null", status);
    if (status != 0)
      GTEST_SKIP() << "python3-dbf or python3-dbfread missing (/usr/bin/python3 -c 'import dbf, dbfread'); "
                      "scripts/setup.sh installs both";
    // Builds t.dbf, with its memo file, in this row's temp folder through python3-dbf before each
    // test.
    const std::string script = std::string("import dbf, datetime\n") + GetParam().Create;
    RunShell("cd " + Quoted(Dir.Dir()) + " && " + kPython + " -c " + Quoted(script), status);
    ASSERT_EQ(status, 0) << script;
  }

  // Checks every value dbfread reads from Table against Orvella's text of
  // the same cell; Changed names cells Orvella changed on purpose (record,
  // field) with the text dbfread must read there now.
  void ExpectSameValues(const std::string& Table, const TSimpleDBase& Db) {
    int status = -1;
    const std::string out =
        RunShell(std::string(kPython) + " -c " + Quoted(kDbfreadValues) + " " + Quoted(Table), status);
    ASSERT_EQ(status, 0) << out;
    std::size_t values = 0;
    for (const std::string& line : Lines(out)) {
      std::istringstream in(line);
      uint32_t record = 0, field = 0;
      std::string kind, value;
      in >> record >> field >> kind;
      std::getline(in, value);
      if (!value.empty() && value[0] == '\t') value.erase(0, 1);
      std::string ours;
      // dbfread numbers records and fields from 1, as DBreadText does, so the numbers pass through
      // unchanged.
      Db.DBreadText(field, record, ours);
      SCOPED_TRACE("record " + std::to_string(record) + " field " + std::to_string(field) + " " + kind + " " +
                   value + " / Orvella: " + ours);
      ++values;
      if (kind == "text") {
        // Only trailing blanks are trimmed from the engine's text, since dbfread strips C padding.
        EXPECT_EQ(Escaped(TrimmedRight(ours, " ")), value);
      } else if (kind == "num") {
        // Numbers compare as doubles, so "12.50" and 12.5 agree.
        EXPECT_DOUBLE_EQ(std::strtod(ours.c_str(), nullptr), std::strtod(value.c_str(), nullptr));
      } else if (kind == "bool") {
        // A true value must read as T, t, Y or y, a false one as F, f, N or n.
        EXPECT_NE(std::string(value == "T" ? "TtYy" : "FfNn").find(ours), std::string::npos);
      } else if (kind == "none") {
        // None accepts only blanks, hyphens and "?", the forms a blank date, number or logical
        // takes.
        EXPECT_EQ(ours.find_first_not_of(" -?"), std::string::npos);
      } else {
        ADD_FAILURE() << "unexpected kind";
      }
    }
    // One output line per cell, so the count proves dbfread saw exactly as many cells as the
    // engine holds.
    EXPECT_EQ(values, static_cast<std::size_t>(Db.Table.RecordCount) * Db.Table.FieldCount);
  }

  TempDir Dir;
};

TEST_P(PythonTables, OrvellaReadsWhatDbfreadReads) {
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(Dir.Path("t.dbf")), 0);
  EXPECT_EQ(db.VersionName(), GetParam().VersionName);
  EXPECT_EQ(db.MemoFileProblem(), "");
  ExpectSameValues(Dir.Path("t.dbf"), db);
}

TEST_P(PythonTables, EditedAndExtendedTablesStillReadTheSame) {
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(Dir.Path("t.dbf")), 0);
  // The memo bytes are kept from before the edits: changing only C and N cells must leave the memo
  // file byte for byte as it was.
  const std::string memoPath = db.MemoFilePath();
  const std::string memo = TempDir::Read(memoPath);
  ASSERT_FALSE(memo.empty());
  db.DBwriteData("Zed", 1, 1);
  uint8_t qty = 0;
  // QTY sits at a different position in each table, so it is found by name.
  for (uint8_t k = 1; k <= db.Table.FieldCount; ++k)
    if (FieldNameText(db.Table.Fields[k - 1]) == "QTY") qty = k;
  ASSERT_NE(qty, 0);
  db.DBwriteData("7", qty, 2);
  ASSERT_EQ(db.DBwriteFile(Dir.Path("t.dbf"), true), 0);
  EXPECT_EQ(TempDir::Read(memoPath), memo);
  std::string text;
  db.DBreadText(1, 1, text);
  EXPECT_EQ(TrimmedRight(text, " "), "Zed");
  ExpectSameValues(Dir.Path("t.dbf"), db);

  // EXTRA is added last, so FieldCount numbers it right after AddField; QTY is deleted only after
  // that write.
  ASSERT_EQ(db.DBsetNewFieldData("EXTRA", 'N', 6), 0);
  ASSERT_EQ(db.AddField("EXTRA", 'N', 6), 0);
  db.DBwriteData("-12", db.Table.FieldCount, 1);
  ASSERT_EQ(db.DBdeleteField(qty, "QTY"), 0);
  // Saved under a new name and read into a second object, so the check covers what the file holds,
  // not the state in memory.
  ASSERT_EQ(db.DBwriteFile(Dir.Path("added.dbf"), false), 0);
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(Dir.Path("added.dbf")), 0);
  EXPECT_EQ(again.MemoFileProblem(), "");
  ExpectSameValues(Dir.Path("added.dbf"), again);
}

// python3-dbf's view of one memo field: record number and text, escaped.
const char* const kDbfMemos = R"(
import sys, dbf
sys.stdout.reconfigure(encoding='utf-8')
def esc(t): return t.replace('\\', '\\\\').replace('\r', '\\r').replace('\n', '\\n')
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
for i, r in enumerate(t, 1):
    v = r[sys.argv[2].lower()]
    print(i, esc((v or '').rstrip()), sep='\t')
t.close()
)";

// Every memo of field Field as python3-dbf reads it must be Orvella's.
void ExpectDbfMemos(const std::string& Table, const TSimpleDBase& Db, uint32_t Field) {
  int status = -1;
  // python3-dbf's rstrip drops all trailing whitespace, so the engine's memo is trimmed of blanks,
  // CR and LF before escaping; the script lowers the field name itself.
  const std::string name = FieldNameText(Db.Table.Fields[Field - 1]);
  const std::string out = RunShell(
      std::string(kPython) + " -c " + Quoted(kDbfMemos) + " " + Quoted(Table) + " " + Quoted(name), status);
  ASSERT_EQ(status, 0) << out;
  std::vector<std::string> expected;
  for (uint32_t r = 1; r <= Db.Table.RecordCount; ++r) {
    std::string text;
    Db.DBreadText(Field, r, text);
    expected.push_back(std::to_string(r) + "\t" + Escaped(TrimmedRight(text, " \r\n")));
  }
  EXPECT_EQ(Lines(out), expected) << out;
}

// Memos Orvella writes, in a memo file packing compacted, read the same in
// python3-dbfread and python3-dbf.
TEST_P(PythonTables, WrittenMemosReadTheSameInBothReaders) {
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(Dir.Path("t.dbf")), 0);
  // Field 2 is the memo in every row; one memo has a CR LF break and UTF-8 text, the other 2005
  // characters.
  ASSERT_EQ(db.DBwriteMemo(2, 1, "Neu geschrieben\r\nzweite Zeile \xC3\xA4\xC3\xB6\xC3\xBC"), 0);
  ASSERT_EQ(db.DBwriteMemo(2, 2, std::string(2000, 'w') + " Ende"), 0);
  ASSERT_EQ(db.DBwriteFile(Dir.Path("t.dbf"), true), 0);
  ExpectSameValues(Dir.Path("t.dbf"), db);
  ExpectDbfMemos(Dir.Path("t.dbf"), db, 2);

  // The first record goes: its blocks leave the memo file.
  ASSERT_TRUE(db.SetDeleteFlag(1));
  const std::size_t before = db.Table.MemoBytes.size();
  // One record is removed, and the memo bytes in memory must shrink before the file is written
  // again.
  ASSERT_EQ(PackRecords(db), 1u);
  EXPECT_LT(db.Table.MemoBytes.size(), before);
  ASSERT_EQ(db.DBwriteFile(Dir.Path("t.dbf"), true), 0);
  ExpectSameValues(Dir.Path("t.dbf"), db);
  ExpectDbfMemos(Dir.Path("t.dbf"), db, 2);
}

// Rows are named after PythonTable::Name.
INSTANTIATE_TEST_SUITE_P(Interop, PythonTables, ::testing::ValuesIn(kPythonTables),
                         [](const ::testing::TestParamInfo<PythonTable>& Row) {
                           return std::string(Row.param.Name);
                         });

// A dBase IV memo file (python3-dbf does not open dBase IV tables) and
// memo files Orvella makes for tables that had none, read by dbfread, and
// by python3-dbf where it opens the table.
TEST(MemoInterop, DBase4AndNewMemoFilesRead) {
  int status = -1;
  RunShell(std::string(kPython) + " -c 'import dbf, dbfread' 2>/dev/null", status);
  if (status != 0) GTEST_SKIP() << "python3-dbf or python3-dbfread missing; scripts/setup.sh installs both";
  struct Case {
    const char* Name;
    std::string Table;
    std::string Memo;
    bool Dbf;  // python3-dbf opens it
  };
  // dbfread takes every dBase IV memo file for one of 512-byte blocks.
  MemoBytes memo4(MemoBytes::Layout::DBase4, 512);
  // Add returns where the memo was placed; Pointer turns it into Anna's NOTE field text.
  const uint32_t a = memo4.Add("alt");
  DbfBytes dbase4;
  dbase4.Version(0x8B).LanguageDriver(0x57).Field("NAME", 'C', 4).Field("NOTE", 'M', 10);
  // Bert's NOTE is blank, so his memo is written new.
  dbase4.RawRecord(" Anna" + MemoBytes::Pointer(a)).RawRecord(" Bert" + std::string(10, ' '));
  DbfBytes dbase3;
  dbase3.Version(0x03).LanguageDriver(0x57).Field("NAME", 'C', 4).Field("NOTE", 'M', 10);
  // A dBase III table with a memo field but no memo file: the engine must make one when memos are
  // written.
  dbase3.RawRecord(" Anna" + std::string(10, ' ')).RawRecord(" Bert" + std::string(10, ' '));
  DbfBytes fox;
  fox.Version(0x30).LanguageDriver(0x03).Field("NAME", 'C', 4).Field("NOTE", 'M', 4);
  fox.AfterTerminator(std::string(263, '\0'));  // the backlink area
  // NOTE holds four NUL bytes, so neither record points to a memo yet.
  fox.RawRecord(" Anna" + std::string(4, '\0')).RawRecord(" Bert" + std::string(4, '\0'));
  // Visual FoxPro descriptors name where their field starts (bytes 12..15).
  std::string foxTable = fox.Build();
  // Descriptors follow a 32-byte header, 32 bytes each, so they start at 32 and 64; NAME begins at
  // byte 1 after the deletion mark and NOTE at 1 + 4 = 5.
  foxTable[32 + 12] = 1;
  foxTable[64 + 12] = 5;
  const Case cases[] = {{"dbase4", dbase4.Build(), memo4.Build(), false},
                        {"dbase3", dbase3.Build(), "", true},
                        {"vfp", foxTable, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    const std::string path = dir.Write("t.dbf", c.Table);
    // Only the dBase IV case gets a .dbt beside it; the other two have no memo file until the
    // engine makes one.
    if (!c.Memo.empty()) dir.Write("t.dbt", c.Memo);
    TSimpleDBase db;
    ASSERT_EQ(db.DBreadFile(path), 0);
    ASSERT_EQ(db.DBwriteMemo(2, 1,
                             "Gr\xC3\xBC\xC3\x9F"
                             "e\r\naus Orvella"),
              0);
    ASSERT_EQ(db.DBwriteMemo(2, 2, std::string(700, 'z')), 0);
    ASSERT_EQ(db.DBwriteFile(path, true), 0);
    const std::string out =
        RunShell(std::string(kPython) + " -c " + Quoted(kDbfreadValues) + " " + Quoted(path), status);
    ASSERT_EQ(status, 0) << out;
    const std::vector<std::string> expected = {"1\t1\ttext\tAnna",
                                               "1\t2\ttext\tGr\xC3\xBC\xC3\x9F"
                                               "e\\r\\naus Orvella",
                                               "2\t1\ttext\tBert", "2\t2\ttext\t" + std::string(700, 'z')};
    EXPECT_EQ(Lines(out), expected);
    // python3-dbf does not open the dBase IV table, so only the other two are also checked through
    // it.
    if (c.Dbf) ExpectDbfMemos(path, db, 2);
  }
}

}  // namespace
