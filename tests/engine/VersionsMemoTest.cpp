// Tables of the versions beyond dBase III, with and without memo files:
// every value reads as the grid shows it, an unchanged save writes the same
// bytes (the date aside), damaged memo files give markers, and the simple
// fields stay editable while the rest stays as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "RowName.h"
#include "TempDir.h"

namespace {

using Texts = std::vector<std::vector<std::string>>;

struct Fixture {
  std::string Table;
  std::string Memo;  // empty: no memo file
  std::string MemoName;
};

struct VersionCase {
  const char* Name;
  std::function<Fixture()> Make;
  const char* VersionName;
  Texts Expected;  // per record, per field, as DBreadText gives it
};

std::string Vfp4(uint32_t Block) {
  return DbfBytes::Le(Block, 4);
}

// Julian day of 2024-02-29 and 13:45:30 in milliseconds.
const std::string kLeapNoon = DbfBytes::Le(2460370, 4) + DbfBytes::Le((13 * 3600 + 45 * 60 + 30) * 1000, 4);

Fixture DBase3Memo() {
  MemoBytes memo(MemoBytes::Layout::DBase3);
  const uint32_t a = memo.Add("Erste Zeile\r\nM\xFCller");
  const uint32_t b = memo.Add(std::string(700, 'x'));  // spans two blocks
  DbfBytes t;
  t.Version(0x83).Field("NAME", 'C', 4).Field("NOTE", 'M', 10);
  t.RawRecord(" Anna" + MemoBytes::Pointer(a)).RawRecord(" Bert" + MemoBytes::Pointer(b));
  t.RawRecord(" Cleo" + std::string(10, ' '));
  return {t.Build(), memo.Build(), "t.dbt"};
}

Fixture DBase4Memo(uint8_t Version) {
  MemoBytes memo(MemoBytes::Layout::DBase4, 64);
  const uint32_t a = memo.Add("vier");
  const uint32_t b = memo.Add(std::string(100, 'y'));
  DbfBytes t;
  t.Version(Version).Field("NOTE", 'M', 10).Field("QTY", 'N', 3);
  t.RawRecord(" " + MemoBytes::Pointer(a) + " 12").RawRecord(" " + MemoBytes::Pointer(b) + "  7");
  return {t.Build(), memo.Build(), "t.DBT"};
}

Fixture FoxProMemo() {
  MemoBytes memo(MemoBytes::Layout::FoxPro, 64);
  const uint32_t a = memo.Add("Fuchs");
  const uint32_t b = memo.Add(std::string("\x01\x02\x03", 3), 0);
  DbfBytes t;
  t.Version(0xF5).Field("NOTE", 'M', 10).Field("PIC", 'G', 10).Field("NAME", 'C', 3);
  t.RawRecord(" " + MemoBytes::Pointer(a) + MemoBytes::Pointer(b) + "Fox");
  return {t.Build(), memo.Build(), "t.fpt"};
}

// Visual FoxPro: binary types, 4-byte memo pointers, a nullable field and
// _NullFlags, the 263-byte backlink area (with a path in it, which stays).
Fixture VisualFoxPro(uint8_t Version) {
  MemoBytes memo(MemoBytes::Layout::FoxPro, 32);
  const uint32_t a = memo.Add("sichtbar");
  const uint32_t g = memo.Add(std::string(40, '\x7F'), 2);
  DbfBytes t;
  std::string backlink(263, '\0');
  backlink.replace(0, 9, "..\\db.dbc");
  t.Version(Version).Reserved(28, 0x02).AfterTerminator(backlink);
  t.Field("NAME", 'C', 5).Flags(0x02).Field("COUNT", 'I', 4).Flags(Version == 0x31 ? 0x0C : 0x00);
  t.Field("RATE", 'B', 8, 3).Field("PRICE", 'Y', 8).Field("AT", 'T', 8).Field("NOTE", 'M', 4);
  t.Field("OLE", 'G', 4).Field("_NullFlags", '0', 1).Flags(0x05);
  t.RawRecord(" Anna " + DbfBytes::Le(static_cast<uint32_t>(-42), 4) + DbfBytes::LeDouble(2.5) +
              DbfBytes::Le(1234500, 8) + kLeapNoon + Vfp4(a) + Vfp4(g) + std::string(1, '\0'));
  // NAME is null: its bit (0) is set, its bytes are blanks.
  t.RawRecord(std::string("      ") + DbfBytes::Le(7, 4) + DbfBytes::LeDouble(-0.125) +
              DbfBytes::Le(static_cast<uint64_t>(-5), 8) + std::string(8, '\0') + Vfp4(0) + Vfp4(0) + "\x01");
  return {t.Build(), memo.Build(), "t.fpt"};
}

Fixture Simple(uint8_t Version) {
  DbfBytes t;
  t.Version(Version).Field("NAME", 'C', 4).Field("WHEN", 'D', 8).Field("OK", 'L', 1).Field("QTY", 'F', 6, 2);
  t.Row({"Anna", "20240229", "T", "1.50"}).Row({"", "", "", ""}, '*');
  return {t.Build(), std::string(), std::string()};
}

const Texts kSimpleTexts = {{"Anna", "2024-02-29", "T", "  1.50"}, {"    ", "    -  -  ", " ", "      "}};
const Texts kVfpTexts = {
    {"Anna ", "-42", "2.500", "123.4500", "2024-02-29 13:45:30", "sichtbar", "<Binär 40 Bytes>", "00"},
    {"", "7", "-0.125", "-0.0005", "", "", "", "01"}};

const VersionCase kVersionCases[] = {
    {"DBase3", [] { return Simple(0x03); }, "dBase III", kSimpleTexts},
    {"DBase3Memo",
     DBase3Memo,
     "dBase III mit Memo",
     {{"Anna", "Erste Zeile\r\nMüller"}, {"Bert", std::string(700, 'x')}, {"Cleo", ""}}},
    {"DBase4", [] { return Simple(0x04); }, "dBase IV", kSimpleTexts},
    {"DBase4Sql43", [] { return Simple(0x43); }, "dBase IV", kSimpleTexts},
    {"DBase4Sql63", [] { return Simple(0x63); }, "dBase IV", kSimpleTexts},
    {"DBase5", [] { return Simple(0x05); }, "dBase V", kSimpleTexts},
    {"DBase4Memo",
     [] { return DBase4Memo(0x8B); },
     "dBase IV mit Memo",
     {{"vier", " 12"}, {std::string(100, 'y'), "  7"}}},
    {"DBase4SqlMemo",
     [] { return DBase4Memo(0xCB); },
     "dBase IV mit Memo",
     {{"vier", " 12"}, {std::string(100, 'y'), "  7"}}},
    {"FoxPro", FoxProMemo, "FoxPro", {{"Fuchs", "<Binär 3 Bytes>", "Fox"}}},
    {"FoxBase", [] { return Simple(0xFB); }, "FoxPro", kSimpleTexts},
    {"VisualFoxPro", [] { return VisualFoxPro(0x30); }, "Visual FoxPro", kVfpTexts},
    {"VisualFoxProAutoIncrement", [] { return VisualFoxPro(0x31); }, "Visual FoxPro", kVfpTexts},
    {"VisualFoxProVarchar", [] { return VisualFoxPro(0x32); }, "Visual FoxPro", kVfpTexts},
};

class VersionTest : public ::testing::TestWithParam<VersionCase> {
 protected:
  // Writes the fixture as t.dbf (and its memo file) and loads it.
  Fixture Load(TSimpleDBase& Db) {
    const Fixture f = GetParam().Make();
    Dir.Write("t.dbf", f.Table);
    if (!f.Memo.empty()) Dir.Write(f.MemoName, f.Memo);
    EXPECT_EQ(Db.DBreadFile(Dir.Path("t.dbf")), 0);
    return f;
  }
  // The bytes of a saved table with the header date put back.
  static std::string WithDate(std::string Saved, const std::string& Original) {
    if (Saved.size() >= 4 && Original.size() >= 4) Saved.replace(1, 3, Original.substr(1, 3));
    return Saved;
  }
  TempDir Dir;
};

TEST_P(VersionTest, ReadsEveryValueAsTheGridShowsIt) {
  TSimpleDBase db;
  const Fixture f = Load(db);
  EXPECT_EQ(db.VersionName(), GetParam().VersionName);
  EXPECT_EQ(db.MemoFileProblem(), "");
  EXPECT_EQ(db.MemoFilePath(), f.Memo.empty() ? std::string() : Dir.Path(f.MemoName));
  const Texts& expected = GetParam().Expected;
  ASSERT_EQ(db.Table.RecordCount, expected.size());
  std::vector<uint32_t> userFields;
  for (uint32_t k = 1; k <= db.Table.FieldCount; ++k)
    userFields.push_back(k);
  for (uint32_t r = 1; r <= db.Table.RecordCount; ++r) {
    ASSERT_EQ(expected[r - 1].size(), db.Table.FieldCount);
    for (uint32_t k = 1; k <= db.Table.FieldCount; ++k) {
      std::string text;
      db.DBreadText(k, r, text);
      EXPECT_EQ(text, expected[r - 1][k - 1]) << "record " << r << " field " << k;
    }
  }
}

TEST_P(VersionTest, SavesUnchangedBytesAndTakesTheMemoFileAlong) {
  TSimpleDBase db;
  const Fixture f = Load(db);
  struct stat before {};
  if (!f.Memo.empty()) {
    ASSERT_EQ(::stat(Dir.Path(f.MemoName).c_str(), &before), 0);
  }
  ASSERT_EQ(db.DBwriteFile(Dir.Path("t.dbf"), true), 0);
  EXPECT_EQ(WithDate(TempDir::Read(Dir.Path("t.dbf")), f.Table), f.Table);
  if (!f.Memo.empty()) {
    // Saved under its own name, the table leaves its memo file alone.
    struct stat after {};
    ASSERT_EQ(::stat(Dir.Path(f.MemoName).c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(TempDir::Read(Dir.Path(f.MemoName)), f.Memo);
  }
  // Under another name it comes along, its extension in the case found.
  ASSERT_EQ(db.DBwriteFile(Dir.Path("copy.dbf"), false), 0);
  EXPECT_EQ(WithDate(TempDir::Read(Dir.Path("copy.dbf")), f.Table), f.Table);
  if (!f.Memo.empty()) {
    const std::string copy = Dir.Path("copy" + f.MemoName.substr(1));
    EXPECT_EQ(TempDir::Read(copy), f.Memo);
    EXPECT_EQ(db.MemoFilePath(), copy);
    TSimpleDBase again;
    ASSERT_EQ(again.DBreadFile(Dir.Path("copy.dbf")), 0);
    EXPECT_EQ(again.MemoFileProblem(), "");
  }
}

// The versions with a memo file, without it.
class MissingMemoTest : public VersionTest {};

std::vector<VersionCase> MemoCases() {
  std::vector<VersionCase> out;
  for (const VersionCase& c : kVersionCases)
    if (!c.Make().Memo.empty()) out.push_back(c);
  return out;
}

TEST_P(MissingMemoTest, StillOpensWithMarkers) {
  const Fixture f = GetParam().Make();
  Dir.Write("t.dbf", f.Table);
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(Dir.Path("t.dbf")), 0);
  EXPECT_NE(db.MemoFileProblem().find("fehlt"), std::string::npos);
  std::string text;
  db.DBreadText(1, 1, text);
  const bool memoFirst = db.Table.Fields[0].FieldType != 'C';
  EXPECT_EQ(text, memoFirst ? "<Memodatei fehlt>" : GetParam().Expected[0][0]);
  // Saving under another name writes no memo file it does not have.
  ASSERT_EQ(db.DBwriteFile(Dir.Path("copy.dbf"), false), 0);
  EXPECT_EQ(WithDate(TempDir::Read(Dir.Path("copy.dbf")), f.Table), f.Table);
  struct stat st {};
  EXPECT_NE(::stat(Dir.Path("copy" + f.MemoName.substr(1)).c_str(), &st), 0);
}

TEST_P(VersionTest, EditsSimpleFieldsOnlyAndKeepsTheRest) {
  TSimpleDBase db;
  const Fixture f = Load(db);
  std::vector<uint32_t> editable;
  for (uint32_t k = 1; k <= db.Table.FieldCount; ++k) {
    const char type = db.Table.Fields[k - 1].FieldType;
    const bool simple = std::string("CNFLD").find(type) != std::string::npos;
    EXPECT_EQ(db.FieldEditable(k), simple) << "field " << k;
    if (!simple) {
      EXPECT_THROW(db.DBwriteData("1", k, 1), EDBreadError) << "field " << k;
    }
  }
  // One simple cell changed: the saved file differs from the original in
  // that cell's bytes only.
  uint32_t field = 0;
  for (uint32_t k = 1; k <= db.Table.FieldCount && field == 0; ++k)
    if (db.Table.Fields[k - 1].FieldType == 'N' || db.Table.Fields[k - 1].FieldType == 'C') field = k;
  ASSERT_NE(field, 0u);
  const std::string value = db.Table.Fields[field - 1].FieldType == 'N' ? "9" : "Zed";
  db.DBwriteData(value, field, 1);
  ASSERT_EQ(db.DBwriteFile(Dir.Path("t.dbf"), true), 0);
  const std::string saved = WithDate(TempDir::Read(Dir.Path("t.dbf")), f.Table);
  ASSERT_EQ(saved.size(), f.Table.size());
  const FieldRange span = db.FieldSpan(field);
  const std::size_t at = db.Table.HeaderLength + span.Offset;
  std::string expected = f.Table;
  expected.replace(at, span.Length, saved.substr(at, span.Length));
  EXPECT_EQ(saved, expected);
  EXPECT_NE(saved.substr(at, span.Length), f.Table.substr(at, span.Length));
  std::string text;
  db.DBreadText(field, 1, text);
  EXPECT_NE(text.find(value), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionTest, ::testing::ValuesIn(kVersionCases), RowName());
INSTANTIATE_TEST_SUITE_P(Versions, MissingMemoTest, ::testing::ValuesIn(MemoCases()), RowName());

// ---------------------------------------------------------------- memo damage

struct MemoDamageCase {
  const char* Name;
  std::function<std::string(std::string)> Damage;  // applied to a good FoxPro memo file
  std::string Pointer;                             // NOTE's record bytes
  const char* Shown;
  bool Problem;  // MemoFileProblem names something
};

std::string FoxMemo() {
  MemoBytes memo(MemoBytes::Layout::FoxPro, 64);
  memo.Add("gut");
  return memo.Build();
}

std::string Keep(std::string Memo) {
  return Memo;
}

const MemoDamageCase kMemoDamage[] = {
    {"Intact", Keep, MemoBytes::Pointer(8), "gut", false},
    {"BlankPointer", Keep, std::string(10, ' '), "", false},
    {"ZeroBytesPointer", Keep, std::string(10, '\0'), "", false},
    {"PointerIntoTheHeader", Keep, MemoBytes::Pointer(1), "<Binär 0 Bytes>", false},
    {"PointerBeyondTheFile", Keep, MemoBytes::Pointer(9), "<Memo beschädigt>", true},
    {"PointerFarBeyond", Keep, "9999999999", "<Memo beschädigt>", true},
    {"PointerNotDigits", Keep, "   12x    ", "<Memo beschädigt>", true},
    {"LengthBeyondTheFile",
     [](std::string M) {
       M.replace(512 + 4, 1, "\x7F");  // a length of about 2 GiB
       return M;
     },
     MemoBytes::Pointer(8), "<Memo beschädigt>", true},
    {"BlockSizeZero",
     [](std::string M) {
       M[6] = M[7] = '\0';
       return M;
     },
     MemoBytes::Pointer(8), "<Memo beschädigt>", true},
    {"BlockSizeHuge",
     [](std::string M) {
       M[6] = M[7] = '\xFF';
       return M;
     },
     MemoBytes::Pointer(8), "<Memo beschädigt>", true},
    {"HeaderCut", [](std::string M) { return M.substr(0, 5); }, MemoBytes::Pointer(8), "<Memo beschädigt>",
     true},
    {"EmptyFile", [](std::string) { return std::string(); }, MemoBytes::Pointer(8), "<Memo beschädigt>",
     true},
};

class MemoDamageTest : public ::testing::TestWithParam<MemoDamageCase> {};

TEST_P(MemoDamageTest, ShowsAMarkerAndNamesTheProblem) {
  TempDir dir;
  DbfBytes t;
  t.Version(0xF5).Field("NOTE", 'M', 10).RawRecord(" " + GetParam().Pointer);
  dir.Write("t.dbf", t.Build());
  dir.Write("T.FPT", GetParam().Damage(FoxMemo()));
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Path("t.dbf")), 0);
  std::string text;
  db.DBreadText(1, 1, text);
  EXPECT_EQ(text, GetParam().Shown);
  EXPECT_EQ(!db.MemoFileProblem().empty(), GetParam().Problem) << db.MemoFileProblem();
}

INSTANTIATE_TEST_SUITE_P(Memo, MemoDamageTest, ::testing::ValuesIn(kMemoDamage), RowName());

// The dBase layouts end their text at 0x1A; without one before the file's
// end, or with a dBase IV length beyond it, the value is damaged.
TEST(MemoLayouts, DBaseTextEndsAndLengths) {
  TempDir dir;
  DbfBytes t3;
  t3.Version(0x83).Field("NOTE", 'M', 10).RawRecord(" " + MemoBytes::Pointer(1));
  dir.Write("a.dbf", t3.Build());
  dir.Write("a.dbt", std::string(512, '\0') + "ohne Ende");
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Path("a.dbf")), 0);
  std::string text;
  db.DBreadText(1, 1, text);
  EXPECT_EQ(text, "<Memo beschädigt>");

  DbfBytes t4;
  t4.Version(0x8B).Field("NOTE", 'M', 10).RawRecord(" " + MemoBytes::Pointer(1));
  dir.Write("b.dbf", t4.Build());
  std::string memo = MemoBytes(MemoBytes::Layout::DBase4).Build();
  memo += std::string("\xFF\xFF\x08\x00", 4) + DbfBytes::Le(5000, 4) + "kurz";
  dir.Write("b.dbt", memo);
  ASSERT_EQ(db.DBreadFile(dir.Path("b.dbf")), 0);
  db.DBreadText(1, 1, text);
  EXPECT_EQ(text, "<Memo beschädigt>");
  // A dBase IV block without its mark is read like dBase III text.
  memo.replace(512, 4, "alt\x1A");
  dir.Write("b.dbt", memo);
  ASSERT_EQ(db.DBreadFile(dir.Path("b.dbf")), 0);
  db.DBreadText(1, 1, text);
  EXPECT_EQ(text, "alt");
}

