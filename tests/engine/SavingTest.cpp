#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "DbaseFileAccess.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "TempDir.h"

namespace {

DbfBytes Sample() {
  DbfBytes t;
  t.LastUpdate(0x79, 0x0C, 0x1F).LanguageDriver(0x57).Reserved(12, 0xAB).Reserved(31, 0xCD);
  t.Field("NAME", 'C', 6).Field("QTY", 'N', 4, 1);
  t.Row({"Anna", "1.5"}).Row({"Bert", "22"}, '*').Row({"Cleo", ""});
  return t;
}

// Restores unlimited writes however a test ends.
struct WriteBudget {
  explicit WriteBudget(int64_t Bytes) { DbaseFile::SetWriteBudgetForTests(Bytes); }
  ~WriteBudget() { DbaseFile::SetWriteBudgetForTests(-1); }
};

TEST(Saving, SavedFileEqualsLoadedOneWithMarksCleared) {
  TempDir dir;
  std::string original = Sample().Trailing("junk after the end").Build();
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("in.dbf", original)), 0);
  db.Table.Modified = true;
  ASSERT_EQ(db.DBwriteFile(dir.Path("out.dbf"), false), 0);
  EXPECT_FALSE(db.Table.Modified);
  EXPECT_FALSE(db.IsRecordDeleted(2));  // the table in memory is cleared too

  std::string expected = Sample().Build();
  expected[97 + 11] = ' ';  // record 2's deletion byte (header 97, record 11)
  EXPECT_EQ(TempDir::Read(dir.Path("out.dbf")), expected);

  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(dir.Path("out.dbf")), 0);
  EXPECT_EQ(again.Table.LanguageDriver, 0x57);
  EXPECT_EQ(again.Table.LastUpdate[0], 0x79);
  EXPECT_EQ(again.Table.RecordCount, 3u);
  EXPECT_EQ(std::memcmp(again.Table.Fields.data(), db.Table.Fields.data(), 64), 0);
  EXPECT_EQ(std::memcmp(again.Table.RecordData.get(), db.Table.RecordData.get(), 33), 0);
}

TEST(Saving, RefusalsChangeNothing) {
  TempDir dir;
  TSimpleDBase fresh;
  EXPECT_EQ(fresh.DBwriteFile(dir.Path("x.dbf"), true), DBResult::NoTable);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("x.dbf")));

  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("in.dbf", Sample().Build())), 0);
  std::string existing = dir.Write("taken.dbf", "keep me");
  EXPECT_EQ(db.DBwriteFile(existing, false), DBResult::FileExists);
  EXPECT_EQ(TempDir::Read(existing), "keep me");
  EXPECT_TRUE(db.IsRecordDeleted(2));  // marks untouched by a refused save
}

TEST(Saving, TableWithoutRecords) {
  TempDir dir;
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("in.dbf", DbfBytes().Field("A", 'C', 3).NoEndByte().Build())), 0);
  ASSERT_EQ(db.DBwriteFile(dir.Path("out.dbf"), true), 0);
  std::string out = TempDir::Read(dir.Path("out.dbf"));
  ASSERT_EQ(out.size(), 32u + 32u + 1u + 1u);
  EXPECT_EQ(out.substr(64), "\x0D\x1A");
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(dir.Path("out.dbf")), 0);
  EXPECT_EQ(again.Table.RecordCount, 0u);
}

// A disk that fills up at any point of the save leaves the old file byte for
// byte, reports the failure and removes the half-written file.
TEST(Saving, FailureMidwayKeepsTheOldFile) {
  TempDir dir;
  const std::string old = Sample().Build();
  const std::string path = dir.Write("t.dbf", old);
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  db.DBwriteData("Zora", 1, 1);
  ASSERT_TRUE(db.Table.Modified);
  for (int64_t budget : {0, 10, 32, 40, 96, 97, 120, 130}) {
    SCOPED_TRACE(budget);
    int32_t rc;
    {
      WriteBudget limit(budget);
      rc = db.DBwriteFile(path, true);
    }
    EXPECT_EQ(rc, ENOSPC);
    EXPECT_TRUE(db.Table.Modified);
    EXPECT_EQ(TempDir::Read(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()), {}), 1);
  }
  ASSERT_EQ(db.DBwriteFile(path, true), 0);  // 131 bytes: all of it
  EXPECT_EQ(TempDir::Read(path).substr(98, 4), "Zora");
}

TEST(Saving, KeepsPermissionsAndFollowsLinks) {
  TempDir dir;
  const std::string real = dir.Write("real.dbf", Sample().Build());
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  std::filesystem::create_symlink("real.dbf", dir.Path("link.dbf"));
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Path("link.dbf")), 0);
  db.DBwriteData("Linked", 1, 3);
  ASSERT_EQ(db.DBwriteFile(dir.Path("link.dbf"), true), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.dbf")));
  EXPECT_EQ(TempDir::Read(real).substr(97 + 22 + 1, 6), "Linked");
  struct stat st {};
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(Saving, OperatingSystemErrors) {
  TempDir dir;
  TSimpleDBase db;
  ASSERT_EQ(db.DBnewTable(1252), 0);
  EXPECT_EQ(db.DBwriteFile(dir.Path("missing/t.dbf"), true), 3);
  std::filesystem::create_directory(dir.Path("sub.dbf"));
  EXPECT_EQ(db.DBwriteFile(dir.Path("sub.dbf"), true), EISDIR);
  if (geteuid() != 0) {
    const std::string locked = dir.Write("locked.dbf", "old");
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    EXPECT_EQ(db.DBwriteFile(locked, true), 5);
    EXPECT_EQ(TempDir::Read(locked), "old");
  }
}

}  // namespace
