// Values beyond a record's own bytes: memo text written into the memo file
// held in memory, Visual FoxPro's null values and autoincrement counters.
// A memo is written only by appending blocks, so every block the saved
// table points to stays valid until the next save.
#include <cstring>
#include <unordered_map>
#include <vector>

#include "CodePages.h"
#include "DbaseMemo.h"
#include "DbaseSimpleAccess.h"
#include "FieldRules.h"

namespace {

// Descriptor byte 18 of Visual FoxPro and its autoincrement bits; the next
// value lies in bytes 19..22 (little-endian), the step in byte 23.
constexpr uint8_t kAutoIncrement = 0x0C;
constexpr std::size_t kFlagsAt = 0;  // in FieldReserved2
constexpr std::size_t kNextValueAt = 1;
constexpr std::size_t kStepAt = 5;
// Header byte 28 of Visual FoxPro: the table has a memo file.
constexpr std::size_t kTableFlags = 28 - 12;
constexpr uint8_t kFoxMemo = 0x02;

}  // namespace

bool TSimpleDBase::FieldAutoIncrement(uint32_t Field) const {
  if (Level7AutoIncrement(Field)) return true;
  if (Field < 1 || Field > Table.Fields.size() || !FieldRules::VisualFoxPro(Table.Version)) return false;
  const DBField& field = Table.Fields[Field - 1];
  return field.FieldType == 'I' && field.FieldLength == 4 &&
         (field.FieldReserved2[kFlagsAt] & kAutoIncrement) == kAutoIncrement;
}

void TSimpleDBase::TakeAutoIncrements(uint32_t RecordNum) {
  for (uint32_t f = 1; f <= Table.Fields.size(); ++f) {
    if (!FieldAutoIncrement(f)) continue;
    DBField& field = Table.Fields[f - 1];
    uint8_t* next = field.FieldReserved2 + kNextValueAt;
    const uint32_t value = static_cast<uint32_t>(next[0]) | (static_cast<uint32_t>(next[1]) << 8) |
                           (static_cast<uint32_t>(next[2]) << 16) | (static_cast<uint32_t>(next[3]) << 24);
    const FieldRange span = FieldSpan(f);
    if (span.Length == 4) std::memcpy(RecordAt(RecordNum) + span.Offset, next, 4);
    // The counter wraps as a 32-bit number would.
    const uint32_t moved = value + field.FieldReserved2[kStepAt];
    for (int i = 0; i < 4; ++i)
      next[i] = static_cast<uint8_t>((moved >> (8 * i)) & 0xFF);
    // A counted value is never null.
    NullBits bits;
    uint32_t flags = 0;
    if (NullBitsOf(f, bits, flags)) SetFlagBit(RecordAt(RecordNum), flags, bits.Null, false);
  }
}

int32_t TSimpleDBase::DBsetNull(uint32_t FieldNum, uint32_t RecordNum, bool Null) {
  if (FieldNum == 0 || FieldNum > Table.FieldCount) return DBResult::BadDeleteFieldNumber;
  if (RecordNum == 0 || RecordNum > Table.RecordCount || !Table.RecordData) return DBResult::BadRecordNumber;
  NullBits bits;
  uint32_t flags = 0;
  if (!FieldNullable(FieldNum) || FieldIsSystem(FieldNum) || !NullBitsOf(FieldNum, bits, flags) ||
      bits.Null < 0 || static_cast<uint32_t>(bits.Null / 8) >= FieldSpan(flags).Length)
    return DBResult::NotNullable;
  uint8_t* record = RecordAt(RecordNum);
  if (FlagBit(record, flags, bits.Null) == Null) return 0;
  // Either way the field holds its blank value: what a null value hides
  // is gone, and a value no longer null starts out empty.
  const FieldRange span = FieldSpan(FieldNum);
  const std::string blank = BlankValue(FieldNum);
  std::memcpy(record + span.Offset, blank.data(), blank.size() < span.Length ? blank.size() : span.Length);
  SetFlagBit(record, flags, bits.Null, Null);
  Table.Modified = true;
  return 0;
}

