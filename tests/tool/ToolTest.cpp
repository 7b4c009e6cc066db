// orvella-tool as a script sees it: exit codes, standard output and
// standard error for a table of command lines against small tables written
// byte by byte, and the files each command leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "TempDir.h"
#include "ToolFixtures.h"
#include "ToolRun.h"

namespace {

// Three records in code page 1252: a plain one, one that starts like a
// formula, and one marked deleted with an umlaut.
std::string Sample() {
  DbfBytes table;
  table.LanguageDriver(0x03).Field("NAME", 'C', 10).Field("PREIS", 'N', 6, 2).Field("TAG", 'D', 8);
  table.Row({"Anna", "1.50", "20240102"});
  table.Row({"=1+1", "-2.00", ""});
  table.Row({"Gel\xF6scht", "3.00", "20231231"}, '*');
  return table.Build();
}

std::string Unmarked() {
  DbfBytes table;
  table.LanguageDriver(0x03).Field("A", 'C', 3);
  table.Row({"x"});
  return table.Build();
}

// The fixtures every row of the table below may name.
void WriteFixtures(const TempDir& Dir) {
  Dir.Write("t.dbf", Sample());
  Dir.Write("good.dbf", Unmarked());
  DbfBytes noEnd;
  noEnd.LanguageDriver(0x03).Field("A", 'C', 3).NoEndByte();
  noEnd.Row({"x"});
  Dir.Write("noend.dbf", noEnd.Build());
  DbfBytes lineFeed;
  lineFeed.LanguageDriver(0x03).Field("A", 'C', 3).Terminator(0x0A);
  lineFeed.Row({"x"});
  Dir.Write("linefeed.dbf", lineFeed.Build());
  DbfBytes longer;
  longer.LanguageDriver(0x03).Field("A", 'C', 3).Trailing("abcdefgh");
  longer.Row({"x"});
  Dir.Write("longer.dbf", longer.Build());
  DbfBytes shortened;
  shortened.LanguageDriver(0x03).Field("A", 'C', 3).RecordCount(50);
  shortened.Row({"x"});
  Dir.Write("short.dbf", shortened.Build());
  DbfBytes unknownPage;
  unknownPage.LanguageDriver(0xEE).Field("A", 'C', 3);
  unknownPage.Row({"x"});
  Dir.Write("page.dbf", unknownPage.Build());
  DbfBytes values;  // an overflowed number and the date 00000000
  values.LanguageDriver(0x03).Field("N", 'N', 4).Field("D", 'D', 8);
  values.Row({"****", "00000000"}).Row({"12", "20240102"});
  Dir.Write("values.dbf", values.Build());
  DbfBytes wide;  // three bytes of each record belong to no field
  wide.LanguageDriver(0x03).Field("A", 'C', 3).RecordLength(7).RawRecord(" x  abc");
  Dir.Write("wide.dbf", wide.Build());
  DbfBytes longText;  // a C field of 1,040 bytes the Clipper way
  longText.LanguageDriver(0x03).Field("TEXT", 'C', 16, 4).RecordLength(1041);
  longText.RawRecord(" " + std::string(1040, 'x'));
  Dir.Write("longc.dbf", longText.Build());
  DbfBytes gbk;  // names in the table's page: "名称"
  gbk.LanguageDriver(0x7A).Field("\xC3\xFB\xB3\xC6", 'C', 4).Row({"ab"});
  Dir.Write("gbk.dbf", gbk.Build());
  // dBase 7: a name longer than ten characters and a 32-bit number (42).
  Dir.Write("seven.dbf", DBase7Bytes(0x04, {{"ARTIKELNUMMER", 'C', 4, 0, 0}, {"MENGE", 'I', 4, 0, 0}},
                                     {" A-17" + std::string("\x80\x00\x00\x2A", 4)}));
  Dir.Write("junk.dbf", std::string("\x02garbage that is no table at all", 33));
  Dir.Write("empty.dbf", "");
}

struct Case {
  const char* Name;
  const char* Arguments;
  int Exit;
  // Exact standard output, or a part of it when Contains is set; the same
  // for standard error.
  const char* Out;
  const char* Err;
  bool Contains = false;
};

const Case kCases[] = {
    {"Version", "--version", 0, "orvella-tool 1.06\n", ""},
    {"Help", "--help", 0, "Befehle:", "", true},
    {"CommandHelp", "export --help", 0, "Aufruf: orvella-tool export TABELLE", "", true},
    {"NoCommand", "", 2, "", "orvella-tool: kein Befehl genannt\nHilfe: orvella-tool --help\n"},
    {"UnknownCommand", "bogus", 2, "",
     "orvella-tool: unbekannter Befehl bogus\nHilfe: orvella-tool --help\n"},
    {"UnknownOption", "info --colour t.dbf", 2, "",
     "orvella-tool: unbekannte Option --colour\nHilfe: orvella-tool info --help\n"},
    {"MissingValue", "export t.dbf --separator", 2, "", "der Option --separator fehlt ihr Wert", true},
    {"BadSeparator", "export t.dbf --separator colon", 2, "", "--separator nimmt comma, semicolon oder tab",
     true},
    {"NoTable", "pack", 2, "", "keine Tabelle genannt", true},
    {"Info", "info t.dbf", 0,
     "t.dbf\n"
     "  Version:      dBase III (0x03)\n"
     "  Codepage:     1252 Windows ANSI, U.S.A & West European (Tabellenkopf)\n"
     "  Datensätze:   3 (davon 1 als gelöscht markiert)\n"
     "  Felder:       3\n"
     "    NAME       C 10\n"
     "    PREIS      N 6,2\n"
     "    TAG        D 8\n"
     "  Indexdateien: keine\n",
     ""},
    {"InfoGoesOnAfterAFailure", "info missing.dbf good.dbf", 1, "good.dbf\n",
     "orvella-tool: missing.dbf: Die Datei gibt es nicht.\n", true},
    {"Export", "export t.dbf", 0, "NAME,PREIS,TAG\r\nAnna,1.50,2024-01-02\r\n'=1+1,-2.00,\r\n",
     "orvella-tool: t.dbf: 1 als gelöscht markierte Datensätze nicht exportiert.\n"
     "orvella-tool: t.dbf: 1 Werte, die eine Tabellenkalkulation als Formel ausführen würde, beginnen mit "
     "einem Apostroph (').\n"},
    {"ExportEveryChoice",
     "export t.dbf --separator=tab --decimal-comma --deleted include --raw-formulas --bom", 0,
     "\xEF\xBB\xBF_DELETED\tNAME\tPREIS\tTAG\r\n\tAnna\t1,50\t2024-01-02\r\n\t=1+1\t-2,00\t\r\n"
     "*\tGel\xC3\xB6scht\t3,00\t2023-12-31\r\n",
     ""},
    {"ExportOverflowAndZeroDate", "export values.dbf", 0, "N,D\r\n,\r\n12,2024-01-02\r\n",
     "orvella-tool: values.dbf: 1 mit \"*\" gefüllte Zahlen (übergelaufen) als leere Werte exportiert.\n"},
    {"ExportNamesInTheirPage", "export gbk.dbf", 0, "\xE5\x90\x8D\xE7\xA7\xB0\r\nab\r\n", ""},
    {"InfoLongTextField", "info longc.dbf", 0, "    TEXT       C 1040\n", "", true},
    {"InfoNamesInTheirPage", "info gbk.dbf", 0, "    \xE5\x90\x8D\xE7\xA7\xB0         C 4\n", "", true},
    {"InfoDBase7", "info seven.dbf", 0,
     "seven.dbf\n"
     "  Version:      dBase 7 (0x04)\n"
     "  Codepage:     1252 Windows ANSI, U.S.A & West European (Tabellenkopf)\n"
     "  Datensätze:   1 (davon 0 als gelöscht markiert)\n"
     "  Felder:       2\n"
     "    ARTIKELNUMMER C 4\n"
     "    MENGE      I 4\n"
     "  Indexdateien: keine\n",
     ""},
    {"ExportDBase7", "export seven.dbf", 0, "ARTIKELNUMMER,MENGE\r\nA-17,42\r\n", ""},
    {"CheckDBase7", "check seven.dbf", 0, "seven.dbf: in Ordnung\n", ""},
    {"CheckRecordLength", "check wide.dbf", 1,
     "wide.dbf: Der Tabellenkopf nennt 7 Bytes je Datensatz, die Feldbeschreibungen ergeben 4; die übrigen "
     "Bytes jedes Datensatzes gehören zu keinem Feld.\n",
     ""},
    {"ExportBadDeleted", "export t.dbf --deleted maybe", 2, "", "--deleted nimmt skip oder include", true},
    {"ExportRefused", "export junk.dbf", 1, "",
     "orvella-tool: junk.dbf: Das Versionsbyte 0x02 nennt keine Tabelle, die Orvella öffnet.\n"},
    {"CheckGood", "check good.dbf", 0, "good.dbf: in Ordnung\n", ""},
    {"CheckMarked", "check t.dbf", 1, "t.dbf: 1 Datensatz ist als gelöscht markiert.\n", ""},
    {"CheckNoEndByte", "check noend.dbf good.dbf", 1,
     "noend.dbf: Das Endezeichen 0x1A hinter den Datensätzen fehlt.\ngood.dbf: in Ordnung\n", ""},
    {"CheckTerminator", "check linefeed.dbf", 1,
     "linefeed.dbf: Die Feldbeschreibungen enden mit 0x0A statt mit 0x0D; Orvella schreibt beim Speichern "
     "0x0D.\n",
     ""},
    {"CheckTrailingBytes", "check longer.dbf", 1,
     "longer.dbf: Hinter den Datensätzen und dem Endezeichen liegen noch 8 Bytes, die zu keinem Datensatz "
     "gehören (der Tabellenkopf zählt womöglich zu wenige Datensätze).\n",
     ""},
    {"CheckShortFile", "check short.dbf", 1, "",
     "orvella-tool: short.dbf: Die Datei ist 70 Bytes lang, der Tabellenkopf verspricht 265 Bytes (50 "
     "Datensätze zu je 4 Bytes).\n"},
    {"CheckUnknownPage", "check page.dbf", 1, "Das Sprachtreiber-Byte 0xEE nennt keine bekannte Codepage", "",
     true},
    {"CheckHostileFiles", "check junk.dbf empty.dbf good.dbf", 1, "good.dbf: in Ordnung\n",
     "orvella-tool: junk.dbf: Das Versionsbyte 0x02 nennt keine Tabelle, die Orvella öffnet.\n"
     "orvella-tool: empty.dbf: Die Datei ist leer.\n"},
    {"RecodeNeedsTarget", "recode t.dbf", 2, "", "--to CODEPAGE fehlt", true},
    {"RecodeUnknownTarget", "recode t.dbf --to 4711", 2, "", "unbekannte Codepage 4711", true},
    {"ImportNeedsTarget", "import in.csv", 2, "", "-o TABELLE.dbf fehlt", true},
};

class ToolCommandLines : public ::testing::TestWithParam<Case> {};

TEST_P(ToolCommandLines, ExitOutputAndMessages) {
  const Case& c = GetParam();
  TempDir dir;
  WriteFixtures(dir);
  const ToolResult result = RunTool(dir, c.Arguments);
  EXPECT_EQ(result.Exit, c.Exit) << result.Err;
  if (c.Contains) {
    EXPECT_NE(result.Out.find(c.Out), std::string::npos) << result.Out;
    EXPECT_NE(result.Err.find(c.Err), std::string::npos) << result.Err;
  } else {
    EXPECT_EQ(result.Out, c.Out);
    EXPECT_EQ(result.Err, c.Err);
  }
}

INSTANTIATE_TEST_SUITE_P(Tool, ToolCommandLines, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& Row) {
                           return std::string(Row.param.Name);
                         });

