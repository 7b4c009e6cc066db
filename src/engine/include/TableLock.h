// One writer at a time: a table that one Orvella process (the window or the
// tool) is saving is not written by another. The lock is advisory, on the
// table file itself (flock), so readers are never held up by it.
#pragma once

#include <cstdint>
#include <string>

class TableLock {
 public:
  TableLock() = default;
  ~TableLock() { Release(); }
  TableLock(const TableLock&) = delete;
  TableLock& operator=(const TableLock&) = delete;

  // Takes the lock of the table file Path (links followed), waiting up to
  // WaitMs milliseconds for another process to give it up: 0, or
  // DBResult::TableLocked. A table that does not exist yet has nothing to
  // lock (0). Taken again in the same process, it is shared with the taker
  // before and held until both have released it.
  int32_t Take(const std::string& Path, int WaitMs);
  int32_t Take(const std::string& Path) { return Take(Path, DefaultWaitMs()); }
  void Release();
  bool Held() const { return Key != 0; }

  // How long a writer waits for another before it gives up.
  static int DefaultWaitMs();
  static void SetDefaultWaitForTests(int Ms);

 private:
  uint64_t Key = 0;  // the holder's entry in the process's list of locks
};
