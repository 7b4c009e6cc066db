// Record operations and the new table.
#include <cstring>

#include "BlockMemory.h"
#include "DbaseSimpleAccess.h"

int32_t TSimpleDBase::PrepareTempRecordBuffer() {
  if (Table.FieldCount == 0) return DBResult::TableHasNoField;
  TempRec.assign(Table.FieldCount, std::string());
  for (uint32_t f = 1; f <= Table.FieldCount; ++f)
    TempRec[f - 1] = BlankValue(f);
  // A new record is null in every nullable field, as the null bits can say.
  NullBits bits;
  uint32_t flags = 0;
  if (!NullBitsOf(1, bits, flags)) return 0;
  std::string& nullFlags = TempRec[flags - 1];
  for (uint32_t f = 1; f <= Table.FieldCount; ++f) {
    NullBitsOf(f, bits, flags);
    if (bits.Null >= 0 && static_cast<std::size_t>(bits.Null / 8) < nullFlags.size())
      nullFlags[bits.Null / 8] = static_cast<char>(nullFlags[bits.Null / 8] | (1 << (bits.Null % 8)));
  }
  return 0;
}

bool TSimpleDBase::ClearDeleteFlags() {
  if (!Table.RecordData) return true;
  const uint32_t mark = FieldSpan(0).Offset;
  // Written only where it changes: a page never written stays clean (and,
  // in a huge block, need not be copied by anyone sharing it).
  for (uint32_t r = 1; r <= Table.RecordCount; ++r) {
    uint8_t& byte = RecordAt(r)[mark];
    if (byte != ' ') byte = ' ';
  }
  return true;
}

bool TSimpleDBase::SetDeleteFlag(uint32_t RecordNum) {
  if (RecordNum == 0 || RecordNum > Table.RecordCount || !Table.RecordData) return false;
  RecordAt(RecordNum)[FieldSpan(0).Offset] = '*';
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

  // Without a block the record is the first; a position has nothing to
  // count from.
  uint32_t inserted = 1;
  if (Table.RecordData) {
    if (Position < 0 || static_cast<uint64_t>(Position) > Table.RecordCount)
      return DBResult::BadInsertPosition;
    if (Table.RecordCount >= RecordLimit) return DBResult::TooManyRecords;
    inserted = static_cast<uint32_t>(Position) + 1;
  }
  InsertRecordBytes(inserted, record.data());
  TakeAutoIncrements(inserted);
  TakeLevel7AutoIncrements(inserted);
  Table.Modified = true;
  return 0;
}

void TSimpleDBase::InsertRecordBytes(uint32_t Record, const char* Bytes) {
  const uint64_t length = Table.RecordLength;
  if (!Table.RecordData) {
    ReplaceRecordBlock(1, Table.RecordLength,
                       [&](uint8_t* To, const uint8_t*) { std::memcpy(To, Bytes, length); });
    return;
  }
  const uint64_t front = static_cast<uint64_t>(Record - 1) * length;
  const uint64_t back = Table.RecordDataSize - front;
  if (BlockMemory::Capacity(Table.RecordData, Table.RecordDataSize) - Table.RecordDataSize >= length) {
    // Room behind the records: the ones behind the place move up by one.
    uint8_t* at = Table.RecordData.get() + front;
    std::memmove(at + length, at, back);
    std::memcpy(at, Bytes, length);
    Table.RecordDataSize += length;
    ++Table.RecordCount;
  } else {
    ReplaceRecordBlock(
        Table.RecordCount + 1, Table.RecordLength,
        [&](uint8_t* To, const uint8_t* From) {
          std::memcpy(To, From, front);
          std::memcpy(To + front, Bytes, length);
          std::memcpy(To + front + length, From + front, back);
        },
        BlockMemory::GrowthSpare(Table.RecordDataSize));
  }
}

