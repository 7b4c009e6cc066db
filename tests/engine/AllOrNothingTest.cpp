// A table with memos is two files (three with a .cpg); a save, pack or
// structure change rewrites them together. Stopped at any step (killed,
// failed, the disk full), the next open must see the complete old set or
// the complete new one, and nothing of the save left beside the table.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DbaseFileAccess.h"
#include "DbaseMarks.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "TableLock.h"
#include "TempDir.h"

namespace {

struct Format {
  const char* Name;
  uint8_t Version;
  MemoBytes::Layout Layout;
  const char* MemoFile;
};

const Format kFormats[] = {
    {"DBase3", 0x83, MemoBytes::Layout::DBase3, "t.dbt"},
    {"DBase4", 0x8B, MemoBytes::Layout::DBase4, "t.dbt"},
    {"FoxPro", 0xF5, MemoBytes::Layout::FoxPro, "t.fpt"},
    {"VisualFoxPro", 0x30, MemoBytes::Layout::FoxPro, "t.fpt"},
};

// Twelve records, every third marked deleted, memos of differing lengths
// (some over a block), so that a pack moves memos and shortens the file.
void WriteFixture(const Format& F, const TempDir& Dir) {
  const bool visual = F.Version == 0x30;
  MemoBytes memo(F.Layout, F.Layout == MemoBytes::Layout::FoxPro ? 64 : 512);
  DbfBytes t;
  t.Version(F.Version).Field("NAME", 'C', 8).Field("NOTE", 'M', visual ? 4 : 10);
  if (visual) t.AfterTerminator(std::string(263, '\0'));
  for (int i = 0; i < 12; ++i) {
    const uint32_t block = memo.Add("Notiz " + std::to_string(i) + " " +
                                    std::string(static_cast<std::size_t>(i * 53 % 700), static_cast<char>('a' + i)));
    std::string name = "Rec" + std::to_string(i);
    name.resize(8, ' ');
    const std::string pointer = visual ? DbfBytes::Le(block, 4) : MemoBytes::Pointer(block);
    t.RawRecord(std::string(1, i % 3 == 1 ? '*' : ' ') + name + pointer);
  }
  Dir.Write("t.dbf", t.Build());
  Dir.Write(F.MemoFile, memo.Build());
}

// Every value of every record as the window shows it, with its mark.
std::vector<std::string> Snapshot(const std::string& Path) {
  TSimpleDBase db;
  const int32_t rc = db.DBreadFile(Path);
  if (rc != 0) return {"load failed: " + std::to_string(rc)};
  std::vector<std::string> out;
  for (uint32_t r = 1; r <= db.Table.RecordCount; ++r) {
    std::string row = db.IsRecordDeleted(r) ? "*" : " ";
    for (uint32_t f = 1; f <= db.Table.FieldCount; ++f) {
      std::string value;
      db.DBreadText(f, r, value);
      row += "|" + value;
    }
    out.push_back(row);
  }
  return out;
}

std::set<std::string> Entries(const std::string& Dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Dir))
    names.insert(entry.path().filename().string());
  return names;
}

using Command = std::function<void(TSimpleDBase&)>;

struct Change {
  const char* Name;
  Command Run;
};

const Change kChanges[] = {
    {"Pack", [](TSimpleDBase& Db) { PackRecords(Db); }},
    {"NewField",
     [](TSimpleDBase& Db) {
       ASSERT_EQ(Db.DBsetNewFieldData("EXTRA", 'C', 5), 0);
       ASSERT_EQ(Db.AddField("EXTRA", 'C', 5), 0);
       for (uint32_t r = 1; r <= Db.Table.RecordCount; ++r)
         Db.DBwriteData("x" + std::to_string(r), Db.Table.FieldCount, r);
     }},
    {"EveryMemo",
     [](TSimpleDBase& Db) {
       for (uint32_t r = 1; r <= Db.Table.RecordCount; ++r)
         ASSERT_EQ(Db.DBwriteMemo(2, r, "neu " + std::to_string(r) + std::string(r * 90, 'z')), 0);
     }},
};

// The step at which the test seam stops or fails the save, and how.
int StepsTaken = 0;
int StopAt = 0;
enum class Way { Kill, FailOnce, FailFromThen } How = Way::Kill;

int AtStep(DbaseFile::SaveStep) {
  ++StepsTaken;
  if (StepsTaken < StopAt) return 0;
  if (How == Way::Kill && StepsTaken == StopAt) raise(SIGKILL);
  if (How == Way::FailOnce) return StepsTaken == StopAt ? EIO : 0;
  return How == Way::FailFromThen ? EIO : 0;
}