std::string Value(const TSimpleDBase& Table, uint32_t Field, uint32_t Record) {
  std::string value;
  Table.DBreadData(Field, Record, value);
  return value;
}

// With -o the CSV goes into the file, written whole or not at all.
TEST(ToolExport, IntoAFileOrNotAtAll) {
  TempDir dir;
  WriteFixtures(dir);
  dir.Write("old.csv", "old");
  EXPECT_EQ(RunTool(dir, "export good.dbf -o out.csv").Exit, 0);
  EXPECT_EQ(TempDir::Read(dir.Path("out.csv")), "A\r\nx\r\n");
  const ToolResult refused = RunTool(dir, "export junk.dbf -o old.csv");
  EXPECT_EQ(refused.Exit, 1);
  EXPECT_EQ(TempDir::Read(dir.Path("old.csv")), "old");
  const ToolResult noFolder = RunTool(dir, "export good.dbf -o gone/out.csv");
  EXPECT_EQ(noFolder.Exit, 1);
  EXPECT_NE(noFolder.Err.find("Den Ordner"), std::string::npos) << noFolder.Err;
}

// Names that are no place for a table say what they are; a name holding a
// line break is printed escaped, on one line.
TEST(ToolFiles, SpecialFilesAndOddNames) {
  TempDir dir;
  WriteFixtures(dir);
  ASSERT_EQ(mkfifo(dir.Path("pipe.dbf").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.Path("folder.dbf"));
  const struct {
    const char* Arguments;
    const char* Says;
  } cases[] = {
      {"info pipe.dbf", "keine gewöhnliche Datei"},
      {"info folder.dbf", "ein Ordner"},
      {"export good.dbf -o pipe.dbf", "keine gewöhnliche Datei"},
      {"export good.dbf -o folder.dbf", "ist ein Ordner"},
  };
  for (const auto& c : cases) {
    const ToolResult result = RunTool(dir, c.Arguments);
    EXPECT_EQ(result.Exit, 1) << c.Arguments;
    EXPECT_NE(result.Err.find(c.Says), std::string::npos) << c.Arguments << ": " << result.Err;
  }
  std::filesystem::copy_file(dir.Path("good.dbf"), dir.Path("two\nlines.dbf"));
  const ToolResult odd = RunTool(dir, "check 'two\nlines.dbf' \"$(printf 'missing\\033.dbf')\"");
  EXPECT_EQ(odd.Out, "two\\nlines.dbf: in Ordnung\n");
  EXPECT_NE(odd.Err.find("missing\\x1b.dbf: "), std::string::npos) << odd.Err;
}

// With --field-types the header row carries each field's type and widths,
// and an import makes the same fields again.
TEST(ToolExport, FieldTypesMakeTheSameFieldsAgain) {
  TempDir dir;
  DbfBytes table;
  table.LanguageDriver(0x03).Field("NAME", 'C', 30).Field("PREIS", 'N', 10, 2).Field("TAG", 'D', 8);
  table.Row({"Anna", "1.50", "20240131"});
  dir.Write("typed.dbf", table.Build());
  ASSERT_EQ(RunTool(dir, "export typed.dbf --separator semicolon --field-types -o out.csv").Exit, 0);
  EXPECT_EQ(TempDir::Read(dir.Path("out.csv")),
            "\"NAME,C,30\";\"PREIS,N,10,2\";\"TAG,D,8\"\r\nAnna;1.50;2024-01-31\r\n");
  ASSERT_EQ(RunTool(dir, "import out.csv -o again.dbf").Exit, 0);
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(dir.Path("again.dbf")), 0);
  std::string layout;
  for (const DBField& field : again.Table.Fields)
    layout += FieldNameText(field) + " " + field.FieldType + " " + std::to_string(field.FieldLength) + "," +
              std::to_string(field.FieldDecimals) + "; ";
  EXPECT_EQ(layout, "NAME C 30,0; PREIS N 10,2; TAG D 8,0; ");
}

