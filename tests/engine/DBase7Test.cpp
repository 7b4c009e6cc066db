// dBase 7 tables: 48-byte descriptors behind a 68-byte header, its binary
// types, its memo file and its autoincrement, read, edited and saved in
// the same layout; its fields stay as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbaseCheck.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "TempDir.h"

namespace {

// Six descriptors read back by 1-based number in this order; the '+' field numbers records itself,
// so writes to it are refused, and the name of 17 characters only fits a 48-byte descriptor.
const std::vector<DBase7Field> kFields = {
    {"KUNDENNUMMER_LANG", '+', 4, 0, 3},
    {"NAME", 'C', 6, 0, 0},
    {"MENGE", 'I', 4, 0, 0},
    {"PREIS", 'O', 8, 0, 0},
    {"ZEIT", '@', 8, 0, 0},
    {"NOTIZ", 'M', 10, 0, 0},
};

// Writes the low Bytes bytes of Value, most significant first: Be(0x0102, 4) gives 00 00 01 02,
// and higher bits are dropped.
std::string Be(uint64_t Value, int Bytes) {
  std::string out;
  for (int i = Bytes - 1; i >= 0; --i)
    out.push_back(static_cast<char>((Value >> (8 * i)) & 0xFF));
  return out;
}

std::string Record(uint32_t Id, const std::string& Name, int32_t Count, const std::string& Price,
                   const std::string& Time, const std::string& Memo) {
  // The leading space is the undeleted flag; integers go big-endian with the sign bit flipped, so
  // Id 1 becomes 80 00 00 01 and Count -5 becomes 7F FF FF FB, which compares below 42's 80 00 00
  // 2A byte by byte. Arguments must match the descriptor widths (6, 8, 8, 10) or later fields
  // shift.
  return " " + Be(Id ^ 0x80000000u, 4) + Name + Be(static_cast<uint32_t>(Count) ^ 0x80000000u, 4) + Price +
         Time + Memo;
}

class DBase7 : public ::testing::Test {
 protected:
  void SetUp() override {
    MemoBytes memo(MemoBytes::Layout::DBase4, 512);
    // Record 1's memo field points at this block; record 2 has blanks and reads empty.
    const uint32_t block = memo.Add("Lieferung am Montag");
    // 2.5 and -1.5 as dBase 7 orders doubles; a time stamp of 2000-08-16
    // 17:21:41.310 as dBase wrote it.
    const std::string twoAndAHalf("\xC0\x04\x00\x00\x00\x00\x00\x00", 8);
    const std::string minusOneAndAHalf("\x40\x07\xFF\xFF\xFF\xFF\xFF\xFF", 8);
    const std::string stamp("\x42\xCC\xB2\x0E\x03\x40\xDF\x00", 8);
    Path = Dir.Write(
        "seven.dbf",
        DBase7Bytes(0x8C, kFields,
                    {Record(1, "Anna  ", 42, twoAndAHalf, stamp, MemoBytes::Pointer(block)),
                     Record(2, "Bert  ", -5, minusOneAndAHalf, std::string(8, '\0'), std::string(10, ' '))}));
    Dir.Write("seven.dbt", memo.Build());
    // An ASSERT in SetUp ends the test here, so later tests can rely on a loaded table.
    ASSERT_EQ(Db.DBreadFile(Path), 0);
  }

  // Field and record count from 1; the result holds whatever DBreadText leaves in an empty string.
  std::string Text(uint32_t Field, uint32_t Record) {
    std::string text;
    Db.DBreadText(Field, Record, text);
    return text;
  }

