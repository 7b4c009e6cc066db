// Binary memo values taken out of the memo file and put in as bytes: every
// layout keeps all 256 byte values through writing, saving, loading and
// packing, and what a layout cannot hold is refused with the table as it was.
#include <gtest/gtest.h>

#include <string>

#include "DbaseMarks.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "RowName.h"
#include "TempDir.h"
#include "UndoHistory.h"

namespace {

struct BinaryCase {
  const char* Name;
  uint8_t Version;
  MemoBytes::Layout Layout;
  uint16_t BlockSize;
  const char* MemoName;
  uint8_t PointerLength;  // 4: Visual FoxPro's binary pointer
  char Type;              // the binary field's type
  uint32_t FoxType;       // the FoxPro block type written for it
};

const BinaryCase kCases[] = {
    {"DBase3G", 0x83, MemoBytes::Layout::DBase3, 512, "t.dbt", 10, 'G', 0},
    {"DBase4B", 0x8B, MemoBytes::Layout::DBase4, 64, "t.dbt", 10, 'B', 0},
    {"FoxProP", 0xF5, MemoBytes::Layout::FoxPro, 64, "t.fpt", 10, 'P', 0},
    {"FoxProG", 0xF5, MemoBytes::Layout::FoxPro, 64, "t.fpt", 10, 'G', 2},
    {"VisualFoxProG", 0x30, MemoBytes::Layout::FoxPro, 32, "t.fpt", 4, 'G', 2},
};

// Every byte value, a single 0x1A among them (but no 0x1A 0x1A), longer
// than a block.
std::string AllBytes() {
  std::string out;
  for (int round = 0; round < 3; ++round)
    for (int b = 0; b < 256; ++b)
      out += static_cast<char>(b);
  return out + "end";
}

const std::string kOld("\x00\x01PIC\x1A\xFF", 7);

std::string Pointer(const BinaryCase& c, uint32_t Block) {
  return c.PointerLength == 4 ? DbfBytes::Le(Block, 4) : MemoBytes::Pointer(Block);
}

// Fields NAME, BLOB (binary), NOTE (text). Record 1 holds kOld and a text,
// record 2 nothing, record 3 (deleted) a binary value.
struct Table {
  TempDir Dir;
  TSimpleDBase Db;
  std::string Path;
  std::string Dbf, Memo;
  explicit Table(const BinaryCase& c, bool WithMemoFile = true) {
    MemoBytes memo(c.Layout, c.BlockSize);
    const uint32_t old = memo.Add(kOld, c.FoxType);
    const uint32_t text = memo.Add("M\xFCller");
    const uint32_t gone = memo.Add(std::string(100, 'g'), c.FoxType);
    DbfBytes t;
    t.Version(c.Version).LanguageDriver(0x57).Field("NAME", 'C', 4);
    t.Field("BLOB", c.Type, c.PointerLength).Field("NOTE", 'M', c.PointerLength);
    t.RawRecord(" Anna" + Pointer(c, old) + Pointer(c, text));
    t.RawRecord(" Bert" + Pointer(c, 0) + Pointer(c, 0));
    t.RawRecord("*Cleo" + Pointer(c, gone) + Pointer(c, 0));
    Dbf = t.Build();
    Memo = memo.Build();
    Path = Dir.Write("t.dbf", Dbf);
    if (WithMemoFile) Dir.Write(c.MemoName, Memo);
    EXPECT_EQ(Db.DBreadFile(Path), 0);
  }
  std::string Bytes(uint32_t Field, uint32_t Record) const {
    std::string bytes;
    EXPECT_EQ(Db.DBreadMemoBytes(Field, Record, bytes), 0) << Field << "/" << Record;
    return bytes;
  }
  std::string Records() const {
    return std::string(reinterpret_cast<const char*>(Db.Table.RecordData.get()), Db.Table.RecordDataSize);
  }
  std::string MemoFile() const { return Db.Table.MemoBytes.substr(0, Db.Table.MemoBytes.size()); }
};

class BinaryMemo : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryMemo, AllByteValuesSurviveWritingSavingLoadingAndPacking) {
  const BinaryCase& c = GetParam();
  Table t(c);
  const std::string all = AllBytes();
  EXPECT_TRUE(t.Db.MemoBinary(2, 1));
  EXPECT_TRUE(t.Db.MemoBinary(2, 2));
  EXPECT_FALSE(t.Db.MemoBinary(3, 1));
  EXPECT_EQ(t.Bytes(2, 1), kOld);
  EXPECT_EQ(t.Bytes(3, 1), "M\xFCller");  // text comes as stored, in its code page
  EXPECT_EQ(t.Bytes(2, 2), "");
  ASSERT_TRUE(t.Db.BinaryMemoWritable(2, 1));
  ASSERT_EQ(t.Db.DBwriteMemoBytes(2, 1, all), 0);
  ASSERT_EQ(t.Db.DBwriteMemoBytes(2, 2, "zwei"), 0);
  EXPECT_EQ(t.Bytes(2, 1), all);
  EXPECT_EQ(t.Bytes(2, 2), "zwei");
  EXPECT_TRUE(t.Db.IsModified());
  if (c.Layout == MemoBytes::Layout::FoxPro) {
    std::string text;
    t.Db.DBreadText(2, 1, text);
    EXPECT_EQ(text, "<Binär " + std::to_string(all.size()) + " Bytes>");
    // The block's type stands in the 4 bytes before its length.
    const std::string file = t.MemoFile();
    const std::size_t at = file.find(all);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(file.substr(at - 8, 4), std::string("\0\0\0", 3) + static_cast<char>(c.FoxType));
  }