TEST(ToolImport, NewTableWithItsCodePage) {
  TempDir dir;
  dir.Write("in.csv",
            "Name;Betrag;Tag\r\nAnna;1,5;2024-01-02\r\nStra\xC3\x9F"
            "e;-3;\r\n");
  const ToolResult result = RunTool(dir, "import in.csv -o new.dbf");
  ASSERT_EQ(result.Exit, 0) << result.Err;
  TSimpleDBase table;
  ASSERT_EQ(table.DBreadFile(dir.Path("new.dbf")), 0);
  EXPECT_EQ(table.Table.LanguageDriver, 0x03);
  EXPECT_EQ(table.Table.RecordCount, 2u);
  EXPECT_EQ(FieldNameText(table.Table.Fields[1]) + table.Table.Fields[1].FieldType, "BETRAGN");
  // Widths are the data's, rounded up: C 10, N 5,1.
  EXPECT_EQ(Value(table, 1, 2),
            "Stra\xC3\x9F"
            "e    ");
  EXPECT_EQ(Value(table, 2, 1), "  1.5");
  // Refused without --force: the table stays as it is.
  const std::string before = TempDir::Read(dir.Path("new.dbf"));
  EXPECT_EQ(RunTool(dir, "import in.csv -o new.dbf --codepage 850").Exit, 1);
  EXPECT_EQ(TempDir::Read(dir.Path("new.dbf")), before);
  EXPECT_EQ(RunTool(dir, "import in.csv -o new.dbf --codepage 850 --force").Exit, 0);
  ASSERT_EQ(table.DBreadFile(dir.Path("new.dbf")), 0);
  EXPECT_EQ(table.Table.CodePage, 850);
  // A page without a language-driver byte goes into a .cpg file.
  EXPECT_EQ(RunTool(dir, "import in.csv -o utf.dbf --codepage utf-8").Exit, 0);
  EXPECT_EQ(TempDir::Read(dir.Path("utf.cpg")), "UTF-8");
}

