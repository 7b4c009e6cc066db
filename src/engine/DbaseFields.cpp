// Staging, adding and deleting fields.
#include <algorithm>
#include <cstring>

#include "DbaseSimpleAccess.h"
#include "FieldRules.h"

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

// The types a field added to a table beyond dBase III may have: those
// whose values live in the record alone.
bool SimpleFieldType(char Type) {
  return Type == 'C' || Type == 'D' || Type == 'F' || Type == 'L' || Type == 'N';
}

// Removes the bits at positions Gone (any order, -1 ignored) from the bit
// string of Length bytes at Bytes; the bits above move down, zeros fill in.
void RemoveBits(uint8_t* Bytes, uint32_t Length, std::vector<int> Gone) {
  std::vector<bool> bits(8u * Length);
  for (std::size_t i = 0; i < bits.size(); ++i)
    bits[i] = (Bytes[i / 8] >> (i % 8)) & 1;
  std::sort(Gone.rbegin(), Gone.rend());
  for (int bit : Gone)
    if (bit >= 0 && static_cast<std::size_t>(bit) < bits.size()) {
      bits.erase(bits.begin() + bit);
      bits.push_back(false);
    }
  for (std::size_t i = 0; i < bits.size(); ++i)
    Bytes[i / 8] =
        static_cast<uint8_t>(bits[i] ? Bytes[i / 8] | (1u << (i % 8)) : Bytes[i / 8] & ~(1u << (i % 8)));
}

}  // namespace

namespace FieldRules {

int32_t CheckName(const std::string& Name, const std::vector<DBField>& Fields, uint32_t Skip) {
  if (Name.find_first_not_of(" \t") == std::string::npos) return DBResult::EmptyFieldName;
  if (Name.size() > 10) return DBResult::FieldNameTooLong;
  if (!Letter(Name[0])) return DBResult::BadFieldName;
  for (char c : Name)
    if (!Letter(c) && !(c >= '0' && c <= '9') && c != '_') return DBResult::BadFieldName;
  const std::string upper = UpperAscii(Name);
  for (std::size_t i = 0; i < Fields.size(); ++i)
    if (i + 1 != Skip && UpperAscii(FieldNameText(Fields[i])) == upper) return DBResult::FieldNameTaken;
  return DBResult::Ok;
}

std::string StoredName(const std::string& Name) {
  // Zero bytes behind the name, as dBase writes them: readers that take
  // all 11 bytes would otherwise see the padding as part of the name.
  std::string stored = UpperAscii(Name);
  stored.resize(11, '\0');
  return stored;
}

bool DecimalsFit(uint8_t Decimals, uint8_t Length) {
  return Decimals == 0 || (Decimals <= 15 && Decimals + 2 <= Length);
}

bool VisualFoxPro(uint8_t Version) {
  return Version == 0x30 || Version == 0x31 || Version == 0x32;
}

}  // namespace FieldRules

using FieldRules::DecimalsFit;
using FieldRules::VisualFoxPro;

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
  if (Table.Level7) return DBResult::DBase7Table;
  if (Name.empty()) return DBResult::EmptyFieldName;
  if (!KnownFieldType(Type)) return DBResult::BadFieldType;
  // The table's memo file would be saved anew with the changed table; a
  // damaged one is kept as it is, and so is the table.
  if (!MemoWriteRefusal().empty()) return DBResult::MemoFileDamaged;
  // Beyond dBase III a memo field would need a memo file of its own.
  if (Table.Version != 3 && !(SimpleFieldType(Type) && SimpleFieldType(NewFieldType)))
    return DBResult::BadFieldType;
  if (Length == 0) return DBResult::ZeroFieldLength;
  if (int32_t rc = FieldRules::CheckName(Name, Table.Fields)) return rc;
  const bool number = Type == 'N' || Type == 'F';
  if (number && !DecimalsFit(NewFieldDecimals, NewFieldLength)) return DBResult::DecimalsTooLarge;
  if (!number && NewFieldDecimals != 0) return DBResult::DecimalsNotAllowed;
  if (Table.FieldCount >= MaxFields(Table.Version)) return DBResult::TooManyFields;
  if (Table.HeaderLength + 32u > 65535u) return DBResult::HeaderTooLong;

  uint32_t newLength = Table.RecordLength + NewFieldLength;
  if (Table.RecordCount == 0 && Table.RecordLength == 0) newLength = NewFieldLength + 1u;
  if (newLength > 65535) return DBResult::RecordTooLong;

  NewFieldName = FieldRules::StoredName(Name);

  // The new field goes where the descriptors place it: behind the last
  // field, but before Visual FoxPro's _NullFlags, which readers expect
  // last. In a record with unused bytes behind its fields those bytes move
  // behind the new field, which therefore starts out blank.
  std::size_t at = Table.Fields.size();
  if (at > 0 && FieldIsSystem(static_cast<uint32_t>(at))) --at;
  if (Table.RecordData && Table.RecordCount > 0) {
    const uint32_t oldLength = Table.RecordLength;
    const uint32_t claimed =
        at < Table.Fields.size() ? FieldSpan(static_cast<uint32_t>(at + 1)).Offset : ClaimedRecordLength();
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
  Table.Fields.insert(Table.Fields.begin() + static_cast<std::ptrdiff_t>(at), field);
  Table.FieldCount += 1;
  // Sorted by _NullFlags, the sort field moves on with it.
  if (Table.SortField > static_cast<int32_t>(at)) ++Table.SortField;
  Table.RecordLength = static_cast<uint16_t>(newLength);
  Table.HeaderLength = static_cast<uint16_t>(Table.HeaderLength + 32);
  StoreFieldOffsets();
  Table.Modified = true;
  return 0;
}

