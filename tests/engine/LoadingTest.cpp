#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Clock.h"
#include "DbaseFileAccess.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "RowName.h"
#include "TempDir.h"

namespace {

DbfBytes TwoFieldTable() {
  DbfBytes t;
  t.Field("NAME", 'C', 10).Field("QTY", 'N', 5);
  t.Row({"Anna", "12"}).Row({"Bert", "7"});
  return t;
}

struct LoadCase {
  const char* Name;
  std::function<std::string()> Bytes;
  int32_t Expected;
  friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.Name; }
};

class LoadResultTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadResultTest, ReturnsCode) {
  TempDir dir;
  std::string path = dir.Write("t.dbf", GetParam().Bytes());
  TSimpleDBase db;
  EXPECT_EQ(db.DBreadFile(path), GetParam().Expected);
}

std::string Padded(DbfBytes t, std::size_t size) {
  std::string b = t.Build();
  b.resize(size, ' ');
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Loader, LoadResultTest,
    ::testing::Values(
        LoadCase{"Valid", [] { return TwoFieldTable().Build(); }, 0},
        LoadCase{"EmptyFile", [] { return std::string(); }, DBResult::FileEmpty},
        LoadCase{"TwentyBytes", [] { return std::string(20, '\3'); }, DBResult::HeaderShort},
        // Version bytes of formats the engine does not read.
        LoadCase{"VersionFoxBase02", [] { return TwoFieldTable().Version(0x02).Build(); },
                 DBResult::BadVersion},
        LoadCase{"VersionSmtMemoE5", [] { return TwoFieldTable().Version(0xE5).Build(); },
                 DBResult::BadVersion},
        LoadCase{"Version7B", [] { return TwoFieldTable().Version(0x7B).Build(); }, DBResult::BadVersion},
        LoadCase{"VersionZero", [] { return TwoFieldTable().Version(0x00).Build(); }, DBResult::BadVersion},
        // A header length of another form than 32 n + 1 needs a terminator
        // 0x0D in front of it, after which the extra bytes stand.
        LoadCase{"HeaderLengthNotMod32WithoutTerminator",
                 [] { return TwoFieldTable().Terminator(0x0E).HeaderLength(98).Build(); },
                 DBResult::BadHeaderLength},
        LoadCase{"HeaderLengthBelowOneDescriptorSlot",
                 [] { return TwoFieldTable().HeaderLength(20).Build(); }, DBResult::BadHeaderLength},
        LoadCase{"EndsAfterDescriptors",
                 [] { return DbfBytes().Field("A", 'C', 1).Terminator(-1).NoEndByte().Build(); },
                 DBResult::BadHeaderLength},
        LoadCase{"HeaderLengthOne", [] { return TwoFieldTable().HeaderLength(1).Build(); },
                 DBResult::BadFieldCount},
        // Room for 256 descriptors: the one there and bytes behind its terminator.
        LoadCase{"HeaderLength8225BytesAfterTerminator",
                 [] { return Padded(DbfBytes().Field("A", 'C', 1).HeaderLength(8225), 9000); }, 0},
        LoadCase{"HeaderLength769Accepted",
                 [] {
                   DbfBytes table;
                   for (int i = 0; i < 23; ++i)
                     table.Field("F" + std::to_string(i), 'C', 2);
                   return table.Row({"ab"}).Build();
                 },
                 0},
        LoadCase{"HeaderLength770BytesAfterTerminator",
                 [] { return Padded(DbfBytes().Field("A", 'C', 1).HeaderLength(770), 2000); }, 0},
        LoadCase{
            "HeaderLength770WithoutTerminator",
            [] { return Padded(DbfBytes().Field("A", 'C', 1).Terminator(0x0E).HeaderLength(770), 2000); },
            DBResult::BadHeaderLength},
        LoadCase{"MoreThan255FieldsAndBytesBehindTerminator",
                 [] {
                   DbfBytes table;
                   for (int i = 0; i < 256; ++i)
                     table.Field("F" + std::to_string(i), 'C', 1);
                   return table.AfterTerminator("x").Build();
                 },
                 0},
        LoadCase{"RecordsBeyondFile", [] { return TwoFieldTable().RecordCount(3).Build(); },
                 DBResult::FileTooShort},
        LoadCase{"HugeCountsNoOverflow",
                 [] { return TwoFieldTable().RecordCount(0xFFFFFFFFu).RecordLength(0xFFFF).Build(); },
                 DBResult::FileTooShort},
        LoadCase{"MissingEndByte", [] { return TwoFieldTable().NoEndByte().Build(); }, 0},
        LoadCase{"LastRecordByteMissing",
                 [] {
                   std::string b = TwoFieldTable().NoEndByte().Build();
                   b.pop_back();
                   return b;
                 },
                 DBResult::FileTooShort},
        LoadCase{"NoFields", [] { return DbfBytes().Build(); }, 0},
        LoadCase{"TerminatorZero", [] { return TwoFieldTable().Terminator(0x00).Build(); }, 0},
        LoadCase{"TerminatorLineFeed", [] { return TwoFieldTable().Terminator(0x0A).Build(); }, 0},
        LoadCase{"TerminatorBlank", [] { return TwoFieldTable().Terminator(0x20).Build(); }, 0},
        LoadCase{"BadTerminator", [] { return TwoFieldTable().Terminator(0x0E).Build(); },
                 DBResult::BadTerminator},
        // Another terminator than 0x0D only where the header length has
        // room for exactly the descriptors and it.
        LoadCase{"TerminatorZeroWithBytesBehind",
                 [] { return TwoFieldTable().Terminator(0x00).AfterTerminator("x").Build(); },
                 DBResult::BadHeaderLength},
        LoadCase{"FieldsOverrunRecord",
                 [] { return TwoFieldTable().RecordLength(15).Trailing("xxxx").Build(); },
                 DBResult::FieldsExceedRecord},
        LoadCase{"LongerRecordThanFields",
                 [] { return TwoFieldTable().RecordLength(17).Trailing("xx").Build(); }, 0},
        LoadCase{"NoRecordsNoEndByte", [] { return DbfBytes().Field("A", 'C', 4).NoEndByte().Build(); }, 0}),
    RowName());