TEST(ToolImport, FieldOverridesAndRefusals) {
  TempDir dir;
  dir.Write("in.csv", "id,name\n1,a\n22,b\n");
  dir.Write("bad.csv", "a,b\n1\n");
  dir.Write("latin.csv", "ort\nK\xF6ln\n");
  ASSERT_EQ(RunTool(dir, "import in.csv -o t.dbf --field ID:C:5 --field name:c:20").Exit, 0);
  TSimpleDBase table;
  ASSERT_EQ(table.DBreadFile(dir.Path("t.dbf")), 0);
  EXPECT_EQ(table.Table.Fields[0].FieldType, 'C');
  EXPECT_EQ(table.Table.Fields[0].FieldLength, 5);
  EXPECT_EQ(table.Table.Fields[1].FieldLength, 20);
  EXPECT_EQ(Value(table, 1, 2), "22   ");

  const struct {
    const char* Arguments;
    int Exit;
    const char* Err;
  } refusals[] = {
      {"import bad.csv -o b.dbf", 1, "Zeile 2: 1 Werte statt 2 wie in der ersten Zeile."},
      {"import in.csv -o b.dbf --field NAME:N:5", 1, "nicht importiert"},
      {"import in.csv -o b.dbf --field NOPE:C:5", 2, "keine Spalte NOPE"},
      {"import in.csv -o b.dbf --field ID:X:5", 2, "Typ C, N, F, L oder D"},
      {"import in.csv -o b.dbf --field ID:C:0", 2, "Länge 1 bis 254"},
      {"import latin.csv -o b.dbf --encoding utf-8", 1, "Zeile 2"},
      {"import missing.csv -o b.dbf", 1, "missing.csv"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.Arguments);
    const ToolResult result = RunTool(dir, r.Arguments);
    EXPECT_EQ(result.Exit, r.Exit);
    EXPECT_NE(result.Err.find(r.Err), std::string::npos) << result.Err;
    EXPECT_TRUE(TempDir::Read(dir.Path("b.dbf")).empty());
  }
  ASSERT_EQ(RunTool(dir, "import bad.csv -o padded.dbf --ragged pad").Exit, 0);
  ASSERT_EQ(table.DBreadFile(dir.Path("padded.dbf")), 0);
  EXPECT_EQ(table.Table.RecordCount, 1u);
  ASSERT_EQ(RunTool(dir, "import bad.csv -o skipped.dbf --ragged skip").Exit, 0);
  ASSERT_EQ(table.DBreadFile(dir.Path("skipped.dbf")), 0);
  EXPECT_EQ(table.Table.RecordCount, 0u);
  EXPECT_EQ(RunTool(dir, "import bad.csv -o b.dbf --ragged maybe").Exit, 2);
  ASSERT_EQ(RunTool(dir, "import latin.csv -o l.dbf --encoding cp1252").Exit, 0);
  ASSERT_EQ(table.DBreadFile(dir.Path("l.dbf")), 0);
  EXPECT_EQ(Value(table, 1, 1), "K\xC3\xB6ln      ");
}

