// Record operations and the new table.
#include <cstring>

#include "DbaseSimpleAccess.h"

int32_t TSimpleDBase::PrepareTempRecordBuffer() {
  if (Table.FieldCount == 0) return DBResult::TableHasNoField;
  TempRec.assign(Table.FieldCount, std::string());
  for (std::size_t i = 0; i < Table.FieldCount; ++i)
    TempRec[i].assign(Table.Fields[i].FieldLength, ' ');
  return 0;
}

bool TSimpleDBase::ClearDeleteFlags() {
  if (!Table.RecordData) return true;
  uint8_t* p = Table.RecordData.get();
  for (uint32_t r = 0; r < Table.RecordCount; ++r, p += Table.RecordLength)
    *p = ' ';
  return true;
}

bool TSimpleDBase::SetDeleteFlag(uint32_t RecordNum) {
  if (RecordNum == 0 || RecordNum > Table.RecordCount || !Table.RecordData) return false;
  Table.RecordData[static_cast<uint64_t>(RecordNum - 1) * Table.RecordLength] = '*';
  return true;
}

int32_t TSimpleDBase::DBaddRecord(int32_t Position) {
  if (TempRec.empty()) {
    if (Dialogs)
      Dialogs->ShowMessage("DbgMSg:  DBaddRecord 2300\rLength( TempRec) = " + std::to_string(TempRec.size()));
    return DBResult::TempRecEmpty;
  }
  if (TempRec.size() != Table.FieldCount) return DBResult::TempRecFieldMismatch;
  std::string record(1, ' ');
  for (const std::string& text : TempRec)
    record += text;
  if (record.size() != Table.RecordLength) return DBResult::TempRecLengthMismatch;
  if (Table.SortField > Table.FieldCount) return DBResult::SortFieldTooLarge;

  const uint64_t length = Table.RecordLength;
  if (!Table.RecordData) {
    Table.RecordData.reset(new uint8_t[length]);
    std::memcpy(Table.RecordData.get(), record.data(), length);
    Table.RecordDataSize = length;
    Table.RecordCount = 1;
  } else {
    if (Position < 0 || static_cast<uint64_t>(Position) > Table.RecordCount)
      return DBResult::BadInsertPosition;
    if (Table.RecordCount == UINT32_MAX) return DBResult::TooManyRecords;
    const uint64_t front = static_cast<uint64_t>(Position) * length;
    TRecordBlock block(new uint8_t[Table.RecordDataSize + length]);
    std::memcpy(block.get(), Table.RecordData.get(), front);
    std::memcpy(block.get() + front, record.data(), length);
    std::memcpy(block.get() + front + length, Table.RecordData.get() + front, Table.RecordDataSize - front);
    Table.RecordData = std::move(block);
    Table.RecordDataSize += length;
    Table.RecordCount += 1;
  }
  Table.Modified = true;
  return 0;
}

int32_t TSimpleDBase::DBdeleteRecord(uint32_t RecordNum) {
  if (RecordNum == 0 || RecordNum > Table.RecordCount) return DBResult::BadRecordNumber;
  // After a failed load the count may name records that were never read.
  if (!Table.RecordData && Table.RecordCount > 1) return DBResult::BadRecordNumber;
  if (Table.RecordCount == 1) {
    Table.RecordData.reset();
    Table.RecordDataSize = 0;
    Table.RecordCount = 0;
  } else {
    const uint64_t length = Table.RecordLength;
    const uint64_t front = static_cast<uint64_t>(RecordNum - 1) * length;
    const uint64_t newSize = Table.RecordDataSize - length;
    TRecordBlock block(new uint8_t[newSize]);
    std::memcpy(block.get(), Table.RecordData.get(), front);
    std::memcpy(block.get() + front, Table.RecordData.get() + front + length, newSize - front);
    Table.RecordData = std::move(block);
    Table.RecordDataSize = newSize;
    Table.RecordCount -= 1;
  }
  Table.Modified = true;
  return 0;
}

void TSimpleDBase::ResetTable(uint16_t CodePage) {
  Table = DBFile();
  LoadIncomplete = false;
  const TLanguageDriver& row = LanguageDriverTable[2];
  Table.Version = 3;
  Table.HeaderLength = 33;
  Table.CodePageIndex = 3;
  Table.CodePage = CodePage;
  Table.CodePageText = row.Text;
  Table.LanguageDriver = row.Driver;
  Table.Modified = false;
}

int32_t TSimpleDBase::DBnewTable(uint16_t CodePage) {
  ResetTable(CodePage);
  Table.HeaderLength = 65;
  Table.RecordLength = 11;
  Table.FieldCount = 1;
  DBField field{};
  std::memcpy(field.FieldName, "NEW_DB", 6);
  field.FieldType = 'C';
  field.FieldLength = 10;
  field.FieldDecimals = 0;
  Table.Fields.assign(1, field);
  PrepareTempRecordBuffer();
  int32_t rc = DBaddRecord(0);
  Table.Modified = false;
  return rc;
}
