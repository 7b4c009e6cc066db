// File access for the engine: every POSIX call the engine makes is in
// DbaseFileAccess.cpp, with errno turned into the numbers the window names
// (2 file not found, 3 path not found, 5 access denied; everything else
// passes through as errno reports it).
#pragma once

#include <cstdint>
#include <functional>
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
  int32_t OpenReadWrite(const std::string& FilePath);
  int32_t Create(const std::string& FilePath, unsigned Mode);

  // Throws EInOutError.
  void Close();
  void Seek(uint64_t Position);
  uint64_t Size() const;

  // Read or write up to Count bytes, retrying short transfers and EINTR.
  // The number of bytes transferred; Err is set (nonzero) on an OS error.
  uint64_t Read(void* Buffer, uint64_t Count, int& Err);
  uint64_t Write(const void* Buffer, uint64_t Count, int& Err);
  // Reads Count bytes: 0, the result code of an OS error (named after the
  // path opened), or ShortCode when the file ends first. Got receives the
  // number of bytes read either way.
  int32_t ReadAll(void* Buffer, uint64_t Count, int32_t ShortCode, uint64_t& Got);
  int32_t ReadAll(void* Buffer, uint64_t Count, int32_t ShortCode);
  // Forces the data to the disk; 0 or an errno value.
  int Sync();
  // Gives the file the permission bits of Mode and, where allowed, the owner
  // Uid and group Gid; failures are ignored.
  void TakeOwnerAndMode(uint32_t Uid, uint32_t Gid, uint32_t Mode);

 private:
  int Fd = -1;
  std::string Path;
};

// Opens Path for reading and writing, runs Step on it and closes it again:
// the open's result code, or Step's. Throws EInOutError when closing fails.
int32_t WithOpenFile(const std::string& Path, const std::function<int32_t(TFileHandle&)>& Step);

// A new file written beside the file it is to replace, put in its place only
// by Commit(). Until then, and after any failure, the old file stays as it
// is, and the new file is removed when the object goes out of scope.
class TReplacement {
 public:
  TReplacement() = default;
  ~TReplacement();
  TReplacement(const TReplacement&) = delete;
  TReplacement& operator=(const TReplacement&) = delete;

  // Creates the new file beside the file Name finally refers to (symbolic
  // links are followed, so the link stays and its target is replaced), with
  // the permission bits and owner of the file it replaces. 0 or a result
  // code; a file the user may not write is refused (5) although its
  // directory would allow the rename.
  int32_t Begin(const std::string& Name);
  // The file that Commit() replaces; set by Begin(), also when it fails.
  const std::string& Target() const { return TargetPath; }

  // Writes Count bytes: 0, the result code of an OS error, or ShortCode.
  int32_t WriteAll(const void* Buffer, uint64_t Count, int32_t ShortCode);
  // Forces the new file to the disk, closes it (throws EInOutError) and
  // renames it over the target, then makes the rename durable. 0 or a
  // result code; on failure the target is untouched.
  int32_t Commit();

 private:
  TFileHandle File;
  std::string TargetPath;
  std::string TempPath;  // empty while there is no new file to remove
};

}  // namespace DbaseFile
