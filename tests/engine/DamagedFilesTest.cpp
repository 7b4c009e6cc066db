// Damaged files: every one must end in a result code or a loaded table that
// reads, edits and saves safely. Run under the sanitizer build as well.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "DbaseMarks.h"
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

// ------------------------------------------------- damaged memo files kept

namespace {

std::string MemoText(const TSimpleDBase& Db, uint32_t Field, uint32_t Record) {
  std::string text;
  Db.DBreadText(Field, Record, text);
  return text;
}

// Sets a dBase IV memo file's block size (header bytes 20 and 21).
std::function<std::string(std::string)> DBase4BlockSize(uint16_t Size) {
  return [Size](std::string M) { return M.replace(20, 2, DbfBytes::Le(Size, 2)); };
}

// A memo file holding "gut" (record 1) and "zwei" (record 2, marked
// deleted), damaged by Damage.
struct KeptMemoCase {
  const char* Name;
  uint8_t Version;
  MemoBytes::Layout Layout;
  uint16_t BlockSize;
  const char* MemoName;
  std::function<std::string(std::string)> Damage;
  uint32_t SecondBlock;  // record 2's pointer; 0: the block its value lies in
  bool FirstReads;       // record 1 still reads "gut"
  const char* Named;     // text MemoFileProblem holds
};

const KeptMemoCase kKeptMemo[] = {
    {"DBase4BlockSizeOne", 0x8B, MemoBytes::Layout::DBase4, 64, "t.dbt", DBase4BlockSize(1), 0, false,
     "nennt die Blockgröße 1,"},
    {"DBase4BlockSizeSeven", 0x8B, MemoBytes::Layout::DBase4, 512, "t.dbt", DBase4BlockSize(7), 0, false,
     "nennt die Blockgröße 7,"},
    {"DBase4BlockSizeOffTheGrid", 0x8B, MemoBytes::Layout::DBase4, 512, "t.dbt", DBase4BlockSize(100), 0,
     false, "nennt die Blockgröße 100,"},
    {"DBase3EndMarksGone", 0x83, MemoBytes::Layout::DBase3, 512, "t.dbt",
     [](std::string M) {
       // The second value's marks, in the last block: it would run on into
       // whatever is appended next.
       std::replace(M.begin() + 1024, M.end(), '\x1A', '\0');
       return M;
     },
     0, true, "Einem Memowert in der Memodatei"},
    {"DBase3PointerPastTheEnd", 0x83, MemoBytes::Layout::DBase3, 512, "t.dbt",
     [](std::string M) { return M; }, 3, true, "Ein Memowert verweist hinter das Ende der Memodatei"},
    {"FoxProPointerPastTheEnd", 0xF5, MemoBytes::Layout::FoxPro, 64, "t.fpt", [](std::string M) { return M; },
     99, true, "Ein Memowert verweist hinter das Ende der Memodatei"},
};

class KeptMemo : public ::testing::TestWithParam<KeptMemoCase> {};

// The damaged value shows the marker while the sound ones read, check
// names the damage, and nothing that would write the memo file goes
// through: it stays byte for byte as it was, a save of the table included.
TEST_P(KeptMemo, IsNamedShownAndNeverWritten) {
  const KeptMemoCase& c = GetParam();
  TempDir dir;
  MemoBytes memo(c.Layout, c.BlockSize);
  const uint32_t first = memo.Add("gut");
  const uint32_t second = memo.Add("zwei");
  const std::string memoFile = c.Damage(memo.Build());
  DbfBytes t;
  t.Version(c.Version).Field("NOTE", 'M', 10).Field("NAME", 'C', 5);
  t.RawRecord(" " + MemoBytes::Pointer(first) + "eins ");
  t.RawRecord("*" + MemoBytes::Pointer(c.SecondBlock ? c.SecondBlock : second) + "zwei ");
  const std::string path = dir.Write("t.dbf", t.Build());
  const std::string memoPath = dir.Write(c.MemoName, memoFile);

  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  EXPECT_EQ(MemoText(db, 1, 1), c.FirstReads ? "gut" : "<Memo beschädigt>");
  EXPECT_EQ(MemoText(db, 1, 2), "<Memo beschädigt>");
  EXPECT_NE(db.MemoFileProblem().find(c.Named), std::string::npos) << db.MemoFileProblem();
  EXPECT_NE(db.MemoWriteRefusal().find("Die Memodatei " + memoPath + " ist beschädigt"), std::string::npos)
      << db.MemoWriteRefusal();

  EXPECT_FALSE(db.MemoWritable(1, 1));
  EXPECT_EQ(db.DBwriteMemo(1, 1, "neu"), DBResult::MemoFileDamaged);
  EXPECT_EQ(PackRecords(db), 0u);
  std::vector<uint32_t> refused;
  EXPECT_EQ(db.DBchangeField(2, 'C', 8, 0, refused), DBResult::MemoFileDamaged);
  EXPECT_EQ(db.DBmoveField(2, 1), DBResult::MemoFileDamaged);
  EXPECT_EQ(db.DBrenameField(2, "TITEL"), DBResult::MemoFileDamaged);
  EXPECT_EQ(db.AddField("NEU", 'C', 3), DBResult::MemoFileDamaged);
  EXPECT_EQ(db.Table.RecordCount, 2u);
  EXPECT_FALSE(db.IsModified());

  // Undo's exchanges of the whole table, then a value of the table itself
  // changed and saved in place: the table is written, the memo file not.
  TableLayout layout = db.TakeLayout();
  db.SwapLayout(layout);
  db.SwapLayout(layout);
  ASSERT_EQ(db.DBwriteData("drei", 2, 1), 0);
  ASSERT_EQ(db.DBwriteFile(path, true), 0);
  EXPECT_EQ(TempDir::Read(memoPath), memoFile);
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(path), 0);
  EXPECT_EQ(MemoText(again, 2, 1), "drei ");
  EXPECT_EQ(again.MemoFileProblem(), db.MemoFileProblem());
}

