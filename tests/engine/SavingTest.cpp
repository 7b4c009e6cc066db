#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Clock.h"
#include "DbaseFileAccess.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "SaveTarget.h"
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

// Fixes the date a save writes, however a test ends.
struct FixedToday {
  FixedToday(uint8_t Y, uint8_t M, uint8_t D) {
    const uint8_t date[3] = {Y, M, D};
    DbaseFile::SetTodayForTests(date);
  }
  ~FixedToday() { DbaseFile::SetTodayForTests(nullptr); }
};

// Saving keeps every byte but the date, which becomes today's, and the end
// (bytes after the end byte are not kept).
TEST(Saving, SavedFileEqualsLoadedOneWithTodaysDate) {
  FixedToday today(126, 12, 17);
  TempDir dir;
  std::string original = Sample().Trailing("junk after the end").Build();
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("in.dbf", original)), 0);
  db.Table.Modified = true;
  ASSERT_EQ(db.DBwriteFile(dir.Path("out.dbf"), false), 0);
  EXPECT_FALSE(db.Table.Modified);
  EXPECT_TRUE(db.IsRecordDeleted(2));  // the marks stay, in memory and in the file
  EXPECT_EQ(db.Table.LastUpdate[0], 126);

  EXPECT_EQ(TempDir::Read(dir.Path("out.dbf")), Sample().LastUpdate(126, 12, 17).Build());

  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(dir.Path("out.dbf")), 0);
  EXPECT_TRUE(again.IsRecordDeleted(2));
  EXPECT_EQ(again.Table.LanguageDriver, 0x57);
  EXPECT_EQ(again.Table.LastUpdate[0], 126);
  EXPECT_EQ(again.Table.LastUpdate[1], 12);
  EXPECT_EQ(again.Table.LastUpdate[2], 17);
  EXPECT_EQ(again.Table.RecordCount, 3u);
  EXPECT_EQ(std::memcmp(again.Table.Fields.data(), db.Table.Fields.data(), 64), 0);
  EXPECT_EQ(std::memcmp(again.Table.RecordData.get(), db.Table.RecordData.get(), 33), 0);
}

// The real clock: years since 1900, month and day of the local date (read
// before and after, in case the day changes in between).
TEST(Saving, TodayIsTheLocalDate) {
  auto local = [] {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return std::vector<int>{t.tm_year, t.tm_mon + 1, t.tm_mday};
  };
  const std::vector<int> before = local();
  uint8_t date[3];
  DbaseFile::Today(date);
  const std::vector<int> after = local();
  const std::vector<int> got{date[0], date[1], date[2]};
  EXPECT_TRUE(got == before || got == after) << got[0] << "-" << got[1] << "-" << got[2];
  EXPECT_GE(got[0], 124);  // 2024 or later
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

// Both ways of making the new file: unnamed until complete (O_TMPFILE), and
// named beside the table, as on file systems without O_TMPFILE.
class NewFileWay : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { DbaseFile::SetUnnamedFilesForTests(GetParam()); }
  void TearDown() override { DbaseFile::SetUnnamedFilesForTests(true); }
};

std::size_t Entries(const TempDir& Dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Dir.Dir()), {}));
}

// A disk that fills up at any point of the save leaves the old file byte for
// byte, reports the failure and removes the half-written file.
TEST_P(NewFileWay, FailureMidwayKeepsTheOldFile) {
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
    EXPECT_EQ(Entries(dir), 1u);
  }
  ASSERT_EQ(db.DBwriteFile(path, true), 0);  // 131 bytes: all of it
  EXPECT_EQ(TempDir::Read(path).substr(98, 4), "Zora");
  EXPECT_EQ(Entries(dir), 1u);
}

// A save killed midway (kill -9: no clean-up runs) leaves the old table
// intact; the unnamed new file vanishes with the process, a named one is
// removed by the next save of the same table.
TEST_P(NewFileWay, KilledSaveLeavesNothingBehind) {
  TempDir dir;
  const std::string old = Sample().Build();
  const std::string path = dir.Write("t.dbf", old);
  const std::string other = dir.Write(".other.dbf.orvella-1-1", "another table's");
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  db.DBwriteData("Zora", 1, 1);
  // Header, descriptors, terminator, records and end byte go out in five
  // writes; the process dies before the first, the third or the last.
  for (int writesDone : {0, 2, 4}) {
    SCOPED_TRACE(writesDone);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      static int left;
      left = writesDone;
      DbaseFile::SetBeforeWriteForTests([] {
        if (left-- == 0) raise(SIGKILL);
      });
      db.DBwriteFile(path, true);
      _exit(0);  // not reached when the kill came
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(TempDir::Read(path), old);
    if (GetParam()) {
      EXPECT_EQ(Entries(dir), 2u);  // the table and the other one's file
    }
  }
  ASSERT_EQ(db.DBwriteFile(path, true), 0);
  EXPECT_EQ(Entries(dir), 2u);
  EXPECT_EQ(TempDir::Read(other), "another table's");
  EXPECT_EQ(TempDir::Read(path).substr(98, 4), "Zora");
}

// The leftover of a save still running in another process is not touched.
TEST(Saving, LeftoverOfRunningSaveIsKept) {
  TempDir dir;
  const std::string path = dir.Write("t.dbf", Sample().Build());
  const std::string running = dir.Write(".t.dbf.orvella-" + std::to_string(getppid()) + "-7", "busy");
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  ASSERT_EQ(db.DBwriteFile(path, true), 0);
  EXPECT_EQ(TempDir::Read(running), "busy");
}

INSTANTIATE_TEST_SUITE_P(Saving, NewFileWay, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& Way) {
                           return std::string(Way.param ? "Unnamed" : "Named");
                         });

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
  EXPECT_EQ(db.DBwriteFile(dir.Path("sub.dbf"), true), DBResult::IsAFolder);
  if (geteuid() != 0) {
    const std::string locked = dir.Write("locked.dbf", "old");
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    EXPECT_EQ(db.DBwriteFile(locked, true), 5);
    EXPECT_EQ(TempDir::Read(locked), "old");
  }
}

}  // namespace

namespace {

// A link another user planted in a folder everyone may write to (as /tmp)
// is not followed, as the kernel's protected-links rule would not; the
// user's own link there is.
TEST(Saving, PlantedLinkInSharedFolderIsNotFollowed) {
  TempDir dir;
  const std::string shared = dir.Path("shared");
  std::filesystem::create_directory(shared);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  const std::string victim = dir.Write("victim.dbf", "not a table, and must stay so");
  const std::string planted = shared + "/t.dbf";
  std::filesystem::create_symlink(victim, planted);
  if (lchown(planted.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot give the link to another user here";
  TSimpleDBase db;
  ASSERT_EQ(db.DBnewTable(1252), 0);
  EXPECT_EQ(db.DBwriteFile(planted, true), DBResult::ForeignLink);
  EXPECT_EQ(SaveTargetProblem(planted), DBResult::ForeignLink);
  EXPECT_EQ(TempDir::Read(victim), "not a table, and must stay so");

  const std::string own = shared + "/own.dbf";
  std::filesystem::create_symlink(victim, own);
  EXPECT_EQ(db.DBwriteFile(own, true), 0);
  EXPECT_NE(TempDir::Read(victim), "not a table, and must stay so");
}

}  // namespace