TEST(ToolPack, RemovesMarkedRecordsInPlace) {
  TempDir dir;
  WriteFixtures(dir);
  const ToolResult result = RunTool(dir, "pack t.dbf missing.dbf good.dbf");
  EXPECT_EQ(result.Exit, 1);
  EXPECT_EQ(result.Out,
            "t.dbf: 1 Datensatz entfernt, 2 bleiben.\ngood.dbf: 0 Datensätze entfernt, 1 bleiben.\n");
  EXPECT_EQ(result.Err, "orvella-tool: missing.dbf: Die Datei gibt es nicht.\n");
  TSimpleDBase table;
  ASSERT_EQ(table.DBreadFile(dir.Path("t.dbf")), 0);
  EXPECT_EQ(table.Table.RecordCount, 2u);
  EXPECT_EQ(Value(table, 1, 2), "=1+1      ");
  // A table without marks is not written at all.
  EXPECT_EQ(TempDir::Read(dir.Path("good.dbf")), Unmarked());
}

TEST(ToolRecode, ConvertsAndRecordsOrRefusesWholly) {
  TempDir dir;
  WriteFixtures(dir);
  const ToolResult done = RunTool(dir, "recode t.dbf --to 850 -o dos.dbf");
  ASSERT_EQ(done.Exit, 0) << done.Err;
  TSimpleDBase table;
  ASSERT_EQ(table.DBreadFile(dir.Path("dos.dbf")), 0);
  EXPECT_EQ(table.Table.CodePage, 850);
  EXPECT_EQ(table.Table.CodePageSource, CodePageOrigin::Header);
  EXPECT_EQ(Value(table, 1, 3), "Gel\xC3\xB6scht  ");
  EXPECT_EQ(table.BlockBytes(2 * table.Table.RecordLength + 1, 8), "Gel\x94scht");

  // Cyrillic 866 has no ö: nothing is written, and the message says where.
  const std::string before = TempDir::Read(dir.Path("t.dbf"));
  const ToolResult refused = RunTool(dir, "recode t.dbf --to 866");
  EXPECT_EQ(refused.Exit, 1);
  EXPECT_EQ(
      refused.Err,
      "orvella-tool: t.dbf: Das Zeichen \"\xC3\xB6\" in Datensatz 3, Feld NAME gibt es in der Codepage 866 "
      "MS-DOS, Russian nicht. Nichts geschrieben.\n");
  EXPECT_EQ(TempDir::Read(dir.Path("t.dbf")), before);

  // A page without a language-driver byte is recorded in a .cpg file.
  ASSERT_EQ(RunTool(dir, "recode t.dbf --to utf-8").Exit, 0);
  EXPECT_EQ(TempDir::Read(dir.Path("t.cpg")), "UTF-8");
  ASSERT_EQ(table.DBreadFile(dir.Path("t.dbf")), 0);
  EXPECT_EQ(Value(table, 1, 3), "Gel\xC3\xB6scht ");
  EXPECT_EQ(RunTool(dir, "recode t.dbf --to 850 -o dos.dbf").Exit, 1);
}