INSTANTIATE_TEST_SUITE_P(Memo, KeptMemo, ::testing::ValuesIn(kKeptMemo), RowName());

// Block sizes real writers use are no damage: FoxPro takes any from 1 byte
// on (SET BLOCKSIZE TO 0), dBase IV multiples of 64 or 0 for 512. Such
// files read, take a new value and read it back after a save.
struct SoundMemoCase {
  const char* Name;
  uint8_t Version;
  MemoBytes::Layout Layout;
  uint16_t BlockSize;
  uint16_t StatedSize;  // the header's block size, when it says other than BlockSize
  const char* MemoName;
};

const SoundMemoCase kSoundMemo[] = {
    {"FoxProOneByte", 0xF5, MemoBytes::Layout::FoxPro, 1, 1, "t.fpt"},
    {"FoxProOddSize", 0xF5, MemoBytes::Layout::FoxPro, 33, 33, "t.fpt"},
    {"DBase4SizeZeroMeans512", 0x8B, MemoBytes::Layout::DBase4, 512, 0, "t.dbt"},
    {"DBase4Size64", 0x8B, MemoBytes::Layout::DBase4, 64, 64, "t.dbt"},
    {"DBase4Size1024", 0x8B, MemoBytes::Layout::DBase4, 1024, 1024, "t.dbt"},
    {"DBase3", 0x83, MemoBytes::Layout::DBase3, 512, 512, "t.dbt"},
};

class SoundMemo : public ::testing::TestWithParam<SoundMemoCase> {};

TEST_P(SoundMemo, ReadsAndTakesNewValues) {
  const SoundMemoCase& c = GetParam();
  TempDir dir;
  MemoBytes memo(c.Layout, c.BlockSize);
  const uint32_t first = memo.Add("gut");
  std::string memoFile = memo.Build();
  if (c.Layout == MemoBytes::Layout::DBase4) memoFile = DBase4BlockSize(c.StatedSize)(memoFile);
  DbfBytes t;
  t.Version(c.Version).Field("NOTE", 'M', 10);
  t.RawRecord(" " + MemoBytes::Pointer(first)).RawRecord(" " + MemoBytes::Pointer(0));
  const std::string path = dir.Write("t.dbf", t.Build());
  dir.Write(c.MemoName, memoFile);
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  EXPECT_EQ(MemoText(db, 1, 1), "gut");
  EXPECT_EQ(db.MemoFileProblem(), "");
  EXPECT_EQ(db.MemoWriteRefusal(), "");
  ASSERT_EQ(db.DBwriteMemo(1, 2, "neu"), 0);
  ASSERT_EQ(db.DBwriteFile(path, true), 0);
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(path), 0);
  EXPECT_EQ(MemoText(again, 1, 1), "gut");
  EXPECT_EQ(MemoText(again, 1, 2), "neu");
  EXPECT_EQ(again.MemoFileProblem(), "");
}

INSTANTIATE_TEST_SUITE_P(Memo, SoundMemo, ::testing::ValuesIn(kSoundMemo), RowName());

}  // namespace
