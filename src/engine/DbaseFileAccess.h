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
// What a table is read from must be a regular file: 0 for one (links
// followed), else FileNotFound, IsAFolder or NotARegularFile (a device,
// FIFO or socket).
int32_t TableFileKind(const std::string& Path);
// True when anything at all exists under Path (links are not followed).
bool AnythingExists(const std::string& Path);

// The first entry of directory Dir whose name Match accepts; empty when
// none does or Dir cannot be read.
std::string FindEntry(const std::string& Dir, const std::function<bool(const std::string&)>& Match);

// Test seam: the number of bytes all writes together may still put into
// files before they fail with ENOSPC, as on a full disk. Negative: no limit.
void SetWriteBudgetForTests(int64_t Bytes);
// Test seam: Hook runs before every write (a test kills the process there,
// as a user's kill -9 would); nullptr for none.
void SetBeforeWriteForTests(void (*Hook)());
// Test seam: false makes saving use named new files even where the file
// system could create unnamed ones, as on file systems without O_TMPFILE.
void SetUnnamedFilesForTests(bool Allowed);

// The steps of a save that touch the disk, for the test seam below.
enum class SaveStep { Write, Sync, Link, Rename, Remove };
// Test seam: Hook runs before every such step of a save; a nonzero answer
// is taken as the errno that step failed with (an I/O error, a permission
// refused), and the hook may also end the process there, as a kill would.
// nullptr for none.
void SetSaveStepForTests(int (*Hook)(SaveStep Step));
// Runs the hook for Step: 0, or the errno the test wants the step to fail with.
int StepFault(SaveStep Step);

// The file a name finally refers to: saving through a symbolic link
// replaces the file it points to and keeps the link.
std::string FinalTarget(const std::string& Path);
// Makes the entries of directory Dir (new names, renames) durable.
void SyncDirectory(const std::string& Dir);

// A file's identity on its file system, which a rename keeps.
struct FileId {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  bool operator==(const FileId& Other) const { return Device == Other.Device && Inode == Other.Inode; }
};
// The identity of the file Path names (links followed); false when there is none.
bool IdOf(const std::string& Path, FileId& Id);

// Removes the new files and kept old files that saves of the files beside
// the table file TablePath (named "<stem>.<any extension>") left behind when
// their process was killed: ".<stem>.<ext>.orvella-<process>-<n>" of
// processes that no longer run, and this process's own. Files of a save
// still running in another process stay.
void RemoveLeftovers(const std::string& TablePath);
// A fresh name ".<name>.orvella-<this process>-<n>" beside Path that
// Make(candidate) accepts (answers 0; EEXIST asks for another name); Make's
// last answer.
int32_t WithFreshNameBeside(const std::string& Path, std::string& Taken,
                            const std::function<int32_t(const std::string&)>& Make);

// An open file descriptor that is closed when it goes out of scope. Close()
// reports a failing close as EInOutError; the destructor, used only while
// another failure is already on its way, closes quietly.
class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // 0 or a result code (OS error number).
  int32_t OpenReadOnly(const std::string& FilePath);
  int32_t Create(const std::string& FilePath, unsigned Mode);
  // A file without a name in directory Dir (O_TMPFILE); 0 or errno.
  int CreateUnnamed(const std::string& Dir, unsigned Mode);
  // Gives the unnamed file the name FilePath; 0 or errno.
  int LinkAs(const std::string& FilePath);

  // Throws EInOutError.
  void Close();
  void Seek(uint64_t Position);
  uint64_t Size() const;

  // Read or write up to Count bytes, retrying short transfers and EINTR.
  // The number of bytes transferred; Err is set (nonzero) on an OS error.
  uint64_t Read(void* Buffer, uint64_t Count, int& Err);
  uint64_t Write(const void* Buffer, uint64_t Count, int& Err);
  // Reads from Position without moving the file position (pread), so a
  // const holder may read.
  uint64_t ReadAt(uint64_t Position, void* Buffer, uint64_t Count, int& Err) const;
  // Reads Count bytes: 0, the result code of an OS error (named after the
  // path opened), or ShortCode when the file ends first. Got receives the
  // number of bytes read either way.
  int32_t ReadAll(void* Buffer, uint64_t Count, int32_t ShortCode, uint64_t& Got);
  int32_t ReadAll(void* Buffer, uint64_t Count, int32_t ShortCode);
  // As ReadAll, from Position on, a large Count in pieces side by side (one
  // thread per processor, at most four): filling fresh memory is mostly the
  // kernel handing out and clearing pages, which several processors do at
  // once. Got is the bytes read before the first one missing.
  int32_t ReadAllAt(uint64_t Position, void* Buffer, uint64_t Count, int32_t ShortCode, uint64_t& Got) const;
  // Forces the data to the disk; 0 or an errno value.
  int Sync();
  // Gives the file the permission bits of Mode and, where allowed, the owner
  // Uid and group Gid; failures are ignored.
  void TakeOwnerAndMode(uint32_t Uid, uint32_t Gid, uint32_t Mode);

 private:
  int Fd = -1;
  std::string Path;
};

// Opens Path for reading, runs Step on it and closes it again: the open's
// result code, or Step's. Throws EInOutError when closing fails. Loading
// never writes, so a file the user may only read (mode 0444, a CD) loads.
int32_t WithOpenFile(const std::string& Path, const std::function<int32_t(FileHandle&)>& Step);

// A new file written beside the file it is to replace; a SaveSet puts it in
// place together with the other files of the set. Until then, and after any
// failure, the old file stays as it is, and the new file is removed when the
// object goes out of scope. Where the file system allows, the new file has
// no name until Finish(), so a process killed while writing it leaves
// nothing behind; elsewhere it is named ".<table>.orvella-<process>-<n>",
// and RemoveLeftovers() removes such files of processes that no longer run.
class Replacement {
 public:
  Replacement() = default;
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Creates the new file beside the file Name finally refers to (symbolic
  // links are followed, so the link stays and its target is replaced), with
  // the permission bits and owner of the file it replaces. 0 or a result
  // code; a file the user may not write is refused (5) although its
  // directory would allow the rename.
  int32_t Begin(const std::string& Name);
  // The file the new one is to replace; set by Begin(), also when it fails.
  const std::string& Target() const { return TargetPath; }

  // Writes Count bytes: 0, the result code of an OS error, or ShortCode.
  int32_t WriteAll(const void* Buffer, uint64_t Count, int32_t ShortCode);
  // Forces the new file to the disk, gives it its name beside the target
  // (NewPath()) and closes it (throws EInOutError). From then on the caller
  // (a SaveSet) puts it in place, or leaves it to be removed.
  int32_t Finish();
  const std::string& NewPath() const { return TempPath; }
  // The finished new file has been put in place (or removed) by the
  // caller; nothing is left to remove.
  void Release() { TempPath.clear(); }

 private:
  FileHandle File;
  std::string TargetPath;
  std::string TempPath;  // empty while there is no new file to remove
  bool Unnamed = false;  // the new file has no name yet
  std::string Prefix;    // ".<table>.orvella-" for this target
};

// True when A and B both exist and are the same file.
bool SameFile(const std::string& A, const std::string& B);
// The first 256 bytes of the .cpg file beside the table file TablePath
// (see SidecarPath); false when there is none or it cannot
// be read.
bool ReadSidecar(const std::string& TablePath, std::string& Text);
}  // namespace DbaseFile
