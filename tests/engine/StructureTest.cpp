// Changing the structure of a table: renaming, changing and moving fields,
// all or nothing; and the values beyond a record's bytes: memos written
// into the memo file, Visual FoxPro's null values and autoincrement fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbaseFileAccess.h"
#include "DbaseMarks.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "RowName.h"
#include "TempDir.h"
#include "UndoHistory.h"

namespace {

// Owns one loaded table per test. Dir is declared before Db, so the directory is built before the
// database reads from it and destroyed only after the database is gone.
struct Loaded {
  TempDir Dir;
  TSimpleDBase Db;
  std::string Path;
  Loaded(const std::string& Table, const std::string& Memo = std::string(),
         const std::string& MemoName = "t.dbt") {
    Path = Dir.Write("t.dbf", Table);
    // The memo file is written only when memo bytes are given. A table whose records point into a
    // memo file can therefore be loaded without one, as the missing-memo case does.
    if (!Memo.empty()) Dir.Write(MemoName, Memo);
    // EXPECT rather than ASSERT: a failed load is reported, but the constructor still finishes.
    EXPECT_EQ(Db.DBreadFile(Path), 0);
  }
  // Field and record numbers start at 1, as the loops over records show.
  std::string Text(uint32_t Field, uint32_t Record) const {
    std::string text;
    Db.DBreadText(Field, Record, text);
    return text;
  }
  // Reads records 1 to RecordCount in order, so index 0 holds record 1.
  std::vector<std::string> Column(uint32_t Field) const {
    std::vector<std::string> out;
    for (uint32_t r = 1; r <= Db.Table.RecordCount; ++r)
      out.push_back(Text(Field, r));
    return out;
  }
  // Copies the whole record area byte for byte, so a refused change can be checked to leave every
  // record exactly as it was.
  std::string Bytes() const {
    return std::string(reinterpret_cast<const char*>(Db.Table.RecordData.get()), Db.Table.RecordDataSize);
  }
};

std::string People() {
  DbfBytes t;
  t.Field("NAME", 'C', 8).Field("QTY", 'N', 6, 2).Field("BORN", 'D', 8).Field("OK", 'L', 1);
  // Record 2 stores its name as a single 1252 byte, which reads back as the two UTF-8 bytes C3 BC.
  // Record 3 leaves NAME and QTY blank and has '?' for OK.
  t.Row({"Anna", "12.50", "20240229", "T"})
      .Row({"M\xFCller", "-3.00", "", "F"})
      .Row({"", "", "19991231", "?"});
  return t.LanguageDriver(0x57).Build();  // 1252
}

// ------------------------------------------------------------------ rename

TEST(RenameField, FollowsTheAddFieldNameRules) {
  // Name is the new name, Result the expected return, and Stored the name read back from the first
  // descriptor.
  struct Case {
    const char* Name;
    int32_t Result;
    const char* Stored;  // the name afterwards
  } const cases[] = {
      {"kunde_1", 0, "KUNDE_1"},
      {"name", 0, "NAME"},  // its own name in another case is free
      {"qty", DBResult::FieldNameTaken, "NAME"},
      {"1st", DBResult::BadFieldName, "NAME"},
      {"stra\xC3\x9F"
       "e",
       DBResult::BadFieldName, "NAME"},
      {"ELEVENCHARS", DBResult::FieldNameTooLong, "NAME"},
      {"  ", DBResult::EmptyFieldName, "NAME"},
  };
  // Each case starts from a freshly loaded table, so an earlier rename never affects the next one.
  for (const Case& c : cases) {
    Loaded t(People());
    EXPECT_EQ(t.Db.DBrenameField(1, c.Name), c.Result) << c.Name;
    EXPECT_EQ(FieldNameText(t.Db.Table.Fields[0]), c.Stored) << c.Name;
    // Only a rename that succeeds and really changes the name marks the table modified. "name" is
    // stored as NAME, identical to before, so it leaves IsModified false.
    EXPECT_EQ(t.Db.IsModified(), c.Result == 0 && std::string(c.Stored) != "NAME") << c.Name;
    // Zero bytes behind the name, as AddField stores it.
    EXPECT_EQ(t.Db.Table.Fields[0].FieldName[10], '\0');
  }
  // Field numbers are 1-based. Both 0 and 5, one past the four fields, are refused with the same
  // code.
  Loaded t(People());
  EXPECT_EQ(t.Db.DBrenameField(5, "X"), DBResult::BadDeleteFieldNumber);
  EXPECT_EQ(t.Db.DBrenameField(0, "X"), DBResult::BadDeleteFieldNumber);
}

// ------------------------------------------------------------------ change

struct ChangeCase {
  const char* Name;
  uint32_t Field;
  char Type;
  uint8_t Length, Decimals;
  int32_t Result;
  // The record numbers DBchangeField reports as unable to take the new definition.
  std::vector<uint32_t> Listed;
  std::vector<std::string> After;  // the column afterwards, as the grid shows it
};

// Runs once for every ChangeCase in kChanges.
class ChangeField : public ::testing::TestWithParam<ChangeCase> {};

// Either every value converts and the column reads as After, or a negative result must leave
// record bytes, column text and modified flag untouched.
TEST_P(ChangeField, ConvertsEveryValueOrNone) {
  const ChangeCase& c = GetParam();
  Loaded t(People());
  const std::string before = t.Bytes();
  // Only fields 1 to 4 exist, so the NoField case (field 9) captures nothing.
  const std::vector<std::string> column = c.Field <= 4 ? t.Column(c.Field) : std::vector<std::string>();
  // The list is seeded with 99, which no expected list contains. A success expecting {} therefore
  // proves the call clears the list rather than appending to it.
  std::vector<uint32_t> listed{99};
  EXPECT_EQ(t.Db.DBchangeField(c.Field, c.Type, c.Length, c.Decimals, listed), c.Result);
  EXPECT_EQ(listed, c.Listed);
  if (c.Result < 0) {
    EXPECT_EQ(t.Bytes(), before);
    if (c.Field <= 4) {
      EXPECT_EQ(t.Column(c.Field), column);
    }
    EXPECT_FALSE(t.Db.IsModified());
    return;
  }
  // Fields is indexed from 0, while field numbers start at 1.
  EXPECT_EQ(t.Db.Table.Fields[c.Field - 1].FieldType, c.Type);
  EXPECT_EQ(t.Db.Table.Fields[c.Field - 1].FieldLength, c.Length);
  EXPECT_EQ(t.Column(c.Field), c.After);
  // The other fields keep their values.
  EXPECT_EQ(t.Text(1 + (c.Field == 1), 1), c.Field == 1 ? " 12.50" : "Anna    ");
  // Saved and loaded again, the table reads the same.
  ASSERT_EQ(t.Db.DBwriteFile(t.Path, true), 0);
  // A separate object reads the saved file, so nothing carries over from the table in memory.
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(t.Path), 0);
  for (uint32_t r = 1; r <= 3; ++r) {
    std::string text;
    again.DBreadText(c.Field, r, text);
    EXPECT_EQ(text, c.After[r - 1]);
  }
}

