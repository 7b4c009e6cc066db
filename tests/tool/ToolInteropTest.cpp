// orvella-tool against python3-dbfread (Debian package python3-dbfread,
// installed by scripts/setup.sh): what export writes is what dbfread reads
// from the same table, and what import makes, dbfread reads as the CSV
// file says. Skipped with a message when dbfread is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "DbfBytes.h"
#include "TempDir.h"
#include "ToolFixtures.h"
#include "ToolRun.h"

namespace {

const char* const kPython = "/usr/bin/python3";

// Compares a table as dbfread reads it (records marked deleted left out, as
// the export does; in the page its header names unless one is given) with a
// CSV file value by value; prints "same N" or the first difference.
const char* const kCompareScript = R"(
import csv, sys, dbfread
sys.stdout.reconfigure(encoding='utf-8')
page = sys.argv[5] if len(sys.argv) > 5 else None
table = dbfread.DBF(sys.argv[1], load=True, char_decode_errors='strict', encoding=page)
with open(sys.argv[2], newline='', encoding=sys.argv[4]) as f:
    rows = list(csv.reader(f, delimiter=sys.argv[3]))
if [h.upper() for h in rows[0]] != [n.upper() for n in table.field_names]:
    print('header', rows[0], table.field_names); sys.exit()
for number, row in enumerate(rows[1:], 1):
    if len(row) != len(table.field_names):
        print('width', number, row); sys.exit()
def same(text, value):
    if value is None: return text in ('', '?')
    if isinstance(value, bool): return text.upper() in (('T', 'J', 'Y') if value else ('F', 'N'))
    if isinstance(value, (int, float)): return text != '' and float(text.replace(',', '.')) == value
    if hasattr(value, 'isoformat'): return text == value.isoformat()
    return text == value.rstrip(' ')
if len(rows) - 1 != len(table.records):
    print('records', len(rows) - 1, len(table.records)); sys.exit()
for number, (row, record) in enumerate(zip(rows[1:], table.records), 1):
    for text, (name, value) in zip(row, record.items()):
        if not same(text, value):
            print('differs', number, name, repr(text), repr(value)); sys.exit()
print('same', len(table.records))
)";

class ToolInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir.Write("compare.py", kCompareScript);
    const ToolResult probe = Shell(std::string(kPython) + " -c 'import dbfread'");
    if (probe.Exit != 0)
      GTEST_SKIP() << "reader missing: python3-dbfread (/usr/bin/python3 -c 'import dbfread'); "
                      "scripts/setup.sh installs it";
  }

  ToolResult Shell(const std::string& Command) {
    return RunShell("cd " + ShellQuoted(Dir.Dir()) + " && " + Command + " 2>&1");
  }

  // Page, when given, is the page dbfread reads the table in (Python's name).
  std::string Compare(const std::string& Table, const std::string& Csv, const std::string& Separator,
                      const std::string& Encoding = "utf-8-sig", const std::string& Page = std::string()) {
    return Shell(std::string(kPython) + " compare.py " + ShellQuoted(Table) + " " + Csv + " " +
                 ShellQuoted(Separator) + " " + Encoding + (Page.empty() ? "" : " " + Page))
        .Out;
  }

  TempDir Dir;
};