// A cell reads a long memo only as far as it shows it; the whole text, a
// damaged value and a binary one read as before.
TEST(MemoLayouts, PreviewReadsTheStartOnly) {
  const std::string longText = std::string(6000, 'x') + "Ende";
  const struct {
    MemoBytes::Layout Layout;
    uint8_t Version;
    const char* Memo;
  } layouts[] = {{MemoBytes::Layout::DBase3, 0x83, "t.dbt"},
                 {MemoBytes::Layout::DBase4, 0x8B, "t.dbt"},
                 {MemoBytes::Layout::FoxPro, 0xF5, "t.fpt"}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.Memo + std::to_string(layout.Version));
    TempDir dir;
    MemoBytes memo(layout.Layout, layout.Layout == MemoBytes::Layout::DBase3 ? 512 : 64);
    const uint32_t block = memo.Add(longText);
    dir.Write(layout.Memo, memo.Build());
    DbfBytes table;
    table.Version(layout.Version).Field("NOTE", 'M', 10).Row({MemoBytes::Pointer(block)}).Row({""});
    dir.Write("t.dbf", table.Build());
    TSimpleDBase db;
    ASSERT_EQ(db.DBreadFile(dir.Path("t.dbf")), 0);
    const uint8_t* first = db.Table.RecordData.get();
    EXPECT_EQ(db.FieldPreview(1, first, 100), std::string(100, 'x'));
    EXPECT_EQ(db.FieldPreview(1, first, 1 << 20), longText);
    EXPECT_EQ(db.FieldText(1, first), longText);
    EXPECT_EQ(db.FieldPreview(1, first + db.Table.RecordLength, 100), "");
  }
}

