// What a file looks like on disk, as far as telling whether someone else has
// written it since: which file it is (device and inode, so a file replaced
// by renaming counts), its size and its modification time to the
// nanosecond.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

struct DiskStamp {
  bool Exists = false;
  uint64_t Device = 0;
  uint64_t Inode = 0;
  int64_t Size = 0;
  int64_t ModifiedSeconds = 0;
  int64_t ModifiedNanoseconds = 0;

  // The stamp of the file at Path now; an empty path or a missing file give
  // the stamp of no file.
  static DiskStamp Of(const QString& Path);

  bool operator==(const DiskStamp& Other) const;
  bool operator!=(const DiskStamp& Other) const { return !(*this == Other); }
};

// The bytes of a file reduced to a number, taken in a thread of its own
// once the file is loaded or saved: a file whose modification time moved
// while its bytes stayed (touch, a backup or sync tool) is not taken for
// one someone else has written.
class ContentPrint {
 public:
  ContentPrint() = default;
  ~ContentPrint();
  ContentPrint(const ContentPrint&) = delete;
  ContentPrint& operator=(const ContentPrint&) = delete;

  // Starts taking the print of the file at Path as it is now (Stamp); a
  // print still being taken is given up. An empty Path forgets the print.
  void Start(const QString& Path, const DiskStamp& Stamp);
  // True when the file at Path now holds the bytes the print was taken of;
  // waits for the print if it is still being taken. False when there is no
  // print, or the file changed while it was taken.
  bool SameBytes(const QString& Path) const;

  // The print of the file at Path; false when it cannot be read whole.
  static bool Of(const QString& Path, uint64_t& Print);

 private:
  struct Job;
  std::shared_ptr<Job> Current;
};
