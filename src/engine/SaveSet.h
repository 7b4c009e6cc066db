// Saving several files as one: a table with its memo file and its .cpg
// (and whatever else belongs to it). Each file is written beside the one
// it replaces and forced to the disk; the replaced files are kept under
// names of their own, and a record beside the table lists old and new
// before the first one is put in place. A save stopped at any point (a
// kill, a full disk, a rename refused) leaves either the old set or the new
// one: at once where this process can still undo its renames, else at the
// next open of the table, which completes or undoes the save from the
// record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DbaseFileAccess.h"
#include "TableLock.h"

namespace DbaseFile {

// One file of a set: where it goes, the new file that goes there and the
// old file kept until the set is complete.
struct SetMember {
  std::string Target;
  std::string New;
  std::string Old;      // kept old file; empty when there was none
  FileId NewId;
  FileId OldId;
  bool HadOld = false;  // the target existed when the save began
  bool Aside = false;   // no second name could be given (no hard links):
                        // the old file is renamed aside at its turn
};

class SaveSet {
 public:
  SaveSet() = default;
  SaveSet(const SaveSet&) = delete;
  SaveSet& operator=(const SaveSet&) = delete;

  // Locks the table Name (links followed) against other writers and
  // settles a save of it that stopped earlier. 0 or a result code.
  int32_t Begin(const std::string& Name);
  // The table file the set is saved beside (Name with links followed).
  const std::string& TablePath() const { return Table; }
  // Starts the new file that replaces Target; File stays valid until the
  // set is committed or given up. 0 or a result code.
  int32_t Add(const std::string& Target, Replacement*& File);
  // Puts every new file in place, or none: 0, or the result code of the
  // failure when nothing changed, or SaveIncomplete when the old set could
  // not be put back at once (the next open of the table does it).
  int32_t Commit();
  // The file a failure of Begin, Add or Commit concerns.
  const std::string& FailedPath() const { return Failed; }

 private:
  int32_t Fail(int32_t Code, const std::string& Path);
  void DropKeptOld();

  TableLock Lock;
  std::string Table;
  std::string Failed;
  std::vector<std::unique_ptr<Replacement>> Files;
  std::vector<SetMember> Members;
};

// Completes or undoes a save of the table file TablePath that stopped
// midway, from the record it left beside the table, and removes what such
// saves left behind. Waits for a save still running in another process.
// 0 (also when there was nothing to do), TableLocked, or SaveUnsettled
// (Failed names the file that could not be put right). A record cut short
// (the save stopped before it had replaced anything) counts as nothing.
// Settled receives what was done: nothing, the save completed, or undone.
enum class Settled { Nothing, Completed, Undone };
int32_t SettleInterruptedSave(const std::string& TablePath, std::string& Failed, Settled* Outcome = nullptr);

// The record a save of the table file TablePath keeps beside it while it
// puts its files in place.
std::string SaveRecordPath(const std::string& TablePath);

}  // namespace DbaseFile