// ------------------------------------------------------- Visual FoxPro edits

class VisualFoxProEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    const Fixture f = VisualFoxPro(0x30);
    Dir.Write("t.dbf", f.Table);
    Dir.Write("t.fpt", f.Memo);
    ASSERT_EQ(Db.DBreadFile(Dir.Path("t.dbf")), 0);
  }
  bool Null(uint32_t Field, uint32_t Record) const {
    return Db.FieldIsNull(Field, Db.Table.RecordData.get() + (Record - 1) * Db.Table.RecordLength);
  }
  TempDir Dir;
  TSimpleDBase Db;
};

TEST_F(VisualFoxProEdits, ValuesClearTheNullBitButEmptyTextKeepsIt) {
  EXPECT_TRUE(Null(1, 2));
  EXPECT_FALSE(Null(1, 1));
  EXPECT_FALSE(Null(2, 2));  // not nullable
  Db.DBwriteData("", 1, 2);
  EXPECT_TRUE(Null(1, 2));
  EXPECT_FALSE(Db.Table.Modified);
  Db.DBwriteData("Zoe", 1, 2);
  EXPECT_FALSE(Null(1, 2));
  std::string text;
  Db.DBreadText(1, 2, text);
  EXPECT_EQ(text, "Zoe  ");
  Db.DBreadText(8, 2, text);
  EXPECT_EQ(text, "00");
}

