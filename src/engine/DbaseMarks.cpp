#include "DbaseMarks.h"

#include <new>

std::vector<uint32_t> MarkedRecords(const TSimpleDBase& Engine) {
  std::vector<uint32_t> marked;
  const DBFile& table = Engine.Table;
  if (!table.RecordData || table.RecordLength == 0) return marked;
  const uint8_t* record = table.RecordData.get();
  for (uint32_t r = 1; r <= table.RecordCount; ++r, record += table.RecordLength)
    if (*record == '*') marked.push_back(r);
  return marked;
}

uint32_t SetRecordMarks(TSimpleDBase& Engine, const std::vector<uint32_t>& Records, bool Marked) {
  DBFile& table = Engine.Table;
  if (!table.RecordData || table.RecordLength == 0) return 0;
  const uint8_t mark = Marked ? '*' : ' ';
  uint32_t changed = 0;
  for (uint32_t r : Records) {
    if (r == 0 || r > table.RecordCount) continue;
    uint8_t& byte = table.RecordData[static_cast<uint64_t>(r - 1) * table.RecordLength];
    // Only "*" counts as marked; any other byte is left alone when unmarking
    // records that are not marked.
    if ((byte == '*') == Marked) continue;
    byte = mark;
    ++changed;
  }
  if (changed > 0) table.Modified = true;
  return changed;
}

uint32_t PackRecords(TSimpleDBase& Engine) {
  const std::vector<uint32_t> marked = MarkedRecords(Engine);
  // Packing compacts the memo file; a damaged one is not written, and the
  // records stay with it.
  if (marked.empty() || !Engine.MemoWriteRefusal().empty() || Engine.DBdeleteRecords(marked) != 0) return 0;
  // The memo blocks of the records removed go too. Without room for that
  // the memo file stays as it is, which the records still point into.
  try {
    Engine.CompactMemoFile();
  } catch (const std::bad_alloc&) {
  }
  return static_cast<uint32_t>(marked.size());
}