TEST(Loader, MissingFileKeepsTheTableHeld) {
  TempDir dir;
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", TwoFieldTable().Build())), 0);
  EXPECT_EQ(db.DBreadFile(dir.Path("gone.dbf")), DBResult::FileNotFound);
  EXPECT_EQ(db.DBreadFile(dir.Dir()), DBResult::IsAFolder);  // a directory is no file
  std::string v;
  db.DBreadData(1, 2, v);
  EXPECT_EQ(v, "Bert      ");
  EXPECT_EQ(db.FileName, dir.Path("t.dbf"));
}

TEST(Loader, LoadedMembers) {
  TempDir dir;
  TSimpleDBase db;
  std::string path = dir.Write("t.dbf", TwoFieldTable().Row({"Cleo", "1"}, '*').Build());
  ASSERT_EQ(db.DBreadFile(path), 0);
  const DBFile& t = db.Table;
  EXPECT_EQ(t.Version, 3);
  EXPECT_EQ(t.LastUpdate[0], 0x79);
  EXPECT_EQ(t.LastUpdate[2], 0x1F);
  EXPECT_EQ(t.RecordCount, 3u);
  EXPECT_EQ(t.HeaderLength, 97);
  EXPECT_EQ(t.RecordLength, 16);
  EXPECT_EQ(t.FieldCount, 2);
  ASSERT_EQ(t.Fields.size(), 2u);
  EXPECT_EQ(std::string(t.Fields[1].FieldName, 3), "QTY");
  EXPECT_EQ(t.Fields[1].FieldType, 'N');
  EXPECT_EQ(t.Fields[1].FieldLength, 5);
  EXPECT_EQ(t.RecordDataSize, 48u);
  EXPECT_EQ(t.CodePage, 1252);
  EXPECT_EQ(t.CodePageIndex, 3);
  EXPECT_FALSE(t.Modified);
  EXPECT_EQ(t.SortField, 0);
  EXPECT_FALSE(t.DeleteFlagWarningAccepted);
  EXPECT_TRUE(db.IsRecordDeleted(3));
  EXPECT_FALSE(db.IsRecordDeleted(1));
  ASSERT_EQ(db.TempRec.size(), 2u);
  EXPECT_EQ(db.TempRec[0], std::string(10, ' '));
  EXPECT_EQ(db.TempRec[1], std::string(5, ' '));
}

TEST(Loader, ZeroRecordsHaveNoBlock) {
  TempDir dir;
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", DbfBytes().Field("A", 'C', 4).NoEndByte().Build())), 0);
  EXPECT_EQ(db.Table.RecordCount, 0u);
  EXPECT_FALSE(db.Table.RecordData);
  EXPECT_EQ(db.Table.RecordDataSize, 0u);
}

