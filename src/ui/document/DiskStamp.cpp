#include "DiskStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

DiskStamp DiskStamp::Of(const QString& Path) {
  DiskStamp stamp;
  struct stat facts {};
  if (Path.isEmpty() || ::stat(QFile::encodeName(Path).constData(), &facts) != 0) return stamp;
  stamp.Exists = true;
  stamp.Device = static_cast<uint64_t>(facts.st_dev);
  stamp.Inode = static_cast<uint64_t>(facts.st_ino);
  stamp.Size = static_cast<int64_t>(facts.st_size);
  stamp.ModifiedSeconds = static_cast<int64_t>(facts.st_mtim.tv_sec);
  stamp.ModifiedNanoseconds = static_cast<int64_t>(facts.st_mtim.tv_nsec);
  return stamp;
}

bool DiskStamp::operator==(const DiskStamp& Other) const {
  if (!Exists || !Other.Exists) return Exists == Other.Exists;
  return Device == Other.Device && Inode == Other.Inode && Size == Other.Size &&
         ModifiedSeconds == Other.ModifiedSeconds && ModifiedNanoseconds == Other.ModifiedNanoseconds;
}

struct ContentPrint::Job {
  std::atomic<bool> Cancel{false};
  std::mutex Guard;
  std::condition_variable Finished;
  bool Done = false;
  bool Valid = false;
  uint64_t Value = 0;
};

namespace {

// Not a cryptographic hash: it tells a file from its own earlier bytes,
// which nobody is trying to fake, at the speed of reading them.
uint64_t Mix(uint64_t Hash, uint64_t Word) {
  Hash ^= Word * 0x9E3779B97F4A7C15ull;
  Hash = (Hash << 31) | (Hash >> 33);
  return Hash * 0xC2B2AE3D27D4EB4Full;
}

bool PrintOf(const QString& Path, uint64_t& Print, const std::atomic<bool>* Cancel) {
  int fd;
  do {
    fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat facts {};
  if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
    ::close(fd);
    return false;
  }
  std::vector<char> buffer(1 << 20);
  uint64_t hash = 0x243F6A8885A308D3ull;
  uint64_t total = 0;
  bool ok = true;
  for (;;) {
    if (Cancel && Cancel->load(std::memory_order_relaxed)) {
      ok = false;
      break;
    }
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0) break;
    const std::size_t whole = static_cast<std::size_t>(got) / 8 * 8;
    for (std::size_t at = 0; at < whole; at += 8) {
      uint64_t word;
      std::memcpy(&word, buffer.data() + at, 8);
      hash = Mix(hash, word);
    }
    for (std::size_t at = whole; at < static_cast<std::size_t>(got); ++at)
      hash = Mix(hash, static_cast<unsigned char>(buffer[at]));
    total += static_cast<uint64_t>(got);
  }
  ::close(fd);
  Print = Mix(hash, total);
  return ok;
}

}  // namespace

ContentPrint::~ContentPrint() {
  if (Current) Current->Cancel = true;
}

bool ContentPrint::Of(const QString& Path, uint64_t& Print) {
  return PrintOf(Path, Print, nullptr);
}

void ContentPrint::Start(const QString& Path, const DiskStamp& Stamp) {
  if (Current) Current->Cancel = true;
  Current.reset();
  if (Path.isEmpty() || !Stamp.Exists) return;
  auto job = std::make_shared<Job>();
  Current = job;
  // Detached: a table closed while its print is taken does not wait for
  // it; the job only ever touches what it shares with this holder.
  std::thread([job, Path, Stamp] {
    uint64_t print = 0;
    const bool read = PrintOf(Path, print, &job->Cancel);
    // A file written while it was read gives no print to trust.
    const bool valid = read && DiskStamp::Of(Path) == Stamp;
    std::lock_guard<std::mutex> lock(job->Guard);
    job->Valid = valid;
    job->Value = print;
    job->Done = true;
    job->Finished.notify_all();
  }).detach();
}

bool ContentPrint::SameBytes(const QString& Path) const {
  if (!Current) return false;
  std::unique_lock<std::mutex> lock(Current->Guard);
  Current->Finished.wait(lock, [this] { return Current->Done; });
  if (!Current->Valid) return false;
  uint64_t now = 0;
  return PrintOf(Path, now, nullptr) && now == Current->Value;
}