int32_t TSimpleDBase::DBdeleteRecord(uint32_t RecordNum) {
  if (RecordNum == 0 || RecordNum > Table.RecordCount) return DBResult::BadRecordNumber;
  // After a failed load the count may name records that were never read.
  if (!Table.RecordData && Table.RecordCount > 1) return DBResult::BadRecordNumber;
  const uint64_t length = Table.RecordLength;
  const uint64_t front = static_cast<uint64_t>(RecordNum - 1) * length;
  const uint64_t back = Table.RecordDataSize - front - length;
  if (Table.RecordCount == 1 || !Table.RecordData) {
    // Deleting the last record leaves no block at all.
    ReplaceRecordBlock(0, Table.RecordLength, BlockFill());
  } else {
    // The records behind it move down by one; the block keeps its size,
    // so whoever still holds it reads nothing freed.
    uint8_t* at = Table.RecordData.get() + front;
    std::memmove(at, at + length, back);
    Table.RecordDataSize -= length;
    --Table.RecordCount;
  }
  Table.Modified = true;
  return 0;
}

int32_t TSimpleDBase::DBappendBlankRecords(uint32_t Count) {
  const int32_t rc = PrepareTempRecordBuffer();
  if (rc != 0) return rc;
  if (Count == 0) return 0;
  if (Table.RecordCount > RecordLimit || Count > RecordLimit - Table.RecordCount) return DBResult::TooManyRecords;
  std::string blank(1, ' ');
  for (const std::string& text : TempRec)
    blank += text;
  if (blank.size() != Table.RecordLength) return DBResult::TempRecLengthMismatch;
  const uint64_t length = Table.RecordLength;
  const uint64_t kept = Table.RecordDataSize;
  auto fillBlanks = [&](uint8_t* To) {
    for (uint64_t r = 0; r < Count; ++r)
      std::memcpy(To + r * length, blank.data(), length);
  };
  if (BlockMemory::Capacity(Table.RecordData, kept) - kept >= Count * length) {
    fillBlanks(Table.RecordData.get() + kept);
    Table.RecordDataSize += Count * length;
    Table.RecordCount += Count;
  } else {
    ReplaceRecordBlock(Table.RecordCount + Count, Table.RecordLength, [&](uint8_t* To, const uint8_t* From) {
      if (kept > 0) std::memcpy(To, From, kept);
      fillBlanks(To + kept);
    });
  }
  Table.Modified = true;
  return 0;
}

int32_t TSimpleDBase::DBrecordCodePage(uint16_t CodePage) {
  const uint8_t driver = Table.LanguageDriver;
  Table.LanguageDriver = 0;
  const int32_t rc = ChooseCodePage(CodePage);
  if (rc != 0 || RecordChosenCodePage() != 0) {
    Table.LanguageDriver = driver;
    return rc != 0 ? rc : DBResult::UnknownCodePage;
  }
  return 0;
}

void TSimpleDBase::ResetTable(uint16_t CodePage) {
  Table = DBFile();
  LoadIncomplete = false;
  const LanguageDriverRow& row = LanguageDriverTable[2];
  Table.Version = 3;
  Table.HeaderLength = 33;
  Table.CodePageIndex = 3;
  Table.CodePage = CodePage;
  Table.CodePageText = row.Text;
  Table.CodePageSource = CodePageOrigin::Header;
  Table.LanguageDriver = row.Driver;
  Table.Modified = false;
}

int32_t TSimpleDBase::DBnewTable(uint16_t CodePage) {
  ResetTable(CodePage);
  Table.HeaderLength = 65;
  Table.FieldCount = 1;
  DBField field{};
  std::memcpy(field.FieldName, "NEW_DB", 6);
  field.FieldType = 'C';
  field.FieldLength = 10;
  field.FieldDecimals = 0;
  Table.Fields.assign(1, field);
  Table.RecordLength = static_cast<uint16_t>(ClaimedRecordLength());  // 11
  PrepareTempRecordBuffer();
  int32_t rc = DBaddRecord(0);
  Table.Modified = false;
  return rc;
}