TEST(Loader, FailedLoadKeepsCompletedSteps) {
  TempDir dir;
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("a.dbf", TwoFieldTable().Build())), 0);
  db.Table.Modified = true;
  EXPECT_EQ(db.DBreadFile(dir.Write("b.dbf", TwoFieldTable().Terminator(0x0E).Build())),
            DBResult::BadTerminator);
  EXPECT_EQ(db.Table.Version, 3);
  EXPECT_EQ(db.Table.FieldCount, 2);
  EXPECT_FALSE(db.Table.Modified);
  EXPECT_FALSE(db.Table.RecordData);
}

// What a failed load leaves is part of a file; saving it would put a broken
// table over whatever file the user saves to, so it is refused, and every
// other operation stays safe on it.
TEST(Loader, PartlyLoadedTableIsNeverSaved) {
  TempDir dir;
  const std::string previous = dir.Write("a.dbf", TwoFieldTable().Build());
  const struct {
    std::string Bytes;
    int32_t Code;
  } broken[] = {
      {TwoFieldTable().RecordCount(9).Build(), DBResult::FileTooShort},         // header step fails
      {TwoFieldTable().Terminator(0x0E).Build(), DBResult::BadTerminator},      // descriptor step fails
      {TwoFieldTable().RecordLength(3).Build(), DBResult::FieldsExceedRecord},  // fields overrun records
  };
  for (const auto& b : broken) {
    SCOPED_TRACE(b.Code);
    TSimpleDBase db;
    ASSERT_EQ(db.DBreadFile(previous), 0);
    ASSERT_EQ(db.DBreadFile(dir.Write("b.dbf", b.Bytes)), b.Code);
    EXPECT_EQ(db.FileName, previous);  // a load failing before its last step leaves the name
    EXPECT_EQ(db.Table.Fields.size(), db.Table.FieldCount);
    EXPECT_EQ(db.DBwriteFile(previous, true), DBResult::NoTable);
    EXPECT_EQ(TempDir::Read(previous), TwoFieldTable().Build());
    std::string v;
    EXPECT_THROW(db.DBreadData(1, 1, v), EDBreadError);
    db.PrepareTempRecordBuffer();
    db.DBdeleteRecord(2);
    db.DBaddRecord(0);
    db.DBsetNewFieldData("X", 'C', 3);
    db.AddField("X", 'C', 3);
    db.DBdeleteField(1, "A");
    db.DBsortByField(1, false);
    // A new table is complete again and saves.
    ASSERT_EQ(db.DBnewTable(1252), 0);
    EXPECT_EQ(db.DBwriteFile(dir.Path("new.dbf"), true), 0);
  }
}

TEST(Loader, SecondLoadStartsFromZero) {
  TempDir dir;
  TSimpleDBase db;
  std::string path = dir.Write("t.dbf", TwoFieldTable().Build());
  ASSERT_EQ(db.DBreadFile(path), 0);
  db.Table.SortField = 2;
  db.Table.DeleteFlagWarningAccepted = true;
  db.Table.Modified = true;
  std::string first(reinterpret_cast<char*>(db.Table.RecordData.get()), db.Table.RecordDataSize);
  ASSERT_EQ(db.DBreadFile(path), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(db.Table.RecordData.get()), db.Table.RecordDataSize), first);
  EXPECT_EQ(db.Table.SortField, 0);
  EXPECT_FALSE(db.Table.DeleteFlagWarningAccepted);
  EXPECT_FALSE(db.Table.Modified);
  EXPECT_EQ(db.Table.Fields.size(), 2u);
}

TEST(Loader, OperatingSystemErrorNumbers) {
  TempDir dir;
  std::string file = dir.Write("plain", "x");
  EXPECT_EQ(DbaseFile::ErrorCode(ENOENT, dir.Path("t.dbf")), 2);
  EXPECT_EQ(DbaseFile::ErrorCode(ENOENT, dir.Path("nodir/t.dbf")), 3);
  EXPECT_EQ(DbaseFile::ErrorCode(ENOTDIR, file + "/t.dbf"), 3);
  EXPECT_EQ(DbaseFile::ErrorCode(EACCES, file), 5);
  EXPECT_EQ(DbaseFile::ErrorCode(EPERM, file), 5);
  EXPECT_EQ(DbaseFile::ErrorCode(EROFS, file), 5);
  EXPECT_EQ(DbaseFile::ErrorCode(ENOSPC, file), ENOSPC);
  // The existence test comes first, so such names reach the window as
  // -33051 from the loader.
  TSimpleDBase db;
  EXPECT_EQ(db.DBreadFile(file + "/t.dbf"), DBResult::FileNotFound);
}

