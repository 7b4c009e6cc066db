#include "SaveSet.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <set>
#include <thread>

#include "DbaseErrors.h"
#include "FilePaths.h"
#include "SaveTarget.h"

namespace DbaseFile {
namespace {

// "orvella-save F 1\n": F while the set goes forward, B once it is being
// undone; the byte is rewritten in place, so one write decides the way.
constexpr char kMagic[] = "orvella-save ";
constexpr std::size_t kStateAt = sizeof kMagic - 1;
constexpr char kEnd[] = "end\n";

void PutText(std::string& To, char Tag, const std::string& Text) {
  To += Tag;
  To += std::to_string(Text.size());
  To += ':';
  To += Text;
  To += '\n';
}

std::string EncodeRecord(char State, const std::vector<SetMember>& Members) {
  std::string out = kMagic;
  out += State;
  out += " 1\n" + std::to_string(Members.size()) + "\n";
  for (const SetMember& m : Members) {
    PutText(out, 'T', m.Target);
    PutText(out, 'N', m.New);
    PutText(out, 'O', m.Old);
    out += "I " + std::to_string(m.NewId.Device) + " " + std::to_string(m.NewId.Inode) + " " +
           std::to_string(m.OldId.Device) + " " + std::to_string(m.OldId.Inode) + " " + (m.HadOld ? "1" : "0") +
           " " + (m.Aside ? "1" : "0") + "\n";
  }
  return out + kEnd;
}

// Reads the record written by EncodeRecord; false for anything else, such
// as a record cut short by a kill while it was written.
class RecordReader {
 public:
  explicit RecordReader(const std::string& Bytes) : In(Bytes) {}

  bool Read(char& State, std::vector<SetMember>& Members) {
    if (In.compare(0, kStateAt, kMagic) != 0 || In.size() < kStateAt + 4) return false;
    State = In[kStateAt];
    At = kStateAt + 1;
    uint64_t version = 0, count = 0;
    if (!Expect(' ') || !Number(version, '\n') || version != 1 || !Number(count, '\n') || count > 64) return false;
    Members.assign(count, SetMember());
    for (SetMember& m : Members) {
      uint64_t hadOld = 0, aside = 0;
      if (!Text('T', m.Target) || !Text('N', m.New) || !Text('O', m.Old) || !Expect('I') || !Expect(' ') ||
          !Number(m.NewId.Device, ' ') || !Number(m.NewId.Inode, ' ') || !Number(m.OldId.Device, ' ') ||
          !Number(m.OldId.Inode, ' ') || !Number(hadOld, ' ') || !Number(aside, '\n'))
        return false;
      m.HadOld = hadOld == 1;
      m.Aside = aside == 1;
      if (m.Target.empty() || m.New.empty() || (m.HadOld && m.Old.empty())) return false;
    }
    return In.compare(At, std::string::npos, kEnd) == 0 && (State == 'F' || State == 'B');
  }

 private:
  bool Expect(char C) {
    if (At >= In.size() || In[At] != C) return false;
    ++At;
    return true;
  }
  bool Number(uint64_t& Value, char Stop) {
    const std::size_t start = At;
    Value = 0;
    while (At < In.size() && In[At] >= '0' && In[At] <= '9' && At - start < 20)
      Value = Value * 10 + static_cast<uint64_t>(In[At++] - '0');
    return At > start && Expect(Stop);
  }
  bool Text(char Tag, std::string& Value) {
    uint64_t length = 0;
    if (!Expect(Tag) || !Number(length, ':') || length > In.size() - At) return false;
    Value = In.substr(At, length);
    At += length;
    return Expect('\n');
  }