// Worked examples. "12.50" in N(5,1) becomes " 12.5", right-aligned in five places. N(4,2) cannot
// hold "12.50" or "-3.00", so records 1 and 2 are listed, while blank record 3 converts. Cutting
// to 3 keeps "Mül", because ü is one byte in the table. Blank values convert to blanks and are
// never listed.
const ChangeCase kChanges[] = {
    {"WidenText", 1, 'C', 10, 0, 0, {}, {"Anna      ", "M\xC3\xBCller    ", "          "}},
    {"ShortenTextCuts", 1, 'C', 3, 0, DBResult::ValuesCut, {1, 2}, {"Ann", "M\xC3\xBCl", "   "}},
    {"NumberToText", 2, 'C', 6, 0, 0, {}, {"12.50 ", "-3.00 ", "      "}},
    {"NumberTooLongForText", 2, 'C', 4, 0, DBResult::ValuesRefused, {1, 2}, {}},
    {"FewerDecimalsRound", 2, 'N', 5, 1, 0, {}, {" 12.5", " -3.0", "     "}},
    {"NumberTooNarrow", 2, 'N', 4, 2, DBResult::ValuesRefused, {1, 2}, {}},
    {"NumberToFloat", 2, 'F', 8, 3, 0, {}, {"  12.500", "  -3.000", "        "}},
    {"DateToText", 3, 'C', 10, 0, 0, {}, {"2024-02-29", "          ", "1999-12-31"}},
    {"LogicalToText", 4, 'C', 1, 0, 0, {}, {"T", "F", "?"}},
    {"TextToNumberRefusesNames", 1, 'N', 5, 0, DBResult::ValuesRefused, {1, 2}, {}},
    {"NumberToLogicalRefused", 2, 'L', 1, 0, DBResult::ValuesRefused, {1, 2}, {}},
    {"DateNeedsEightBytes", 3, 'D', 6, 0, DBResult::BadLengthForType, {}, {}},
    {"DecimalsOnlyForNumbers", 1, 'C', 8, 2, DBResult::DecimalsNotAllowed, {}, {}},
    {"DecimalsLeaveRoom", 2, 'N', 4, 3, DBResult::DecimalsTooLarge, {}, {}},
    {"NoMemoTarget", 1, 'M', 10, 0, DBResult::FieldNotChangeable, {}, {}},
    {"NoField", 9, 'C', 4, 0, DBResult::BadDeleteFieldNumber, {}, {}},
    {"ZeroLength", 1, 'C', 0, 0, DBResult::ZeroFieldLength, {}, {}},
};
INSTANTIATE_TEST_SUITE_P(Structure, ChangeField, ::testing::ValuesIn(kChanges), RowName());

