#include "TableLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "DbaseErrors.h"
#include "DbaseFileAccess.h"

namespace {

// flock belongs to an open file description: a second open of the same
// file in this process would wait for the first one forever. So the
// process keeps one descriptor per locked file and counts its holders.
struct LockEntry {
  int Fd = -1;
  int Holders = 0;
};
std::mutex Guard;
std::map<std::pair<uint64_t, uint64_t>, LockEntry> Locks;
std::map<uint64_t, std::pair<uint64_t, uint64_t>> Keys;
uint64_t NextKey = 1;
int WaitMs = 5000;

std::pair<uint64_t, uint64_t> IdOfFd(int Fd) {
  struct stat st {};
  if (::fstat(Fd, &st) != 0) return {0, 0};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

int TableLock::DefaultWaitMs() {
  return WaitMs;
}

void TableLock::SetDefaultWaitForTests(int Ms) {
  WaitMs = Ms;
}

int32_t TableLock::Take(const std::string& Path, int Wait) {
  Release();
  const std::string target = DbaseFile::FinalTarget(Path);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Wait);
  for (;;) {
    int fd;
    do {
      fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    // Nothing there yet, or nothing this user may open for reading: no
    // lock to take; the save itself meets whatever is wrong.
    if (fd < 0) return 0;
    const auto id = IdOfFd(fd);
    {
      std::lock_guard<std::mutex> lock(Guard);
      auto found = Locks.find(id);
      if (found != Locks.end()) {
        ++found->second.Holders;
        ::close(fd);
        Key = NextKey++;
        Keys[Key] = id;
        return 0;
      }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The file may have been replaced by the save we waited for: the
      // lock must be on the file the name now gives.
      DbaseFile::FileId now;
      if (DbaseFile::IdOf(target, now) && now.Device == id.first && now.Inode == id.second) {
        std::lock_guard<std::mutex> lock(Guard);
        Locks[id] = LockEntry{fd, 1};
        Key = NextKey++;
        Keys[Key] = id;
        return 0;
      }
      ::close(fd);
      continue;
    }
    const int err = errno;
    ::close(fd);
    // A file system without flock: nobody can lock, so nobody waits.
    if (err != EWOULDBLOCK && err != EINTR) return 0;
    if (std::chrono::steady_clock::now() >= deadline) return DBResult::TableLocked;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
}

void TableLock::Release() {
  if (Key == 0) return;
  std::lock_guard<std::mutex> lock(Guard);
  auto key = Keys.find(Key);
  Key = 0;
  if (key == Keys.end()) return;
  auto held = Locks.find(key->second);
  Keys.erase(key);
  if (held == Locks.end()) return;
  if (--held->second.Holders > 0) return;
  ::close(held->second.Fd);  // closing gives the lock up
  Locks.erase(held);
}
