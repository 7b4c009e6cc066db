// Binary memo values (OLE objects, pictures, bytes in a memo) taken out of
// the memo file and put in as they are, for saving to a file and replacing
// from one. Written like text memos: only by appending blocks.
#include "DbaseMemo.h"
#include "DbaseSimpleAccess.h"
#include "FieldRules.h"

namespace {

// Visual FoxPro's field flag for a memo that holds bytes, not text.
constexpr uint8_t kBinaryFlag = 0x04;

}  // namespace

bool TSimpleDBase::MemoBinary(uint32_t Field, uint32_t Record) const {
  if (Field < 1 || Field > Table.Fields.size() || !MemoField(Field) || FieldIsSystem(Field)) return false;
  const DBField& field = Table.Fields[Field - 1];
  if (field.FieldType != 'M') return true;
  if (FieldRules::VisualFoxPro(Table.Version) && (field.FieldReserved2[0] & kBinaryFlag)) return true;
  uint64_t block = 0;
  if (Table.MemoState != MemoStatus::Loaded || !MemoBlock(Field, Record, block)) return false;
  return DbaseMemo::Read(Table.MemoLayout, Table.MemoBytes, block).Kind == DbaseMemo::ValueKind::Binary;
}

bool TSimpleDBase::BinaryMemoReadable(uint32_t Field, uint32_t Record) const {
  uint64_t block = 0;
  if (!MemoBinary(Field, Record) || !MemoBlock(Field, Record, block) || block == 0 ||
      Table.MemoState != MemoStatus::Loaded || FieldIsNull(Field, RecordAt(Record)))
    return false;
  // Read counts a FoxPro value without reading its bytes; the window asks
  // this at every move of the current cell.
  return DbaseMemo::Read(Table.MemoLayout, Table.MemoBytes, block).Kind != DbaseMemo::ValueKind::Damaged;
}

bool TSimpleDBase::BinaryMemoWritable(uint32_t Field, uint32_t Record) const {
  bool binary = false;
  return Record >= 1 && Record <= Table.RecordCount && MemoBinary(Field, Record) &&
         MemoFileTakes(Field, Record, binary);
}

int32_t TSimpleDBase::DBreadMemoBytes(uint32_t FieldNum, uint32_t RecordNum, std::string& Bytes) const {
  Bytes.clear();
  if (FieldNum == 0 || FieldNum > Table.FieldCount) return DBResult::BadDeleteFieldNumber;
  if (RecordNum == 0 || RecordNum > Table.RecordCount || !Table.RecordData) return DBResult::BadRecordNumber;
  if (!MemoField(FieldNum) || FieldIsSystem(FieldNum)) return DBResult::NotAMemoField;
  if (FieldIsNull(FieldNum, RecordAt(RecordNum))) return 0;
  uint64_t block = 0;
  if (!MemoBlock(FieldNum, RecordNum, block)) return DBResult::MemoValueUnreadable;
  if (block == 0) return 0;
  if (Table.MemoState != MemoStatus::Loaded) return DBResult::MemoValueUnreadable;
  DbaseMemo::MemoValue value = DbaseMemo::ReadBytes(Table.MemoLayout, Table.MemoBytes, block,
                                                    Table.Fields[FieldNum - 1].FieldType != 'M');
  if (value.Kind == DbaseMemo::ValueKind::Damaged) return DBResult::MemoValueUnreadable;
  if (value.Length > DbaseMemo::kMaxBinaryBytes) return DBResult::BinaryTooLarge;
  Bytes = std::move(value.Bytes);
  return 0;
}

int32_t TSimpleDBase::DBwriteMemoBytes(uint32_t FieldNum, uint32_t RecordNum, const std::string& Bytes) {
  if (FieldNum == 0 || FieldNum > Table.FieldCount) return DBResult::BadDeleteFieldNumber;
  if (RecordNum == 0 || RecordNum > Table.RecordCount || !Table.RecordData) return DBResult::BadRecordNumber;
  if (!MemoBinary(FieldNum, RecordNum)) return DBResult::NotABinaryMemo;
  if (!MemoWriteRefusal().empty()) return DBResult::MemoFileDamaged;
  bool binary = false;
  if (!MemoFileTakes(FieldNum, RecordNum, binary)) return DBResult::MemoReadOnly;
  // The dBase layouts read a value no longer than text may be.
  const uint64_t most =
      Table.MemoLayout == MemoFormat::FoxPro ? DbaseMemo::kMaxBinaryBytes : DbaseMemo::kMaxTextBytes;
  if (Bytes.size() > most) return DBResult::BinaryTooLarge;
  if (Table.MemoLayout == MemoFormat::DBase3 &&
      (Bytes.find("\x1A\x1A") != std::string::npos || (!Bytes.empty() && Bytes.back() == '\x1A')))
    return DBResult::BinaryHoldsEndMark;
  std::string now;
  const bool isNull = FieldIsNull(FieldNum, RecordAt(RecordNum));
  // The same bytes again change nothing.
  if (isNull ? Bytes.empty() : DBreadMemoBytes(FieldNum, RecordNum, now) == 0 && now == Bytes) return 0;
  const uint32_t type =
      Table.Fields[FieldNum - 1].FieldType == 'G' ? DbaseMemo::kFoxObject : DbaseMemo::kFoxPicture;
  return StoreMemoValue(FieldNum, RecordNum, Bytes, type);
}