// Runs Step as an ordinary user, so that file permissions count: in a child
// process that gives up root (user and group nobody) when the test runs as
// root, else right here. Step's result (0..255) comes back; 255 when the
// child could not give up root.
int AsOrdinaryUser(const std::function<int()>& Step) {
  if (geteuid() != 0) return Step();
  const pid_t child = fork();
  if (child < 0) return 255;
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(255);
    _exit(Step() & 0xFF);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 255;
  return WEXITSTATUS(status);
}

// A file on a CD or from a package loads; only saving over it is refused,
// and the file stays as it was.
// Large reads go in pieces side by side: every byte must still land at its
// own place, and a file ending early says so with the bytes it did give.
TEST(Loader, LargeReadInPiecesKeepsEveryByteInPlace) {
  TempDir dir;
  constexpr uint64_t kWords = (uint64_t{100} << 20) / 8 + 3;  // pieces, and an uneven end
  std::string bytes(kWords * 8, '\0');
  for (uint64_t w = 0; w < kWords; ++w)
    std::memcpy(&bytes[w * 8], &w, 8);
  const std::string path = dir.Write("big.bin", bytes);
  DbaseFile::FileHandle file;
  ASSERT_EQ(file.OpenReadOnly(path), 0);
  const uint64_t from = 8;  // past the first word, as the records lie past the header
  std::string read(bytes.size() - from, 'x');
  uint64_t got = 0;
  ASSERT_EQ(file.ReadAllAt(from, read.data(), read.size(), -1, got), 0);
  EXPECT_EQ(got, read.size());
  EXPECT_TRUE(read == bytes.substr(from));

  std::string more(bytes.size(), 'x');
  EXPECT_EQ(file.ReadAllAt(from, more.data(), more.size(), -1, got), -1);
  EXPECT_EQ(got, bytes.size() - from);
  EXPECT_TRUE(more.compare(0, got, bytes, from, got) == 0);
}

TEST(Loader, ReadOnlyFileLoadsAndRefusesSave) {
  TempDir dir;
  const std::string bytes = TwoFieldTable().Build();
  std::string path = dir.Write("t.dbf", bytes);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(chmod(dir.Dir().c_str(), 0755), 0);
  TSimpleDBase db;
  const int saved = AsOrdinaryUser([&] {
    if (db.DBreadFile(path) != 0) return 100;
    std::string v;
    db.DBreadData(1, 2, v);
    if (v != "Bert      ") return 101;
    db.DBwriteData("Zora", 1, 1);
    const int32_t rc = db.DBwriteFile(path, true);
    return rc >= 0 && rc < 100 && db.Table.Modified ? static_cast<int>(rc) : 102;
  });
  EXPECT_EQ(saved, 5);
  EXPECT_EQ(TempDir::Read(path), bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()), {}), 1);
  // "Speichern als" works.
  ASSERT_EQ(db.DBreadFile(path), 0);
  EXPECT_EQ(db.DBwriteFile(dir.Path("copy.dbf"), true), 0);
}

TEST(LanguageDrivers, LookupByByte) {
  struct Case {
    uint8_t Driver;
    uint16_t CodePage;
    uint8_t Index;
    const char* Text;
  };
  const Case cases[] = {
      {0x01, 437, 1, "437 MS-DOS, U.S.A."},
      {0x65, 866, 6, "866 MS-DOS, Russian"},
      {0xCA, 1254, 25, "1254 Windows, Turkish"},
      {0xCB, 1253, 24, "1253 Windows, Greek"},
      {0xCC, 1257, 28, "1257 Windows, Baltic"},
      {0x7B, 932, 17, "932 Windows, Japanese (Shift-jis)"},
      // No mark, and the "ANSI" mark: the text (ASCII only here) and the
      // mark give Windows 1252, as other readers take them.
      {0x00, 1252, 3, "1252 Windows ANSI, U.S.A & West European"},
      {0x57, 1252, 3, "1252 Windows ANSI, U.S.A & West European"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Driver));
    TSimpleDBase db;
    ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", TwoFieldTable().LanguageDriver(c.Driver).Build())), 0);
    EXPECT_EQ(db.Table.CodePage, c.CodePage);
    EXPECT_EQ(db.Table.CodePageIndex, c.Index);
    EXPECT_EQ(db.Table.CodePageText, c.Text);
    EXPECT_EQ(db.Table.LanguageDriver, c.Driver);  // the byte itself is never changed
  }
}