TEST_F(VisualFoxProEdits, NewRecordsAreBlankNullAndPointNowhere) {
  ASSERT_EQ(Db.PrepareTempRecordBuffer(), 0);
  ASSERT_EQ(Db.DBaddRecord(2), 0);
  const uint8_t* record = Db.Table.RecordData.get() + 2 * Db.Table.RecordLength;
  const std::string bytes(reinterpret_cast<const char*>(record), Db.Table.RecordLength);
  EXPECT_EQ(bytes, "      " + std::string(8 + 8 + 8 + 4 + 4 + 4, '\0') + "\x01");
  const Texts expected = {{"", "0", "0.000", "0.0000", "", "", "", "01"}};
  for (uint32_t k = 1; k <= 8; ++k) {
    std::string text;
    Db.DBreadText(k, 3, text);
    EXPECT_EQ(text, expected[0][k - 1]) << "field " << k;
  }
  EXPECT_TRUE(Null(1, 3));
}

TEST_F(VisualFoxProEdits, FieldsGoBeforeNullFlagsAndMemoAndSystemFieldsStay) {
  ASSERT_EQ(Db.DBsetNewFieldData("CITY", 'C', 3), 0);
  ASSERT_EQ(Db.AddField("CITY", 'C', 3), 0);
  ASSERT_EQ(Db.Table.FieldCount, 9);
  EXPECT_EQ(FieldNameText(Db.Table.Fields[7]), "CITY");
  EXPECT_EQ(FieldNameText(Db.Table.Fields[8]), "_NullFlags");
  // Each descriptor names its field's place in the record.
  EXPECT_EQ(DbfBytes::Le(42, 4),
            std::string(reinterpret_cast<const char*>(Db.Table.Fields[7].FieldReserved1), 4));
  EXPECT_EQ(DbfBytes::Le(45, 4),
            std::string(reinterpret_cast<const char*>(Db.Table.Fields[8].FieldReserved1), 4));
  EXPECT_TRUE(Null(1, 2));
  std::string text;
  Db.DBreadText(6, 1, text);
  EXPECT_EQ(text, "sichtbar");
  Db.DBreadText(9, 2, text);
  EXPECT_EQ(text, "01");
  EXPECT_EQ(Db.DBsetNewFieldData("MEMO2", 'M', 4), 0);
  EXPECT_EQ(Db.AddField("MEMO2", 'M', 4), DBResult::BadFieldType);
  EXPECT_EQ(Db.DBdeleteField(6, "NOTE"), DBResult::MemoFieldNotDeletable);
  EXPECT_EQ(Db.DBdeleteField(7, "OLE"), DBResult::MemoFieldNotDeletable);
  EXPECT_EQ(Db.DBdeleteField(9, "_NullFlags"), DBResult::SystemFieldNotDeletable);
  EXPECT_EQ(Db.Table.FieldCount, 9);
}