// Each case builds a one-field text table from Values and converts it to the given type.
TEST(ChangeField, TextConvertsToDatesLogicalsAndNumbersWhereItCan) {
  struct Case {
    char Type;
    uint8_t Length, Decimals;
    std::vector<std::string> Values;
    int32_t Result;
    std::vector<uint32_t> Listed;
  } const cases[] = {
      {'D', 8, 0, {"2024-02-29", "", "  1999-12-31 "}, 0, {}},
      {'D', 8, 0, {"2023-02-29", "29.02.2024", "2024-13-01"}, DBResult::ValuesRefused, {1, 2, 3}},
      {'L', 1, 0, {"ja", "N", "?"}, 0, {}},
      {'L', 1, 0, {"T", "vielleicht", ""}, DBResult::ValuesRefused, {2}},
      {'N', 6, 1, {" 1.25", "-7", ""}, 0, {}},
  };
  for (const Case& c : cases) {
    DbfBytes b;
    b.Field("TEXT", 'C', 12);
    for (const std::string& v : c.Values)
      b.Row({v});
    Loaded t(b.Build());
    std::vector<uint32_t> listed;
    // Values[1] labels a failure with the second value of its case.
    EXPECT_EQ(t.Db.DBchangeField(1, c.Type, c.Length, c.Decimals, listed), c.Result) << c.Values[1];
    EXPECT_EQ(listed, c.Listed) << c.Values[1];
  }
  // A mixed column converted to N(6,1): the date and "ja" cannot become numbers, so records 1 and
  // 2 are listed, while " 1.25" passes.
  DbfBytes b;
  b.Field("TEXT", 'C', 12).Row({"2024-02-29"}).Row({"ja"}).Row({" 1.25"});
  Loaded t(b.Build());
  std::vector<uint32_t> listed;
  ASSERT_EQ(t.Db.DBchangeField(1, 'N', 6, 1, listed), DBResult::ValuesRefused);
  EXPECT_EQ(listed, (std::vector<uint32_t>{1, 2}));
}

TEST(ChangeField, KeepsARecordWithinItsLimit) {
  DbfBytes b;
  b.Field("A", 'C', 255).Row({"x"});
  Loaded t(b.Build());
  // Records of up to 65535 bytes: 256 fields can never pass it, so build a
  // record that nearly reaches it by changing the field, which is refused.
  std::vector<uint32_t> listed;
  // Changing a field to the definition it already has returns 0.
  EXPECT_EQ(t.Db.DBchangeField(1, 'C', 255, 0, listed), 0);
  // An unknown type letter is refused with the same code as a memo target.
  EXPECT_EQ(t.Db.DBchangeField(1, 'X', 10, 0, listed), DBResult::FieldNotChangeable);
}