TEST(LanguageDrivers, RowsHaveDistinctBytes) {
  for (int i = 0; i < LanguageDriverCount; ++i) {
    for (int j = i + 1; j < LanguageDriverCount; ++j)
      EXPECT_NE(LanguageDriverTable[i].Driver, LanguageDriverTable[j].Driver) << i << " " << j;
    // Every description begins with its code page number.
    EXPECT_EQ(std::string(LanguageDriverTable[i].Text)
                  .rfind(std::to_string(LanguageDriverTable[i].CodePage) + " ", 0),
              0u);
  }
}

// Every row is what a table carrying its byte loads with; the byte 0x00 row
// (row 29, the last of the table's first 29 rows) stands for every byte the
// table does not know, and a table carrying it takes its page from
// elsewhere (tested with the code pages).
TEST(LanguageDrivers, EveryRowIsFoundByItsByte) {
  TempDir dir;
  for (int i = 0; i < LanguageDriverCount; ++i) {
    if (i == NoCodePageRow) continue;
    const LanguageDriverRow& row = LanguageDriverTable[i];
    SCOPED_TRACE(row.Text);
    TSimpleDBase db;
    ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", TwoFieldTable().LanguageDriver(row.Driver).Build())), 0);
    EXPECT_EQ(db.Table.CodePageIndex, i + 1);
    EXPECT_EQ(db.Table.CodePage, row.CodePage);
    EXPECT_EQ(db.Table.CodePageText, row.Text);
  }
  EXPECT_EQ(NoCodePageRow, 28);
  EXPECT_EQ(LanguageDriverTable[NoCodePageRow].Driver, 0x00);
}

}  // namespace

// Layouts other programs write, which every reader opens. Each loads with
// the fields and values it holds and saves back byte for byte, except that
// the saved file has the standard terminator 0x0D and the end byte 0x1A.
struct LayoutCase {
  const char* Name;
  std::function<DbfBytes()> Table;
  std::vector<std::string> FieldNames;   // as shown
  std::vector<std::string> Marks;        // deletion byte of each record
  std::vector<std::string> FirstRecord;  // values of fields 1.. of record 1
  std::function<DbfBytes()> Saved;       // the oracle of the saved file
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.Name; }
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  // The date the test tables carry, so that a save writes what they hold.
  void SetUp() override {
    const uint8_t date[3] = {0x79, 0x0C, 0x1F};
    DbaseFile::SetTodayForTests(date);
  }
  void TearDown() override { DbaseFile::SetTodayForTests(nullptr); }
};

TEST_P(LayoutTest, LoadsAndSavesBack) {
  const LayoutCase& c = GetParam();
  TempDir dir;
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", c.Table().Build())), 0);
  EXPECT_EQ(db.FileName, dir.Path("t.dbf"));
  std::vector<std::string> names;
  for (const DBField& f : db.Table.Fields)
    names.push_back(FieldNameText(f));
  EXPECT_EQ(names, c.FieldNames);
  std::vector<std::string> marks;
  for (uint32_t r = 0; r < db.Table.RecordCount; ++r)
    marks.emplace_back(1, static_cast<char>(db.Table.RecordData[r * db.Table.RecordLength]));
  EXPECT_EQ(marks, c.Marks);
  std::vector<std::string> values;
  for (uint32_t f = 1; f <= db.Table.FieldCount && db.Table.RecordCount > 0; ++f) {
    std::string v;
    db.DBreadData(f, 1, v);
    values.push_back(v);
  }
  EXPECT_EQ(values, c.FirstRecord);

  ASSERT_EQ(db.DBwriteFile(dir.Path("out.dbf"), true), 0);
  EXPECT_EQ(TempDir::Read(dir.Path("out.dbf")), c.Saved().Build());
  TSimpleDBase again;
  EXPECT_EQ(again.DBreadFile(dir.Path("out.dbf")), 0);
  EXPECT_EQ(again.Table.HeaderExtra, db.Table.HeaderExtra);
}

DbfBytes Pair() {
  DbfBytes t;
  t.Field("NAME", 'C', 4).Field("QTY", 'N', 3).Row({"Anna", "12"}).Row({"Bert", "-7"}, '*');
  return t;
}

