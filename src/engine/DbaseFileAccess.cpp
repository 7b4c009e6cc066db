#include "DbaseFileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "DbaseErrors.h"

namespace DbaseFile {
namespace {

[[noreturn]] void ThrowIo(int Err, const char* What, const std::string& Path) {
  throw EInOutError(Err, std::string(What) + " \"" + Path + "\": " + std::strerror(Err) + " (I/O error " +
                             std::to_string(Err) + ")");
}

bool IsDirectory(const std::string& Path) {
  struct stat st {};
  return ::stat(Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Largest single transfer; read(2) and write(2) move at most about 2 GiB.
constexpr uint64_t kChunk = 1u << 30;

int64_t WriteBudget = -1;

}  // namespace

void SetWriteBudgetForTests(int64_t Bytes) {
  WriteBudget = Bytes;
}

std::string DirectoryOf(const std::string& Path) {
  std::size_t slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return Path.substr(0, slash);
}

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

bool AnythingExists(const std::string& Path) {
  struct stat st {};
  return !Path.empty() && ::lstat(Path.c_str(), &st) == 0;
}

TFileHandle::~TFileHandle() {
  if (Fd >= 0) ::close(Fd);
}

int32_t TFileHandle::OpenReadWrite(const std::string& FilePath) {
  Path = FilePath;
  // O_NONBLOCK keeps a FIFO or device put in a table's place from hanging
  // the open; regular files ignore it.
  do {
    Fd = ::open(FilePath.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (Fd < 0 && errno == EINTR);
  if (Fd < 0) return ErrorCode(errno, FilePath);
  int flags = ::fcntl(Fd, F_GETFL);
  if (flags >= 0) ::fcntl(Fd, F_SETFL, flags & ~O_NONBLOCK);
  return 0;
}

int32_t TFileHandle::Create(const std::string& FilePath, unsigned Mode) {
  Path = FilePath;
  do {
    Fd = ::open(FilePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                static_cast<mode_t>(Mode));
  } while (Fd < 0 && errno == EINTR);
  if (Fd < 0) return ErrorCode(errno, FilePath);
  return 0;
}

void TFileHandle::Close() {
  if (Fd < 0) return;
  int fd = Fd;
  Fd = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowIo(errno, "Closing", Path);
}

void TFileHandle::Seek(uint64_t Position) {
  if (Position > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
    ThrowIo(EINVAL, "Positioning in", Path);
  if (::lseek(Fd, static_cast<off_t>(Position), SEEK_SET) < 0) ThrowIo(errno, "Positioning in", Path);
}

uint64_t TFileHandle::Size() {
  struct stat st {};
  if (::fstat(Fd, &st) != 0) ThrowIo(errno, "Sizing", Path);
  return st.st_size < 0 ? 0 : static_cast<uint64_t>(st.st_size);
}

uint64_t TFileHandle::Read(void* Buffer, uint64_t Count, int& Err) {
  Err = 0;
  uint64_t done = 0;
  auto* out = static_cast<char*>(Buffer);
  while (done < Count) {
    uint64_t want = Count - done < kChunk ? Count - done : kChunk;
    ssize_t got = ::read(Fd, out + done, static_cast<std::size_t>(want));
    if (got < 0) {
      if (errno == EINTR) continue;
      Err = errno;
      break;
    }
    if (got == 0) break;
    done += static_cast<uint64_t>(got);
  }
  return done;
}

uint64_t TFileHandle::Write(const void* Buffer, uint64_t Count, int& Err) {
  Err = 0;
  uint64_t done = 0;
  const auto* in = static_cast<const char*>(Buffer);
  while (done < Count) {
    uint64_t want = Count - done < kChunk ? Count - done : kChunk;
    if (WriteBudget >= 0) {
      if (WriteBudget == 0) {
        Err = ENOSPC;
        break;
      }
      if (want > static_cast<uint64_t>(WriteBudget)) want = static_cast<uint64_t>(WriteBudget);
      WriteBudget -= static_cast<int64_t>(want);
    }
    ssize_t put = ::write(Fd, in + done, static_cast<std::size_t>(want));
    if (put < 0) {
      if (errno == EINTR) continue;
      Err = errno;
      break;
    }
    if (put == 0) break;
    done += static_cast<uint64_t>(put);
  }
  return done;
}

int TFileHandle::Sync() {
  while (::fsync(Fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace DbaseFile
