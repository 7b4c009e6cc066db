/*
 * Tests how TSimpleDBase edits records and fields in tables loaded from hand-built dBase bytes,
 * and how DBnewTable creates a table. Each test has DbfBytes build a file, writes it to a
 * temporary directory and loads it with DBreadFile. It then runs one edit and compares the record
 * block, read back as raw strings by Records, and the header members with the expected values. A
 * field is added in two calls, in order: DBsetNewFieldData stages the type, length and decimals,
 * then AddField checks the name and its own arguments against the staged values and the table.
 * Insertion relies on the template that PrepareTempRecordBuffer builds, so tests rebuild it after
 * fields change.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Clock.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "FakeEngineDialogs.h"
#include "RowName.h"
#include "TempDir.h"

namespace {

// Records of the table as raw strings, deletion byte included.
std::vector<std::string> Records(const TSimpleDBase& Db) {
  std::vector<std::string> out;
  const DBFile& t = Db.Table;
  // The block must hold exactly RecordCount records of RecordLength bytes. The product is taken in
  // 64 bits so that a large count cannot wrap it.
  EXPECT_EQ(t.RecordDataSize, static_cast<uint64_t>(t.RecordCount) * t.RecordLength);
  for (uint32_t r = 0; r < t.RecordCount; ++r)
    out.emplace_back(reinterpret_cast<const char*>(t.RecordData.get()) + r * t.RecordLength, t.RecordLength);
  return out;
}

// Keeps all 11 name bytes, zero padding included, so tests can check the padding byte for byte
// instead of stopping at the first zero.
std::string Name(const DBField& F) {
  return std::string(F.FieldName, 11);
}

class Table : public ::testing::Test {
 protected:
  // Each call rewrites t.dbf and reloads Db, so one test can load several tables in turn. The
  // shown tests expect Modified to be false after a reload.
  void Load(const DbfBytes& Bytes) { ASSERT_EQ(Db.DBreadFile(Dir.Write("t.dbf", Bytes.Build())), 0); }
  // Three records A, B, C in one C(1) field.
  void LoadAbc() { Load(DbfBytes().Field("L", 'C', 1).Row({"A"}).Row({"B"}).Row({"C"}, '*')); }
  TempDir Dir;
  TSimpleDBase Db;
};

// Insert positions count from 0. Position 0 puts the blank record before A, 1 puts it between A
// and B, and 3 (equal to RecordCount) appends it. The new record is all blanks, and the '*' on C
// stays with C.
TEST_F(Table, InsertAtStartMiddleEnd) {
  struct Case {
    int32_t Position;
    std::vector<std::string> Expected;
  };
  for (const Case& c : {Case{0, {"  ", " A", " B", "*C"}}, Case{1, {" A", "  ", " B", "*C"}},
                        Case{3, {" A", " B", "*C", "  "}}}) {
    SCOPED_TRACE(c.Position);
    LoadAbc();
    EXPECT_EQ(Db.DBaddRecord(c.Position), 0);
    EXPECT_EQ(Records(Db), c.Expected);
    EXPECT_EQ(Db.Table.RecordCount, 4u);
    EXPECT_TRUE(Db.Table.Modified);
  }
}

TEST_F(Table, InsertRefusals) {
  LoadAbc();
  // Valid positions are 0 to RecordCount, so -1 and 4 are refused with the records unchanged and
  // Modified still false.
  EXPECT_EQ(Db.DBaddRecord(-1), DBResult::BadInsertPosition);
  EXPECT_EQ(Db.DBaddRecord(4), DBResult::BadInsertPosition);
  EXPECT_EQ(Records(Db), (std::vector<std::string>{" A", " B", "*C"}));
  EXPECT_FALSE(Db.Table.Modified);

  // With the template emptied, insertion is refused and reported as one message through Dialogs,
  // with no warning.
  Db.TempRec.clear();
  FakeEngineDialogs dialogs;
  Db.Dialogs = &dialogs;
  EXPECT_EQ(Db.DBaddRecord(0), DBResult::TempRecEmpty);
  EXPECT_EQ(dialogs.Messages, std::vector<std::string>{"DbgMSg:  DBaddRecord 2300\rLength( TempRec) = 0"});
  EXPECT_TRUE(dialogs.Warnings.empty());
  EXPECT_EQ(Records(Db), (std::vector<std::string>{" A", " B", "*C"}));

  // A table whose record length disagrees with its fields takes no record.
  Load(DbfBytes().Field("L", 'C', 1).RecordLength(3).Row({"A"}).Trailing("x"));
  EXPECT_EQ(Db.DBaddRecord(0), DBResult::TempRecLengthMismatch);
  EXPECT_EQ(Records(Db), std::vector<std::string>{" A\x1A"});  // the end byte fell into the record
}

TEST_F(Table, InsertIntoEmptyTableIgnoresPosition) {
  // Record length here is 1 + 10 + 5 = 16. With no records, position 7 is not checked against the
  // count.
  Load(DbfBytes().Field("C", 'C', 10).Field("N", 'N', 5));
  EXPECT_EQ(Db.DBaddRecord(7), 0);
  EXPECT_EQ(Records(Db), std::vector<std::string>{std::string(16, ' ')});
}

// Record numbers for deletion count from 1, unlike insert positions. Deleting 1 removes A, and the
// mark on C survives the shift.
TEST_F(Table, DeleteRecords) {
  struct Case {
    uint32_t Record;
    std::vector<std::string> Expected;
  };
  for (const Case& c : {Case{1, {" B", "*C"}}, Case{2, {" A", "*C"}}, Case{3, {" A", " B"}}}) {
    SCOPED_TRACE(c.Record);
    LoadAbc();
    EXPECT_EQ(Db.DBdeleteRecord(c.Record), 0);
    EXPECT_EQ(Records(Db), c.Expected);
    EXPECT_TRUE(Db.Table.Modified);
  }
  LoadAbc();
  // 0 and 4 fall outside 1 to 3, and the refusals leave Modified false.
  EXPECT_EQ(Db.DBdeleteRecord(0), DBResult::BadRecordNumber);
  EXPECT_EQ(Db.DBdeleteRecord(4), DBResult::BadRecordNumber);
  EXPECT_FALSE(Db.Table.Modified);
  // Deleting record 1 three times empties the table. The block is then released, but the field
  // remains, so a blank 2-byte record can be inserted afterwards.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Db.DBdeleteRecord(1), 0);
  EXPECT_EQ(Db.Table.RecordCount, 0u);
  EXPECT_FALSE(Db.Table.RecordData);
  EXPECT_EQ(Db.Table.FieldCount, 1);
  EXPECT_EQ(Db.DBaddRecord(0), 0);  // the emptied table takes records again
  EXPECT_EQ(Records(Db), std::vector<std::string>{"  "});
}

// A block large enough to be mapped with room to spare: records inserted
// and deleted move inside it, and a block someone still holds (as the grid
// does until its next fill) stays readable all along, also once the table
// has moved on to a larger block.
TEST_F(Table, ChangesInsideALargeBlock) {
  Load(DbfBytes().Field("N", 'C', 100).Row({"first"}));
  // 12000 records of 1 + 100 bytes make 1,212,000 bytes.
  constexpr uint32_t kRecords = 12000;  // 1.2 MB
  // The loaded record plus 11999 blank ones gives 12000.
  ASSERT_EQ(Db.DBappendBlankRecords(kRecords - 1), 0);
  std::vector<std::string> expected;
  for (uint32_t r = 1; r <= kRecords; ++r) {
    const std::string value = std::to_string(r);
    // Writes into field 1 of record r. The expected text is left-aligned and blank-padded to the
    // field's 100 bytes, behind the deletion byte.
    ASSERT_EQ(Db.DBwriteData(value, 1, r), 0);
    expected.push_back(" " + value + std::string(100 - value.size(), ' '));
  }
  // The test relies on this copy keeping the block it refers to readable after the table has moved
  // to another block.
  const RecordBlock held = Db.Table.RecordData;
  const uint64_t heldBytes = Db.Table.RecordDataSize;
  // Reads one byte in every 4096 plus the last byte, so every page of the held block is touched.
  // The blanks (0x20) make the sum positive while the data is intact.
  auto heldReadable = [&] {
    uint64_t sum = 0;
    for (uint64_t at = 0; at < heldBytes; at += 4096)
      sum += held[at];
    return sum + held[heldBytes - 1] > 0;
  };
  // Builds the insertion template once. The steps below change only records, not fields, so it
  // stays valid.
  Db.PrepareTempRecordBuffer();
  const std::string blank(101, ' ');
  struct Step {
    bool Insert;
    uint32_t At;  // insert: the position; delete: the record
  };
  // Inserts use 0-based positions and deletes use 1-based numbers, which is why expected is edited
  // at At and at At - 1. The three inserts take the count from 12000 to 12003 and the four deletes
  // bring it to 11999. Deleting record 1 removes the blank inserted at position 0.
  for (const Step& step : {Step{true, 0}, Step{true, 6000}, Step{true, 12002}, Step{false, 1},
                           Step{false, 6001}, Step{false, 12001}, Step{false, 12000}}) {
    SCOPED_TRACE(testing::Message() << (step.Insert ? "insert at " : "delete ") << step.At);
    if (step.Insert) {
      ASSERT_EQ(Db.DBaddRecord(static_cast<int32_t>(step.At)), 0);
      expected.insert(expected.begin() + step.At, blank);
    } else {
      ASSERT_EQ(Db.DBdeleteRecord(step.At), 0);
      expected.erase(expected.begin() + (step.At - 1));
    }
    EXPECT_EQ(Records(Db), expected);
    // Every step stays inside the original block, so the table keeps the same RecordData.
    EXPECT_EQ(Db.Table.RecordData, held);
    EXPECT_TRUE(heldReadable());
  }
  // Appended until the spare room runs out: the table moves to a larger
  // block, the records with it, and the one held stays as it was left.
  while (Db.Table.RecordData == held) {
    ASSERT_EQ(Db.DBaddRecord(static_cast<int32_t>(Db.Table.RecordCount)), 0);
    expected.push_back(blank);
  }
  EXPECT_EQ(Records(Db), expected);
  EXPECT_TRUE(heldReadable());
  // Record numbers are 1-based, so the expected entries go at indices last, 4, 2 and 1. They are
  // erased from the highest index down so that no erasure shifts an index still to be erased.
  ASSERT_EQ(Db.DBdeleteRecords({2, 3, 5, Db.Table.RecordCount}), 0);
  expected.erase(expected.end() - 1);
  for (std::size_t gone : {4, 2, 1})
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(gone));
  EXPECT_EQ(Records(Db), expected);
}

TEST_F(Table, AppendBlankRecordsInOneBlock) {
  struct Case {
    uint32_t Count;
    std::vector<std::string> Expected;
  };
  // A count of 0 succeeds but changes nothing, which is why Modified must equal Count > 0.
  for (const Case& c : {Case{0, {" A", " B", "*C"}}, Case{2, {" A", " B", "*C", "  ", "  "}}}) {
    SCOPED_TRACE(c.Count);
    LoadAbc();
    EXPECT_EQ(Db.DBappendBlankRecords(c.Count), 0);
    EXPECT_EQ(Records(Db), c.Expected);
    EXPECT_EQ(Db.Table.RecordCount, c.Expected.size());
    EXPECT_EQ(Db.Table.Modified, c.Count > 0);
    EXPECT_EQ(Db.TempRec, std::vector<std::string>{" "});
  }
  // A table without records gets its first block.
  Load(DbfBytes().Field("T", 'C', 2).Field("N", 'N', 3));
  // A table with fields but no records gets its first block. Each record has 1 + 2 + 3 = 6 blank
  // bytes.
  EXPECT_EQ(Db.DBappendBlankRecords(2), 0);
  EXPECT_EQ(Records(Db), (std::vector<std::string>{"      ", "      "}));
}

TEST_F(Table, AppendBlankRecordsRefusals) {
  LoadAbc();
  // UINT32_MAX - 2 new records plus the 3 existing ones come to UINT32_MAX + 1, which a 32-bit
  // count cannot hold. The call is refused and the table is left untouched.
  EXPECT_EQ(Db.DBappendBlankRecords(UINT32_MAX - 2), DBResult::TooManyRecords);
  EXPECT_EQ(Records(Db), (std::vector<std::string>{" A", " B", "*C"}));
  EXPECT_FALSE(Db.Table.Modified);
  Load(DbfBytes());
  // With no field there is nothing to build a record from, so even one record is refused.
  EXPECT_EQ(Db.DBappendBlankRecords(1), DBResult::TableHasNoField);
  EXPECT_EQ(Db.Table.RecordCount, 0u);
}

TEST_F(Table, SetDeleteFlag) {
  LoadAbc();
  // Numbers count from 1, so 0 and 4 return false. Marking record 1 sets its deletion byte to '*'
  // but does not set Modified.
  EXPECT_FALSE(Db.SetDeleteFlag(0));
  EXPECT_FALSE(Db.SetDeleteFlag(4));
  EXPECT_TRUE(Db.SetDeleteFlag(1));
  EXPECT_EQ(Records(Db)[0], "*A");
  EXPECT_FALSE(Db.Table.Modified);
}

TEST_F(Table, AddFieldToRecords) {
  Load(DbfBytes().Field("A", 'C', 10).Row({"one"}).Row({"two"}).Row({"three"}));
  const std::vector<std::string> before = Records(Db);
  // The staged and added values must agree. The lowercase name is stored upper-cased and
  // zero-padded to 11 bytes.
  ASSERT_EQ(Db.DBsetNewFieldData("price", 'C', 8), 0);
  ASSERT_EQ(Db.AddField("price", 'C', 8), 0);
  EXPECT_EQ(Name(Db.Table.Fields[1]), std::string("PRICE\0\0\0\0\0\0", 11));
  EXPECT_EQ(Db.Table.Fields[1].FieldType, 'C');
  EXPECT_EQ(Db.Table.Fields[1].FieldLength, 8);
  // Record length becomes 1 + 10 + 8 = 19, and header length becomes 32 + 2 * 32 + 1 = 97.
  EXPECT_EQ(Db.Table.RecordLength, 19);
  EXPECT_EQ(Db.Table.HeaderLength, 97);
  EXPECT_EQ(Db.Table.FieldCount, 2);
  EXPECT_TRUE(Db.Table.Modified);
  const std::vector<std::string> after = Records(Db);
  // The existing records keep their bytes and gain 8 blanks for the new field.
  for (std::size_t r = 0; r < 3; ++r)
    EXPECT_EQ(after[r], before[r] + std::string(8, ' '));
  // The template still describes one field, so insertion is refused until PrepareTempRecordBuffer
  // rebuilds it.
  EXPECT_EQ(Db.DBaddRecord(0), DBResult::TempRecFieldMismatch);  // template is stale now
  ASSERT_EQ(Db.PrepareTempRecordBuffer(), 0);
  EXPECT_EQ(Db.DBaddRecord(0), 0);
}

TEST_F(Table, AddFieldNamesAndRefusals) {
  Load(DbfBytes().Field("A", 'C', 2));
  Db.DBsetNewFieldData("abcdefghij", 'N', 5);
  // Ten characters is the longest name that fits, leaving one zero byte of padding.
  ASSERT_EQ(Db.AddField("abcdefghij", 'N', 5), 0);
  EXPECT_EQ(Name(Db.Table.Fields[1]), std::string("ABCDEFGHIJ\0", 11));
  Db.DBsetNewFieldData("ok", 'L', 1);
  ASSERT_EQ(Db.AddField("ok", 'L', 1), 0);
  EXPECT_EQ(Name(Db.Table.Fields[2]), std::string("OK\0\0\0\0\0\0\0\0\0", 11));
  EXPECT_FALSE(Db.Table.RecordData);  // no records: descriptors only
  // Record length is 1 + 2 + 5 + 1 = 9.
  EXPECT_EQ(Db.Table.RecordLength, 9);

  struct Refusal {
    const char* Why;
    std::string Name;
    char StagedType, Type;
    uint8_t StagedLength, Length;
    int32_t Expected;
  };
  // AddField checks its own arguments as well as the staged ones. The staged type is C except in
  // the last case, where staging F brings decimals that a C field cannot take.
  const Refusal refusals[] = {
      {"empty name", "", 'C', 'C', 5, 5, DBResult::EmptyFieldName},
      {"unknown type", "X", 'C', 'X', 5, 5, DBResult::BadFieldType},
      {"zero length", "X", 'C', 'C', 5, 0, DBResult::ZeroFieldLength},
      {"decimals on text", "X", 'F', 'C', 8, 8, DBResult::DecimalsNotAllowed},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.Why);
    ASSERT_EQ(Db.DBsetNewFieldData(r.Name, r.StagedType, r.StagedLength), 0);
    EXPECT_EQ(Db.AddField(r.Name, r.Type, r.Length), r.Expected);
    EXPECT_EQ(Db.Table.FieldCount, 3);
  }
  // A numeric field staged with decimals (as F stages them) needs room.
  Db.DBsetNewFieldData("X", 'F', 2);
  EXPECT_EQ(Db.AddField("X", 'N', 2), DBResult::DecimalsTooLarge);

  FakeEngineDialogs dialogs;
  Db.Dialogs = &dialogs;
  // The illegal type is refused at staging with one debug message. The values staged just before,
  // type F, stay in place.
  EXPECT_EQ(Db.DBsetNewFieldData("X", 'X', 3), DBResult::IllegalFieldType);
  EXPECT_EQ(dialogs.Messages,
            std::vector<std::string>{"DebugMessage:  Error in DBsetNewFieldData - illegal FieldType"});
  EXPECT_TRUE(dialogs.Warnings.empty());
  EXPECT_EQ(Db.NewFieldType, 'F');  // the staged field is kept
}

// Names every reader finds the field by. The table holds PRICE and a name
// with bytes behind its zero byte, read as K_VORZ.
struct NameCase {
  const char* Name;
  std::string Typed;
  int32_t Expected;
  std::string Stored;  // the 11 name bytes of the new field
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.Name; }
};

class FieldNameTest : public ::testing::TestWithParam<NameCase> {};

// The table has PRICE N(5) and a C(2) field whose name bytes continue past a zero byte. The one
// record "     1ab" is the deletion byte, "1" right-aligned in five places, and "ab".
TEST_P(FieldNameTest, CheckedAndZeroPadded) {
  const NameCase& c = GetParam();
  TempDir dir;
  TSimpleDBase db;
  const std::string bytes = DbfBytes()
                                .Field("PRICE", 'N', 5)
                                .Field(std::string("K_VORZ\0ILE", 10), 'C', 2)
                                .Row({"1", "ab"})
                                .Build();
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", bytes)), 0);
  ASSERT_EQ(db.DBsetNewFieldData(c.Typed, 'C', 4), 0);
  EXPECT_EQ(db.AddField(c.Typed, 'C', 4), c.Expected);
  if (c.Expected == 0) {
    ASSERT_EQ(db.Table.FieldCount, 3);
    EXPECT_EQ(Name(db.Table.Fields[2]), c.Stored);
    return;
  }
  // Refused: nothing changed.
  EXPECT_EQ(db.Table.FieldCount, 2);
  EXPECT_EQ(db.Table.Fields.size(), 2u);
  EXPECT_EQ(db.Table.RecordLength, 8);
  EXPECT_EQ(db.Table.HeaderLength, 97);
  EXPECT_EQ(Records(db), std::vector<std::string>{"     1ab"});
  EXPECT_FALSE(db.Table.Modified);
}

// Accepted names are upper-cased and zero-padded. A name must start with a letter, use letters,
// digits and underscore, and be at most 10 bytes long. An all-blank name counts as empty, but a
// blank beside letters is not trimmed, so "AB " and " AB" are refused. Names clash regardless of
// case and only up to the first zero byte, so "k_vorz" is taken while "k_vorz_ile" is new.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldNameTest,
    ::testing::Values(NameCase{"LowerCaseUpperCased", "qty", 0, std::string("QTY\0\0\0\0\0\0\0\0", 11)},
                      NameCase{"TenCharacters", "abcdefghij", 0, std::string("ABCDEFGHIJ\0", 11)},
                      NameCase{"DigitsAndUnderscore", "a_1", 0, std::string("A_1\0\0\0\0\0\0\0\0", 11)},
                      NameCase{"Empty", "", DBResult::EmptyFieldName, ""},
                      NameCase{"Blank", "   ", DBResult::EmptyFieldName, ""},
                      NameCase{"ElevenCharacters", "abcdefghijk", DBResult::FieldNameTooLong, ""},
                      NameCase{"StartsWithDigit", "1abc", DBResult::BadFieldName, ""},
                      NameCase{"StartsWithUnderscore", "_abc", DBResult::BadFieldName, ""},
                      NameCase{"BlankInside", "A B", DBResult::BadFieldName, ""},
                      NameCase{"TrailingBlank", "AB ", DBResult::BadFieldName, ""},
                      NameCase{"LeadingBlank", " AB", DBResult::BadFieldName, ""},
                      NameCase{"Hyphen", "A-B", DBResult::BadFieldName, ""},
                      NameCase{"Umlaut",
                               "Gr\xC3\xB6\xC3\x9F"
                               "e",
                               DBResult::BadFieldName, ""},
                      NameCase{"ZeroByteInside", std::string("AB\0C", 4), DBResult::BadFieldName, ""},
                      NameCase{"TakenInOtherCase", "price", DBResult::FieldNameTaken, ""},
                      NameCase{"TakenUpToZeroByte", "k_vorz", DBResult::FieldNameTaken, ""},
                      NameCase{"BytesBehindZeroAreNoName", "k_vorz_ile", 0, std::string("K_VORZ_ILE\0", 11)}),
    RowName());

// Decimal counts of new fields: N and F take 0 up to length - 2, at most 15.
struct DecimalsCase {
  const char* Name;
  char Type;
  uint8_t Length;
  uint8_t Decimals;
  int32_t Expected;
  friend void PrintTo(const DecimalsCase& c, std::ostream* os) { *os << c.Name; }
};

class FieldDecimalsTest : public ::testing::TestWithParam<DecimalsCase> {};

TEST_P(FieldDecimalsTest, Checked) {
  const DecimalsCase& c = GetParam();
  TSimpleDBase db;
  // The new table has one field, so a successful add makes two fields and a refusal leaves one.
  ASSERT_EQ(db.DBnewTable(1252), 0);
  ASSERT_EQ(db.DBsetNewFieldData("X", c.Type, c.Length), 0);
  // Overrides whatever decimals the staging step set, so each case tests exactly its own count.
  db.SetNewFieldDecimals(c.Decimals);
  EXPECT_EQ(db.AddField("X", c.Type, c.Length), c.Expected);
  EXPECT_EQ(db.Table.FieldCount, c.Expected == 0 ? 2 : 1);
  if (c.Expected == 0) {
    EXPECT_EQ(db.Table.Fields[1].FieldType, c.Type);
    EXPECT_EQ(db.Table.Fields[1].FieldLength, c.Length);
    EXPECT_EQ(db.Table.Fields[1].FieldDecimals, c.Decimals);
  }
}

// Tracing the rule: N(8) takes 6 (8 - 2) but not 7. N(2) takes none, since 2 - 2 = 0. N(20) could
// take 18 by length but is capped at 15, so 16 fails. F(3) allows at most 1, so 2 fails.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldDecimalsTest,
    ::testing::Values(DecimalsCase{"NumberTwoDecimals", 'N', 8, 2, 0},
                      DecimalsCase{"NumberLengthMinusTwo", 'N', 8, 6, 0},
                      DecimalsCase{"NumberLengthMinusOne", 'N', 8, 7, DBResult::DecimalsTooLarge},
                      DecimalsCase{"NumberOneDigit", 'N', 1, 0, 0},
                      DecimalsCase{"NumberNoRoomForPoint", 'N', 2, 1, DBResult::DecimalsTooLarge},
                      DecimalsCase{"NumberFifteen", 'N', 20, 15, 0},
                      DecimalsCase{"NumberSixteen", 'N', 20, 16, DBResult::DecimalsTooLarge},
                      DecimalsCase{"FloatTwoDecimals", 'F', 8, 2, 0},
                      DecimalsCase{"FloatNoDecimals", 'F', 10, 0, 0},
                      DecimalsCase{"FloatTooMany", 'F', 3, 2, DBResult::DecimalsTooLarge},
                      DecimalsCase{"TextWithDecimals", 'C', 10, 1, DBResult::DecimalsNotAllowed},
                      DecimalsCase{"DateNoDecimals", 'D', 8, 0, 0}),
    RowName());

TEST_F(Table, FloatStagedWithTwoDecimals) {
  Load(DbfBytes().Field("A", 'C', 2).Row({"ab"}));
  // Staging an F field of length 8 also stages 2 decimals, and AddField keeps them.
  ASSERT_EQ(Db.DBsetNewFieldData("amount", 'F', 8), 0);
  EXPECT_EQ(Db.NewFieldDecimals, 2);
  ASSERT_EQ(Db.AddField("amount", 'F', 8), 0);
  EXPECT_EQ(Db.Table.Fields[1].FieldType, 'F');
  EXPECT_EQ(Db.Table.Fields[1].FieldDecimals, 2);
  // The new F(8) field starts as 8 blanks behind "ab".
  EXPECT_EQ(Records(Db), std::vector<std::string>{" ab        "});
}

TEST_F(Table, AddFieldLimits) {
  // As many fields as the 16-bit header length can describe: 2046.
  EXPECT_EQ(TSimpleDBase::MaxFields(0x03), 2046u);
  EXPECT_EQ(TSimpleDBase::MaxFields(0x8B), 2046u);
  EXPECT_EQ(TSimpleDBase::MaxFields(0x30), 2038u);  // Visual FoxPro's backlink takes 263 bytes
  DbfBytes almost;
  for (int i = 1; i < 2046; ++i)
    almost.Field("F" + std::to_string(i), 'C', 1);
  Load(almost.Row(std::vector<std::string>(2045, "x")));
  Db.DBsetNewFieldData("LAST", 'C', 1);
  ASSERT_EQ(Db.AddField("LAST", 'C', 1), 0);
  // The header is 32 + 2046 * 32 + 1 = 65505 bytes, and there is no room for one more descriptor.
  EXPECT_EQ(Db.Table.HeaderLength, 65505);
  Db.DBsetNewFieldData("F", 'C', 1);
  EXPECT_EQ(Db.AddField("F", 'C', 1), DBResult::TooManyFields);
  EXPECT_EQ(Db.Table.FieldCount, 2046);
  // After the refused add, the record is the deletion byte plus 2046 one-byte fields.
  EXPECT_EQ(Db.Table.RecordLength, 2047);

  // Unused bytes behind the fields count towards the record length too.
  Load(DbfBytes().Field("A", 'C', 1).RecordLength(65000).RawRecord(" x" + std::string(64998, '.')));
  Db.DBsetNewFieldData("B", 'C', 255);
  ASSERT_EQ(Db.AddField("B", 'C', 255), 0);
  ASSERT_EQ(Db.AddField("B2", 'C', 255), 0);
  // 65000 + 2 * 255 = 65510. A third field would make 65765, beyond the 16-bit limit of 65535.
  EXPECT_EQ(Db.AddField("B3", 'C', 255), DBResult::RecordTooLong);
  EXPECT_EQ(Db.Table.RecordLength, 65510);
  // The new fields start blank; the unused bytes moved behind them.
  const std::string rec = Records(Db)[0];
  EXPECT_EQ(rec.substr(0, 2), " x");
  EXPECT_EQ(rec.substr(2, 510), std::string(510, ' '));
  EXPECT_EQ(rec.substr(512), std::string(64998, '.'));

  // Bytes kept behind the terminator count towards the 16-bit header length.
  Load(DbfBytes().Field("A", 'C', 1).AfterTerminator(std::string(65470, '\0')).Row({"x"}));
  ASSERT_EQ(Db.Table.HeaderLength, 65535);
  Db.DBsetNewFieldData("B", 'C', 1);
  EXPECT_EQ(Db.AddField("B", 'C', 1), DBResult::HeaderTooLong);
  EXPECT_EQ(Db.Table.FieldCount, 1);
}

// A table of 300 fields (a header of 9,633 bytes, beyond what 8 bits
// count) loads, takes values in its last fields, deletes, adds and moves
// fields by numbers above 255, and saves and loads back the same.
TEST_F(Table, ThreeHundredFields) {
  DbfBytes wide;
  std::vector<std::string> first, second;
  for (int i = 1; i <= 300; ++i) {
    wide.Field("F" + std::to_string(i), 'C', 5);
    first.push_back("a" + std::to_string(i));
    second.push_back("b" + std::to_string(i));
  }
  Load(wide.Row(first).Row(second));
  EXPECT_EQ(Db.Table.FieldCount, 300);
  // 32 * 301 + 1 = 9633, the header size for 300 descriptors.
  EXPECT_EQ(Db.Table.HeaderLength, 32 * 301 + 1);
  std::string value;
  // Reads field 300 of record 2, padded to the field's 5 bytes.
  Db.DBreadData(300, 2, value);
  EXPECT_EQ(value, "b300 ");
  // Writes to field 299 of record 1. After the delete and the move below, this value is found in
  // field 299 again.
  ASSERT_EQ(Db.DBwriteData("neu", 299, 1), 0);
  // The field's name is passed along with its 1-based number. Afterwards F258 is field 257.
  ASSERT_EQ(Db.DBdeleteField(257, "F257"), 0);
  EXPECT_EQ(Db.Table.FieldCount, 299);
  Db.DBreadData(257, 1, value);
  EXPECT_EQ(value, "a258 ");
  Db.DBsetNewFieldData("EXTRA", 'N', 4);
  ASSERT_EQ(Db.AddField("EXTRA", 'N', 4), 0);
  ASSERT_EQ(Db.DBwriteData("42", 300, 2), 0);
  // Moves EXTRA, the new last field, to the front, so every other field moves up by one.
  ASSERT_EQ(Db.DBmoveField(300, 1), 0);

  ASSERT_EQ(Db.DBwriteFile(Dir.Path("wide.dbf"), true), 0);
  TSimpleDBase back;
  ASSERT_EQ(back.DBreadFile(Dir.Path("wide.dbf")), 0);
  EXPECT_EQ(back.Table.FieldCount, 300);
  EXPECT_EQ(back.Table.HeaderLength, 32 * 301 + 1);
  EXPECT_EQ(FieldNameText(back.Table.Fields[0]), "EXTRA");
  // Old F1 is now field 2. F256 becomes 257, because fields before the deleted F257 only shift up.
  // F258 stays at 258, because it first moved down and then back up. EXTRA holds "42"
  // right-aligned in four places.
  const std::vector<std::pair<uint32_t, std::string>> expected = {
      {1, "  42"}, {2, "b1   "}, {257, "b256 "}, {258, "b258 "}, {299, "b299 "}, {300, "b300 "}};
  for (const auto& e : expected) {
    back.DBreadData(e.first, 2, value);
    EXPECT_EQ(value, e.second) << e.first;
  }
  back.DBreadData(299, 1, value);
  EXPECT_EQ(value, "neu  ");
}

TEST_F(Table, DeleteFieldInTheMiddle) {
  Load(DbfBytes()
           .Field("A", 'C', 5)
           .Field("B", 'C', 3)
           .Field("C", 'C', 4)
           .Row({"aaaaa", "bbb", "cccc"})
           .Row({"11111", "222", "3333"}, '*'));
  Db.Table.Fields[1].FieldReserved1[0] = 0x42;  // reserved bytes stay in place
  // Removing B's 3 bytes leaves records of 1 + 5 + 4 = 10 bytes and a header of 32 + 64 + 1 = 97.
  // The deletion marks are kept.
  ASSERT_EQ(Db.DBdeleteField(2, "B"), 0);
  EXPECT_EQ(Records(Db), (std::vector<std::string>{" aaaaacccc", "*111113333"}));
  EXPECT_EQ(Db.Table.RecordLength, 10);
  EXPECT_EQ(Db.Table.HeaderLength, 97);
  EXPECT_EQ(Db.Table.FieldCount, 2);
  EXPECT_EQ(Db.Table.Fields[1].FieldName[0], 'C');
  // The reserved bytes move with C's descriptor into B's old slot.
  EXPECT_EQ(Db.Table.Fields[1].FieldReserved1[0], 0x42);
  EXPECT_FALSE(Db.Table.Modified);  // the command marks the change itself
}

TEST_F(Table, DeleteFieldEdges) {
  Load(DbfBytes().Field("A", 'C', 5).Field("B", 'N', 3));
  // Deleting the first field shifts B to the front, leaving records of 1 + 3 = 4 bytes.
  ASSERT_EQ(Db.DBdeleteField(1, "A"), 0);
  EXPECT_EQ(Db.Table.Fields[0].FieldName[0], 'B');
  EXPECT_EQ(Db.Table.RecordLength, 4);

  // An empty name is refused. Field numbers outside 1 to FieldCount are also refused, and neither
  // refusal changes the table.
  EXPECT_EQ(Db.DBdeleteField(1, ""), DBResult::EmptyDeleteName);
  EXPECT_EQ(Db.DBdeleteField(0, "X"), DBResult::BadDeleteFieldNumber);
  EXPECT_EQ(Db.DBdeleteField(2, "X"), DBResult::BadDeleteFieldNumber);
  EXPECT_EQ(Db.Table.FieldCount, 1);

  Load(DbfBytes().Field("A", 'C', 2).Row({"ab"}).Row({"cd"}));
  // Deleting the only field leaves records that are just the deletion byte and a header of 32 + 1
  // = 33. A template cannot be built from no field.
  ASSERT_EQ(Db.DBdeleteField(1, "A"), 0);
  EXPECT_EQ(Records(Db), (std::vector<std::string>{" ", " "}));
  EXPECT_EQ(Db.Table.HeaderLength, 33);
  EXPECT_EQ(Db.PrepareTempRecordBuffer(), DBResult::TableHasNoField);
}

TEST_F(Table, SortFieldBeyondTheFieldsBlocksInsert) {
  Load(DbfBytes().Field("A", 'C', 1).Field("B", 'C', 1).Row({"x", "y"}));
  // The sort field points past the two fields. The template still builds, but insertion checks the
  // sort field and refuses.
  Db.Table.SortField = 3;
  ASSERT_EQ(Db.PrepareTempRecordBuffer(), 0);
  EXPECT_EQ(Db.DBaddRecord(0), DBResult::SortFieldTooLarge);
}

// The remembered sort field follows its field through changes of the
// fields, and is forgotten with it; a record can be added after each.
struct SortFieldCase {
  const char* Name;
  bool VisualFoxPro;  // A, B, C and _NullFlags; else A, B, C
  int32_t SortedBy;
  std::function<int32_t(TSimpleDBase&)> Change;
  int32_t SortField;  // afterwards
  friend void PrintTo(const SortFieldCase& c, std::ostream* os) { *os << c.Name; }
};

class SortFieldTest : public ::testing::TestWithParam<SortFieldCase> {};

TEST_P(SortFieldTest, FollowsItsField) {
  const SortFieldCase& c = GetParam();
  DbfBytes t;
  // Version 0x30 adds a _NullFlags field behind A, B and C. Its row value is left empty.
  if (c.VisualFoxPro) t.Version(0x30);
  t.Field("A", 'C', 1).Field("B", 'C', 1).Field("C", 'C', 1);
  if (c.VisualFoxPro) t.Field("_NullFlags", '0', 1).Flags(0x05);
  t.Row({"x", "y", "z", ""}).Row({"a", "b", "c", ""});
  TempDir dir;
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", t.Build())), 0);
  // Sort fields are numbered from 1, with 0 meaning none. The change must then renumber or clear
  // the field before a record can be inserted.
  ASSERT_TRUE(db.DBsortByField(c.SortedBy, false));
  ASSERT_EQ(c.Change(db), 0);
  EXPECT_EQ(db.Table.SortField, c.SortField);
  ASSERT_EQ(db.PrepareTempRecordBuffer(), 0);
  EXPECT_EQ(db.DBaddRecord(0), 0);
}

int32_t DeleteField(TSimpleDBase& Db, uint32_t Field) {
  // Looks up the field's current name so that DBdeleteField gets the number and name it expects
  // together.
  return Db.DBdeleteField(Field, FieldNameText(Db.Table.Fields[Field - 1]));
}

int32_t AddFieldD(TSimpleDBase& Db) {
  // Returns the staging code if staging fails, so AddField runs only on a successful stage.
  if (int32_t rc = Db.DBsetNewFieldData("D", 'C', 2)) return rc;
  return Db.AddField("D", 'C', 2);
}

// Deleting the sort field clears it to 0. Deleting a field before it moves it down, for example 3
// to 2. Moving fields moves its number with it. A field added on a Visual FoxPro table goes in
// ahead of _NullFlags, so a sort on _NullFlags goes from 4 to 5.
INSTANTIATE_TEST_SUITE_P(
    Table, SortFieldTest,
    ::testing::Values(
        SortFieldCase{"LastFieldDeleted", false, 3, [](TSimpleDBase& Db) { return DeleteField(Db, 3); }, 0},
        SortFieldCase{"ItsFieldDeleted", false, 2, [](TSimpleDBase& Db) { return DeleteField(Db, 2); }, 0},
        SortFieldCase{"FieldBeforeDeleted", false, 3, [](TSimpleDBase& Db) { return DeleteField(Db, 1); }, 2},
        SortFieldCase{"FieldBehindDeleted", false, 1, [](TSimpleDBase& Db) { return DeleteField(Db, 3); }, 1},
        SortFieldCase{"ItsFieldMovedBack", false, 1, [](TSimpleDBase& Db) { return Db.DBmoveField(1, 3); },
                      3},
        SortFieldCase{"ItsFieldMovedFront", false, 3, [](TSimpleDBase& Db) { return Db.DBmoveField(3, 1); },
                      1},
        SortFieldCase{"FieldBeforeMovedBehind", false, 2,
                      [](TSimpleDBase& Db) { return Db.DBmoveField(1, 3); }, 1},
        SortFieldCase{"FieldBehindMovedBefore", false, 1,
                      [](TSimpleDBase& Db) { return Db.DBmoveField(3, 1); }, 2},
        SortFieldCase{"FieldAddedBehind", false, 3, AddFieldD, 3},
        SortFieldCase{"FieldAddedBeforeNullFlags", true, 4, AddFieldD, 5},
        SortFieldCase{"FieldBeforeNullFlagsDeleted", true, 4,
                      [](TSimpleDBase& Db) { return DeleteField(Db, 2); }, 3}),
    RowName());

TEST(NewTable, ExactMembers) {
  TSimpleDBase db;
  TempDir dir;
  ASSERT_EQ(db.DBreadFile(
                dir.Write("t.dbf", DbfBytes().LanguageDriver(0x65).Field("A", 'C', 2).Row({"x"}).Build())),
            0);
  // Sets state that DBnewTable must clear along with the loaded table.
  db.Table.SortField = 1;
  db.Table.DeleteFlagWarningAccepted = true;
  ASSERT_EQ(db.DBnewTable(1252), 0);
  const DBFile& t = db.Table;
  EXPECT_EQ(t.Version, 3);
  EXPECT_EQ(t.RecordCount, 1u);
  // The header is 32 + 32 + 1 = 65, and the record is the deletion byte plus NEW_DB's 10 bytes.
  EXPECT_EQ(t.HeaderLength, 65);
  EXPECT_EQ(t.RecordLength, 11);
  EXPECT_EQ(t.FieldCount, 1);
  EXPECT_EQ(Name(t.Fields[0]), std::string("NEW_DB\0\0\0\0\0", 11));
  EXPECT_EQ(t.Fields[0].FieldType, 'C');
  EXPECT_EQ(t.Fields[0].FieldLength, 10);
  EXPECT_EQ(t.Fields[0].FieldDecimals, 0);
  EXPECT_EQ(Records(db), std::vector<std::string>{std::string(11, ' ')});
  EXPECT_EQ(t.CodePage, 1252);
  EXPECT_EQ(t.CodePageIndex, 3);
  EXPECT_EQ(t.CodePageText, "1252 Windows ANSI, U.S.A & West European");
  // The driver byte comes from code page 1252, not from the 0x65 of the table loaded before.
  EXPECT_EQ(t.LanguageDriver, 0x03);
  EXPECT_EQ(t.LastUpdate[0] | t.LastUpdate[1] | t.LastUpdate[2], 0);
  EXPECT_FALSE(t.Modified);
  EXPECT_EQ(t.SortField, 0);
  EXPECT_FALSE(t.DeleteFlagWarningAccepted);

  // Saved, it is exactly the one-field table built by hand: today's date,
  // driver byte 0x03, one blank record.
  const uint8_t today[3] = {126, 12, 17};
  // Fixes the date the save writes so the file can be compared byte for byte. It is reset to
  // nullptr right after so later saves use the real date.
  DbaseFile::SetTodayForTests(today);
  const int32_t saved = db.DBwriteFile(dir.Path("New.dbf"), true);
  DbaseFile::SetTodayForTests(nullptr);
  ASSERT_EQ(saved, 0);
  EXPECT_EQ(
      TempDir::Read(dir.Path("New.dbf")),
      DbfBytes().LastUpdate(126, 12, 17).LanguageDriver(0x03).Field("NEW_DB", 'C', 10).Row({""}).Build());
}

}  // namespace