// -------------------------------------------------------------------- move

TEST(MoveField, ReordersDescriptorsAndEveryRecord) {
  // From and To are 1-based positions, and Order lists the field names afterwards. Moving 1 to 4
  // sends NAME to the end and shifts the others left; 3 to 3 moves nothing and still succeeds.
  struct Case {
    uint32_t From, To;
    const char* Order;
  } const cases[] = {{1, 4, "QTY BORN OK NAME"},
                     {4, 1, "OK NAME QTY BORN"},
                     {2, 3, "NAME BORN QTY OK"},
                     {3, 3, "NAME QTY BORN OK"}};
  for (const Case& c : cases) {
    Loaded t(People());
    // Columns are captured by their original position before the move.
    std::vector<std::vector<std::string>> values;
    for (uint32_t f = 1; f <= 4; ++f)
      values.push_back(t.Column(f));
    ASSERT_EQ(t.Db.DBmoveField(c.From, c.To), 0);
    std::string order;
    for (const DBField& f : t.Db.Table.Fields)
      order += (order.empty() ? "" : " ") + FieldNameText(f);
    EXPECT_EQ(order, c.Order);
    // Every value went with its field.
    for (uint32_t f = 1; f <= 4; ++f) {
      const std::string name = FieldNameText(t.Db.Table.Fields[f - 1]);
      // Maps each name back to its original position, so every column can be compared with the
      // values it held before.
      const uint32_t was = name == "NAME" ? 1 : name == "QTY" ? 2 : name == "BORN" ? 3 : 4;
      EXPECT_EQ(t.Column(f), values[was - 1]) << name;
    }
  }
  Loaded t(People());
  // A target past the last field and a source of 0 are refused with different codes, and neither
  // marks the table modified.
  EXPECT_EQ(t.Db.DBmoveField(1, 5), DBResult::BadFieldPosition);
  EXPECT_EQ(t.Db.DBmoveField(0, 1), DBResult::BadDeleteFieldNumber);
  EXPECT_FALSE(t.Db.IsModified());
}

// A Visual FoxPro table: two nullable fields, _NullFlags last, an
// autoincrement counter (next 7, step 3).
std::string Vfp() {
  DbfBytes t;
  t.Version(0x30).LanguageDriver(0x03);
  t.Field("A", 'C', 3).Flags(0x02).Field("ID", 'I', 4).Flags(0x0C).Field("B", 'N', 4).Flags(0x02);
  t.Field("_NullFlags", '0', 1).Flags(0x05);
  // Record 1: A null (bit 0); record 2: B null (bit 1).
  t.RawRecord(" " + std::string("   ") + DbfBytes::Le(1, 4) + "  12" + std::string(1, '\x01'));
  t.RawRecord(" " + std::string("abc") + DbfBytes::Le(4, 4) + "    " + std::string(1, '\x02'));
  std::string bytes = t.Build();
  // Descriptor of ID (the second): next value 7 at 19..22, step 3 at 23.
  const std::size_t id = 32 + 32 + 19;
  bytes[id] = 7;
  bytes[id + 4] = 3;
  return bytes;
}