  TempDir Dir;
  std::string Path;
  TSimpleDBase Db;
};

TEST_F(DBase7, ReadsItsTypesNamesAndMemo) {
  EXPECT_EQ(Db.VersionName(), "dBase 7 mit Memo");
  ASSERT_EQ(Db.Table.FieldCount, 6);
  EXPECT_EQ(Db.FieldName(1), "KUNDENNUMMER_LANG");
  const std::vector<std::string> first = {
      "1", "Anna  ", "42", "2.5", "2000-08-16 17:21:41.310", "Lieferung am Montag"};
  const std::vector<std::string> second = {"2", "Bert  ", "-5", "-1.5", "", ""};
  for (uint32_t f = 1; f <= 6; ++f) {
    EXPECT_EQ(Text(f, 1), first[f - 1]) << f;
    EXPECT_EQ(Text(f, 2), second[f - 1]) << f;
  }
  TableFileFacts facts;
  ASSERT_EQ(ReadTableFileFacts(Db, Path, facts), 0);
  EXPECT_TRUE(TableProblems(Db, facts).empty());
}

TEST_F(DBase7, EditedAndSavedInItsOwnLayout) {
  // Value, then field, then record; the 5 characters come back padded to the width of 6.
  ASSERT_EQ(Db.DBwriteData("Carla", 2, 2), 0);
  EXPECT_THROW(Db.DBwriteData("9", 1, 1), EDBreadError);  // it counts by itself
  ASSERT_EQ(Db.PrepareTempRecordBuffer(), 0);
  ASSERT_EQ(Db.DBaddRecord(2), 0);
  // The new third record got the next number, 3, by itself.
  EXPECT_EQ(Text(1, 3), "3");
  ASSERT_EQ(Db.DBwriteMemo(6, 3, "neu"), 0);
  ASSERT_EQ(Db.DBwriteFile(Path, true), 0);

  const std::string saved = TempDir::Read(Path);
  // The saved header keeps its own bytes at 32, and the descriptors still start at 68, after the
  // 68-byte header.
  EXPECT_EQ(saved.substr(32, 8), "DBWINUS0");
  EXPECT_EQ(saved.substr(68, 17), "KUNDENNUMMER_LANG");
  // Six 48-byte descriptors end at 68 + 288 = 356, where the terminator must stand.
  EXPECT_EQ(saved[68 + 6 * 48], '\x0D');
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(Path), 0);
  EXPECT_TRUE(again.Table.Level7);
  std::string text;
  again.DBreadText(2, 2, text);
  EXPECT_EQ(text, "Carla ");
  again.DBreadText(1, 3, text);
  EXPECT_EQ(text, "3");
  again.DBreadText(6, 3, text);
  EXPECT_EQ(text, "neu");
  again.DBreadText(6, 1, text);
  EXPECT_EQ(text, "Lieferung am Montag");
  // The counter moved on: the next record counts 4.
  ASSERT_EQ(again.PrepareTempRecordBuffer(), 0);
  // The new record reads as record 1 here and shows 4, as the saved counter went on past 3.
  ASSERT_EQ(again.DBaddRecord(0), 0);
  again.DBreadText(1, 1, text);
  EXPECT_EQ(text, "4");
}

TEST_F(DBase7, FieldsStayAsTheyAre) {
  std::vector<uint32_t> refused;
  // Staging the field is accepted, but every change to the fields below returns DBase7Table and
  // leaves the table unmodified.
  ASSERT_EQ(Db.DBsetNewFieldData("NEU", 'C', 5), 0);
  EXPECT_EQ(Db.AddField("NEU", 'C', 5), DBResult::DBase7Table);
  EXPECT_EQ(Db.DBdeleteField(2, "NAME"), DBResult::DBase7Table);
  EXPECT_EQ(Db.DBrenameField(2, "VORNAME"), DBResult::DBase7Table);
  EXPECT_EQ(Db.DBchangeField(2, 'C', 8, 0, refused), DBResult::DBase7Table);
  EXPECT_EQ(Db.DBmoveField(2, 1), DBResult::DBase7Table);
  EXPECT_EQ(Db.Table.FieldCount, 6);
  EXPECT_FALSE(Db.IsModified());
}

// Its numbers sort by value (negative first), values never stored last.
TEST_F(DBase7, SortsItsBinaryValuesByValue) {
  const struct {
    uint32_t Field;
    const char* First;
    const char* Second;
  } sorts[] = {{3, "-5", "42"}, {4, "-1.5", "2.5"}, {5, "2000-08-16 17:21:41.310", ""}, {1, "1", "2"}};
  for (const auto& sort : sorts) {
    ASSERT_TRUE(Db.DBsortByField(static_cast<int32_t>(sort.Field), false)) << sort.Field;
    EXPECT_EQ(Text(sort.Field, 1), sort.First) << sort.Field;
    EXPECT_EQ(Text(sort.Field, 2), sort.Second) << sort.Field;
  }
}

// The byte 0x8C means dBase 7 only: with 32-byte descriptors it is no
// table Orvella knows.
TEST(DBase7Version, ByteWithoutItsLayoutIsRefused) {
  TempDir dir;
  DbfBytes t;
  // An ordinary 32-byte descriptor layout under version byte 0x8C.
  t.Version(0x8C).Field("NAME", 'C', 5).Row({"Anna"});
  TSimpleDBase db;
  EXPECT_EQ(db.DBreadFile(dir.Write("t.dbf", t.Build())), DBResult::BadVersion);
}

}  // namespace