struct Hooked {
  Hooked(int At, Way W) {
    StepsTaken = 0;
    StopAt = At;
    How = W;
    DbaseFile::SetSaveStepForTests(AtStep);
  }
  ~Hooked() { DbaseFile::SetSaveStepForTests(nullptr); }
};

class AllOrNothing : public ::testing::TestWithParam<std::tuple<Format, Change>> {
 protected:
  void SetUp() override {
    const auto& [format, change] = GetParam();
    WriteFixture(format, Original);
    Old = Snapshot(Original.Path("t.dbf"));
    TSimpleDBase db;
    ASSERT_EQ(db.DBreadFile(Original.Path("t.dbf")), 0);
    change.Run(db);
    ASSERT_EQ(db.DBwriteFile(Original.Path("t.dbf"), true), 0);
    New = Snapshot(Original.Path("t.dbf"));
    ASSERT_NE(Old, New);
    Names = {"t.dbf", format.MemoFile};
  }

  // The old set or the new one, read through a fresh open, and nothing
  // but the table's own files beside it afterwards.
  void ExpectWhole(const TempDir& Dir, bool MayBeNew) {
    const std::vector<std::string> now = Snapshot(Dir.Path("t.dbf"));
    if (MayBeNew) {
      EXPECT_TRUE(now == Old || now == New) << (now.empty() ? std::string("(empty)") : now[0]);
    } else {
      EXPECT_EQ(now, Old);
    }
    EXPECT_EQ(Entries(Dir.Dir()), Names);
  }

  TempDir Original;
  std::vector<std::string> Old, New;
  std::set<std::string> Names;
};

TEST_P(AllOrNothing, KilledAtAnyStep) {
  const auto& [format, change] = GetParam();
  int kills = 0;
  for (int at = 1; at < 200; ++at) {
    SCOPED_TRACE("killed at step " + std::to_string(at));
    TempDir dir;
    WriteFixture(format, dir);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TSimpleDBase db;
      if (db.DBreadFile(dir.Path("t.dbf")) != 0) _exit(3);
      change.Run(db);
      Hooked hook(at, Way::Kill);
      _exit(db.DBwriteFile(dir.Path("t.dbf"), true) == 0 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) {
      // The save got through before step `at`: the new set, whole.
      ASSERT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(Snapshot(dir.Path("t.dbf")), New);
      EXPECT_EQ(Entries(dir.Dir()), Names);
      break;
    }
    ++kills;
    ExpectWhole(dir, true);
  }
  EXPECT_GT(kills, 10);  // the save has that many steps to stop at
}

TEST_P(AllOrNothing, FailureAtAnyStepChangesNothing) {
  const auto& [format, change] = GetParam();
  for (Way way : {Way::FailOnce, Way::FailFromThen}) {
    for (int at = 1; at < 200; ++at) {
      SCOPED_TRACE(std::string(way == Way::FailOnce ? "one failure" : "failures") + " from step " +
                   std::to_string(at));
      TempDir dir;
      WriteFixture(format, dir);
      TSimpleDBase db;
      ASSERT_EQ(db.DBreadFile(dir.Path("t.dbf")), 0);
      change.Run(db);
      int32_t rc;
      int steps;
      {
        Hooked hook(at, way);
        rc = db.DBwriteFile(dir.Path("t.dbf"), true);
        steps = StepsTaken;
      }
      if (steps < at) {
        ASSERT_EQ(rc, 0);
        EXPECT_EQ(Snapshot(dir.Path("t.dbf")), New);
        break;
      }
      // A failure that is reported as such has changed nothing (one the
      // save could not undo at once is undone by the next open); a failure
      // after the set was complete, while tidying up, is no failure of the
      // save, and the next open finishes the tidying.
      if (rc == 0) {
        EXPECT_EQ(Snapshot(dir.Path("t.dbf")), New);
        EXPECT_EQ(Entries(dir.Dir()), Names);
      } else {
        EXPECT_TRUE(db.IsModified());
        ExpectWhole(dir, false);
      }
    }
  }
}

