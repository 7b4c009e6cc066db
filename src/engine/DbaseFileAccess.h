// File access for the engine: POSIX calls, with errno turned into the
// numbers the window names (2 file not found, 3 path not found, 5 access
// denied; everything else passes through as errno reports it).
#pragma once

#include <cstdint>
#include <string>

namespace DbaseFile {

// The result code for errno value Err met while opening Path.
int32_t ErrorCode(int Err, const std::string& Path);

// True when Path names a regular file (following symbolic links).
bool RegularFileExists(const std::string& Path);
// True when anything at all exists under Path (links are not followed).
bool AnythingExists(const std::string& Path);

// Directory part of Path without the trailing delimiter ("." when none).
std::string DirectoryOf(const std::string& Path);

// Test seam: the number of bytes all writes together may still put into
// files before they fail with ENOSPC, as on a full disk. Negative: no limit.
void SetWriteBudgetForTests(int64_t Bytes);

// An open file descriptor that is closed when it goes out of scope. Close()
// reports a failing close as EInOutError; the destructor, used only while
// another failure is already on its way, closes quietly.
class TFileHandle {
 public:
  TFileHandle() = default;
  ~TFileHandle();
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;

  // 0 or a result code (OS error number).
  int32_t OpenReadWrite(const std::string& Path);
  int32_t Create(const std::string& Path, unsigned Mode);
  int Descriptor() const { return Fd; }

  // Throws EInOutError.
  void Close();
  void Seek(uint64_t Position);
  uint64_t Size();

  // Read or write up to Count bytes, retrying short transfers and EINTR.
  // The number of bytes transferred; Err is set (nonzero) on an OS error.
  uint64_t Read(void* Buffer, uint64_t Count, int& Err);
  uint64_t Write(const void* Buffer, uint64_t Count, int& Err);
  // Forces the data to the disk; 0 or an errno value.
  int Sync();

 private:
  int Fd = -1;
  std::string Path;
};

}  // namespace DbaseFile