  ASSERT_EQ(t.Db.DBwriteFile(t.Path, true), 0);
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(t.Path), 0);
  std::string bytes;
  ASSERT_EQ(again.DBreadMemoBytes(2, 1, bytes), 0);
  EXPECT_EQ(bytes, all);
  EXPECT_EQ(again.MemoFileProblem(), "");
  ASSERT_EQ(PackRecords(again), 1u);
  ASSERT_EQ(again.DBreadMemoBytes(2, 1, bytes), 0);
  EXPECT_EQ(bytes, all);
  ASSERT_EQ(again.DBreadMemoBytes(2, 2, bytes), 0);
  EXPECT_EQ(bytes, "zwei");
  ASSERT_EQ(again.DBreadMemoBytes(3, 1, bytes), 0);
  EXPECT_EQ(bytes, "M\xFCller");

  // No bytes: no memo.
  ASSERT_EQ(again.DBwriteMemoBytes(2, 1, ""), 0);
  ASSERT_EQ(again.DBreadMemoBytes(2, 1, bytes), 0);
  EXPECT_EQ(bytes, "");
}

TEST_P(BinaryMemo, RefusalsLeaveTableAndMemoFileAsTheyWere) {
  const BinaryCase& c = GetParam();
  Table t(c);
  const std::string records = t.Records();
  const std::string memo = t.MemoFile();
  std::string bytes;
  EXPECT_EQ(t.Db.DBreadMemoBytes(1, 1, bytes), DBResult::NotAMemoField);
  EXPECT_EQ(t.Db.DBreadMemoBytes(9, 1, bytes), DBResult::BadDeleteFieldNumber);
  EXPECT_EQ(t.Db.DBreadMemoBytes(2, 4, bytes), DBResult::BadRecordNumber);
  EXPECT_EQ(t.Db.DBwriteMemoBytes(1, 1, "x"), DBResult::NotABinaryMemo);
  EXPECT_EQ(t.Db.DBwriteMemoBytes(3, 1, "x"), DBResult::NotABinaryMemo);  // a text memo
  EXPECT_EQ(t.Db.DBwriteMemoBytes(2, 4, "x"), DBResult::BadRecordNumber);
  // dBase III ends a value at 0x1A 0x1A; the others count its length. The
  // dBase layouts take no more than their text reading does.
  const bool dBase3 = c.Layout == MemoBytes::Layout::DBase3;
  const int32_t endMark = dBase3 ? DBResult::BinaryHoldsEndMark : 0;
  EXPECT_EQ(t.Db.DBwriteMemoBytes(2, 2,
                                  "a\x1A\x1A"
                                  "b"),
            endMark);
  EXPECT_EQ(t.Db.DBwriteMemoBytes(2, 2, "ab\x1A"), endMark);
  if (c.Layout != MemoBytes::Layout::FoxPro) {
    EXPECT_EQ(t.Db.DBwriteMemoBytes(2, 2, std::string(16 * 1024 * 1024 + 1, 'x')), DBResult::BinaryTooLarge);
  }
  if (dBase3) {
    EXPECT_EQ(t.Records(), records);
    EXPECT_EQ(t.MemoFile(), memo);
    EXPECT_FALSE(t.Db.IsModified());
  }

  // A pointer beyond the file: a damaged value is neither read nor replaced,
  // and the file takes no value at all, the sound one beside it included
  // (an appended block could land where the pointer points).
  std::string dbf = t.Dbf;
  const auto header = static_cast<uint8_t>(dbf[8]) | (static_cast<uint8_t>(dbf[9]) << 8);
  const std::size_t at = header + t.Db.Table.RecordLength + 1 + 4;  // record 2's BLOB
  ASSERT_EQ(dbf.substr(at, c.PointerLength), Pointer(c, 0));
  dbf.replace(at, c.PointerLength, Pointer(c, 999));
  t.Dir.Write("d.dbf", dbf);
  t.Dir.Write(std::string("d") + (c.MemoName + 1), t.Memo);
  TSimpleDBase damaged;
  ASSERT_EQ(damaged.DBreadFile(t.Dir.Path("d.dbf")), 0);
  EXPECT_EQ(damaged.DBreadMemoBytes(2, 2, bytes), DBResult::MemoValueUnreadable);
  EXPECT_FALSE(damaged.BinaryMemoWritable(2, 2));
  EXPECT_EQ(damaged.DBwriteMemoBytes(2, 2, "x"), DBResult::MemoFileDamaged);
  EXPECT_EQ(damaged.DBwriteMemoBytes(2, 1, "x"), DBResult::MemoFileDamaged);
  EXPECT_FALSE(damaged.IsModified());
  // No memo file while records point into one.
  Table missing(c, false);
  EXPECT_EQ(missing.Db.DBreadMemoBytes(2, 1, bytes), DBResult::MemoValueUnreadable);
  EXPECT_EQ(missing.Db.DBwriteMemoBytes(2, 2, "x"), DBResult::MemoReadOnly);
  EXPECT_EQ(missing.Records(), records);
}