// Deleting a field whose bits lie in _NullFlags moves the bits of the
// fields behind it down, so each field keeps its own null state.
TEST(VisualFoxProNulls, DeletingAFieldMovesTheBitsBehindIt) {
  TempDir dir;
  DbfBytes t;
  t.Version(0x32)
      .Field("A", 'C', 1)
      .Flags(0x02)
      .Field("V", 'V', 3)
      .Flags(0x02)
      .Field("B", 'C', 1)
      .Flags(0x02);
  t.Field("_NullFlags", '0', 1).Flags(0x05);
  // A not null; V null with its length bit set (bits 1, 2); B null (bit 3).
  t.RawRecord(std::string(" a") + "xy\x02" + "b" + "\x0E");
  // V holds "xy" by its length byte; B not null.
  t.RawRecord(std::string(" a") + "xy\x02" + "b" + "\x02");
  dir.Write("t.dbf", t.Build());
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Path("t.dbf")), 0);
  std::string text;
  db.DBreadText(2, 2, text);
  EXPECT_EQ(text, "xy");
  db.DBreadText(3, 1, text);
  EXPECT_EQ(text, "");
  ASSERT_EQ(db.DBdeleteField(2, "V"), 0);
  ASSERT_EQ(db.Table.RecordLength, 4);
  EXPECT_EQ(db.Table.RecordData[3], 0x02);  // B's null bit, now bit 1
  EXPECT_EQ(db.Table.RecordData[4 + 3], 0x00);
  db.DBreadText(2, 1, text);
  EXPECT_EQ(text, "");
  db.DBreadText(2, 2, text);
  EXPECT_EQ(text, "b");
}

