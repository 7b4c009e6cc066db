/*
 * Gives dBase tables their POSIX file access: opening, sized and chunked reads and writes, mapping
 * errno values to the program's result codes, and replacing a table by writing a new file beside
 * it. Transfer moves the bytes for FileHandle's Read, ReadAt and Write, retrying EINTR.
 * Replacement has a fixed call order: Begin resolves the target through its links, checks it and
 * creates an unnamed or freshly named file with the old file's owner and mode; WriteAll fills it;
 * Finish syncs it and leaves it closed under a name of its own in TempPath. RemoveLeftovers
 * deletes such files left by processes that have ended. The test hooks inject failures into
 * writes, syncing and linking.
 */
#include "DbaseFileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "DbaseErrors.h"
#include "FilePaths.h"
#include "SaveTarget.h"
#include "SideBySide.h"

namespace DbaseFile {
namespace {

// Used where a failure cannot be returned as a code (Close, Seek, Size). The message carries the
// action, the quoted path, strerror's text and the number.
[[noreturn]] void ThrowIo(int Err, const char* What, const std::string& Path) {
  throw EInOutError(Err, std::string(What) + " \"" + Path + "\": " + std::strerror(Err) + " (I/O error " +
                             std::to_string(Err) + ")");
}

// stat follows links, so a link to a directory counts as a directory; any stat failure gives
// false.
bool IsDirectory(const std::string& Path) {
  struct stat st {};
  return ::stat(Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Largest single transfer; read(2) and write(2) move at most about 2 GiB.
constexpr uint64_t kChunk = 1u << 30;

// Negative means no limit. Otherwise it is the bytes Write may still pass on before failing with
// ENOSPC.
int64_t WriteBudget = -1;
void (*BeforeWrite)() = nullptr;
int (*StepHook)(SaveStep) = nullptr;
// When false, Begin always takes the named temporary file.
bool UnnamedAllowed = true;

// Moves Count bytes chunk by chunk through Step(done, want), which is read(2)
// or write(2) on the next chunk, retrying EINTR; stops at an error (Err) or
// when a chunk moves nothing. The number of bytes moved.
template <typename TStep>
uint64_t Transfer(uint64_t Count, int& Err, TStep Step) {
  Err = 0;
  uint64_t done = 0;
  while (done < Count) {
    // Example: 2.5 GiB moves as 1 GiB, 1 GiB, then 0.5 GiB.
    const uint64_t want = Count - done < kChunk ? Count - done : kChunk;
    const ssize_t moved = Step(done, want);
    if (moved < 0) {
      // An interrupted call moved nothing, so the same chunk is tried again.
      if (errno == EINTR) continue;
      Err = errno;
      break;
    }
    // A zero return, such as end of file, ends the loop with Err still 0. The count can then be
    // below Count, and callers report that as short.
    if (moved == 0) break;
    done += static_cast<uint64_t>(moved);
  }
  return done;
}

// Gives Make up to 100 fresh names Prefix<n> until one is not taken
// (EEXIST); Make's last answer. Taken receives the name Make accepted.
template <typename TMake>
int32_t WithFreshName(const std::string& Prefix, std::string& Taken, TMake Make) {
  // The clock seeds the suffix, so separate calls tend to start at different numbers. Stamp
  // 123456789 gives the suffixes 456789, 456790 and so on.
  auto stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  int32_t rc = EEXIST;
  // Only EEXIST leads to another try; success or any other error ends the loop. After 100 taken
  // names the result is still EEXIST.
  for (int attempt = 0; attempt < 100 && rc == EEXIST; ++attempt) {
    std::string candidate = Prefix + std::to_string((stamp + attempt) % 1000000);
    rc = Make(candidate);
    if (rc == 0) Taken = candidate;
  }
  return rc;
}

}  // namespace

void SetWriteBudgetForTests(int64_t Bytes) {
  WriteBudget = Bytes;
}

void SetBeforeWriteForTests(void (*Hook)()) {
  BeforeWrite = Hook;
}

void SetUnnamedFilesForTests(bool Allowed) {
  UnnamedAllowed = Allowed;
}

void SetSaveStepForTests(int (*Hook)(SaveStep)) {
  StepHook = Hook;
}

// Returns the hook's errno for this step, or 0 when no hook is set; a nonzero value makes that
// step fail.
int StepFault(SaveStep Step) {
  return StepHook ? StepHook(Step) : 0;
}

// Follows at most 40 symlink hops. It stops at the first path that is missing, is not a link or
// cannot be read, and returns that path. A relative link is resolved against the directory holding
// the link.
std::string FinalTarget(const std::string& Path) {
  std::string p = Path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char buffer[PATH_MAX];
    ssize_t n = ::readlink(p.c_str(), buffer, sizeof buffer);
    if (n <= 0) return p;
    std::string link(buffer, static_cast<std::size_t>(n));
    p = link[0] == '/' ? link : DirectoryOf(p) + "/" + link;
  }
  return p;
}

}  // namespace DbaseFile

// Walks the same link chain as FinalTarget. It returns 0 when the end is missing or a regular
// file, and IsAFolder or NotARegularFile for anything else. It returns ForeignLink when a link
// fails the ownership test below.
int32_t SaveTargetProblem(const std::string& Path) {
  using DbaseFile::DirectoryOf;
  std::string p = Path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return 0;  // nothing there yet
    if (!S_ISLNK(st.st_mode)) {
      if (S_ISREG(st.st_mode)) return 0;
      return S_ISDIR(st.st_mode) ? DBResult::IsAFolder : DBResult::NotARegularFile;
    }
    // As the kernel's protected_symlinks: in a sticky folder that others
    // may write to, a link is followed only when it is the user's own or
    // the folder owner's.
    struct stat dir {};
    const std::string folder = DirectoryOf(p);
    // The folder must be sticky and writable by others, and the link owned by neither this user
    // nor the folder's owner.
    if (::stat(folder.c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH) &&
        st.st_uid != ::geteuid() && st.st_uid != dir.st_uid)
      return DBResult::ForeignLink;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(p.c_str(), buffer, sizeof buffer);
    if (n <= 0) return 0;
    const std::string link(buffer, static_cast<std::size_t>(n));
    p = link[0] == '/' ? link : folder + "/" + link;
  }
  return 0;
}