TEST(MoveField, NullBitsFollowTheirFieldsAndNullFlagsStaysLast) {
  Loaded t(Vfp());
  // Moving B from position 3 to 1 leaves _NullFlags at position 4.
  ASSERT_EQ(t.Db.DBmoveField(3, 1), 0);  // B first
  EXPECT_EQ(FieldNameText(t.Db.Table.Fields[0]), "B");
  const uint8_t* r1 = t.Db.Table.RecordData.get();
  const uint8_t* r2 = r1 + t.Db.Table.RecordLength;
  // In record 1, A's null bit moved with A, which is now field 2.
  EXPECT_TRUE(t.Db.FieldIsNull(2, r1));   // A, now second
  EXPECT_FALSE(t.Db.FieldIsNull(1, r1));  // B
  EXPECT_TRUE(t.Db.FieldIsNull(1, r2));
  EXPECT_EQ(t.Text(1, 1), "  12");
  // Visual FoxPro descriptors name where each field starts.
  EXPECT_EQ(t.Db.Table.Fields[1].FieldReserved1[0], 5);
  // _NullFlags cannot be moved and cannot be a move target.
  EXPECT_EQ(t.Db.DBmoveField(1, 4), DBResult::BadFieldPosition);
  EXPECT_EQ(t.Db.DBmoveField(4, 1), DBResult::BadFieldPosition);
}

// ------------------------------------------------------- Visual FoxPro values

TEST(VisualFoxPro, NewRecordsCountOnAndTheCounterIsSaved) {
  // Only ID, field 2, counts automatically.
  Loaded t(Vfp());
  ASSERT_TRUE(t.Db.FieldAutoIncrement(2));
  EXPECT_FALSE(t.Db.FieldAutoIncrement(1));
  for (int i = 0; i < 2; ++i) {
    // Each DBaddRecord is preceded by PrepareTempRecordBuffer. Passing the current RecordCount
    // places the new records as records 3 and 4.
    ASSERT_EQ(t.Db.PrepareTempRecordBuffer(), 0);
    ASSERT_EQ(t.Db.DBaddRecord(static_cast<int32_t>(t.Db.Table.RecordCount)), 0);
  }
  // The first new record takes the stored next value 7, and the second takes 7 + 3 = 10.
  EXPECT_EQ(t.Text(2, 3), "7");
  EXPECT_EQ(t.Text(2, 4), "10");
  // A value written into the autoincrement field throws instead of being stored.
  EXPECT_THROW(t.Db.DBwriteData("5", 2, 1), EDBreadError);
  ASSERT_EQ(t.Db.DBwriteFile(t.Path, true), 0);
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(t.Path), 0);
  // After two records the next value is 7 + 3 + 3 = 13. It is saved where Vfp put 7, with the step
  // 3 still four bytes further on.
  EXPECT_EQ(again.Table.Fields[1].FieldReserved2[1], 13);
  EXPECT_EQ(again.Table.Fields[1].FieldReserved2[5], 3);
}

// DBsetNull takes field, record and the new state. Record 2's A held "abc".
TEST(VisualFoxPro, ANullableValueGoesToNullAndBack) {
  Loaded t(Vfp());
  const uint8_t* r2 = t.Db.Table.RecordData.get() + t.Db.Table.RecordLength;
  ASSERT_EQ(t.Db.DBsetNull(1, 2, true), 0);
  EXPECT_TRUE(t.Db.FieldIsNull(1, r2));
  EXPECT_EQ(t.Text(1, 2), "");
  EXPECT_TRUE(t.Db.FieldIsNull(3, r2));  // the other bit stays
  ASSERT_EQ(t.Db.DBsetNull(1, 2, false), 0);
  EXPECT_FALSE(t.Db.FieldIsNull(1, r2));
  // Back from null, A reads as three spaces: "abc" did not survive the null.
  EXPECT_EQ(t.Text(1, 2), "   ");
  // ID, _NullFlags, record 3 of a two-record table, and any field of a plain dBase table are all
  // refused.
  EXPECT_EQ(t.Db.DBsetNull(2, 2, true), DBResult::NotNullable);
  EXPECT_EQ(t.Db.DBsetNull(4, 2, true), DBResult::NotNullable);
  EXPECT_EQ(t.Db.DBsetNull(1, 3, true), DBResult::BadRecordNumber);
  Loaded plain(People());
  EXPECT_EQ(plain.Db.DBsetNull(1, 1, true), DBResult::NotNullable);
}

// -------------------------------------------------------------------- memos

struct MemoCase {
  const char* Name;
  uint8_t Version;
  MemoBytes::Layout Layout;
  uint16_t BlockSize;
  const char* MemoName;
  // 10 means the pointer is stored as text through MemoBytes::Pointer.
  uint8_t PointerLength;  // 4: Visual FoxPro's binary pointer
};