// ------------------------------------------------------------ binary types

struct TypeCase {
  const char* Name;
  char Type;
  uint8_t Length;
  uint8_t Decimals;
  std::string Bytes;
  const char* Shown;
};

const uint32_t kMsNoon = 12 * 3600 * 1000;

const TypeCase kTypeCases[] = {
    {"IntegerNegative", 'I', 4, 0, DbfBytes::Le(0xFFFFFFFFu, 4), "-1"},
    {"IntegerSmallest", 'I', 4, 0, DbfBytes::Le(0x80000000u, 4), "-2147483648"},
    {"DoubleWithDecimals", 'B', 8, 2, DbfBytes::LeDouble(3.14159), "3.14"},
    {"DoubleHalfwayGoesToEven", 'B', 8, 1, DbfBytes::LeDouble(0.25),
     "0.2"},  // 0.25 is exact, so it rounds to even
    {"DoubleWithoutDecimals", 'B', 8, 0, DbfBytes::LeDouble(-2.5), "-2.5"},
    {"CurrencyWhole", 'Y', 8, 4, DbfBytes::Le(70000, 8), "7.0000"},
    {"CurrencySmallest", 'Y', 8, 4, DbfBytes::Le(0x8000000000000000ull, 8), "-922337203685477.5808"},
    {"DateTimeEpoch", 'T', 8, 0, DbfBytes::Le(2440588, 4) + DbfBytes::Le(0, 4), "1970-01-01 00:00:00"},
    {"DateTimeKeepsItsSecond", 'T', 8, 0, DbfBytes::Le(2451545, 4) + DbfBytes::Le(kMsNoon - 1, 4),
     "2000-01-01 11:59:59.999"},
    {"DateTimeStaysInItsDay", 'T', 8, 0, DbfBytes::Le(2451545, 4) + DbfBytes::Le(86399999, 4),
     "2000-01-01 23:59:59.999"},
    {"DateTimeMilliseconds", 'T', 8, 0, DbfBytes::Le(2451545, 4) + DbfBytes::Le(kMsNoon + 5, 4),
     "2000-01-01 12:00:00.005"},
    {"DateTimeDayZero", 'T', 8, 0, DbfBytes::Le(0, 4) + DbfBytes::Le(2, 4), ""},
    {"DateTimeBlanks", 'T', 8, 0, std::string(8, ' '), ""},
    {"DateTimeFirstYear", 'T', 8, 0, DbfBytes::Le(1721426, 4) + DbfBytes::Le(1000, 4), "0001-01-01 00:00:01"},
    {"DoubleO", 'O', 8, 0, DbfBytes::LeDouble(1e-3), "0.001"},
    {"Varbinary", 'Q', 5, 0, std::string("\x01\x02\x03\x04\x05"), "<Binär 5 Bytes>"},
    {"VarcharWithoutLengthBit", 'V', 4, 0, "abcd", "abcd"},
    {"IntegerOfOtherLengthAsText", 'I', 3, 0, "123", "123"},
    {"LogicalAsStored", 'L', 1, 0, "?", "?"},
};

class TypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TypeTest, ShowsTheValueAsText) {
  const TypeCase& c = GetParam();
  TempDir dir;
  DbfBytes t;
  t.Version(0x30).AfterTerminator(std::string(263, '\0')).Field("X", c.Type, c.Length, c.Decimals);
  t.RawRecord(" " + c.Bytes);
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", t.Build())), 0);
  std::string text;
  db.DBreadText(1, 1, text);
  EXPECT_EQ(text, c.Shown);
  EXPECT_EQ(db.FieldText(1, db.Table.RecordData.get()), c.Shown);
}

INSTANTIATE_TEST_SUITE_P(Types, TypeTest, ::testing::ValuesIn(kTypeCases), RowName());

// The page of a table whose header names none comes from its text alone:
// binary values full of high bytes do not count as text.
TEST(CodePageFromText, BinaryFieldsAreNoText) {
  TempDir dir;
  DbfBytes t;
  t.Version(0x30).LanguageDriver(0).AfterTerminator(std::string(263, '\0'));
  t.Field("NAME", 'C', 4).Field("CNT", 'I', 4).Field("AT", 'T', 8).Field("PRICE", 'Y', 8);
  for (int i = 0; i < 20; ++i)
    t.RawRecord(" abcd" + DbfBytes::Le(0xE4F6FCDFu, 4) + std::string(8, '\xE9') + std::string(8, '\xC4'));
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", t.Build())), 0);
  EXPECT_EQ(db.Table.CodePageSource, CodePageOrigin::AsciiOnly);
}