// The open that settles a stopped save says which way it went: killed
// between two renames, the save is completed; failing from a rename on
// with the old files not back in place, it is undone.
TEST_P(AllOrNothing, OpenTellsHowItSettled) {
  const auto& [format, change] = GetParam();
  static int renames;
  renames = 0;
  {
    TempDir dir;
    WriteFixture(format, dir);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TSimpleDBase db;
      if (db.DBreadFile(dir.Path("t.dbf")) != 0) _exit(3);
      change.Run(db);
      DbaseFile::SetSaveStepForTests([](DbaseFile::SaveStep Step) {
        if (Step == DbaseFile::SaveStep::Rename && ++renames == 2) raise(SIGKILL);
        return 0;
      });
      _exit(db.DBwriteFile(dir.Path("t.dbf"), true) == 0 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    TSimpleDBase db;
    ASSERT_EQ(db.DBreadFile(dir.Path("t.dbf")), 0);
    // A save of the table alone has one rename and is through.
    EXPECT_EQ(db.SettledAtLoad(), WIFSIGNALED(status) ? 1 : 0);
    EXPECT_EQ(Snapshot(dir.Path("t.dbf")), New);
  }
  if (Names.size() < 2 || std::string(change.Name) == "NewField") return;
  TempDir dir;
  WriteFixture(format, dir);
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Path("t.dbf")), 0);
  change.Run(db);
  renames = 0;
  DbaseFile::SetSaveStepForTests([](DbaseFile::SaveStep Step) {
    return Step == DbaseFile::SaveStep::Rename && ++renames >= 2 ? EIO : 0;
  });
  const int32_t rc = db.DBwriteFile(dir.Path("t.dbf"), true);
  DbaseFile::SetSaveStepForTests(nullptr);
  EXPECT_EQ(rc, DBResult::SaveIncomplete);
  EXPECT_EQ(db.FailedFilePath(), dir.Path(format.MemoFile));
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(dir.Path("t.dbf")), 0);
  EXPECT_EQ(again.SettledAtLoad(), -1);
  EXPECT_EQ(Snapshot(dir.Path("t.dbf")), Old);
  EXPECT_EQ(Entries(dir.Dir()), Names);
}

INSTANTIATE_TEST_SUITE_P(Saving, AllOrNothing, ::testing::Combine(::testing::ValuesIn(kFormats),
                                                                 ::testing::ValuesIn(kChanges)),
                         [](const ::testing::TestParamInfo<std::tuple<Format, Change>>& Info) {
                           return std::string(std::get<0>(Info.param).Name) + std::get<1>(Info.param).Name;
                         });

// A pipe one process waits on until the other writes to it.
struct Signal {
  Signal() {
    if (pipe(Ends) != 0) throw std::runtime_error("pipe");
  }
  ~Signal() {
    close(Ends[0]);
    close(Ends[1]);
  }
  void Give() { (void)!write(Ends[1], "x", 1); }
  void Wait() {
    char c;
    (void)!read(Ends[0], &c, 1);
  }
  int Ends[2];
};

// Another process holding the table for a save: a second writer waits, then
// refuses and changes nothing; a reader is not held up.
TEST(OneWriter, SecondWriterWaitsThenRefuses) {
  TempDir dir;
  WriteFixture(kFormats[2], dir);
  const std::string path = dir.Path("t.dbf");
  const std::vector<std::string> old = Snapshot(path);
  Signal locked, done;
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    TableLock lock;
    if (lock.Take(path, 0) != 0) _exit(1);
    locked.Give();
    done.Wait();
    _exit(0);
  }
  locked.Wait();
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);  // reading goes on
  PackRecords(db);
  TableLock::SetDefaultWaitForTests(200);
  EXPECT_EQ(db.DBwriteFile(path, true), DBResult::TableLocked);
  TableLock::SetDefaultWaitForTests(5000);
  EXPECT_EQ(db.FailedFilePath(), path);
  EXPECT_EQ(Snapshot(path), old);
  done.Give();
  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Once the other is done, the save goes through.
  EXPECT_EQ(db.DBwriteFile(path, true), 0);
  EXPECT_NE(Snapshot(path), old);
}

// Two processes pack the same table at once, again and again: each works on
// what the other left, and every memo stays with its record.
TEST(OneWriter, TwoPacksAtOnce) {
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    TempDir dir;
    WriteFixture(kFormats[round % 4], dir);
    const std::string path = dir.Path("t.dbf");
    std::vector<std::string> expected;
    for (const std::string& row : Snapshot(path))
      if (row[0] != '*') expected.push_back(row);
    Signal go;
    pid_t children[2];
    for (pid_t& child : children) {
      child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        go.Wait();
        TableLock lock;
        if (lock.Take(path) != 0) _exit(1);
        TSimpleDBase db;
        if (db.DBreadFile(path) != 0) _exit(2);
        PackRecords(db);
        _exit(db.DBwriteFile(path, true) == 0 ? 0 : 3);
      }
    }
    go.Give();
    go.Give();
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Snapshot(path), expected);
  }
}