TEST_F(ToolInterop, ExportReadsAsDbfreadReadsTheTable) {
  DbfBytes western;
  western.LanguageDriver(0x03)
      .Field("NAME", 'C', 12)
      .Field("MENGE", 'N', 5)
      .Field("PREIS", 'N', 8, 2)
      .Field("AKTIV", 'L', 1)
      .Field("TAG", 'D', 8);
  western.Row({"M\xFCller", "3", "-12.50", "T", "20240229"});
  western.Row({"=SUM(1)", "-7", "0.05", "F", ""});
  western.Row({"weg", "1", "1.00", "T", "20000101"}, '*');
  western.Row({"a,\"b\"", "", "", "?", "19991231"});
  Dir.Write("western.dbf", western.Build());
  DbfBytes dos;
  dos.LanguageDriver(0x02).Field("ORT", 'C', 10).Field("WERT", 'F', 10, 3);
  dos.Row({"K\x94ln \x84", "1.250"});
  Dir.Write("dos.dbf", dos.Build());
  MemoBytes memo(MemoBytes::Layout::DBase3);
  const uint32_t block = memo.Add(std::string(700, 'x') + "\r\nEnde");
  DbfBytes withMemo;
  withMemo.Version(0x83).LanguageDriver(0x03).Field("ID", 'N', 3).Field("TEXT", 'M', 10);
  withMemo.Row({"1", MemoBytes::Pointer(block)});
  Dir.Write("memo.dbf", withMemo.Build());
  Dir.Write("memo.dbt", memo.Build());
  // What some writers leave: a number filled with "*", the date 00000000,
  // a C field of 300 bytes the Clipper way, field names in GBK ("名称").
  DbfBytes values;
  values.LanguageDriver(0x03).Field("N", 'N', 4).Field("D", 'D', 8).Field("TEXT", 'C', 44, 1);
  values.RecordLength(1 + 4 + 8 + 300);
  values.RawRecord(" ****00000000" + std::string(299, 'a') + "b");
  values.RawRecord("   12" + std::string("20240102") + "kurz" + std::string(296, ' '));
  Dir.Write("values.dbf", values.Build());
  DbfBytes gbk;
  gbk.LanguageDriver(0x7A).Field("\xC3\xFB\xB3\xC6", 'C', 6).Row({"\xB1\xB1\xBE\xA9"});
  Dir.Write("gbk.dbf", gbk.Build());

  const struct {
    const char* Table;
    const char* Options;
    const char* Separator;
    const char* Same;
  } cases[] = {
      {"western.dbf", "--raw-formulas", ",", "same 3\n"},
      {"western.dbf", "--raw-formulas --separator semicolon --decimal-comma", ";", "same 3\n"},
      {"dos.dbf", "--separator tab", "\t", "same 1\n"},
      {"memo.dbf", "", ",", "same 1\n"},
      {"values.dbf", "", ",", "same 2\n"},
      {"gbk.dbf", "", ",", "same 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Table) + " " + c.Options);
    const ToolResult exported = RunTool(Dir, std::string("export ") + c.Table + " -o out.csv " + c.Options);
    ASSERT_EQ(exported.Exit, 0) << exported.Err;
    EXPECT_EQ(Compare(c.Table, "out.csv", c.Separator), c.Same);
  }
}

TEST_F(ToolInterop, ImportedTablesReadAsTheirCsv) {
  Dir.Write("utf8.csv",
            "Name,Betrag,Datum,Ok\r\nStra\xC3\x9F"
            "e,1.5,2024-02-29,J\r\n\"x, \"\"y\"\"\",-20,,N\r\n");
  Dir.Write("semi.csv", "Ort;Wert\r\nK\xF6ln;1,25\r\nBonn;-3\r\n");
  const struct {
    const char* Csv;
    const char* Options;
    const char* Separator;
    const char* Encoding;  // Python's name
  } cases[] = {
      {"utf8.csv", "", ",", "utf-8"},
      {"utf8.csv", "--codepage 850", ",", "utf-8"},
      {"semi.csv", "--encoding cp1252", ";", "cp1252"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Csv) + " " + c.Options);
    const ToolResult imported =
        RunTool(Dir, std::string("import ") + c.Csv + " -o in.dbf --force " + c.Options);
    ASSERT_EQ(imported.Exit, 0) << imported.Err;
    EXPECT_EQ(Compare("in.dbf", c.Csv, c.Separator, c.Encoding), "same 2\n");
  }
}

// The memo values of NOTIZ as dbfread reads them, binary ones by size, as
// one JSON line.
const char* const kMemoScript = R"(
import json, sys, dbfread
table = dbfread.DBF(sys.argv[1], load=True, char_decode_errors='strict')
show = lambda v: '<%d bytes>' % len(v) if isinstance(v, bytes) else v
print(json.dumps([show(r['NOTIZ']) for r in table.records], ensure_ascii=False))
)";