namespace DbaseFile {

// Syncs a directory so that entries created or renamed in it are on disk. An open or fsync failure
// is ignored.
void SyncDirectory(const std::string& Dir) {
  int dirFd = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  (void)::fsync(dirFd);
  ::close(dirFd);
}

// Identity after following links: device and inode, which are the same for hard links to one file.
bool IdOf(const std::string& Path, FileId& Id) {
  struct stat st {};
  if (::stat(Path.c_str(), &st) != 0) return false;
  Id.Device = static_cast<uint64_t>(st.st_dev);
  Id.Inode = static_cast<uint64_t>(st.st_ino);
  return true;
}

// Keeps the new name in Path's directory, because rename only works within one filesystem. For
// "data/t.dbf" in process 42 the names are "data/.t.dbf" plus the marker, "42-" and a counter.
int32_t WithFreshNameBeside(const std::string& Path, std::string& Taken,
                            const std::function<int32_t(const std::string&)>& Make) {
  const std::size_t slash = Path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? std::string(".") : Path.substr(0, slash);
  const std::string base = slash == std::string::npos ? Path : Path.substr(slash + 1);
  return WithFreshName(dir + "/." + base + ".orvella-" + std::to_string(::getpid()) + "-", Taken, Make);
}

// Drops the table's last extension from the stem, so leftovers of the table and of its other files
// with the same stem (any single extension) match.
void RemoveLeftovers(const std::string& TablePath) {
  const std::string dir = DirectoryOf(TablePath);
  const std::size_t slash = TablePath.find_last_of('/');
  std::string stem = slash == std::string::npos ? TablePath : TablePath.substr(slash + 1);
  const std::size_t dot = stem.find_last_of('.');
  if (dot != std::string::npos && dot > 0) stem.resize(dot);
  const std::string start = "." + stem + ".";
  static const std::string marker = ".orvella-";
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.compare(0, start.size(), start) != 0) continue;
    // ".<stem>.<extension>.orvella-<pid>-<n>", the extension without dots.
    const std::size_t at = name.find(marker, start.size());
    // The first dot after the stem must begin the marker, so ".t.dbf" plus the marker matches for
    // "t.dbf", but ".t.x.dbf" plus the marker does not.
    if (at == std::string::npos || name.find('.', start.size()) != at) continue;
    const char* digits = name.c_str() + at + marker.size();
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    // The pid must be positive decimal digits followed by '-'.
    if (end == digits || *end != '-' || pid <= 0) continue;
    const char* counter = end + 1;
    // The counter must be a nonempty run of digits and nothing else.
    if (*counter == '\0' || std::strspn(counter, "0123456789") != std::strlen(counter)) continue;
    // Only a process that no longer runs leaves its files behind; another
    // one may be saving right now. This process saves a table only after
    // settling it, so its own files there are from an earlier save that
    // could not tidy up.
    if (pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
    const std::string path = dir + "/" + name;
    struct stat st {};
    // lstat is used, so only regular files are unlinked and links are never followed.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(listing);
}


// Returns the first name Match accepts, in readdir's order, or an empty string when none does or
// Dir cannot be opened. The listing includes "." and "..".
std::string FindEntry(const std::string& Dir, const std::function<bool(const std::string&)>& Match) {
  DIR* listing = ::opendir(Dir.c_str());
  if (!listing) return std::string();
  std::string found;
  while (const dirent* entry = ::readdir(listing)) {
    if (Match(entry->d_name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(listing);
  return found;
}

// ENOENT gives 2 or 3, and permission and read-only errors give 5. Other errors in 1..65535 pass
// through unchanged. This keeps EEXIST from Create and LinkAs intact, which WithFreshName relies
// on to keep trying.
int32_t ErrorCode(int Err, const std::string& Path) {
  switch (Err) {
    case ENOENT:
      // The file itself is missing only when the directory it would be in
      // exists; a missing directory on the way is "path not found".
      return IsDirectory(DirectoryOf(Path)) ? 2 : 3;
    case ENOTDIR:
      return 3;
    case EACCES:
    case EPERM:
    case EROFS:
      return 5;
    default:
      return Err > 0 && Err <= 65535 ? Err : 5;
  }
}

bool RegularFileExists(const std::string& Path) {
  struct stat st {};
  return !Path.empty() && ::stat(Path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int32_t TableFileKind(const std::string& Path) {
  struct stat st {};
  if (Path.empty() || ::stat(Path.c_str(), &st) != 0) return DBResult::FileNotFound;
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? DBResult::IsAFolder : DBResult::NotARegularFile;
}

// Uses lstat, so a dangling link counts as existing.
bool AnythingExists(const std::string& Path) {
  struct stat st {};
  return !Path.empty() && ::lstat(Path.c_str(), &st) == 0;
}

FileHandle::~FileHandle() {
  if (Fd >= 0) ::close(Fd);
}

int32_t FileHandle::OpenReadOnly(const std::string& FilePath) {
  Path = FilePath;
  // O_NONBLOCK keeps a FIFO or device put in a table's place from hanging
  // the open; regular files ignore it.
  do {
    Fd = ::open(FilePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (Fd < 0 && errno == EINTR);
  if (Fd < 0) return ErrorCode(errno, FilePath);
  int flags = ::fcntl(Fd, F_GETFL);
  // Blocking is restored after the open, so later reads wait for data as usual.
  if (flags >= 0) ::fcntl(Fd, F_SETFL, flags & ~O_NONBLOCK);
  return 0;
}

int32_t FileHandle::Create(const std::string& FilePath, unsigned Mode) {
  Path = FilePath;
  do {
    // O_EXCL makes an existing name fail with EEXIST, so no file is ever overwritten here.
    Fd = ::open(FilePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                static_cast<mode_t>(Mode));
  } while (Fd < 0 && errno == EINTR);
  if (Fd < 0) return ErrorCode(errno, FilePath);
  return 0;
}

// Returns a raw errno rather than a result code. Without O_TMPFILE it returns EOPNOTSUPP, and
// Begin falls back to a named file.
int FileHandle::CreateUnnamed(const std::string& Dir, unsigned Mode) {
#ifdef O_TMPFILE
  Path = Dir;
  do {
    Fd = ::open(Dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(Mode));
  } while (Fd < 0 && errno == EINTR);
  return Fd < 0 ? errno : 0;
#else
  (void)Dir;
  (void)Mode;
  return EOPNOTSUPP;
#endif
}

int FileHandle::LinkAs(const std::string& FilePath) {
  if (int err = StepFault(SaveStep::Link)) return err;
  const std::string self = "/proc/self/fd/" + std::to_string(Fd);
  // With AT_SYMLINK_FOLLOW, the /proc entry resolves to the open file itself. A taken name fails
  // with EEXIST, and Path changes only on success.
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, FilePath.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
  Path = FilePath;
  return 0;
}

void FileHandle::Close() {
  if (Fd < 0) return;
  int fd = Fd;
  // Fd is cleared before close, so a throw leaves nothing for the destructor to close a second
  // time. EINTR is not treated as a failure.
  Fd = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowIo(errno, "Closing", Path);
}

void FileHandle::Seek(uint64_t Position) {
  if (Position > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
    ThrowIo(EINVAL, "Positioning in", Path);
  if (::lseek(Fd, static_cast<off_t>(Position), SEEK_SET) < 0) ThrowIo(errno, "Positioning in", Path);
}

uint64_t FileHandle::Size() const {
  struct stat st {};
  if (::fstat(Fd, &st) != 0) ThrowIo(errno, "Sizing", Path);
  return st.st_size < 0 ? 0 : static_cast<uint64_t>(st.st_size);
}

uint64_t FileHandle::Read(void* Buffer, uint64_t Count, int& Err) {
  auto* out = static_cast<char*>(Buffer);
  return Transfer(Count, Err, [&](uint64_t Done, uint64_t Want) {
    return ::read(Fd, out + Done, static_cast<std::size_t>(Want));
  });
}

uint64_t FileHandle::ReadAt(uint64_t Position, void* Buffer, uint64_t Count, int& Err) const {
  auto* out = static_cast<char*>(Buffer);
  // Positions beyond off_t fail with EINVAL. pread leaves the descriptor's offset alone, which
  // lets ReadAllAt run pieces side by side.
  if (Position > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
    Err = EINVAL;
    return 0;
  }
  return Transfer(Count, Err, [&](uint64_t Done, uint64_t Want) {
    return ::pread(Fd, out + Done, static_cast<std::size_t>(Want), static_cast<off_t>(Position + Done));
  });
}

uint64_t FileHandle::Write(const void* Buffer, uint64_t Count, int& Err) {
  const auto* in = static_cast<const char*>(Buffer);
  return Transfer(Count, Err, [&](uint64_t Done, uint64_t Want) -> ssize_t {
    // Order per chunk: the callback, then the injected fault, then the budget. With a budget of
    // 100 and a 4096-byte chunk, 100 bytes are written and the next chunk fails with ENOSPC.
    if (BeforeWrite) BeforeWrite();
    if (int err = StepFault(SaveStep::Write)) {
      errno = err;
      return -1;
    }
    if (WriteBudget >= 0) {
      if (WriteBudget == 0) {
        errno = ENOSPC;
        return -1;
      }
      if (Want > static_cast<uint64_t>(WriteBudget)) Want = static_cast<uint64_t>(WriteBudget);
      WriteBudget -= static_cast<int64_t>(Want);
    }
    return ::write(Fd, in + Done, static_cast<std::size_t>(Want));
  });
}

int32_t FileHandle::ReadAll(void* Buffer, uint64_t Count, int32_t ShortCode, uint64_t& Got) {
  int err = 0;
  Got = Read(Buffer, Count, err);
  if (err != 0) return ErrorCode(err, Path);
  // An error wins over a short count; Got holds what arrived either way.
  return Got < Count ? ShortCode : 0;
}

int32_t FileHandle::ReadAll(void* Buffer, uint64_t Count, int32_t ShortCode) {
  uint64_t got = 0;
  return ReadAll(Buffer, Count, ShortCode, got);
}

int32_t FileHandle::ReadAllAt(uint64_t Position, void* Buffer, uint64_t Count, int32_t ShortCode,
                              uint64_t& Got) const {
  // Below this a second thread costs more than it saves.
  constexpr uint64_t kPieceBytes = uint64_t{32} << 20;
  constexpr uint64_t kPieceAlign = uint64_t{2} << 20;  // a huge page
  // Counts under 64 MiB are read as one piece. With 100 MiB, and SideBySideParts(4) allowing at
  // least 3, three pieces are used: 100/3 MiB rounded up to 34 MiB each, so the last gets 32 MiB.
  const uint64_t pieces = std::max<uint64_t>(1, std::min<uint64_t>(SideBySideParts(4), Count / kPieceBytes));
  const uint64_t size = (Count / pieces + kPieceAlign - 1) / kPieceAlign * kPieceAlign;
  auto* out = static_cast<char*>(Buffer);
  struct Piece {
    uint64_t Want = 0, Got = 0;
    int Err = 0;
  };
  std::vector<Piece> parts(pieces);
  RunSideBySide(pieces, [&](std::size_t K) {
    // begin is clamped to Count, so a piece lying wholly past the end reads nothing.
    const uint64_t begin = std::min(Count, K * size);
    parts[K].Want = std::min(Count, begin + size) - begin;
    parts[K].Got = ReadAt(Position + begin, out + begin, parts[K].Want, parts[K].Err);
  });
  Got = 0;
  // Pieces are checked in order, so the first error or the first short piece decides the result
  // even when later pieces were read.
  for (const Piece& part : parts) {
    if (part.Err != 0) return ErrorCode(part.Err, Path);
    Got += part.Got;
    if (part.Got < part.Want) return ShortCode;
  }
  return Got < Count ? ShortCode : 0;
}

// Retries EINTR and returns any other errno.
int FileHandle::Sync() {
  while (::fsync(Fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Failures are ignored, so the new file may keep this process's owner. The mask passes only
// permission, setuid, setgid and sticky bits.
void FileHandle::TakeOwnerAndMode(uint32_t Uid, uint32_t Gid, uint32_t Mode) {
  (void)::fchown(Fd, static_cast<uid_t>(Uid), static_cast<gid_t>(Gid));
  (void)::fchmod(Fd, static_cast<mode_t>(Mode & 07777));
}

int32_t WithOpenFile(const std::string& Path, const std::function<int32_t(FileHandle&)>& Step) {
  FileHandle file;
  if (int32_t rc = file.OpenReadOnly(Path)) return rc;
  const int32_t result = Step(file);
  // Close may throw even after Step succeeded.
  file.Close();
  return result;
}

// ------------------------------------------------------------ replacing

Replacement::~Replacement() {
  // An unnamed new file vanishes with its descriptor.
  if (!TempPath.empty()) ::unlink(TempPath.c_str());
}

int32_t Replacement::Begin(const std::string& Name) {
  // The link chain is resolved first, so the new file goes beside the real file and not beside the
  // link. The problem check still starts from Name.
  TargetPath = FinalTarget(Name);
  if (int32_t problem = SaveTargetProblem(Name)) return problem;
  struct stat old {};
  const bool replacing = ::stat(TargetPath.c_str(), &old) == 0;
  if (replacing && S_ISREG(old.st_mode) && ::access(TargetPath.c_str(), W_OK) != 0)
    return ErrorCode(errno, TargetPath);

  const std::string dir = DirectoryOf(TargetPath);
  const std::string base = TargetPath.substr(TargetPath.find_last_of('/') + 1);
  Prefix = dir + "/." + base + ".orvella-" + std::to_string(::getpid()) + "-";

  // Linking an unnamed file needs /proc; without it the named way is taken
  // from the start rather than failing at the end.
  if (UnnamedAllowed && ::access("/proc/self/fd", X_OK) == 0 && File.CreateUnnamed(dir, 0666) == 0) {
    Unnamed = true;
  } else if (int32_t rc = WithFreshName(Prefix, TempPath, [&](const std::string& Candidate) {
               return File.Create(Candidate, 0666);
             })) {
    return rc;
  }
  // Only a replaced file's owner and mode are copied; a new table keeps 0666 as reduced by the
  // umask.
  if (replacing) File.TakeOwnerAndMode(old.st_uid, old.st_gid, old.st_mode);
  return 0;
}

int32_t Replacement::WriteAll(const void* Buffer, uint64_t Count, int32_t ShortCode) {
  int err = 0;
  const uint64_t written = File.Write(Buffer, Count, err);
  // Errors are mapped against TargetPath, so messages name the table rather than the temporary
  // file.
  if (err != 0) return ErrorCode(err, TargetPath);
  return written < Count ? ShortCode : 0;
}

int32_t Replacement::Finish() {
  // The data is synced before the file gets a name, so a named file is complete. The destructor
  // unlinks whatever TempPath still names after Finish.
  int err = StepFault(SaveStep::Sync);
  if (err == 0) err = File.Sync();
  if (err != 0) return ErrorCode(err, TargetPath);
  if (Unnamed) {
    // A link cannot replace a file, so the complete file gets a name of its
    // own first and is then renamed over the target like a named one.
    err = WithFreshName(Prefix, TempPath, [&](const std::string& Candidate) { return File.LinkAs(Candidate); });
    if (err != 0) return ErrorCode(err, TargetPath);
    Unnamed = false;
  }
  File.Close();
  return 0;
}

// ------------------------------------------------------------ whole files

bool SameFile(const std::string& A, const std::string& B) {
  struct stat a {};
  struct stat b {};
  return ::stat(A.c_str(), &a) == 0 && ::stat(B.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// Returns false when the sidecar is absent or unreadable. A single read takes at most 256 bytes,
// and anything longer is cut off.
bool ReadSidecar(const std::string& TablePath, std::string& Text) {
  bool exists = false;
  const std::string path = SidecarPath(TablePath, exists);
  if (!exists) return false;
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  char buffer[256];
  ssize_t n;
  do {
    n = ::read(fd, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  ::close(fd);
  if (n < 0) return false;
  Text.assign(buffer, static_cast<std::size_t>(n));
  return true;
}

}  // namespace DbaseFile