// ----------------------------------------------------------------- indexes

TEST(IndexFiles, FlagOrFilesBesideTheTableAndSavingLeavesThem) {
  TempDir dir;
  dir.Write("plain.dbf", Simple(0x03).Table);
  dir.Write("flag.dbf", DbfBytes().Version(0x04).Reserved(28, 0x01).Field("A", 'C', 1).Build());
  dir.Write("beside.dbf", Simple(0x03).Table);
  dir.Write("BESIDE.NTX", "index");
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Path("plain.dbf")), 0);
  EXPECT_FALSE(db.HasIndex());
  ASSERT_EQ(db.DBreadFile(dir.Path("flag.dbf")), 0);
  EXPECT_TRUE(db.HasIndex());
  EXPECT_TRUE(db.IndexFiles().empty());
  ASSERT_EQ(db.DBreadFile(dir.Path("beside.dbf")), 0);
  EXPECT_TRUE(db.HasIndex());
  EXPECT_EQ(db.IndexFiles(), std::vector<std::string>{dir.Path("BESIDE.NTX")});
  db.DBwriteData("Zed", 1, 1);
  ASSERT_EQ(db.DBwriteFile(dir.Path("beside.dbf"), true), 0);
  EXPECT_EQ(TempDir::Read(dir.Path("BESIDE.NTX")), "index");
}

}  // namespace
