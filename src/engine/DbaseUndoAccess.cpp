// The calls undo takes and puts back a table's bytes through, so that only
// the engine itself ever changes what it holds.
#include <cstring>
#include <utility>

#include "BlockMemory.h"
#include "DbaseSimpleAccess.h"

namespace {
// Header byte 28: the production index and (Visual FoxPro) memo flags.
constexpr std::size_t kHeaderFlags = 28 - 12;
}  // namespace

TableLayout TSimpleDBase::TakeLayout() const {
  TableLayout layout;
  layout.RecordCount = Table.RecordCount;
  layout.HeaderLength = Table.HeaderLength;
  layout.RecordLength = Table.RecordLength;
  layout.Fields = Table.Fields;
  layout.FieldCount = Table.FieldCount;
  layout.HeaderExtra = Table.HeaderExtra;
  layout.SortField = Table.SortField;
  layout.RecordDataSize = Table.RecordDataSize;
  layout.Version = Table.Version;
  layout.HeaderFlags = Table.HeaderReserved1[kHeaderFlags];
  layout.MemoState = Table.MemoState;
  layout.MemoBytes = Table.MemoBytes;
  // A copy, not a share: the held block is changed in place by edits.
  if (Table.RecordData && Table.RecordDataSize > 0) {
    layout.RecordData = BlockMemory::Allocate(Table.RecordDataSize);
    std::memcpy(layout.RecordData.get(), Table.RecordData.get(), Table.RecordDataSize);
  }
  return layout;
}

void TSimpleDBase::SwapLayout(TableLayout& Layout) {
  // A layout with the same memo bytes leaves the file on the disk as
  // matching as it was: a damaged memo file, which nothing writes to, is
  // never marked for writing this way.
  const bool sameMemo = Table.MemoState == Layout.MemoState && Table.MemoBytes == Layout.MemoBytes;
  std::swap(Table.RecordCount, Layout.RecordCount);
  std::swap(Table.HeaderLength, Layout.HeaderLength);
  std::swap(Table.RecordLength, Layout.RecordLength);
  std::swap(Table.Fields, Layout.Fields);
  std::swap(Table.FieldCount, Layout.FieldCount);
  std::swap(Table.HeaderExtra, Layout.HeaderExtra);
  std::swap(Table.RecordData, Layout.RecordData);
  std::swap(Table.RecordDataSize, Layout.RecordDataSize);
  std::swap(Table.SortField, Layout.SortField);
  std::swap(Table.Version, Layout.Version);
  std::swap(Table.HeaderReserved1[kHeaderFlags], Layout.HeaderFlags);
  std::swap(Table.MemoState, Layout.MemoState);
  std::swap(Table.MemoBytes, Layout.MemoBytes);
  // A layout carries the sort field it was taken with, which names one of
  // its own fields; one that names none is forgotten, so that the table
  // never holds a sort field beyond its last field.
  if (Table.SortField < 0 || Table.SortField > Table.FieldCount) Table.SortField = 0;
  // Otherwise what the memo file on the disk holds is no longer known to
  // match.
  if (!sameMemo) {
    if (Table.MemoState == MemoStatus::Loaded) Table.MemoChanged = true;
    MemoRefusalKnown = false;
  }
  if (Table.FieldCount > 0)
    PrepareTempRecordBuffer();
  else
    TempRec.clear();
  Table.Modified = true;
}

std::string TSimpleDBase::BlockBytes(uint64_t At, uint64_t Count) const {
  if (!Table.RecordData || At > Table.RecordDataSize || Count > Table.RecordDataSize - At)
    return std::string();
  return std::string(reinterpret_cast<const char*>(Table.RecordData.get() + At),
                     static_cast<std::size_t>(Count));
}

bool TSimpleDBase::SwapBlockBytes(uint64_t At, std::string& Bytes) {
  const uint64_t count = Bytes.size();
  if (!Table.RecordData || At > Table.RecordDataSize || count > Table.RecordDataSize - At) return false;
  uint8_t* at = Table.RecordData.get() + At;
  std::string now(reinterpret_cast<const char*>(at), static_cast<std::size_t>(count));
  std::memcpy(at, Bytes.data(), static_cast<std::size_t>(count));
  Bytes = std::move(now);
  Table.Modified = true;
  return true;
}

bool TSimpleDBase::PutBackRecord(uint32_t Record, const std::string& Bytes) {
  if (Table.RecordLength == 0 || Bytes.size() != Table.RecordLength) return false;
  const uint32_t last = Table.RecordData ? Table.RecordCount + 1 : 1;
  if (Record == 0 || Record > last) return false;
  InsertRecordBytes(Record, Bytes.data());
  Table.Modified = true;
  return true;
}
