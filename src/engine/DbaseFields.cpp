// Staging, adding and deleting fields.
#include <cstring>

#include "DbaseSimpleAccess.h"

namespace {

bool KnownFieldType(char Type) {
  return Type == 'C' || Type == 'D' || Type == 'F' || Type == 'L' || Type == 'M' || Type == 'N';
}

}  // namespace

int32_t TSimpleDBase::DBsetNewFieldData(const std::string& Name, char Type, uint8_t Length) {
  if (!KnownFieldType(Type)) {
    if (Dialogs) Dialogs->ShowMessage("DebugMessage:  Error in DBsetNewFieldData - illegal FieldType");
    return DBResult::IllegalFieldType;
  }
  NewFieldName = Name.substr(0, 11);
  NewFieldType = Type;
  NewFieldLength = Length;
  NewFieldDecimals = Type == 'F' ? 2 : 0;
  return 0;
}

int32_t TSimpleDBase::AddField(const std::string& Name, char Type, uint8_t Length) {
  if (Name.empty()) return DBResult::EmptyFieldName;
  if (!KnownFieldType(Type)) return DBResult::BadFieldType;
  if (Length == 0) return DBResult::ZeroFieldLength;
  if (Type == 'N' && NewFieldDecimals + 1 > NewFieldLength) return DBResult::DecimalsTooLarge;
  if (Type != 'N' && NewFieldDecimals != 0) return DBResult::DecimalsNotAllowed;
  if (Table.FieldCount == 255) return DBResult::TooManyFields;

  uint32_t newLength = Table.RecordLength + NewFieldLength;
  if (Table.RecordCount == 0 && Table.RecordLength == 0) newLength = NewFieldLength + 1u;
  if (newLength > 65535) return DBResult::RecordTooLong;

  std::string name = Name;
  if (name.size() <= 10) name.resize(11, ' ');
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  NewFieldName = name.substr(0, 11);

  // The new field goes where the descriptors place it: behind the last
  // field. In a record with unused bytes behind its fields those bytes move
  // behind the new field, which therefore starts out blank.
  if (Table.RecordData && Table.RecordCount > 0) {
    const uint32_t oldLength = Table.RecordLength;
    const uint32_t claimed = ClaimedRecordLength();
    const uint32_t keepFront = claimed < oldLength ? claimed : oldLength;
    const uint32_t gap = NewFieldLength;
    ReplaceRecordBlock(Table.RecordCount, newLength, [&](uint8_t* To, const uint8_t* From) {
      for (uint32_t r = 0; r < Table.RecordCount; ++r, From += oldLength, To += newLength) {
        std::memcpy(To, From, keepFront);
        std::memset(To + keepFront, ' ', gap);
        std::memcpy(To + keepFront + gap, From + keepFront, oldLength - keepFront);
      }
    });
  }

  DBField field{};
  std::memcpy(field.FieldName, NewFieldName.data(), NewFieldName.size());
  field.FieldType = NewFieldType;
  field.FieldLength = NewFieldLength;
  field.FieldDecimals = NewFieldDecimals;
  Table.Fields.push_back(field);
  Table.FieldCount += 1;
  Table.RecordLength = static_cast<uint16_t>(newLength);
  Table.HeaderLength = static_cast<uint16_t>(Table.HeaderLength + 32);
  Table.Modified = true;
  return 0;
}

int32_t TSimpleDBase::DBdeleteField(uint8_t FieldNum, const std::string& FieldName) {
  if (FieldName.empty()) return DBResult::EmptyDeleteName;
  if (FieldNum == 0 || FieldNum > Table.FieldCount) return DBResult::BadDeleteFieldNumber;

  // Offset stays uncut even for a field lying beyond the record's end.
  const uint32_t before = FieldSpan(FieldNum).Offset;
  const uint32_t length = Table.Fields[FieldNum - 1].FieldLength;
  if (before + length > Table.RecordLength) return DBResult::BadDeleteFieldNumber;
  const uint32_t oldLength = Table.RecordLength;
  const uint32_t newLength = oldLength - length;
  // Everything behind the field is kept, unused bytes at the record's end
  // included, so each record stays complete.
  const uint32_t behind = oldLength - before - length;

  if (Table.RecordData && Table.RecordCount > 0) {
    ReplaceRecordBlock(Table.RecordCount, newLength, [&](uint8_t* To, const uint8_t* From) {
      for (uint32_t r = 0; r < Table.RecordCount; ++r, From += oldLength, To += newLength) {
        std::memcpy(To, From, before);
        std::memcpy(To + before, From + before + length, behind);
      }
    });
  }

  // Names, types, lengths and decimals move up one place; the reserved
  // bytes stay where they are.
  for (std::size_t i = FieldNum - 1; i + 1 < Table.Fields.size(); ++i) {
    DBField& to = Table.Fields[i];
    const DBField& from = Table.Fields[i + 1];
    std::memcpy(to.FieldName, from.FieldName, sizeof to.FieldName);
    to.FieldType = from.FieldType;
    to.FieldLength = from.FieldLength;
    to.FieldDecimals = from.FieldDecimals;
  }
  Table.Fields.pop_back();
  Table.FieldCount -= 1;
  Table.RecordLength = static_cast<uint16_t>(newLength);
  Table.HeaderLength = static_cast<uint16_t>(Table.HeaderLength - 32);
  return 0;
}