bool TSimpleDBase::EnsureMemoFile() {
  if (Table.MemoState == MemoStatus::Loaded) return true;
  if (Table.MemoState == MemoStatus::Unreadable || Table.MemoLayout == MemoFormat::None) return false;
  // A pointer into a memo file that is missing must not come to point into
  // a new one.
  for (uint32_t f = 1; f <= Table.Fields.size(); ++f) {
    if (!MemoField(f)) continue;
    const FieldRange span = FieldSpan(f);
    const bool binary = FieldRules::VisualFoxPro(Table.Version) && span.Length == 4;
    for (uint32_t r = 1; r <= Table.RecordCount && Table.RecordData; ++r) {
      uint64_t block = 0;
      if (!DbaseMemo::ParsePointer(RecordAt(r) + span.Offset, span.Length, binary, block) || block != 0)
        return false;
    }
  }
  Table.MemoBytes = MemoStore(DbaseMemo::NewFile(Table.MemoLayout));
  Table.MemoState = MemoStatus::Loaded;
  MemoRefusalKnown = false;
  Table.MemoChanged = true;
  // The header says from now on that a memo file belongs to the table.
  switch (Table.Version) {
    case 0x03:
      Table.Version = 0x83;
      break;
    case 0x04:
    case 0x05:
      Table.Version = 0x8B;
      break;
    case 0xFB:
      Table.Version = 0xF5;
      break;
    default:
      if (FieldRules::VisualFoxPro(Table.Version)) Table.HeaderReserved1[kTableFlags] |= kFoxMemo;
      break;
  }
  return true;
}

bool TSimpleDBase::MemoBlock(uint32_t Field, uint32_t Record, uint64_t& Block) const {
  Block = 0;
  if (Record < 1 || Record > Table.RecordCount || !Table.RecordData) return false;
  const FieldRange span = FieldSpan(Field);
  return DbaseMemo::ParsePointer(RecordAt(Record) + span.Offset, span.Length,
                                 FieldRules::VisualFoxPro(Table.Version) && span.Length == 4, Block);
}

bool TSimpleDBase::MemoFileTakes(uint32_t Field, uint32_t Record, bool& Binary) const {
  Binary = false;
  switch (Table.MemoState) {
    case MemoStatus::Unreadable:
      return false;
    case MemoStatus::NotNeeded:
    case MemoStatus::Missing: {
      if (Table.MemoLayout == MemoFormat::None) return false;
      // Writable when a new memo file can be made: no record points into one.
      for (uint32_t f = 1; f <= Table.Fields.size(); ++f) {
        if (!MemoField(f)) continue;
        for (uint32_t r = 1; r <= Table.RecordCount && Table.RecordData; ++r) {
          uint64_t block = 0;
          if (!MemoBlock(f, r, block) || block != 0) return false;
        }
      }
      return FieldSpan(Field).Length > 0;
    }
    case MemoStatus::Loaded:
      break;
  }
  // A damaged file takes nothing, whichever value: a block appended behind
  // a value without its end mark, or where a pointer beyond the end points,
  // would change what another record reads.
  if (!DbaseMemo::HeaderProblem(Table.MemoLayout, Table.MemoBytes).empty() || !MemoWriteRefusal().empty())
    return false;
  if (Record == 0) return true;
  uint64_t block = 0;
  if (!MemoBlock(Field, Record, block)) return false;
  const DbaseMemo::MemoValue value = DbaseMemo::Read(Table.MemoLayout, Table.MemoBytes, block);
  Binary = value.Kind == DbaseMemo::ValueKind::Binary;
  return value.Kind != DbaseMemo::ValueKind::Damaged;
}

bool TSimpleDBase::MemoWritable(uint32_t Field, uint32_t Record) const {
  if (Field < 1 || Field > Table.Fields.size() || Table.Fields[Field - 1].FieldType != 'M' ||
      FieldIsSystem(Field))
    return false;
  // Visual FoxPro's binary flag marks a memo that holds bytes, not text.
  if (FieldRules::VisualFoxPro(Table.Version) && (Table.Fields[Field - 1].FieldReserved2[kFlagsAt] & 0x04))
    return false;
  if (Record > Table.RecordCount || (Record > 0 && !Table.RecordData)) return false;
  bool binary = false;
  return MemoFileTakes(Field, Record, binary) && !binary;
}

int32_t TSimpleDBase::DBwriteMemo(uint32_t FieldNum, uint32_t RecordNum, const std::string& Text) {
  if (FieldNum == 0 || FieldNum > Table.FieldCount) return DBResult::BadDeleteFieldNumber;
  if (RecordNum == 0 || RecordNum > Table.RecordCount || !Table.RecordData) return DBResult::BadRecordNumber;
  const DBField& field = Table.Fields[FieldNum - 1];
  if (field.FieldType != 'M' || FieldIsSystem(FieldNum) ||
      (FieldRules::VisualFoxPro(Table.Version) && (field.FieldReserved2[kFlagsAt] & 0x04)))
    return DBResult::NotATextMemo;
  if (!MemoWriteRefusal().empty()) return DBResult::MemoFileDamaged;
  // Binary bytes in the value's place would be a binary memo.
  bool binary = false;
  if (!MemoFileTakes(FieldNum, RecordNum, binary)) return DBResult::MemoReadOnly;
  if (binary) return DBResult::NotATextMemo;
  const CodePages::Encoded encoded = CodePages::Encode(Table.CodePage, Text);
  if (!encoded.Refused.empty()) {
    std::string list;
    for (const std::string& c : encoded.Refused)
      list += (list.empty() ? "" : " ") + c;
    throw EDBreadError("Die Codepage " + Table.CodePageText + " kann diese Zeichen nicht speichern: " + list +
                       "\nDas Memo wurde nicht gespeichert.");
  }
  const bool isNull = FieldIsNull(FieldNum, RecordAt(RecordNum));
  // The same text again changes nothing.
  if (!isNull && FieldText(FieldNum, RecordAt(RecordNum)) == Text) return 0;
  if (isNull && Text.empty()) return 0;
  return StoreMemoValue(FieldNum, RecordNum, encoded.Bytes, DbaseMemo::kFoxText);
}

