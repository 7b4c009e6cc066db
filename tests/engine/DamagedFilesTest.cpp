// Damaged files: every one must end in a result code or a loaded table that
// reads, edits and saves safely. Run under the sanitizer build as well.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>

#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "RowName.h"
#include "TempDir.h"

namespace {

DbfBytes Valid() {
  DbfBytes t;
  t.Field("NAME", 'C', 6).Field("QTY", 'N', 4).Field("WHEN", 'D', 8).Field("OK", 'L', 1);
  t.Row({"Anna", "12", "20210122", "T"}).Row({"M\xFCller", "-3", "        ", "F"}, '*').Row({"", "", "", ""});
  return t;
}

// Everything a user can do with a loaded table, which must stay in bounds.
void Exercise(TSimpleDBase& Db, const TempDir& Dir) {
  std::string v;
  for (uint32_t r = 1; r <= Db.Table.RecordCount && r <= 50; ++r)
    for (uint32_t f = 0; f <= Db.Table.FieldCount; ++f) {
      Db.DBreadData(f, r, v);
      Db.DBreadText(f, r, v);
    }
  (void)Db.MemoFileProblem();
  if (Db.Table.RecordCount > 0 && Db.Table.FieldCount > 0) {
    if (Db.FieldEditable(1))
      Db.DBwriteData("2021-01-22", 1, 1);
    else
      EXPECT_THROW(Db.DBwriteData("2021-01-22", 1, 1), EDBreadError);
  }
  for (int32_t f = 1; f <= Db.Table.FieldCount; ++f)
    Db.DBsortByField(f, false);
  Db.PrepareTempRecordBuffer();
  Db.DBaddRecord(0);
  Db.DBsetNewFieldData("EXTRA", 'C', 5);
  Db.AddField("EXTRA", 'C', 5);
  Db.DBdeleteField(1, "NAME");
  Db.DBdeleteRecord(1);
  ASSERT_EQ(Db.DBwriteFile(Dir.Path("saved.dbf"), true), 0);
  TSimpleDBase again;
  EXPECT_EQ(again.DBreadFile(Dir.Path("saved.dbf")), 0);
}

TEST(DamagedFiles, TruncatedAtEveryOffset) {
  TempDir dir;
  const std::string full = Valid().Build();
  const std::size_t header = 32 + 4 * 32 + 1;
  const std::size_t records = header + 3 * 20;
  for (std::size_t size = 0; size <= full.size(); ++size) {
    SCOPED_TRACE(size);
    TSimpleDBase db;
    int32_t rc = db.DBreadFile(dir.Write("t.dbf", full.substr(0, size)));
    int32_t expected = size == 0        ? DBResult::FileEmpty
                       : size < 32      ? DBResult::HeaderShort
                       : size < header  ? DBResult::BadHeaderLength
                       : size < records ? DBResult::FileTooShort
                                        : 0;  // the end byte 0x1A is not needed
    EXPECT_EQ(rc, expected);
    if (rc == 0) Exercise(db, dir);
  }
}

// What a flipped byte must give where the loader's answer is fixed: a flip
// of the version byte to one the engine does not read, or of the
// terminator, is refused, a flip in a byte the
// loader does not check (dates, names, types, decimals, reserved bytes, the
// language driver) still loads. Counts and lengths may go either way.
std::optional<int32_t> ExpectedAfterFlip(std::size_t At, uint8_t Now) {
  if (At == 0) {
    static const std::string kOpened = {'\x03', '\x83', '\x04', '\x05', '\x43', '\x63', '\x8B',
                                        '\xCB', '\x30', '\x31', '\x32', '\xF5', '\xFB'};
    return kOpened.find(static_cast<char>(Now)) != std::string::npos ? 0 : DBResult::BadVersion;
  }
  if (At == 32 + 4 * 32) return DBResult::BadTerminator;
  if (At < 4 || (At >= 12 && At < 32)) return 0;
  if (At < 32) return std::nullopt;  // record count, header and record length
  const std::size_t inDescriptor = (At - 32) % 32;
  if (inDescriptor == 16) return std::nullopt;  // the field length
  return 0;
}

TEST(DamagedFiles, EveryHeaderAndDescriptorByteFlipped) {
  TempDir dir;
  const std::string full = Valid().Build();
  for (std::size_t at = 0; at < 32 + 4 * 32 + 1; ++at) {
    for (unsigned mask : {0x01u, 0x80u, 0xFFu}) {
      SCOPED_TRACE(std::to_string(at) + "^" + std::to_string(mask));
      std::string bytes = full;
      bytes[at] = static_cast<char>(bytes[at] ^ mask);
      TSimpleDBase db;
      const int32_t rc = db.DBreadFile(dir.Write("t.dbf", bytes));
      if (const std::optional<int32_t> expected = ExpectedAfterFlip(at, static_cast<uint8_t>(bytes[at]))) {
        EXPECT_EQ(rc, *expected);
      }
      if (rc == 0) Exercise(db, dir);
    }
  }
}

TEST(DamagedFiles, SpecialFilesAreNoTables) {
  TempDir dir;
  const std::string fifo = dir.Path("pipe.dbf");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  TSimpleDBase db;
  EXPECT_EQ(db.DBreadFile(fifo), DBResult::NotARegularFile);  // would block forever otherwise
  EXPECT_EQ(db.DBreadFile("/dev/zero"), DBResult::NotARegularFile);
  EXPECT_EQ(db.DBreadFile(dir.Dir()), DBResult::IsAFolder);
  // Nor is anything saved there.
  ASSERT_EQ(db.DBnewTable(1252), 0);
  EXPECT_EQ(db.DBwriteFile(fifo, true), DBResult::NotARegularFile);
  EXPECT_EQ(db.DBwriteFile("/dev/null", true), DBResult::NotARegularFile);
}

// A memo file cut anywhere or with any header byte flipped: the table
// still loads, each memo value reads as text or a marker, never as bytes
// from beyond the file, and the table saves.
struct MemoTable {
  const char* Name;
  uint8_t Version;
  MemoBytes::Layout Layout;
  uint16_t BlockSize;
  const char* MemoName;
};

const MemoTable kMemoTables[] = {
    {"DBase3", 0x83, MemoBytes::Layout::DBase3, 512, "t.dbt"},
    {"DBase4", 0x8B, MemoBytes::Layout::DBase4, 64, "t.dbt"},
    {"FoxPro", 0xF5, MemoBytes::Layout::FoxPro, 32, "t.fpt"},
    {"VisualFoxPro", 0x30, MemoBytes::Layout::FoxPro, 64, "t.fpt"},
};

class DamagedMemo : public ::testing::TestWithParam<MemoTable> {
 protected:
  void SetUp() override {
    const MemoTable& m = GetParam();
    MemoBytes memo(m.Layout, m.BlockSize);
    const uint32_t a = memo.Add("kurz");
    const uint32_t b = memo.Add(std::string(300, 'L'));
    Memo = memo.Build();
    const bool binary = m.Version == 0x30;
    auto pointer = [&](uint32_t Block) {
      return binary ? DbfBytes::Le(Block, 4) : MemoBytes::Pointer(Block);
    };
    DbfBytes t;
    t.Version(m.Version).Field("NOTE", 'M', binary ? 4 : 10).Field("NAME", 'C', 3);
    t.RawRecord(" " + pointer(a) + "abc").RawRecord(" " + pointer(b) + "def");
    Dir.Write("t.dbf", t.Build());
  }

