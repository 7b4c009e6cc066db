// Putting the records in a given order: the last step of every sort, and
// the whole of a sort whose order was worked out elsewhere (by a collation
// the engine does not know, or by several fields).
#include <cstring>

#include "DbaseSimpleAccess.h"

namespace {

void Prefetch(const uint8_t* Bytes, std::size_t Length) {
#if defined(__GNUC__)
  for (std::size_t at = 0; at < Length; at += 64)
    __builtin_prefetch(Bytes + at);
  __builtin_prefetch(Bytes + Length - 1);
#else
  (void)Bytes;
  (void)Length;
#endif
}

}  // namespace

void TSimpleDBase::ApplyOrder(const std::vector<uint32_t>& Order) {
  const uint32_t count = Table.RecordCount;
  bool moved = false;
  for (uint32_t k = 0; k < count && !moved; ++k)
    moved = Order[k] != k;
  if (!moved) return;
  const uint64_t length = Table.RecordLength;
  ReplaceRecordBlock(count, Table.RecordLength, [&](uint8_t* To, const uint8_t* From) {
    // The records are read in no particular order; asking for the ones a
    // few steps ahead lets their loads from memory overlap.
    constexpr uint32_t kAhead = 16;
    for (uint32_t k = 0; k < count; ++k) {
      if (k + kAhead < count) Prefetch(From + Order[k + kAhead] * length, length);
      std::memcpy(To + k * length, From + Order[k] * length, length);
    }
  });
  Table.Modified = true;
}

int32_t TSimpleDBase::DBreorderRecords(const std::vector<uint32_t>& Order) {
  const uint32_t count = Table.RecordCount;
  if (Order.size() != count || (count > 0 && !Table.RecordData)) return DBResult::BadRecordOrder;
  std::vector<uint32_t> zeroBased(count);
  std::vector<bool> seen(count, false);
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t record = Order[k];
    if (record == 0 || record > count || seen[record - 1]) return DBResult::BadRecordOrder;
    seen[record - 1] = true;
    zeroBased[k] = record - 1;
  }
  ApplyOrder(zeroBased);
  return 0;
}

bool TSimpleDBase::AnyRecordMarked() const {
  if (!Table.RecordData || Table.FieldCount == 0) return false;
  const uint32_t mark = FieldSpan(0).Offset;
  const uint64_t length = Table.RecordLength;
  const uint8_t* block = Table.RecordData.get();
  for (uint64_t r = 0; r < Table.RecordCount; ++r)
    if (block[r * length + mark] == '*') return true;
  return false;
}

int32_t TSimpleDBase::DBdeleteRecords(const std::vector<uint32_t>& Records) {
  const uint32_t count = Table.RecordCount;
  std::vector<bool> gone(count, false);
  uint32_t removed = 0;
  for (uint32_t record : Records) {
    if (record == 0 || record > count || (!Table.RecordData && count > 0)) return DBResult::BadRecordNumber;
    if (!gone[record - 1]) ++removed;
    gone[record - 1] = true;
  }
  if (removed == 0) return 0;
  const uint64_t length = Table.RecordLength;
  // Removing every record leaves no block at all.
  ReplaceRecordBlock(count - removed, Table.RecordLength, [&](uint8_t* To, const uint8_t* From) {
    for (uint32_t r = 0; r < count; ++r)
      if (!gone[r]) {
        std::memcpy(To, From + r * length, length);
        To += length;
      }
  });
  Table.Modified = true;
  return 0;
}