const std::string kBacklink = std::string("..\\data\\backlink.dbc") + std::string(243, '\0');

INSTANTIATE_TEST_SUITE_P(
    Loader, LayoutTest,
    ::testing::Values(
        LayoutCase{"Standard", Pair, {"NAME", "QTY"}, {" ", "*"}, {"Anna", " 12"}, Pair},
        LayoutCase{"NoEndByte",
                   [] { return Pair().NoEndByte(); },
                   {"NAME", "QTY"},
                   {" ", "*"},
                   {"Anna", " 12"},
                   Pair},
        LayoutCase{"TerminatorLineFeed",
                   [] { return Pair().Terminator(0x0A); },
                   {"NAME", "QTY"},
                   {" ", "*"},
                   {"Anna", " 12"},
                   Pair},
        LayoutCase{"TerminatorBlank",
                   [] { return Pair().Terminator(0x20).NoEndByte(); },
                   {"NAME", "QTY"},
                   {" ", "*"},
                   {"Anna", " 12"},
                   Pair},
        LayoutCase{"TerminatorZero",
                   [] { return Pair().Terminator(0x00); },
                   {"NAME", "QTY"},
                   {" ", "*"},
                   {"Anna", " 12"},
                   Pair},
        LayoutCase{"OneZeroAfterTerminator",
                   [] { return Pair().AfterTerminator(std::string(1, '\0')); },
                   {"NAME", "QTY"},
                   {" ", "*"},
                   {"Anna", " 12"},
                   [] { return Pair().AfterTerminator(std::string(1, '\0')); }},
        LayoutCase{"BacklinkAfterTerminator",
                   [] { return Pair().AfterTerminator(kBacklink).NoEndByte(); },
                   {"NAME", "QTY"},
                   {" ", "*"},
                   {"Anna", " 12"},
                   [] { return Pair().AfterTerminator(kBacklink); }},
        // The header length has the form 32 n + 1, yet the terminator comes
        // one descriptor earlier: the 32 bytes behind it are no field.
        LayoutCase{"WholeSlotAfterTerminator",
                   [] { return Pair().AfterTerminator(std::string(32, 'x')); },
                   {"NAME", "QTY"},
                   {" ", "*"},
                   {"Anna", " 12"},
                   [] { return Pair().AfterTerminator(std::string(32, 'x')); }},
        LayoutCase{"NoFieldsWithRecords",
                   [] { return DbfBytes().RawRecord(" ").RawRecord("*").NoEndByte(); },
                   {},
                   {" ", "*"},
                   {},
                   [] { return DbfBytes().RawRecord(" ").RawRecord("*"); }},
        LayoutCase{"NoFieldsNoRecords", [] { return DbfBytes(); }, {}, {}, {}, [] { return DbfBytes(); }},
        LayoutCase{"NameBytesAfterZero",
                   [] { return DbfBytes().Field(std::string("K_VORZ\0ILE", 10), 'C', 2).Row({"ab"}); },
                   {"K_VORZ"},
                   {" "},
                   {"ab"},
                   [] { return DbfBytes().Field(std::string("K_VORZ\0ILE", 10), 'C', 2).Row({"ab"}); }},
        LayoutCase{"NamePaddedWithBlanks",
                   [] { return DbfBytes().Field("AB         ", 'C', 2).Row({"ab"}); },
                   {"AB"},
                   {" "},
                   {"ab"},
                   [] { return DbfBytes().Field("AB         ", 'C', 2).Row({"ab"}); }}),
    RowName());

TEST(Loader, TableWithoutFieldsTakesFieldsAgain) {
  TempDir dir;
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", DbfBytes().RawRecord("*").RawRecord(" ").Build())), 0);
  EXPECT_EQ(db.Table.FieldCount, 0);
  EXPECT_TRUE(db.TempRec.empty());
  EXPECT_EQ(db.PrepareTempRecordBuffer(), DBResult::TableHasNoField);
  db.DBsetNewFieldData("A", 'C', 3);
  ASSERT_EQ(db.AddField("A", 'C', 3), 0);
  EXPECT_EQ(db.Table.RecordLength, 4);
  EXPECT_EQ(db.Table.HeaderLength, 65);
  EXPECT_TRUE(db.IsRecordDeleted(1));  // the marks stay with their records
  EXPECT_FALSE(db.IsRecordDeleted(2));
}
