// A table file's health: what the loader tolerates or works around without
// a word (a file longer than its header says, no end byte, another
// descriptor terminator, a damaged memo file, a page nobody knows), for a
// check that reports it. Read-only: nothing here changes the table or the
// file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"

// The bytes of the file as they lie, against what its header claims.
struct TableFileFacts {
  uint64_t FileSize = 0;
  // Header and records as the header counts them, without the end byte.
  uint64_t ClaimedSize = 0;
  bool EndByte = false;        // 0x1A right behind the records
  uint64_t TrailingBytes = 0;  // bytes behind the records and the end byte
  // The byte that ends the descriptors (0x0D as dBase writes it); -1 when
  // the file does not reach it.
  int Terminator = -1;
  bool SidecarFound = false;  // a .cpg file lies beside the table
  std::string SidecarText;    // its text
};

// Reads the facts of the file at Path, whose header Table has read (a
// loaded table, or one refused for being too short). 0 or the result code
// of opening the file.
int32_t ReadTableFileFacts(const TSimpleDBase& Table, const std::string& Path, TableFileFacts& Facts);

// The sentence for a table whose record length no reading of the
// descriptors fills (TSimpleDBase::RecordLengthFits is false), for the
// check and the window.
std::string RecordLengthProblem(const TSimpleDBase& Table);

// Every problem of a loaded table, one German sentence each, in the words
// of the window's messages: the file's size against its header, a missing
// end byte, bytes behind it, another terminator than 0x0D, bytes between
// the descriptors and the records (outside Visual FoxPro, whose backlink
// lies there), the memo file's problem, a code page the header or the .cpg
// file names but the engine does not know, and records marked deleted.
// Empty when nothing is wrong.
std::vector<std::string> TableProblems(const TSimpleDBase& Table, const TableFileFacts& Facts);