INSTANTIATE_TEST_SUITE_P(Memo, BinaryMemo, ::testing::ValuesIn(kCases), RowName());

TEST(BinaryMemo, AFoxProMemoOfBytesIsBinaryAndUndoTakesTheOldBytesBack) {
  MemoBytes memo(MemoBytes::Layout::FoxPro, 64);
  const uint32_t bytes = memo.Add(kOld, 0);
  const uint32_t text = memo.Add("Text");
  DbfBytes b;
  b.Version(0xF5).Field("NOTE", 'M', 10);
  b.RawRecord(" " + MemoBytes::Pointer(bytes)).RawRecord(" " + MemoBytes::Pointer(text));
  TempDir dir;
  dir.Write("t.fpt", memo.Build());
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", b.Build())), 0);
  EXPECT_TRUE(db.MemoBinary(1, 1));
  EXPECT_FALSE(db.MemoBinary(1, 2));
  EXPECT_EQ(db.DBwriteMemo(1, 1, "x"), DBResult::NotATextMemo);
  EXPECT_EQ(db.DBwriteMemoBytes(1, 2, "x"), DBResult::NotABinaryMemo);

  UndoHistory history;
  UndoHistory::Step step = UndoHistory::WholeRecord(db, 1, "Binärwert");
  ASSERT_EQ(db.DBwriteMemoBytes(1, 1, std::string("\0neu\xFF", 5)), 0);
  history.Add(std::move(step));
  std::string now;
  ASSERT_EQ(db.DBreadMemoBytes(1, 1, now), 0);
  EXPECT_EQ(now, std::string("\0neu\xFF", 5));
  ASSERT_TRUE(history.Undo(db));
  ASSERT_EQ(db.DBreadMemoBytes(1, 1, now), 0);
  EXPECT_EQ(now, kOld);
  ASSERT_TRUE(history.Redo(db));
  ASSERT_EQ(db.DBreadMemoBytes(1, 1, now), 0);
  EXPECT_EQ(now, std::string("\0neu\xFF", 5));
}

}  // namespace