std::string Text(const TSimpleDBase& Table, uint32_t Field, uint32_t Record) {
  std::string text;
  Table.DBreadText(Field, Record, text);
  return text;
}

TEST(ToolRecode, ConvertsMemoTextAndKeepsBinaryBytes) {
  for (const MemoLayout& layout : kMemoLayouts) {
    SCOPED_TRACE(layout.Name);
    TempDir dir;
    WriteMemoTable(dir, layout);
    const ToolResult done = RunTool(dir, "recode m.dbf --to 850 -o d.dbf");
    ASSERT_EQ(done.Exit, 0) << done.Err;
    TSimpleDBase table;
    ASSERT_EQ(table.DBreadFile(dir.Path("d.dbf")), 0);
    EXPECT_EQ(table.Table.CodePage, 850);
    EXPECT_EQ(Text(table, 2, 1),
              "Gr\xC3\xBC\xC3\x9F"
              "e\r\nzweite Zeile");
    EXPECT_EQ(Text(table, 2, 2), "plain");
    EXPECT_EQ(Text(table, 2, 3), layout.Layout == MemoBytes::Layout::FoxPro ? "<Binär 5 Bytes>" : "");
    EXPECT_EQ(table.MemoFileProblem(), "");
    // The memo file holds the text in 850 and no longer in 1252.
    const std::string memo = TempDir::Read(dir.Path(std::string("d") + layout.MemoExtension));
    EXPECT_NE(memo.find("Gr\x81\xE1"
                        "e\r\nzweite Zeile"),
              std::string::npos);
    EXPECT_EQ(memo.find("Gr\xFC\xDF"), std::string::npos);
    if (layout.Layout == MemoBytes::Layout::FoxPro) {
      EXPECT_EQ(Text(table, 3, 1), "<Binär 5 Bytes>");
      EXPECT_NE(memo.find(kBinary), std::string::npos);
    }
  }
}