// A folder everyone may write to (sticky, as /tmp): the memo file is the
// user's, the table another user's, so the table may be written but not
// renamed over. The save is refused before anything changes, and says so.
TEST(SharedFolder, TableOfAnotherUserIsNotHalfSaved) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the files to two other users";
  TempDir dir;
  const std::string shared = dir.Path("shared");
  std::filesystem::create_directory(shared);
  ASSERT_EQ(chmod(dir.Dir().c_str(), 0755), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  TempDir source;
  WriteFixture(kFormats[2], source);
  for (const char* name : {"t.dbf", "t.fpt"}) {
    const std::string path = shared + "/" + name;
    std::filesystem::copy_file(source.Path(name), path);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  }
  ASSERT_EQ(chown((shared + "/t.dbf").c_str(), 1001, 1001), 0);
  ASSERT_EQ(chown((shared + "/t.fpt").c_str(), 65534, 65534), 0);
  const std::string table = TempDir::Read(shared + "/t.dbf");
  const std::string memo = TempDir::Read(shared + "/t.fpt");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    TSimpleDBase db;
    if (db.DBreadFile(shared + "/t.dbf") != 0) _exit(3);
    PackRecords(db);
    const int32_t rc = db.DBwriteFile(shared + "/t.dbf", true);
    _exit(rc == 5 && db.FailedFilePath() == shared + "/t.dbf" ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(TempDir::Read(shared + "/t.dbf"), table);
  EXPECT_EQ(TempDir::Read(shared + "/t.fpt"), memo);
  EXPECT_EQ(Entries(shared), (std::set<std::string>{"t.dbf", "t.fpt"}));
}

// A real full disk: a small file system of its own (a tmpfs in a mount
// namespace), filled to different levels before the pack. Runs where the
// kernel lets an unprivileged process make one, else is skipped.
TEST(FullDisk, PackOnAlmostFullFileSystem) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    auto say = [&](const std::string& Text, int Code) {
      (void)!write(report[1], Text.data(), Text.size());
      _exit(Code);
    };
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) say(std::string("unshare: ") + std::strerror(errno), 77);
    auto put = [](const char* File, const std::string& Text) {
      std::ofstream(File) << Text;
    };
    put("/proc/self/setgroups", "deny");
    put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    TempDir mountPoint;
    if (mount("none", mountPoint.Dir().c_str(), "tmpfs", 0, "size=96k") != 0)
      say(std::string("mount tmpfs: ") + std::strerror(errno), 77);
    TempDir source;
    WriteFixture(kFormats[2], source);
    const std::vector<std::string> old = Snapshot(source.Path("t.dbf"));
    int saved = 0, refused = 0;
    for (int fill = 80; fill <= 95; ++fill) {
      const std::string dir = mountPoint.Dir() + "/" + std::to_string(fill);
      std::filesystem::create_directory(dir);
      std::filesystem::copy_file(source.Path("t.dbf"), dir + "/t.dbf");
      std::filesystem::copy_file(source.Path("t.fpt"), dir + "/t.fpt");
      // Whatever room is left but a little: the pack's new files may fit or not.
      const auto room = std::filesystem::space(mountPoint.Dir()).available;
      const std::size_t filler = room > static_cast<std::size_t>((100 - fill) * 512)
                                     ? room - static_cast<std::size_t>((100 - fill) * 512)
                                     : 0;
      std::ofstream(dir + "/filler", std::ios::binary) << std::string(filler, 'f');
      TSimpleDBase db;
      if (db.DBreadFile(dir + "/t.dbf") != 0) say("load failed", 1);
      PackRecords(db);
      const int32_t rc = db.DBwriteFile(dir + "/t.dbf", true);
      std::filesystem::remove(dir + "/filler");
      const std::vector<std::string> now = Snapshot(dir + "/t.dbf");
      if (rc == 0) {
        ++saved;
        if (now.size() != 8) say("saved, but " + std::to_string(now.size()) + " records read back", 1);
      } else {
        ++refused;
        if (rc != ENOSPC) say("refused with " + std::to_string(rc), 1);
        if (now != old) say("refused at fill " + std::to_string(fill) + ", yet the files changed", 1);
      }
      std::filesystem::remove_all(dir);
    }
    say("saved " + std::to_string(saved) + ", refused " + std::to_string(refused), refused > 0 ? 0 : 1);
  }
  close(report[1]);
  std::string text(512, '\0');
  const ssize_t got = read(report[0], text.data(), text.size());
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  close(report[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << text;
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no small file system to fill here: " << text;
  EXPECT_EQ(WEXITSTATUS(status), 0) << text;
}

}  // namespace