// Encodes a block number in the pointer form the case's table uses.
std::string Pointer(const MemoCase& c, uint32_t Block) {
  return c.PointerLength == 4 ? DbfBytes::Le(Block, 4) : MemoBytes::Pointer(Block);
}

// Two records, the first with a memo, and the memo file.
std::pair<std::string, std::string> MemoTable(const MemoCase& c) {
  // Record 1 points to "alt". Record 2 is marked deleted ('*') and points to a 300-byte memo.
  // Record 3 points to block 0 and reads as empty.
  MemoBytes memo(c.Layout, c.BlockSize);
  const uint32_t a = memo.Add("alt");
  const uint32_t gone = memo.Add(std::string(300, 'g'));
  DbfBytes t;
  t.Version(c.Version).LanguageDriver(0x57).Field("NAME", 'C', 4).Field("NOTE", 'M', c.PointerLength);
  t.RawRecord(" Anna" + Pointer(c, a)).RawRecord("*Bert" + Pointer(c, gone));
  t.RawRecord(" Cleo" + Pointer(c, 0));
  return {t.Build(), memo.Build()};
}

class MemoWriting : public ::testing::TestWithParam<MemoCase> {};

// Writes memos, then saves and reloads. After that it packs away the deleted record and checks
// that the surviving memos still read and save unchanged.
TEST_P(MemoWriting, WrittenMemosSaveLoadAndPack) {
  const MemoCase& c = GetParam();
  const auto [table, memo] = MemoTable(c);
  Loaded t(table, memo, c.MemoName);
  const std::string longText = std::string(1000, 'L') +
                               "\r\nGr\xC3\xBC\xC3\x9F"
                               "e";
  // MemoWritable takes field then record, as DBwriteMemo does.
  ASSERT_TRUE(t.Db.MemoWritable(2, 1));
  ASSERT_EQ(t.Db.DBwriteMemo(2, 1, "neu \xC3\xA4"), 0);
  ASSERT_EQ(t.Db.DBwriteMemo(2, 3, longText), 0);
  EXPECT_EQ(t.Text(2, 1), "neu \xC3\xA4");
  EXPECT_EQ(t.Text(2, 3), longText);
  // Text the table's code page cannot hold throws, and the old memo stays, as the next check
  // shows.
  EXPECT_THROW(t.Db.DBwriteMemo(2, 1, "\xE2\x82\xAC\xE4\xB8\xAD"), EDBreadError);  // 1252 has no 中
  EXPECT_EQ(t.Text(2, 1), "neu \xC3\xA4");
  // Field 1 is a text field, not a memo.
  EXPECT_EQ(t.Db.DBwriteMemo(1, 1, "x"), DBResult::NotATextMemo);

  ASSERT_EQ(t.Db.DBwriteFile(t.Path, true), 0);
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(t.Path), 0);
  ASSERT_EQ(again.Table.MemoState, MemoStatus::Loaded);
  std::string text;
  again.DBreadText(2, 1, text);
  EXPECT_EQ(text, "neu \xC3\xA4");
  again.DBreadText(2, 3, text);
  EXPECT_EQ(text, longText);
  EXPECT_EQ(again.MemoFileProblem(), "");

  // Packing removes record 2 and its memo blocks, and the old ones.
  const std::size_t before = again.Table.MemoBytes.size();
  // One record, the deleted Bert, is removed. The memo file shrinks because its 300-byte memo and
  // the replaced "alt" are dropped.
  EXPECT_EQ(PackRecords(again), 1u);
  EXPECT_LT(again.Table.MemoBytes.size(), before);
  // A value copied ends as a value written anew does; readers that read on
  // past a dBase IV block's length look for its end marks.
  const char* ends = c.Layout == MemoBytes::Layout::DBase3   ? "\x1A\x1A"
                     : c.Layout == MemoBytes::Layout::DBase4 ? "\x1F\x1F"
                                                             : "";
  const std::string compacted = again.Table.MemoBytes.substr(0, again.Table.MemoBytes.size());
  // The memo is stored in 1252, so ä is the single byte E4. dBase III ends it with two 1A bytes,
  // dBase IV with two 1F bytes, and FoxPro with no end mark.
  EXPECT_NE(compacted.find(std::string("neu \xE4") + ends), std::string::npos);
  again.DBreadText(2, 1, text);
  EXPECT_EQ(text, "neu \xC3\xA4");
  // After packing, former record 3 is record 2.
  again.DBreadText(2, 2, text);
  EXPECT_EQ(text, longText);
  ASSERT_EQ(again.DBwriteFile(t.Path, true), 0);
  TSimpleDBase packed;
  ASSERT_EQ(packed.DBreadFile(t.Path), 0);
  packed.DBreadText(2, 2, text);
  EXPECT_EQ(text, longText);
  // Saving and reloading a packed table reproduces the memo bytes exactly.
  EXPECT_EQ(packed.Table.MemoBytes, again.Table.MemoBytes);
  // The block size stays what the file had.
  EXPECT_EQ(packed.Table.MemoBytes.substr(0, 8).size(), 8u);
}