  // Loads the table beside Bytes as its memo file. A value reads as a
  // marker, or as text no longer than the file could hold (in UTF-8); when
  // Exact, as its own text or the part of it that is left.
  void LoadWith(const std::string& Bytes, bool Exact) {
    Dir.Write(GetParam().MemoName, Bytes);
    TSimpleDBase db;
    ASSERT_EQ(db.DBreadFile(Dir.Path("t.dbf")), 0);
    const std::string values[] = {"kurz", std::string(300, 'L')};
    for (uint32_t r = 1; r <= 2; ++r) {
      std::string text;
      db.DBreadText(1, r, text);
      const bool marker = !text.empty() && text[0] == '<' && text.back() == '>';
      if (Exact)
        EXPECT_TRUE(marker || values[r - 1].compare(0, text.size(), text) == 0) << text;
      else
        EXPECT_TRUE(marker || text.size() <= 3 * Bytes.size()) << text;
    }
    Exercise(db, Dir);
  }

  TempDir Dir;
  std::string Memo;
};

TEST_P(DamagedMemo, CutAtEveryBlockAndInTheHeader) {
  // Byte by byte through the header fields, then a few cuts per block.
  const std::size_t step = std::max<std::size_t>(GetParam().BlockSize / 4, 16);
  for (std::size_t size = 0; size <= Memo.size(); size += size < 24 ? 1 : step) {
    SCOPED_TRACE(size);
    LoadWith(Memo.substr(0, size), true);
  }
}

TEST_P(DamagedMemo, EveryHeaderByteFlipped) {
  for (std::size_t at = 0; at < 24; ++at) {
    for (unsigned mask : {0x01u, 0x80u, 0xFFu}) {
      SCOPED_TRACE(std::to_string(at) + "^" + std::to_string(mask));
      std::string bytes = Memo;
      bytes[at] = static_cast<char>(bytes[at] ^ mask);
      LoadWith(bytes, false);
    }
  }
}

TEST_P(DamagedMemo, EveryBlockHeaderByteFlipped) {
  // The first value's block starts right behind the file header.
  const std::size_t first = (512 + GetParam().BlockSize - 1) / GetParam().BlockSize * GetParam().BlockSize;
  for (std::size_t at = first; at < first + 8; ++at) {
    for (unsigned mask : {0x01u, 0x40u, 0xFFu}) {
      SCOPED_TRACE(std::to_string(at) + "^" + std::to_string(mask));
      std::string bytes = Memo;
      bytes[at] = static_cast<char>(bytes[at] ^ mask);
      LoadWith(bytes, false);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Memo, DamagedMemo, ::testing::ValuesIn(kMemoTables), RowName());

}  // namespace