void TSimpleDBase::StoreFieldOffsets() {
  // Visual FoxPro descriptors name where their field starts in the record.
  if (!VisualFoxPro(Table.Version)) return;
  const std::vector<FieldRange> spans = FieldSpans();
  for (std::size_t i = 0; i < spans.size(); ++i)
    for (int b = 0; b < 4; ++b)
      Table.Fields[i].FieldReserved1[b] = static_cast<uint8_t>((spans[i].Offset >> (8 * b)) & 0xFF);
}

int32_t TSimpleDBase::DBdeleteField(uint32_t FieldNum, const std::string& FieldName) {
  if (FieldName.empty()) return DBResult::EmptyDeleteName;
  if (FieldNum == 0 || FieldNum > Table.FieldCount) return DBResult::BadDeleteFieldNumber;
  if (Table.Level7) return DBResult::DBase7Table;
  if (MemoField(FieldNum)) return DBResult::MemoFieldNotDeletable;
  if (FieldIsSystem(FieldNum)) return DBResult::SystemFieldNotDeletable;
  // The table's memo file would be saved anew with the changed table; a
  // damaged one is kept as it is, and so is the table.
  if (!MemoWriteRefusal().empty()) return DBResult::MemoFileDamaged;
  // The field's bits leave _NullFlags, so the bits of the fields behind it
  // move down with them.
  NullBits gone;
  uint32_t flags = 0;
  const bool hasFlags = NullBitsOf(FieldNum, gone, flags) && (gone.Null >= 0 || gone.Length >= 0);

  // Offset stays uncut even for a field lying beyond the record's end.
  const uint32_t before = FieldSpan(FieldNum).Offset;
  const uint32_t length = FieldWidth(FieldNum);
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

  if (Table.Version == 0x03 || Table.Version == 0x83) {
    // dBase III: names, types, lengths and decimals move up one place; the
    // reserved bytes stay where they are.
    for (std::size_t i = FieldNum - 1; i + 1 < Table.Fields.size(); ++i) {
      DBField& to = Table.Fields[i];
      const DBField& from = Table.Fields[i + 1];
      std::memcpy(to.FieldName, from.FieldName, sizeof to.FieldName);
      to.FieldType = from.FieldType;
      to.FieldLength = from.FieldLength;
      to.FieldDecimals = from.FieldDecimals;
    }
    Table.Fields.pop_back();
  } else {
    // Later formats keep per-field facts there (flags, autoincrement, the
    // index tag mark), which go with their field.
    Table.Fields.erase(Table.Fields.begin() + (FieldNum - 1));
  }
  Table.FieldCount -= 1;
  Table.RecordLength = static_cast<uint16_t>(newLength);
  Table.HeaderLength = static_cast<uint16_t>(Table.HeaderLength - 32);
  // The sort field moves with the fields behind the deleted one and is
  // forgotten with its own; left as it was, it would name a field beyond
  // the last, and DBaddRecord refuses every record then.
  const int32_t deleted = static_cast<int32_t>(FieldNum);
  if (Table.SortField == deleted)
    Table.SortField = 0;
  else if (Table.SortField > deleted)
    --Table.SortField;
  StoreFieldOffsets();
  if (hasFlags && Table.RecordData) {
    const FieldRange span = FieldSpan(flags > FieldNum ? flags - 1 : flags);
    for (uint32_t r = 1; r <= Table.RecordCount; ++r)
      RemoveBits(RecordAt(r) + span.Offset, span.Length, {gone.Length, gone.Null});
  }
  return 0;
}

int32_t TSimpleDBase::DBrenameField(uint32_t FieldNum, const std::string& NewName) {
  if (FieldNum == 0 || FieldNum > Table.FieldCount) return DBResult::BadDeleteFieldNumber;
  if (Table.Level7) return DBResult::DBase7Table;
  if (FieldIsSystem(FieldNum)) return DBResult::FieldNotChangeable;
  if (!MemoWriteRefusal().empty()) return DBResult::MemoFileDamaged;
  if (int32_t rc = FieldRules::CheckName(NewName, Table.Fields, FieldNum)) return rc;
  const std::string stored = FieldRules::StoredName(NewName);
  DBField& field = Table.Fields[FieldNum - 1];
  if (std::memcmp(field.FieldName, stored.data(), sizeof field.FieldName) == 0) return 0;
  std::memcpy(field.FieldName, stored.data(), sizeof field.FieldName);
  Table.Modified = true;
  return 0;
}