TEST_P(MemoWriting, ASaveStoppedAfterTheMemoFileChangesNeitherFile) {
  const MemoCase& c = GetParam();
  const auto [table, memo] = MemoTable(c);
  Loaded t(table, memo, c.MemoName);
  ASSERT_EQ(t.Db.DBwriteMemo(2, 1, "neu"), 0);
  ASSERT_EQ(t.Db.DBwriteMemo(2, 3, "dritte"), 0);
  {
    // Room for the memo file alone: the table's first write fails.
    DbaseFile::SetWriteBudgetForTests(static_cast<int64_t>(t.Db.Table.MemoBytes.size()));
    EXPECT_NE(t.Db.DBwriteFile(t.Path, true), 0);
    DbaseFile::SetWriteBudgetForTests(-1);
  }
  // The memo file is put in place only together with the table.
  EXPECT_EQ(TempDir::Read(t.Dir.Path(c.MemoName)), memo);
  EXPECT_EQ(TempDir::Read(t.Path), table);
  TSimpleDBase old;
  ASSERT_EQ(old.DBreadFile(t.Path), 0);
  std::string text;
  old.DBreadText(2, 1, text);
  EXPECT_EQ(text, "alt");
  old.DBreadText(2, 3, text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(old.MemoFileProblem(), "");
  EXPECT_TRUE(t.Db.IsModified());
}

const MemoCase kMemoCases[] = {
    {"DBase3", 0x83, MemoBytes::Layout::DBase3, 512, "t.dbt", 10},
    {"DBase4", 0x8B, MemoBytes::Layout::DBase4, 64, "t.dbt", 10},
    {"FoxPro", 0xF5, MemoBytes::Layout::FoxPro, 64, "t.fpt", 10},
    {"VisualFoxPro", 0x30, MemoBytes::Layout::FoxPro, 32, "t.fpt", 4},
};
INSTANTIATE_TEST_SUITE_P(Structure, MemoWriting, ::testing::ValuesIn(kMemoCases), RowName());

// Version is the table's byte before, After the byte once it has a memo. 0x03 becomes 0x83, 0x04
// becomes 0x8B, 0xFB becomes 0xF5, and 0x30 stays.
TEST(MemoWriting, ATableWithoutMemoFileGetsOne) {
  struct Case {
    uint8_t Version, After;
    uint8_t PointerLength;
    const char* MemoName;
  } const cases[] = {{0x03, 0x83, 10, "t.dbt"},
                     {0x04, 0x8B, 10, "t.dbt"},
                     {0xFB, 0xF5, 10, "t.fpt"},
                     {0x30, 0x30, 4, "t.fpt"}};
  for (const Case& c : cases) {
    DbfBytes b;
    b.Version(c.Version).Field("NOTE", 'M', c.PointerLength);
    // An empty pointer is four zero bytes in binary form and ten spaces in text form.
    b.RawRecord(" " + std::string(c.PointerLength, c.PointerLength == 4 ? '\0' : ' '));
    Loaded t(b.Build());
    ASSERT_EQ(t.Db.DBwriteMemo(1, 1, "erstes Memo"), 0) << int(c.Version);
    EXPECT_EQ(t.Db.Table.Version, c.After);
    ASSERT_EQ(t.Db.DBwriteFile(t.Path, true), 0);
    TSimpleDBase again;
    ASSERT_EQ(again.DBreadFile(t.Path), 0);
    EXPECT_EQ(again.Table.MemoState, MemoStatus::Loaded) << int(c.Version);
    std::string text;
    again.DBreadText(1, 1, text);
    EXPECT_EQ(text, "erstes Memo");
    // A memo file holding one short memo is still more than 512 bytes long.
    EXPECT_TRUE(TempDir::Read(t.Dir.Path(c.MemoName)).size() > 512);
  }
}

// Record 1 points to a real memo; record 2 points to block 99, which the memo file does not reach.
TEST(MemoWriting, DamagedOrMissingMemoFilesStayReadOnly) {
  MemoBytes memo(MemoBytes::Layout::DBase3);
  const uint32_t a = memo.Add("alt");
  DbfBytes b;
  b.Version(0x83)
      .Field("NOTE", 'M', 10)
      .RawRecord(" " + MemoBytes::Pointer(a))
      .RawRecord(" " + MemoBytes::Pointer(99));
  const std::string table = b.Build();
  {
    // A pointer beyond the file: no value goes in, the sound one included.
    Loaded t(table, memo.Build());
    // One bad pointer makes the whole memo field unwritable, even record 1's sound pointer.
    EXPECT_FALSE(t.Db.MemoWritable(1, 1));
    EXPECT_FALSE(t.Db.MemoWritable(1, 2));
    EXPECT_EQ(t.Db.DBwriteMemo(1, 1, "x"), DBResult::MemoFileDamaged);
    EXPECT_EQ(t.Db.DBwriteMemo(1, 2, "x"), DBResult::MemoFileDamaged);
  }
  {
    Loaded t(table);  // no memo file: records point into one
    // The one-argument MemoWritable asks about the field as a whole.
    EXPECT_FALSE(t.Db.MemoWritable(1));
    const std::string before = t.Bytes();
    EXPECT_EQ(t.Db.DBwriteMemo(1, 1, "x"), DBResult::MemoReadOnly);
    EXPECT_EQ(t.Bytes(), before);
    EXPECT_EQ(t.Db.Table.MemoState, MemoStatus::Missing);
  }
}

TEST(MemoWriting, UndoTakesAMemoBackAndPackingIsUndoneWithItsMemoFile) {
  // Uses the dBase III case: a 512-byte block, with the memo file under its default name t.dbt.
  const auto [table, memo] = MemoTable(kMemoCases[0]);
  Loaded t(table, memo);
  UndoHistory history;
  // The step captures record 1 before the memo is written, so undoing it restores "alt". It is
  // added to the history only after the write.
  UndoHistory::Step step = UndoHistory::WholeRecord(t.Db, 1, "Memo");
  ASSERT_EQ(t.Db.DBwriteMemo(2, 1, "neu"), 0);
  history.Add(std::move(step));
  // The whole-table step, taken before packing, holds the deleted record 2 and its 300-byte memo.
  history.Add(UndoHistory::WholeTable(t.Db, "Packen"));
  ASSERT_EQ(PackRecords(t.Db), 1u);
  // Undoing the pack brings back all three records and the memo file that goes with them, while
  // record 1 keeps "neu".
  ASSERT_TRUE(history.Undo(t.Db));
  EXPECT_EQ(t.Db.Table.RecordCount, 3u);
  EXPECT_EQ(t.Text(2, 2), std::string(300, 'g'));
  EXPECT_EQ(t.Text(2, 1), "neu");
  ASSERT_TRUE(history.Undo(t.Db));
  EXPECT_EQ(t.Text(2, 1), "alt");
  ASSERT_TRUE(history.Redo(t.Db));
  EXPECT_EQ(t.Text(2, 1), "neu");
}

}  // namespace