TEST_F(ToolInterop, RecodedMemoTextReadsAsBefore) {
  Dir.Write("memo.py", kMemoScript);
  for (const MemoLayout& layout : kMemoLayouts) {
    SCOPED_TRACE(layout.Name);
    WriteMemoTable(Dir, layout);
    const bool fox = layout.Layout == MemoBytes::Layout::FoxPro;
    const std::string expected = std::string("[\"Gr\xC3\xBC\xC3\x9F") + "e\\r\\nzweite Zeile\", \"plain\", " +
                                 (fox ? "\"<5 bytes>\"" : "null") + "]\n";
    EXPECT_EQ(Shell(std::string(kPython) + " memo.py m.dbf").Out, expected);
    // There and back: each step is what dbfread reads in the page the
    // table then names.
    for (const char* step :
         {"recode m.dbf --to 850 -o dos.dbf --force", "recode dos.dbf --to 1252 -o back.dbf --force"}) {
      SCOPED_TRACE(step);
      const ToolResult recoded = RunTool(Dir, step);
      ASSERT_EQ(recoded.Exit, 0) << recoded.Err;
    }
    EXPECT_EQ(Shell(std::string(kPython) + " memo.py dos.dbf").Out, expected);
    EXPECT_EQ(Shell(std::string(kPython) + " memo.py back.dbf").Out, expected);
    // Back in 1252, the text has the bytes it started with.
    EXPECT_NE(TempDir::Read(Dir.Path(std::string("back") + layout.MemoExtension)).find(kMemoText),
              std::string::npos);
  }
}

// Tables other programs wrote, as Debian packages ship them
// (scripts/setup.sh installs both packages).
struct RealTables {
  const char* Name;
  const char* Package;
  const char* Folder;
};

const RealTables kRealTables[] = {
    {"ShapefileExamples", "php-phpmyadmin-shapefile", "/usr/share/doc/php-phpmyadmin-shapefile/examples"},
    {"GoShapefileTestFiles", "golang-github-jonas-p-go-shp-dev",
     "/usr/share/gocode/src/github.com/jonas-p/go-shp/test_files"},
};

// The page of a table whose header names none, as its place names show it
// (C\xC3\xB3rdoba, G\xC3\xB6teborg in DOS bytes): dbfread is told, Orvella has
// to find it.
const std::map<std::string, std::string> kPagesOfUnmarkedTables = {{"capitals.dbf", "cp850"}};

class ToolRealTables : public ToolInterop, public ::testing::WithParamInterface<RealTables> {};

TEST_P(ToolRealTables, CheckedSoundAndExportedAsDbfreadReadsThem) {
  const RealTables& set = GetParam();
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(set.Folder, error))
    GTEST_SKIP() << "real tables missing: Debian package " << set.Package << " (" << set.Folder
                 << "); scripts/setup.sh installs it";
  std::vector<fs::path> tables;
  for (const fs::directory_entry& entry : fs::directory_iterator(set.Folder, error))
    if (entry.path().extension() == ".dbf") tables.push_back(entry.path());
  std::sort(tables.begin(), tables.end());
  ASSERT_FALSE(tables.empty()) << "no .dbf file in " << set.Folder;
  for (const fs::path& table : tables) {
    SCOPED_TRACE(table.string());
    const ToolResult checked = RunTool(Dir, "check " + ShellQuoted(table.string()));
    EXPECT_EQ(checked.Exit, 0) << checked.Out << checked.Err;
    const ToolResult exported =
        RunTool(Dir, "export " + ShellQuoted(table.string()) + " -o out.csv --raw-formulas");
    ASSERT_EQ(exported.Exit, 0) << exported.Err;
    const auto page = kPagesOfUnmarkedTables.find(table.filename().string());
    const std::string compared = Compare(table.string(), "out.csv", ",", "utf-8",
                                         page == kPagesOfUnmarkedTables.end() ? std::string() : page->second);
    EXPECT_EQ(compared.substr(0, 5), "same ") << compared;
  }
}

INSTANTIATE_TEST_SUITE_P(Debian, ToolRealTables, ::testing::ValuesIn(kRealTables),
                         [](const ::testing::TestParamInfo<RealTables>& Row) {
                           return std::string(Row.param.Name);
                         });

}  // namespace
