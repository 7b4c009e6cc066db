// Tables other writers lay out in their own way: C fields longer than 255
// bytes (FoxPro, Clipper), headers without their terminator, field names in
// the table's page, values that stand for no value.
#include <gtest/gtest.h>

#include <string>

#include "DbaseCheck.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "FieldInput.h"
#include "RowName.h"
#include "TempDir.h"

namespace {

// A C field of 1,040 bytes written the FoxPro way (length 16, decimals 4)
// between two short fields; RecordLength says which reading is meant.
std::string LongCharTable(uint8_t Version, uint16_t RecordLength, const std::string& Record) {
  DbfBytes t;
  t.Version(Version).Field("ID", 'N', 3).Field("TEXT", 'C', 16, 4).Field("VALUE", 'N', 5, 1);
  if (Version == 0x31) t.AfterTerminator(std::string(263, '\0'));
  return t.RecordLength(RecordLength).RawRecord(Record).Build();
}

std::string LongRecord() {
  return std::string(" ") + "  1" + std::string(600, 'x') + std::string(440, ' ') + "  1.5";
}

struct ReadingCase {
  const char* Name;
  uint8_t Version;
  uint16_t RecordLength;
  std::string Record;
  uint32_t TextWidth;
  std::string Value;  // field 3 as read
  bool Fits;          // the fields fill the record
};

const ReadingCase kReadings[] = {
    // The record length fits only the FoxPro reading, whatever the version.
    {"VisualFoxProLong", 0x31, 1 + 3 + 1040 + 5, LongRecord(), 1040, "  1.5", true},
    {"ClipperDBase3Long", 0x03, 1 + 3 + 1040 + 5, LongRecord(), 1040, "  1.5", true},
    // The same descriptor bytes where the record length fits the plain
    // reading: a 16-byte field whose decimals byte means nothing.
    {"DBase3Short", 0x03, 1 + 3 + 16 + 5, std::string(" ") + "  2" + std::string(16, 'y') + "  2.5", 16,
     "  2.5", true},
    // Neither reading fills the record: read the plain way and reported.
    {"NoReadingFits", 0x03, 1 + 3 + 16 + 5 + 7,
     std::string(" ") + "  3" + std::string(16, 'z') + "  3.5" + std::string(7, '?'), 16, "  3.5", false},
};

class LongChars : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(LongChars, ReadByTheRecordLength) {
  const ReadingCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.Write("t.dbf", LongCharTable(c.Version, c.RecordLength, c.Record));
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  EXPECT_EQ(db.FieldWidth(2), c.TextWidth);
  EXPECT_EQ(db.FieldDecimalsOf(2), c.TextWidth > 255 ? 0 : 4);
  std::string value;
  db.DBreadData(3, 1, value);
  EXPECT_EQ(value, c.Value);
  db.DBreadData(2, 1, value);
  EXPECT_EQ(value, c.Record.substr(4, c.TextWidth));
  EXPECT_EQ(db.RecordLengthFits(), c.Fits);

  TableFileFacts facts;
  ASSERT_EQ(ReadTableFileFacts(db, path, facts), 0);
  const std::vector<std::string> problems = TableProblems(db, facts);
  const bool named = !problems.empty() && problems[0].find("je Datensatz") != std::string::npos;
  EXPECT_EQ(named, !c.Fits) << (problems.empty() ? "" : problems[0]);
}

INSTANTIATE_TEST_SUITE_P(Tables, LongChars, ::testing::ValuesIn(kReadings), RowName());

// A long field takes text up to its whole width and is saved with its
// descriptor bytes as they were, so other readers find it again.
TEST(LongCharsWritten, TakesLongTextAndKeepsTheDescriptor) {
  TempDir dir;
  const std::string path = dir.Write("t.dbf", LongCharTable(0x31, 1 + 3 + 1040 + 5, LongRecord()));
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  const std::string text = std::string(1000, 'a') + "Ende";
  ASSERT_EQ(db.DBwriteData(text, 2, 1), 0);
  const FieldInput tooLong = ReadFieldInput(db, 2, std::string(1041, 'b'));
  EXPECT_EQ(tooLong.Result, FieldInput::Outcome::TooLong);
  EXPECT_NE(tooLong.Reason.find("(C 1040): 1041 Zeichen, Platz für 1040"), std::string::npos)
      << tooLong.Reason;
  ASSERT_EQ(db.DBwriteFile(path, true), 0);

  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(path), 0);
  EXPECT_EQ(again.Table.Fields[1].FieldLength, 16);
  EXPECT_EQ(again.Table.Fields[1].FieldDecimals, 4);
  std::string value;
  again.DBreadData(2, 1, value);
  EXPECT_EQ(value, text + std::string(36, ' '));
  again.DBreadData(3, 1, value);
  EXPECT_EQ(value, "  1.5");
}

