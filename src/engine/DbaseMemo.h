// Reading values out of a memo file held in memory. Every offset and length
// a file names is checked against the bytes it has, so a damaged file gives
// a "damaged" value and never a read or an allocation beyond its end.
#pragma once

#include <cstdint>
#include <string>

#include "DbaseSimpleAccess.h"

namespace DbaseMemo {

enum class ValueKind : uint8_t { Empty, Text, Binary, Damaged };

struct MemoValue {
  ValueKind Kind = ValueKind::Empty;
  std::string Bytes;  // the value's bytes for Text and Binary
};

// The value starting at block Block of File (block 0 is the header: no
// value). FoxPro blocks of type 1 are text, of any other type binary; the
// dBase layouts hold text only.
MemoValue Read(MemoFormat Layout, const std::string& File, uint64_t Block);

// What is wrong with the header of File, in German; empty when nothing is.
std::string HeaderProblem(MemoFormat Layout, const std::string& File);

// The block number a memo pointer of a record names: Binary is a 4-byte
// little-endian number (Visual FoxPro), otherwise ASCII digits with blanks
// or zero bytes around them. 0 for none; false when the bytes are neither.
bool ParsePointer(const uint8_t* Bytes, uint32_t Length, bool Binary, uint64_t& Block);

}  // namespace DbaseMemo
