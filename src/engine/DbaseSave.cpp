// Saving a table. The table is written to a new file beside the target,
// forced to the disk and only then renamed over the target, so a failure at
// any point (a full disk, an I/O error) leaves the file the user had intact.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

#include "DbaseFileAccess.h"
#include "DbaseSimpleAccess.h"

namespace {

// The file a name finally refers to: saving through a symbolic link
// replaces the file it points to and keeps the link.
std::string FinalTarget(const std::string& Path) {
  std::string p = Path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char buffer[PATH_MAX];
    ssize_t n = ::readlink(p.c_str(), buffer, sizeof buffer);
    if (n <= 0) return p;
    std::string link(buffer, static_cast<std::size_t>(n));
    p = link[0] == '/' ? link : DbaseFile::DirectoryOf(p) + "/" + link;
  }
  return p;
}

void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

// Removes the half-written file on every way out but success.
struct TempFileGuard {
  std::string Path;
  bool Keep = false;
  ~TempFileGuard() {
    if (!Keep && !Path.empty()) ::unlink(Path.c_str());
  }
};

}  // namespace

int32_t TSimpleDBase::DBwriteFile(const std::string& Name, bool Overwrite) {
  if (Table.Version == 0 || LoadIncomplete) return DBResult::NoTable;
  if (!Overwrite && DbaseFile::AnythingExists(Name)) return DBResult::FileExists;
  ClearDeleteFlags();

  const std::string target = FinalTarget(Name);
  TableFileName = target;
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  // A file the user may not write stays as it is, although its directory
  // would let us rename over it.
  if (replacing && S_ISREG(old.st_mode) && ::access(target.c_str(), W_OK) != 0)
    return DbaseFile::ErrorCode(errno, target);

  const std::string dir = DbaseFile::DirectoryOf(target);
  const std::string base = target.substr(target.find_last_of('/') + 1);
  DbaseFile::TFileHandle file;
  TempFileGuard guard;
  int32_t rc = 0;
  auto stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = dir + "/." + base + ".orvella-" + std::to_string(::getpid()) + "-" +
                            std::to_string((stamp + attempt) % 1000000);
    rc = file.Create(candidate, 0666);
    if (rc == 0) {
      guard.Path = candidate;
      break;
    }
    if (rc != EEXIST) break;
  }
  if (rc != 0) return rc;
  if (replacing) {
    // Keep the replaced file's permission bits and, where allowed, owner.
    (void)::fchown(file.Descriptor(), old.st_uid, old.st_gid);
    (void)::fchmod(file.Descriptor(), old.st_mode & 07777);
  }

  int err = 0;
  auto failed = [&](uint64_t Written, uint64_t Wanted, int32_t ShortCode) -> int32_t {
    if (err != 0) return DbaseFile::ErrorCode(err, target);
    if (Written < Wanted) return ShortCode;
    return 0;
  };

  uint8_t header[32];
  header[0] = Table.Version;
  std::memcpy(header + 1, Table.LastUpdate, 3);
  PutLe32(header + 4, Table.RecordCount);
  PutLe16(header + 8, Table.HeaderLength);
  PutLe16(header + 10, Table.RecordLength);
  std::memcpy(header + 12, Table.HeaderReserved1, 17);
  header[29] = Table.LanguageDriver;
  std::memcpy(header + 30, Table.HeaderReserved2, 2);

  int32_t result = failed(file.Write(header, 32, err), 32, DBResult::HeaderNotWritten);
  if (result == 0) {
    uint64_t want = 32ull * Table.FieldCount;
    result = failed(file.Write(Table.Fields.data(), want, err), want, DBResult::DescriptorsNotWritten);
  }
  if (result == 0) {
    const uint8_t terminator = 0x0D;
    result = failed(file.Write(&terminator, 1, err), 1, DBResult::TerminatorNotWritten);
  }
  if (result == 0 && Table.RecordData && Table.RecordDataSize > 0) {
    result = failed(file.Write(Table.RecordData.get(), Table.RecordDataSize, err), Table.RecordDataSize,
                    DBResult::RecordsNotWritten);
  }
  if (result == 0) {
    const uint8_t end = 0x1A;
    result = failed(file.Write(&end, 1, err), 1, DBResult::EofNotWritten);
  }
  if (result == 0) {
    int syncErr = file.Sync();
    if (syncErr != 0) result = DbaseFile::ErrorCode(syncErr, target);
  }
  if (result != 0) return result;  // the guard removes the new file
  file.Close();                    // throws EInOutError; the guard still cleans up

  if (::rename(guard.Path.c_str(), target.c_str()) != 0) return DbaseFile::ErrorCode(errno, target);
  guard.Keep = true;
  // Make the rename itself durable; a failure here no longer risks the data.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    (void)::fsync(dirFd);
    ::close(dirFd);
  }
  Table.Modified = false;
  return 0;
}
