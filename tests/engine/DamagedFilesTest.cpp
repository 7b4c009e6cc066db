// Damaged files: every one must end in a result code or a loaded table that
// reads, edits and saves safely. Run under the sanitizer build as well.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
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
  EXPECT_EQ(db.DBreadFile(fifo), DBResult::FileNotFound);  // would block forever otherwise
  EXPECT_EQ(db.DBreadFile("/dev/zero"), DBResult::FileNotFound);
}

}  // namespace
