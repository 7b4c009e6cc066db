// Staging, adding and deleting fields.
#include <cstring>

#include "DbaseSimpleAccess.h"

namespace {

bool KnownFieldType(char Type) {
  return Type == 'C' || Type == 'D' || Type == 'F' || Type == 'L' || Type == 'M' || Type == 'N';
}

char Upper(char C) {
  return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}

bool Letter(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

std::string UpperAscii(std::string Text) {
  for (char& c : Text)
    c = Upper(c);
  return Text;
}

// A name every dBase reader finds the field by: 1..10 characters, a letter
// first, then letters, digits and "_" of ASCII only.
int32_t CheckFieldName(const std::string& Name, const std::vector<DBField>& Fields) {
  if (Name.find_first_not_of(" \t") == std::string::npos) return DBResult::EmptyFieldName;
  if (Name.size() > 10) return DBResult::FieldNameTooLong;
  if (!Letter(Name[0])) return DBResult::BadFieldName;
  for (char c : Name)
    if (!Letter(c) && !(c >= '0' && c <= '9') && c != '_') return DBResult::BadFieldName;
  const std::string upper = UpperAscii(Name);
  for (const DBField& field : Fields)
    if (UpperAscii(FieldNameText(field)) == upper) return DBResult::FieldNameTaken;
  return DBResult::Ok;
}

// Decimals of a number field leave room for a digit and the point, and
// stay within what readers hold exactly in a double.
bool DecimalsFit(uint8_t Decimals, uint8_t Length) {
  return Decimals == 0 || (Decimals <= 15 && Decimals + 2 <= Length);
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
  if (int32_t rc = CheckFieldName(Name, Table.Fields)) return rc;
  const bool number = Type == 'N' || Type == 'F';
  if (number && !DecimalsFit(NewFieldDecimals, NewFieldLength)) return DBResult::DecimalsTooLarge;
  if (!number && NewFieldDecimals != 0) return DBResult::DecimalsNotAllowed;
  if (Table.FieldCount == 255) return DBResult::TooManyFields;
  if (Table.HeaderLength + 32u > 65535u) return DBResult::HeaderTooLong;

  uint32_t newLength = Table.RecordLength + NewFieldLength;
  if (Table.RecordCount == 0 && Table.RecordLength == 0) newLength = NewFieldLength + 1u;
  if (newLength > 65535) return DBResult::RecordTooLong;

  // Zero bytes behind the name, as dBase writes them: readers that take
  // all 11 bytes would otherwise see the padding as part of the name.
  NewFieldName = UpperAscii(Name);
  NewFieldName.resize(11, '\0');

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
