// Reading values out of a memo file. Every offset and length a file names
// is checked against the bytes it has, so a damaged file gives a "damaged"
// value and never a read or an allocation beyond its end; a text value is
// read only up to kMaxTextBytes, so a lost end mark or a length gone wrong
// in a file of gigabytes costs nothing either.
#pragma once

#include <cstdint>
#include <string>

#include "DbaseSimpleAccess.h"
#include "MemoStore.h"

namespace DbaseMemo {

enum class ValueKind : uint8_t { Empty, Text, Binary, Damaged };

// Text longer than this is no value a table holds but damage.
constexpr uint64_t kMaxTextBytes = 16ull * 1024 * 1024;
// Binary values are read and written whole, in memory; larger ones are
// refused rather than risk the memory of the whole program.
constexpr uint64_t kMaxBinaryBytes = 256ull * 1024 * 1024;

struct MemoValue {
  ValueKind Kind = ValueKind::Empty;
  std::string Bytes;    // the value's bytes for Text; none for Binary
  uint64_t Length = 0;  // the value's length for Text and Binary
};

// The value starting at block Block of File (block 0 is the header: no
// value). FoxPro blocks of type 1 are text, of any other type binary; the
// dBase layouts hold text only.
// With MaxBytes, a text value's Bytes hold at most its first MaxBytes
// bytes (Length stays the whole length): enough for a cell to show.
MemoValue Read(MemoFormat Layout, const MemoStore& File, uint64_t Block, uint64_t MaxBytes = UINT64_MAX);

// The value at Block with its bytes as stored, text or binary. Binary says
// the field holds bytes: a dBase value of such a field ends at 0x1A 0x1A
// (or by its block length in dBase IV), not at the first 0x1A as text does.
// A value longer than kMaxBinaryBytes comes with its Length (at least
// kMaxBinaryBytes + 1) and no bytes.
MemoValue ReadBytes(MemoFormat Layout, const MemoStore& File, uint64_t Block, bool Binary);

// What is wrong with the header of File, in German, as the rest of a
// sentence that names the file ("ist leer"); empty when nothing is.
std::string HeaderProblem(MemoFormat Layout, const MemoStore& File);

// Why Read found the value at Block damaged: it starts beyond the file's
// end, its text has no end mark before the file ends (the dBase layouts),
// or anything else (a length beyond the file, a header without a usable
// block size).
enum class Damage : uint8_t { PastEnd, NoEndMark, Other };
Damage Diagnose(MemoFormat Layout, const MemoStore& File, uint64_t Block);

// The block number a memo pointer of a record names: Binary is a 4-byte
// little-endian number (Visual FoxPro), otherwise ASCII digits with blanks
// or zero bytes around them. 0 for none; false when the bytes are neither.
bool ParsePointer(const uint8_t* Bytes, uint32_t Length, bool Binary, uint64_t& Block);

// An empty memo file of Layout: its header, next free block behind it.
// dBase III and IV take 512-byte blocks, FoxPro 64-byte blocks, as their
// programs make them.
std::string NewFile(MemoFormat Layout);

// FoxPro's block types: what a block's value is.
constexpr uint32_t kFoxPicture = 0;  // pictures and other binary values
constexpr uint32_t kFoxText = 1;
constexpr uint32_t kFoxObject = 2;  // OLE objects of G fields

// Appends Bytes as a value (of FoxPro block type FoxType) behind every
// block File holds, in the file's block size, and moves the header's next
// free block on. The new value's block number; 0, with File unchanged,
// when the header is unusable or the block number would pass Limit.
uint64_t Append(MemoFormat Layout, MemoStore& File, const std::string& Bytes, uint64_t Limit,
                uint32_t FoxType = kFoxText);

// The bytes of the value starting at block Block, its block header and
// end mark included, as they are copied to another file of the same
// layout; empty for no value or a damaged one (or a binary one too large
// to read, see ReadBytes). Binary as for ReadBytes.
std::string BlockBytes(MemoFormat Layout, const MemoStore& File, uint64_t Block, bool Binary = false);

// Appends blocks copied by BlockBytes to File (padded to whole blocks) and
// moves the header's next free block on. The new block number; 0 as Append.
uint64_t AppendBlock(MemoFormat Layout, MemoStore& File, const std::string& Block, uint64_t Limit);

// The header of File alone, its next free block right behind it: the start
// of a compacted copy.
std::string HeaderOnly(MemoFormat Layout, const MemoStore& File);

// Writes block number Block as a pointer of Length bytes: 4 bytes
// little-endian when Binary (Visual FoxPro), else digits right-aligned
// with blanks, blanks alone for 0. False when it does not fit.
bool PutPointer(uint8_t* To, uint32_t Length, bool Binary, uint64_t Block);

}  // namespace DbaseMemo