int32_t TSimpleDBase::StoreMemoValue(uint32_t FieldNum, uint32_t RecordNum, const std::string& Stored,
                                     uint32_t FoxType) {
  const FieldRange span = FieldSpan(FieldNum);
  const bool binary = FieldRules::VisualFoxPro(Table.Version) && span.Length == 4;
  // The largest block number the pointer can name.
  uint64_t limit = UINT32_MAX;
  if (!binary) {
    limit = 1;
    for (uint32_t i = 0; i < span.Length && limit < UINT32_MAX; ++i)
      limit *= 10;
    limit -= 1;
  }
  std::string pointer(span.Length, '\0');
  if (!Stored.empty()) {
    // Append leaves the file as it was when it refuses; a new file always
    // takes the first value.
    if (!EnsureMemoFile()) return DBResult::MemoReadOnly;
    const uint64_t block = DbaseMemo::Append(Table.MemoLayout, Table.MemoBytes, Stored, limit, FoxType);
    if (block == 0) return DBResult::MemoFileFull;
    DbaseMemo::PutPointer(reinterpret_cast<uint8_t*>(pointer.data()), span.Length, binary, block);
  } else {
    DbaseMemo::PutPointer(reinterpret_cast<uint8_t*>(pointer.data()), span.Length, binary, 0);
  }
  uint8_t* record = RecordAt(RecordNum);
  std::memcpy(record + span.Offset, pointer.data(), span.Length);
  NullBits bits;
  uint32_t flags = 0;
  if (NullBitsOf(FieldNum, bits, flags)) SetFlagBit(record, flags, bits.Null, false);
  Table.MemoChanged = true;
  Table.Modified = true;
  return 0;
}

bool TSimpleDBase::CompactMemoFile() {
  if (Table.MemoState != MemoStatus::Loaded || !MemoWriteRefusal().empty()) return false;
  MemoStore file(DbaseMemo::HeaderOnly(Table.MemoLayout, Table.MemoBytes));
  if (file.empty()) return false;
  // Everything is worked out first; a damaged value stops it all.
  struct Move {
    uint8_t* At;
    uint32_t Length;
    bool Binary;
    uint64_t Block;
  };
  std::vector<Move> moves;
  std::unordered_map<uint64_t, uint64_t> copied;  // old block to new block
  for (uint32_t f = 1; f <= Table.Fields.size(); ++f) {
    if (!MemoField(f)) continue;
    const FieldRange span = FieldSpan(f);
    const bool binary = FieldRules::VisualFoxPro(Table.Version) && span.Length == 4;
    for (uint32_t r = 1; r <= Table.RecordCount && Table.RecordData; ++r) {
      uint8_t* at = RecordAt(r) + span.Offset;
      uint64_t block = 0;
      if (!DbaseMemo::ParsePointer(at, span.Length, binary, block)) return false;
      if (block == 0) continue;
      uint64_t moved = 0;
      if (auto found = copied.find(block); found != copied.end()) moved = found->second;
      if (moved == 0) {
        const std::string bytes =
            DbaseMemo::BlockBytes(Table.MemoLayout, Table.MemoBytes, block, Table.Fields[f - 1].FieldType != 'M');
        if (bytes.empty()) return false;
        moved = DbaseMemo::AppendBlock(Table.MemoLayout, file, bytes, UINT32_MAX);
        if (moved == 0) return false;
        copied.emplace(block, moved);
      }
      std::string room(span.Length, '\0');
      if (!DbaseMemo::PutPointer(reinterpret_cast<uint8_t*>(room.data()), span.Length, binary, moved))
        return false;
      moves.push_back({at, span.Length, binary, moved});
    }
  }
  for (const Move& m : moves)
    DbaseMemo::PutPointer(m.At, m.Length, m.Binary, m.Block);
  Table.MemoBytes = std::move(file);
  Table.MemoChanged = true;
  return true;
}