// Header length 32 + 32 per field and no 0x0D: read when the fields fill
// the record, and saved with the terminator.
TEST(HeaderWithoutTerminator, ReadAndMendedOnSave) {
  TempDir dir;
  DbfBytes t;
  t.Field("NAME", 'C', 5).Field("QTY", 'N', 3).Terminator(-1).HeaderLength(32 + 64);
  t.Row({"Anna", "12"}).Row({"Bert", "7"});
  const std::string path = dir.Write("t.dbf", t.Build());
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  ASSERT_EQ(db.Table.FieldCount, 2);
  std::string value;
  db.DBreadData(1, 2, value);
  EXPECT_EQ(value, "Bert ");
  db.DBreadData(2, 1, value);
  EXPECT_EQ(value, " 12");

  TableFileFacts facts;
  ASSERT_EQ(ReadTableFileFacts(db, path, facts), 0);
  const std::vector<std::string> problems = TableProblems(db, facts);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("0x0D"), std::string::npos) << problems[0];

  ASSERT_EQ(db.DBwriteFile(path, true), 0);
  const std::string saved = TempDir::Read(path);
  ASSERT_GT(saved.size(), 97u);
  EXPECT_EQ(saved[96], '\x0D');
  EXPECT_EQ(static_cast<uint8_t>(saved[8]), 97);
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(path), 0);
  again.DBreadData(1, 2, value);
  EXPECT_EQ(value, "Bert ");
}

// Descriptors that do not fill the record are no header without a
// terminator but a damaged one.
TEST(HeaderWithoutTerminator, RefusedWhenTheFieldsDoNotFit) {
  TempDir dir;
  DbfBytes t;
  t.Field("NAME", 'C', 5).Field("QTY", 'N', 3).Terminator(-1).HeaderLength(32 + 64).RecordLength(12);
  t.RawRecord(std::string(12, ' '));
  TSimpleDBase db;
  EXPECT_EQ(db.DBreadFile(dir.Write("t.dbf", t.Build())), DBResult::BadHeaderLength);
}

// Without its memo file every memo value says so, a pointer no other
// reader would take included.
TEST(MissingMemo, OneMarkerForEveryPointer) {
  TempDir dir;
  DbfBytes t;
  t.Version(0x83).Field("NOTE", 'M', 10);
  t.RawRecord(" " + std::string("         7")).RawRecord(" " + std::string("\x01\x02\x00\x00      ", 10));
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", t.Build())), 0);
  std::string text;
  for (uint32_t r = 1; r <= 2; ++r) {
    db.DBreadText(1, r, text);
    EXPECT_EQ(text, "<Memodatei fehlt>") << r;
  }
}

// Names written in the table's page read as its characters.
TEST(FieldNames, ReadInTheTablesPage) {
  TempDir dir;
  DbfBytes t;
  // GBK (language driver 0x7A, page 936): "名称".
  t.LanguageDriver(0x7A).Field("\xC3\xFB\xB3\xC6", 'C', 4).Row({"ab"});
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", t.Build())), 0);
  EXPECT_EQ(db.FieldName(1), "\xE5\x90\x8D\xE7\xA7\xB0");
}

}  // namespace