  const std::string& In;
  std::size_t At = 0;
};

bool Is(const std::string& Path, const FileId& Id) {
  FileId now;
  return IdOf(Path, now) && now == Id;
}

// rename(2) and unlink(2) behind the test seam: 0 or errno.
int Rename(const std::string& From, const std::string& To) {
  if (int err = StepFault(SaveStep::Rename)) return err;
  return ::rename(From.c_str(), To.c_str()) == 0 ? 0 : errno;
}

int Remove(const std::string& Path) {
  if (int err = StepFault(SaveStep::Remove)) return err;
  return ::unlink(Path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

void SyncDirectories(const std::vector<SetMember>& Members, const std::string& Also) {
  std::set<std::string> dirs{DirectoryOf(Also)};
  for (const SetMember& m : Members) dirs.insert(DirectoryOf(m.Target));
  for (const std::string& dir : dirs) SyncDirectory(dir);
}

// The kept old files and the new files not put in place go; only files
// still the ones the record names are touched.
void RemoveSpares(const std::vector<SetMember>& Members) {
  for (const SetMember& m : Members) {
    if (m.HadOld && Is(m.Old, m.OldId)) (void)::unlink(m.Old.c_str());
    if (Is(m.New, m.NewId)) (void)::unlink(m.New.c_str());
  }
}

// Every target gets its new file. 0, or the errno of the step that failed
// (Failed names its target).
int RollForward(const std::vector<SetMember>& Members, std::string& Failed) {
  for (const SetMember& m : Members) {
    FileId now;
    const bool there = IdOf(m.Target, now);
    if (there && now == m.NewId) continue;
    int err = Is(m.New, m.NewId) ? 0 : ENOENT;
    if (err == 0 && m.Aside && there && m.HadOld && now == m.OldId) err = Rename(m.Target, m.Old);
    if (err == 0) err = Rename(m.New, m.Target);
    if (err != 0) {
      Failed = m.Target;
      return err;
    }
  }
  return 0;
}

// Every target gets its old file back, or loses the new one where there
// was none. 0 or errno as above.
int RollBack(const std::vector<SetMember>& Members, std::string& Failed) {
  for (const SetMember& m : Members) {
    FileId now;
    const bool there = IdOf(m.Target, now);
    int err = 0;
    if (m.HadOld) {
      if (!(there && now == m.OldId)) err = Is(m.Old, m.OldId) ? Rename(m.Old, m.Target) : ENOENT;
    } else if (there && now == m.NewId) {
      err = Remove(m.Target);
    }
    if (err != 0) {
      Failed = m.Target;
      return err;
    }
  }
  return 0;
}

// Marks the record as being undone, so that a stop from here on is undone
// and not completed at the next open.
void MarkGoingBack(int Fd) {
  const char back = 'B';
  if (::pwrite(Fd, &back, 1, static_cast<off_t>(kStateAt)) == 1) (void)::fsync(Fd);
}

// Locks the record open at Fd, waiting for the save that writes it.
bool LockRecord(int Fd) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TableLock::DefaultWaitMs());
  for (;;) {
    if (::flock(Fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return true;  // no flock here: nobody holds it
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
}

}  // namespace

std::string SaveRecordPath(const std::string& TablePath) {
  const std::size_t slash = TablePath.find_last_of('/');
  const std::string base = slash == std::string::npos ? TablePath : TablePath.substr(slash + 1);
  return DirectoryOf(TablePath) + "/." + base + ".orvella-save";
}

int32_t SettleInterruptedSave(const std::string& TablePath, std::string& Failed, Settled* Outcome) {
  if (Outcome) *Outcome = Settled::Nothing;
  const std::string table = FinalTarget(TablePath);
  const std::string recordPath = SaveRecordPath(table);
  int fd;
  do {
    fd = ::open(recordPath.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && errno == ENOENT) {
    RemoveLeftovers(table);
    return 0;
  }
  if (fd < 0) {
    Failed = recordPath;
    return DBResult::SaveUnsettled;
  }
  struct Closer {
    int Fd;
    ~Closer() { ::close(Fd); }
  } closer{fd};
  if (!LockRecord(fd)) {
    Failed = table;
    return DBResult::TableLocked;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_nlink == 0) {
    // The save we waited for has finished and removed its record.
    RemoveLeftovers(table);
    return 0;
  }
  std::string bytes;
  if (st.st_size > (1 << 20)) bytes.clear();
  else {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), 0);
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  }
  char state = 'B';
  std::vector<SetMember> members;
  // A record cut short was being written when the save stopped: nothing
  // had been put in place yet, so the old set stands as it is.
  if (RecordReader(bytes).Read(state, members)) {
    int err = state == 'F' ? RollForward(members, Failed) : -1;
    Settled done = Settled::Completed;
    if (err != 0) {
      MarkGoingBack(fd);
      err = RollBack(members, Failed);
      done = Settled::Undone;
    }
    if (err != 0) return DBResult::SaveUnsettled;
    if (Outcome) *Outcome = done;
    SyncDirectories(members, table);
    RemoveSpares(members);
  }
  if (::unlink(recordPath.c_str()) != 0 && errno != ENOENT) {
    Failed = recordPath;
    return DBResult::SaveUnsettled;
  }
  SyncDirectory(DirectoryOf(table));
  RemoveLeftovers(table);
  return 0;
}

int32_t SaveSet::Fail(int32_t Code, const std::string& Path) {
  Failed = Path;
  return Code;
}

int32_t SaveSet::Begin(const std::string& Name) {
  Table = FinalTarget(Name);
  if (int32_t problem = SaveTargetProblem(Name)) return Fail(problem, Name);
  if (int32_t rc = Lock.Take(Table)) return Fail(rc, Table);
  return SettleInterruptedSave(Table, Failed);
}

int32_t SaveSet::Add(const std::string& Target, Replacement*& File) {
  Files.push_back(std::make_unique<Replacement>());
  File = Files.back().get();
  const int32_t rc = File->Begin(Target);
  if (rc != 0) return Fail(rc, File->Target());
  // In a sticky folder (as /tmp) only the owner of a file, or of the
  // folder, may rename over it or remove a second name of it. Known now,
  // it stops the save before anything is written, instead of after the
  // other files of the set were put in place.
  struct stat target {};
  struct stat folder {};
  const std::string& path = File->Target();
  const uid_t self = ::geteuid();
  if (self != 0 && ::stat(path.c_str(), &target) == 0 && ::stat(DirectoryOf(path).c_str(), &folder) == 0 &&
      (folder.st_mode & S_ISVTX) && target.st_uid != self && folder.st_uid != self)
    return Fail(ErrorCode(EPERM, path), path);
  return 0;
}

void SaveSet::DropKeptOld() {
  for (const SetMember& m : Members)
    if (m.HadOld && !m.Aside && Is(m.Old, m.OldId)) (void)::unlink(m.Old.c_str());
}

int32_t SaveSet::Commit() {
  Members.clear();
  // Every new file whole on the disk, under a name of its own.
  for (auto& file : Files) {
    if (int32_t rc = file->Finish()) return Fail(rc, file->Target());
    SetMember m;
    m.Target = file->Target();
    m.New = file->NewPath();
    if (!IdOf(m.New, m.NewId)) return Fail(ErrorCode(errno, m.New), m.Target);
    m.HadOld = IdOf(m.Target, m.OldId);
    Members.push_back(m);
  }
  // Every old file kept under a second name, so that renaming the new one
  // over it loses nothing until the whole set is in place.
  for (SetMember& m : Members) {
    if (!m.HadOld) continue;
    int aside = 0;
    const int32_t rc = WithFreshNameBeside(m.Target, m.Old, [&](const std::string& Candidate) -> int32_t {
      int err = StepFault(SaveStep::Link);
      if (err == 0 && ::link(m.Target.c_str(), Candidate.c_str()) != 0) err = errno;
      if (err == EEXIST || err == 0) return err;
      // No hard links here (some network and FAT file systems): the name
      // is reserved, and the old file moves to it at its turn.
      if (err == EPERM || err == EXDEV || err == EOPNOTSUPP || err == EMLINK || err == ENOSYS) {
        struct stat st {};
        if (::lstat(Candidate.c_str(), &st) == 0) return EEXIST;
        aside = 1;
        return 0;
      }
      return err;
    });
    if (rc != 0) {
      m.Old.clear();
      m.HadOld = false;
      DropKeptOld();
      return Fail(ErrorCode(rc, m.Target), m.Target);
    }
    m.Aside = aside != 0;
  }

  // The record, whole and durable before anything is put in place; locked
  // while this save works, so an open in another process waits for it.
  const std::string recordPath = SaveRecordPath(Table);
  int fd;
  do {
    fd = ::open(recordPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    DropKeptOld();
    return Fail(ErrorCode(errno, recordPath), recordPath);
  }
  struct Closer {
    int Fd;
    ~Closer() { ::close(Fd); }
  } closer{fd};
  (void)::flock(fd, LOCK_EX | LOCK_NB);
  const std::string record = EncodeRecord('F', Members);
  int err = StepFault(SaveStep::Write);
  if (err == 0) {
    const ssize_t written = ::write(fd, record.data(), record.size());
    if (written < 0) err = errno;
    else if (static_cast<std::size_t>(written) != record.size()) err = ENOSPC;
  }
  if (err == 0) err = StepFault(SaveStep::Sync);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (err != 0) {
    (void)::unlink(recordPath.c_str());
    DropKeptOld();
    return Fail(ErrorCode(err, recordPath), recordPath);
  }
  SyncDirectories(Members, Table);

  // The new files in place, the table last: a reader that does not know
  // the record sees the new table only with the files it refers to.
  std::size_t placed = 0;
  for (; placed < Members.size() && err == 0; ++placed) {
    const SetMember& m = Members[placed];
    if (m.Aside) err = Rename(m.Target, m.Old);
    if (err == 0) err = Rename(m.New, m.Target);
    if (err != 0) Failed = m.Target;
  }
  if (err != 0) {
    MarkGoingBack(fd);
    std::string undoFailed;
    if (RollBack(Members, undoFailed) != 0) {
      // The record stays: the next open of the table puts the old set back.
      for (auto& file : Files) file->Release();
      return Fail(DBResult::SaveIncomplete, undoFailed);
    }
    SyncDirectories(Members, Table);
    (void)::unlink(recordPath.c_str());
    SyncDirectory(DirectoryOf(Table));
    RemoveSpares(Members);
    for (auto& file : Files) file->Release();
    return ErrorCode(err, Failed);
  }
  for (auto& file : Files) file->Release();
  SyncDirectories(Members, Table);
  // Complete: the record goes first, then the kept old files; should this
  // stop in between, the next open removes them as leftovers.
  if (Remove(recordPath) == 0) {
    SyncDirectory(DirectoryOf(Table));
    for (const SetMember& m : Members)
      if (m.HadOld && Is(m.Old, m.OldId)) (void)Remove(m.Old);
  }
  return 0;
}

}  // namespace DbaseFile
