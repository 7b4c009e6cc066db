// Where fields lie in a record, and how the record block is rebuilt. Every
// other part of the engine asks these functions instead of adding up field
// lengths itself, so the layout rule lives in this file only.
#include <cstring>

#include "BlockMemory.h"
#include "DbaseSimpleAccess.h"

namespace {

// Fields are packed in descriptor order behind the deletion byte (byte 0).
constexpr uint32_t kFirstFieldOffset = 1;

// A descriptor may claim more than the record holds (tables built in memory,
// or damaged ones), so every span is cut at the record's end.
FieldRange CutToRecord(uint32_t Offset, uint32_t Length, uint32_t RecordLength) {
  if (Offset >= RecordLength) return {Offset, 0};
  if (Offset + Length > RecordLength) Length = RecordLength - Offset;
  return {Offset, Length};
}

// Walks the first Count fields, handing each span to Spans when given, and
// returns where the next field would start (not cut to the record).
uint32_t PackFields(const std::vector<DBField>& Fields, std::size_t Count, uint32_t RecordLength,
                    bool LongChars, std::vector<FieldRange>* Spans) {
  uint32_t offset = kFirstFieldOffset;
  for (std::size_t k = 0; k < Count; ++k) {
    const uint32_t width = FieldWidth(Fields[k], LongChars);
    if (Spans) Spans->push_back(CutToRecord(offset, width, RecordLength));
    offset += width;
  }
  return offset;
}

}  // namespace

FieldRange TSimpleDBase::FieldSpan(uint32_t FieldNum) const {
  if (FieldNum > Table.Fields.size()) throw EDBreadError("FieldSpan: FieldNum out of range!");
  if (FieldNum == 0) return CutToRecord(0, kFirstFieldOffset, Table.RecordLength);
  const uint32_t offset =
      PackFields(Table.Fields, FieldNum - 1, Table.RecordLength, Table.LongChars, nullptr);
  return CutToRecord(offset, ::FieldWidth(Table.Fields[FieldNum - 1], Table.LongChars), Table.RecordLength);
}

std::vector<FieldRange> TSimpleDBase::FieldSpans() const {
  std::vector<FieldRange> spans;
  spans.reserve(Table.Fields.size());
  PackFields(Table.Fields, Table.Fields.size(), Table.RecordLength, Table.LongChars, &spans);
  return spans;
}

uint32_t TSimpleDBase::ClaimedRecordLength() const {
  return PackFields(Table.Fields, Table.Fields.size(), Table.RecordLength, Table.LongChars, nullptr);
}

uint32_t TSimpleDBase::FieldWidth(uint32_t FieldNum) const {
  if (FieldNum < 1 || FieldNum > Table.Fields.size()) return 0;
  return ::FieldWidth(Table.Fields[FieldNum - 1], Table.LongChars);
}

uint8_t TSimpleDBase::FieldDecimalsOf(uint32_t FieldNum) const {
  if (FieldNum < 1 || FieldNum > Table.Fields.size()) return 0;
  const DBField& field = Table.Fields[FieldNum - 1];
  return Table.LongChars && field.FieldType == 'C' ? 0 : field.FieldDecimals;
}

bool TSimpleDBase::ChooseCharReading() {
  // The plain reading first: only a record length that it misses and the
  // FoxPro reading meets makes the decimals byte a length.
  bool any = false;
  for (const DBField& field : Table.Fields)
    any = any || (field.FieldType == 'C' && field.FieldDecimals != 0);
  const auto total = [&](bool LongChars) {
    return PackFields(Table.Fields, Table.Fields.size(), Table.RecordLength, LongChars, nullptr);
  };
  Table.LongChars = any && total(false) != Table.RecordLength && total(true) == Table.RecordLength;
  return total(Table.LongChars) == Table.RecordLength;
}

uint8_t* TSimpleDBase::RecordAt(uint32_t RecordNum) {
  return Table.RecordData.get() + static_cast<uint64_t>(Table.RecordLength) * (RecordNum - 1);
}

const uint8_t* TSimpleDBase::RecordAt(uint32_t RecordNum) const {
  return Table.RecordData.get() + static_cast<uint64_t>(Table.RecordLength) * (RecordNum - 1);
}

void TSimpleDBase::ReplaceRecordBlock(uint32_t Count, uint32_t Length, const BlockFill& Fill,
                                      uint64_t Spare) {
  const uint64_t size = static_cast<uint64_t>(Count) * Length;
  RecordBlock block = size > 0 ? BlockMemory::Allocate(size + Spare) : RecordBlock();
  if (size > 0) Fill(block.get(), Table.RecordData.get());
  Table.RecordData = std::move(block);
  Table.RecordDataSize = size;
  Table.RecordCount = Count;
}
