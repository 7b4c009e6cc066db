// Saving a table. The table, and the memo and .cpg files that change with
// it, are written as new files beside the ones they replace, forced to the
// disk and only then put in place together (see SaveSet.h), so a failure
// at any point (a full disk, an I/O error, a kill) leaves the files the
// user had, or all the new ones. Records go out exactly as held, deletion
// marks included: a record another program marked deleted stays deleted
// for every reader.
#include <cstring>

#include "Clock.h"
#include "DbaseFileAccess.h"
#include "DbaseSimpleAccess.h"
#include "FilePaths.h"
#include "SaveSet.h"

namespace {

void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

}  // namespace

int32_t TSimpleDBase::DBwriteFile(const std::string& Name, bool Overwrite) {
  FailedPath.clear();
  if (Table.Version == 0 || LoadIncomplete) return DBResult::NoTable;
  if (!Overwrite && DbaseFile::AnythingExists(Name)) return DBResult::FileExists;

  DbaseFile::SaveSet set;
  int32_t result = set.Begin(Name);
  if (result != 0) {
    FailedPath = set.FailedPath();
    return result;
  }
  // The memo file is added first and the table last: the set puts its
  // files in place in that order, so a program reading the files while
  // this save runs never sees the new table beside the old memo file.
  std::string memoPath = Table.MemoPath;
  result = SaveMemoBeside(Name, memoPath, set);
  if (result != 0) {
    FailedPath = set.FailedPath().empty() ? memoPath : set.FailedPath();
    return result;
  }
  bool sidecarThere = false;
  bool pageKept = false;
  result = SaveSidecar(Name, set, pageKept);
  if (result != 0) {
    FailedPath = set.FailedPath().empty() ? DbaseFile::SidecarPath(Name, sidecarThere) : set.FailedPath();
    return result;
  }
  DbaseFile::Replacement* tableFile = nullptr;
  result = set.Add(Name, tableFile);
  TableFileName = tableFile->Target();
  if (result != 0) {
    FailedPath = set.FailedPath();
    return result;
  }
  DbaseFile::Replacement& file = *tableFile;

  // Readers take the last-update date for the day the table was written.
  uint8_t today[3];
  DbaseFile::Today(today);
  uint8_t header[32];
  header[0] = Table.Version;
  std::memcpy(header + 1, today, 3);
  PutLe32(header + 4, Table.RecordCount);
  PutLe16(header + 8, Table.HeaderLength);
  PutLe16(header + 10, Table.RecordLength);
  std::memcpy(header + 12, Table.HeaderReserved1, 17);
  header[29] = Table.LanguageDriver;
  std::memcpy(header + 30, Table.HeaderReserved2, 2);

  result = file.WriteAll(header, 32, DBResult::HeaderNotWritten);
  if (result == 0) {
    const std::string descriptors = DescriptorBytes();
    result = file.WriteAll(descriptors.data(), descriptors.size(), DBResult::DescriptorsNotWritten);
  }
  if (result == 0) {
    // The standard terminator, whatever byte the loaded file had, then the
    // bytes some writers keep between it and the records.
    const std::string terminator = "\x0D" + Table.HeaderExtra;
    result = file.WriteAll(terminator.data(), terminator.size(), DBResult::TerminatorNotWritten);
  }
  if (result == 0 && Table.RecordData && Table.RecordDataSize > 0)
    result = file.WriteAll(Table.RecordData.get(), Table.RecordDataSize, DBResult::RecordsNotWritten);
  if (result == 0) {
    const uint8_t end = 0x1A;
    result = file.WriteAll(&end, 1, DBResult::EofNotWritten);
  }
  // Any failure leaves the new files to be removed; Commit() throws
  // EInOutError when closing fails, and the new files go then too.
  if (result == 0) result = set.Commit();
  if (result != 0) {
    FailedPath = set.FailedPath().empty() ? file.Target() : set.FailedPath();
    return result;
  }
  Table.WriteSidecar = false;
  if (pageKept) Table.CodePageSource = CodePageOrigin::Sidecar;
  std::memcpy(Table.LastUpdate, today, 3);
  Table.MemoPath = memoPath;
  // A memo file read on demand is read from the file just written from now
  // on, so the replaced one is not kept on the disk while the table is open.
  if (Table.MemoBytes.OnDisk()) {
    MemoStore saved;
    if (saved.Open(memoPath) == 0 && saved.size() == Table.MemoBytes.size()) Table.MemoBytes = std::move(saved);
  }
  Table.MemoChanged = false;
  Table.Modified = false;
  return 0;
}

int32_t TSimpleDBase::SaveMemoBeside(const std::string& Name, std::string& MemoPath,
                                     DbaseFile::SaveSet& Set) const {
  if (Table.MemoState == MemoStatus::NotNeeded) return 0;
  // The extension keeps the letter case it was found in, unless a memo
  // file of any letter case already lies beside the new table.
  // A memo file made in memory takes the extension its layout names.
  const std::size_t dot = Table.MemoPath.find_last_of('.');
  std::string extension = dot == std::string::npos ? std::string() : Table.MemoPath.substr(dot + 1);
  if (Table.MemoPath.empty()) extension = Table.MemoLayout == MemoFormat::FoxPro ? "fpt" : "dbt";
  std::string lower = extension;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  bool exists = false;
  MemoPath = DbaseFile::BesidePath(Name, lower, exists);
  if (!exists) {
    const std::size_t stemEnd = MemoPath.find_last_of('.');
    MemoPath = MemoPath.substr(0, stemEnd) + "." + extension;
  }
  // Saved under its own name, the table keeps its memo file untouched
  // unless a memo was written; a missing one stays missing.
  if (Table.MemoState != MemoStatus::Loaded) return 0;
  if (!Table.MemoChanged && exists && DbaseFile::SameFile(MemoPath, Table.MemoPath)) return 0;
  // A damaged memo file is copied as it is, never written with changes.
  if (Table.MemoChanged && !MemoWriteRefusal().empty()) return DBResult::MemoFileDamaged;
  DbaseFile::Replacement* file = nullptr;
  if (int32_t rc = Set.Add(MemoPath, file)) return rc;
  int32_t written = 0;
  int readError = 0;
  const bool done = Table.MemoBytes.WriteTo(
      [&](const char* Bytes, std::size_t Count) {
        written = file->WriteAll(Bytes, Count, DBResult::MemoNotWritten);
        return written == 0;
      },
      readError);
  if (written != 0) return written;
  if (!done) return readError != 0 ? DbaseFile::ErrorCode(readError, Table.MemoPath) : DBResult::MemoNotWritten;
  return 0;
}