TEST(ToolRecode, RefusesMemoTextItCannotConvert) {
  const MemoLayout& layout = kMemoLayouts[0];
  const struct {
    const char* Name;
    std::string Text;  // the first memo's text in 1252
    bool MemoFile;     // the memo file lies beside the table
    const char* Err;
  } cases[] = {
      {"character", "Preis 5 \x80", true,
       "orvella-tool: m.dbf: Das Zeichen \"\xE2\x82\xAC\" im Memo von Datensatz 1, Feld NOTIZ gibt es in der "
       "Codepage 850 MS-DOS, International nicht. Nichts geschrieben.\n"},
      {"memo file missing", kMemoText, false, "fehlt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    WriteMemoTable(dir, layout, c.Text);
    if (!c.MemoFile) std::remove(dir.Path("m.dbt").c_str());
    const std::string table = TempDir::Read(dir.Path("m.dbf"));
    const std::string memo = TempDir::Read(dir.Path("m.dbt"));
    const ToolResult refused = RunTool(dir, "recode m.dbf --to 850");
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_NE(refused.Err.find(c.Err), std::string::npos) << refused.Err;
    EXPECT_NE(refused.Err.find("Nichts geschrieben."), std::string::npos) << refused.Err;
    EXPECT_EQ(TempDir::Read(dir.Path("m.dbf")), table);
    EXPECT_EQ(TempDir::Read(dir.Path("m.dbt")), memo);
  }
}

// A damaged memo file (a dBase IV block size no writer uses, a dBase III
// value whose end marks are gone): check names it, and pack and recode
// refuse with its name, leaving both files as they were.
TEST(ToolMemo, ADamagedMemoFileIsNamedAndNeverWritten) {
  const struct {
    const char* Name;
    const MemoLayout& Layout;
    std::function<void(std::string&)> Damage;
    const char* Named;
  } cases[] = {
      {"block size 7", kMemoLayouts[1], [](std::string& M) { M[20] = 7, M[21] = 0; },
       "Die Memodatei m.dbt nennt die Blockgröße 7"},
      {"end marks gone", kMemoLayouts[0],
       [](std::string& M) { std::replace(M.begin() + 512, M.end(), '\x1A', ' '); },
       "Memowerten in der Memodatei m.dbt fehlt das Endezeichen 0x1A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    MemoBytes memo(c.Layout.Layout);
    const uint32_t first = memo.Add("eins");
    const uint32_t second = memo.Add("zwei");
    std::string memoFile = memo.Build();
    c.Damage(memoFile);
    DbfBytes table;
    table.Version(c.Layout.Version).LanguageDriver(0x03).Field("ID", 'N', 3).Field("NOTIZ", 'M', 10);
    table.Row({"1", MemoBytes::Pointer(first)}).Row({"2", MemoBytes::Pointer(second)}, '*');
    const std::string tableFile = table.Build();
    dir.Write("m.dbf", tableFile);
    dir.Write("m.dbt", memoFile);

    const ToolResult check = RunTool(dir, "check m.dbf");
    EXPECT_EQ(check.Exit, 1);
    EXPECT_NE(check.Out.find(c.Named), std::string::npos) << check.Out;
    for (const char* command : {"pack m.dbf", "recode m.dbf --to 850"}) {
      SCOPED_TRACE(command);
      const ToolResult refused = RunTool(dir, command);
      EXPECT_EQ(refused.Exit, 1);
      EXPECT_NE(refused.Err.find("m.dbt"), std::string::npos) << refused.Err;
      EXPECT_EQ(TempDir::Read(dir.Path("m.dbf")), tableFile);
      EXPECT_EQ(TempDir::Read(dir.Path("m.dbt")), memoFile);
    }
  }
}

// The runs a terminal sees a progress line for: a table and a CSV file
// beyond 8 MiB, and two tables in one call. Each command with what its
// line says last and what follows it.
class ToolProgressLine : public ::testing::Test {
 protected:
  void SetUp() override {
    DbfBytes table;
    table.LanguageDriver(0x03).Field("TEXT", 'C', 200).Field("NR", 'N', 6);
    for (int i = 0; i < 45000; ++i) {
      std::string text = "Zeile " + std::to_string(i) + " ";
      while (text.size() < 200)
        text += text;
      table.Row({text.substr(0, 200), std::to_string(i)});
    }
    Dir.Write("big.dbf", table.Build());
    Dir.Write("good.dbf", Unmarked());
    ASSERT_GT(TempDir::Read(Dir.Path("big.dbf")).size(), 8u << 20);
  }

  struct Run {
    const char* Arguments;
    const char* LastLine;  // the progress line last drawn
    const char* Report;    // what the command writes on standard output
    // The part of Report that follows the last line; all of it when null.
    const char* AfterLastLine = nullptr;
  };
  // In this order: export makes the CSV file import reads.
  const std::vector<Run> kRuns = {
      {"export big.dbf -o big.csv", "export: 100 %", ""},
      {"import big.csv -o new.dbf", "import: new.dbf",
       "new.dbf: 45000 Datensätze, 2 Felder, Codepage 1252 Windows ANSI, U.S.A & West European.\n"},
      {"recode big.dbf --to 850 -o dos.dbf", "recode: dos.dbf",
       "dos.dbf: Text in 850 MS-DOS, International umgewandelt.\n"},
      {"pack good.dbf big.dbf", "pack: Tabelle 2 von 2: big.dbf",
       "good.dbf: 0 Datensätze entfernt, 1 bleiben.\nbig.dbf: 0 Datensätze entfernt, 45000 bleiben.\n",
       "big.dbf: 0 Datensätze entfernt, 45000 bleiben.\n"},
  };

  TempDir Dir;
};

TEST_F(ToolProgressLine, NoneWhenStandardErrorIsNoTerminal) {
  for (const Run& run : kRuns) {
    SCOPED_TRACE(run.Arguments);
    const ToolResult result = RunTool(Dir, run.Arguments);
    EXPECT_EQ(result.Exit, 0) << result.Err;
    EXPECT_EQ(result.Out, run.Report);
    EXPECT_EQ(result.Err, "");
  }
  EXPECT_GT(TempDir::Read(Dir.Path("big.csv")).size(), 8u << 20);
}

TEST_F(ToolProgressLine, DrawnAndWipedOnATerminal) {
  if (!TerminalAvailable()) GTEST_SKIP() << "no terminal to test on: script(1) of util-linux is missing";
  for (const Run& run : kRuns) {
    SCOPED_TRACE(run.Arguments);
    const ToolResult result = RunOnTerminal(Dir, run.Arguments);
    EXPECT_EQ(result.Exit, 0) << result.Out;
    // The last line drawn, then blanks over it and back to the line's
    // start, where the report begins.
    std::string report = run.AfterLastLine ? run.AfterLastLine : run.Report;
    for (std::size_t at = 0; (at = report.find('\n', at)) != std::string::npos; at += 2)
      report.insert(at, 1, '\r');
    const std::string last = std::string("\r") + run.LastLine;
    const std::size_t drawn = result.Out.rfind(last);
    ASSERT_NE(drawn, std::string::npos) << result.Out.substr(0, 400);
    const std::string rest = result.Out.substr(drawn + last.size());
    const std::size_t wipe = rest.find('\r');
    ASSERT_NE(wipe, std::string::npos);
    EXPECT_EQ(rest.substr(0, wipe).find_first_not_of(' '), std::string::npos);
    const std::size_t blanks = rest.find_first_not_of(' ', wipe + 1);
    ASSERT_NE(blanks, std::string::npos);
    EXPECT_GE(blanks - wipe - 1, last.size() - 1);
    EXPECT_EQ(rest.substr(blanks), "\r" + report);
  }
  // The CSV file holds the table alone.
  EXPECT_EQ(TempDir::Read(Dir.Path("big.csv")).substr(0, 9), "TEXT,NR\r\n");
  EXPECT_EQ(TempDir::Read(Dir.Path("big.csv")).find('%'), std::string::npos);
}

// A path too long for the line loses its front, never the count before it,
// so the line fits a narrow terminal and can be rewritten.
TEST(ToolProgressLineWidth, LongPathCutAtItsFront) {
  if (!TerminalAvailable()) GTEST_SKIP() << "no terminal to test on: script(1) of util-linux is missing";
  TempDir dir;
  std::string folder = "ordner";
  for (int i = 0; i < 8; ++i)
    folder += "/ebene-\xC3\xA4-" + std::to_string(i);
  std::filesystem::create_directories(dir.Path(folder));
  dir.Write("good.dbf", Unmarked());
  dir.Write(folder + "/ende.dbf", Unmarked());
  const ToolResult result = RunOnTerminal(dir, "pack good.dbf " + folder + "/ende.dbf");
  EXPECT_EQ(result.Exit, 0) << result.Out;
  const std::string start = "\rpack: Tabelle 2 von 2: \xE2\x80\xA6";
  const std::size_t at = result.Out.find(start);
  ASSERT_NE(at, std::string::npos) << result.Out;
  const std::string line = result.Out.substr(at + 1, result.Out.find('\r', at + 1) - at - 1);
  const std::string end = "ebene-\xC3\xA4-7/ende.dbf";
  ASSERT_GT(line.size(), end.size());
  EXPECT_EQ(line.substr(line.size() - end.size()), end);
  std::size_t columns = 0;
  for (const char c : line)
    columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  EXPECT_EQ(columns, 72u);
}

}  // namespace
