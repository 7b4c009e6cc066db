// Changing a field's type, length and decimals, and moving a field: both
// rebuild every record, so both are all or nothing.
#include <cstring>

#include "CodePages.h"
#include "DbaseSimpleAccess.h"
#include "FieldRules.h"
#include "NumberText.h"
#include "TextUtils.h"

namespace {

bool SimpleType(char Type) {
  return Type == 'C' || Type == 'N' || Type == 'F' || Type == 'L' || Type == 'D';
}

bool Digits(const std::string& Text, std::size_t From, std::size_t Count) {
  for (std::size_t i = From; i < From + Count; ++i)
    if (Text[i] < '0' || Text[i] > '9') return false;
  return true;
}

// YYYY-MM-DD of a day that exists, as YYYYMMDD; empty when it is none.
std::string IsoDate(const std::string& Text) {
  if (Text.size() != 10 || Text[4] != '-' || Text[7] != '-' || !Digits(Text, 0, 4) || !Digits(Text, 5, 2) ||
      !Digits(Text, 8, 2))
    return std::string();
  const int year = std::stoi(Text.substr(0, 4));
  const int month = std::stoi(Text.substr(5, 2));
  const int day = std::stoi(Text.substr(8, 2));
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return std::string();
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return std::string();
  return Text.substr(0, 4) + Text.substr(5, 2) + Text.substr(8, 2);
}

}  // namespace

// Every check and every value conversion runs before anything is written, so a refusal leaves the
// table untouched. On success the record block is rebuilt and the field descriptor replaced. The
// result is 0, or ValuesCut with Refused listing the records whose text was shortened.
int32_t TSimpleDBase::DBchangeField(uint32_t FieldNum, char Type, uint8_t Length, uint8_t Decimals,
                                    std::vector<uint32_t>& Refused) {
  // Cleared first, so the caller only ever sees record numbers from this call.
  Refused.clear();
  if (FieldNum == 0 || FieldNum > Table.FieldCount) return DBResult::BadDeleteFieldNumber;
  if (Table.Level7) return DBResult::DBase7Table;
  // The table's memo file would be saved anew with the changed table; a
  // damaged one is kept as it is, and so is the table.
  if (!MemoWriteRefusal().empty()) return DBResult::MemoFileDamaged;
  // A copy: it keeps the old type for reading the records, and target starts from it so the other
  // descriptor bytes carry over.
  const DBField old = Table.Fields[FieldNum - 1];
  if (FieldIsSystem(FieldNum) || MemoField(FieldNum) || !SimpleType(old.FieldType) || !SimpleType(Type))
    return DBResult::FieldNotChangeable;
  if (Length == 0) return DBResult::ZeroFieldLength;
  // A date is always eight bytes and a logical one byte, so no other length can be converted into.
  if ((Type == 'D' && Length != 8) || (Type == 'L' && Length != 1)) return DBResult::BadLengthForType;
  const bool number = Type == 'N' || Type == 'F';
  if (number && !FieldRules::DecimalsFit(Decimals, Length)) return DBResult::DecimalsTooLarge;
  if (!number && Decimals != 0) return DBResult::DecimalsNotAllowed;
  const FieldRange span = FieldSpan(FieldNum);
  if (span.Length != FieldWidth(FieldNum)) return DBResult::BadDeleteFieldNumber;
  const uint32_t oldLength = Table.RecordLength;
  // For example, a 100-byte record whose 10-byte field becomes 20 bytes long grows to 110 bytes.
  const uint32_t newLength = oldLength - span.Length + Length;
  // The new length is stored as a uint16_t further down, so anything above 65535 is refused here.
  if (newLength > 65535) return DBResult::RecordTooLong;

  DBField target = old;
  target.FieldType = Type;
  target.FieldLength = Length;
  target.FieldDecimals = Decimals;

  // Every value is converted before anything changes.
  std::string values;
  // Holds Length bytes per record, in record order; the rebuild walks it in steps of Length, so
  // each record must add exactly one value.
  values.reserve(static_cast<std::size_t>(Table.RecordCount) * Length);
  std::vector<uint32_t> cut;
  const std::string blank(Length, ' ');
  // Without record data the loop does nothing, and the rebuild below is skipped as well.
  for (uint32_t r = 1; r <= Table.RecordCount && Table.RecordData; ++r) {
    const uint8_t* record = RecordAt(r);
    const uint8_t* bytes = record + span.Offset;
    // A null value becomes blanks of the new length, whatever the new type.
    if (FieldIsNull(FieldNum, record)) {
      values += blank;
      continue;
    }
    // Trailing blanks and zero bytes are dropped. Text that is still too long is shortened with
    // FitPrefix and the record is noted as cut, not refused. For example, "ABCD" going into two
    // bytes is stored as "AB".
    if (old.FieldType == 'C' && Type == 'C') {
      // Text stays text byte for byte; only the blanks behind it may go.
      std::string raw(reinterpret_cast<const char*>(bytes), span.Length);
      std::size_t used = raw.size();
      while (used > 0 && (raw[used - 1] == ' ' || raw[used - 1] == '\0'))
        --used;
      raw.resize(used);
      if (raw.size() > Length) {
        raw.resize(CodePages::FitPrefix(Table.CodePage, raw, Length));
        cut.push_back(r);
      }
      values += raw + std::string(Length - raw.size(), ' ');
      continue;
    }
    // A field of nothing but blanks reads as empty text, which each type below treats as its blank
    // value.
    const std::string text =
        AllBlank(bytes, span.Length) ? std::string() : Trimmed(FieldText(FieldNum, record));
    std::string stored;
    bool fits = true;
    switch (Type) {
      case 'L': {
        // Blank and '?' are kept as they are; any other first character goes through
        // LogicalLetter.
        const char first = text.empty() ? ' ' : text[0];
        stored = first == ' ' || first == '?' ? std::string(1, first) : std::string(1, LogicalLetter(first));
        // Refused only when LogicalLetter turns some other character into '?'.
        fits = stored != "?" || first == '?';
        break;
      }
      case 'D':
        // Only YYYY-MM-DD text of a real day is converted; any other non-empty text refuses the
        // record.
        stored = text.empty() ? blank : IsoDate(text);
        fits = !stored.empty();
        break;
      case 'N':
      case 'F': {
        const NumberFit fit = FitNumber(text, Length, Decimals);
        fits = fit.Result == NumberFit::Stored;
        stored = fit.Text;
        break;
      }
      // Text coming from a non-text field is not shortened, unlike the text-to-text case above:
      // characters the page cannot hold, or a value longer than Length, refuse the record.
      default: {
        const CodePages::Encoded encoded = CodePages::Encode(Table.CodePage, text);
        fits = encoded.Refused.empty() && encoded.Bytes.size() <= Length;
        stored = encoded.Bytes + std::string(fits ? Length - encoded.Bytes.size() : 0, ' ');
        break;
      }
    }
    if (!fits) {
      Refused.push_back(r);
      continue;
    }
    values += stored;
  }
  // With any refusal, Refused holds the numbers of all failing records and nothing has changed;
  // cut records are not reported in that case.
  if (!Refused.empty()) return DBResult::ValuesRefused;

  if (Table.RecordData && Table.RecordCount > 0) {
    const uint32_t front = span.Offset;
    const uint32_t back = oldLength - span.Offset - span.Length;
    // Each record is rebuilt as the bytes before the field, the new value, then the bytes after
    // it. With an offset of 11, a span of 10, a 50-byte record and a new Length of 4, that is 11 +
    // 4 + 29 = 44 bytes.
    ReplaceRecordBlock(Table.RecordCount, newLength, [&](uint8_t* To, const uint8_t* From) {
      const char* value = values.data();
      for (uint32_t r = 0; r < Table.RecordCount; ++r, From += oldLength, To += newLength, value += Length) {
        std::memcpy(To, From, front);
        std::memcpy(To + front, value, Length);
        std::memcpy(To + front + Length, From + front + span.Length, back);
      }
    });
  }
  // The descriptor and record length change only after the block is rebuilt; the offsets and the
  // temporary record buffer are then refreshed from the new layout.
  Table.Fields[FieldNum - 1] = target;
  Table.RecordLength = static_cast<uint16_t>(newLength);
  StoreFieldOffsets();
  PrepareTempRecordBuffer();
  Table.Modified = true;
  // With cut values the change is still made; the return code tells the caller which records were
  // shortened.
  if (cut.empty()) return 0;
  Refused = std::move(cut);
  return DBResult::ValuesCut;
}

// Moves a field to a new place, shifting the fields between them by one. It rebuilds every record
// in the new order and reorders the descriptors, the sort field and the null-flag bits to match.
int32_t TSimpleDBase::DBmoveField(uint32_t FieldNum, uint32_t NewPosition) {
  if (FieldNum == 0 || FieldNum > Table.FieldCount) return DBResult::BadDeleteFieldNumber;
  if (NewPosition == 0 || NewPosition > Table.FieldCount) return DBResult::BadFieldPosition;
  if (Table.Level7) return DBResult::DBase7Table;
  // The table's memo file would be saved anew with the changed table; a
  // damaged one is kept as it is, and so is the table.
  if (!MemoWriteRefusal().empty()) return DBResult::MemoFileDamaged;
  // System fields keep their places, and no field passes one.
  const uint32_t low = FieldNum < NewPosition ? FieldNum : NewPosition;
  // For example, moving field 2 to place 5 checks fields 2 to 5. Because this runs before the
  // check for the same place, moving a system field onto its own place is also refused.
  const uint32_t high = FieldNum < NewPosition ? NewPosition : FieldNum;
  for (uint32_t f = low; f <= high; ++f)
    if (FieldIsSystem(f)) return DBResult::BadFieldPosition;
  if (FieldNum == NewPosition) return 0;
  const uint32_t claimed = ClaimedRecordLength();
  // The rebuild packs the fields from byte 1 onward and copies the bytes from claimed to the
  // record's end unchanged, so a claim beyond the record length is refused while nothing has
  // changed yet.
  if (claimed > Table.RecordLength) return DBResult::BadDeleteFieldNumber;

  // Order[k] is the old number of the field at new place k + 1.
  const uint32_t count = Table.FieldCount;
  std::vector<uint32_t> order;
  for (uint32_t f = 1; f <= count; ++f)
    if (f != FieldNum) order.push_back(f);
  // For example, with five fields and field 2 moved to place 4, order is 1,3,4,2,5; place then
  // maps 2 to 4, 3 to 2 and 4 to 3.
  order.insert(order.begin() + (NewPosition - 1), FieldNum);
  std::vector<uint32_t> place(count + 1);
  for (uint32_t k = 0; k < count; ++k)
    place[order[k]] = k + 1;

  // Spans and bits are read under the old numbering, before the descriptors move.
  const std::vector<FieldRange> spans = FieldSpans();
  std::vector<NullBits> oldBits(count + 1);
  uint32_t flags = 0;
  bool hasFlags = false;
  for (uint32_t f = 1; f <= count; ++f)
    hasFlags = NullBitsOf(f, oldBits[f], flags);

  const uint32_t length = Table.RecordLength;
  if (Table.RecordData && Table.RecordCount > 0) {
    ReplaceRecordBlock(Table.RecordCount, length, [&](uint8_t* To, const uint8_t* From) {
      for (uint32_t r = 0; r < Table.RecordCount; ++r, From += length, To += length) {
        // The deletion byte stays first.
        To[0] = From[0];
        uint32_t at = 1;
        for (uint32_t old : order) {
          std::memcpy(To + at, From + spans[old - 1].Offset, spans[old - 1].Length);
          at += spans[old - 1].Length;
        }
        std::memcpy(To + claimed, From + claimed, length - claimed);
      }
    });
  }

  // Fields is overwritten in place, so the old order is read from this copy.
  const std::vector<DBField> before = Table.Fields;
  for (uint32_t k = 0; k < count; ++k)
    Table.Fields[k] = before[order[k] - 1];
  if (Table.Version == 0x03 || Table.Version == 0x83) {
    // dBase III: the reserved bytes stay where they are, as when deleting.
    for (uint32_t k = 0; k < count; ++k) {
      std::memcpy(Table.Fields[k].FieldReserved1, before[k].FieldReserved1, sizeof before[k].FieldReserved1);
      std::memcpy(Table.Fields[k].FieldReserved2, before[k].FieldReserved2, sizeof before[k].FieldReserved2);
    }
  }
  StoreFieldOffsets();
  // The sort field follows its field; in the example above, sort field 2 becomes 4.
  if (Table.SortField >= 1 && static_cast<uint32_t>(Table.SortField) <= count)
    Table.SortField = static_cast<int32_t>(place[static_cast<uint32_t>(Table.SortField)]);

  if (hasFlags && Table.RecordData) {
    // Each field's bits go where the field's new place puts them; bits no
    // field owns stay as they are.
    std::vector<NullBits> newBits(count + 1);
    uint32_t newFlags = 0;
    for (uint32_t f = 1; f <= count; ++f)
      NullBitsOf(place[f], newBits[f], newFlags);
    for (uint32_t r = 1; r <= Table.RecordCount; ++r) {
      uint8_t* record = RecordAt(r);
      // All old bits of a record are read before any is cleared, so a field's new bit that is
      // another field's old bit does not lose that field's value.
      std::vector<std::pair<bool, bool>> kept(count + 1);
      for (uint32_t f = 1; f <= count; ++f)
        kept[f] = {FlagBit(record, newFlags, oldBits[f].Null), FlagBit(record, newFlags, oldBits[f].Length)};
      for (uint32_t f = 1; f <= count; ++f) {
        SetFlagBit(record, newFlags, oldBits[f].Null, false);
        SetFlagBit(record, newFlags, oldBits[f].Length, false);
      }
      for (uint32_t f = 1; f <= count; ++f) {
        SetFlagBit(record, newFlags, newBits[f].Null, kept[f].first);
        SetFlagBit(record, newFlags, newBits[f].Length, kept[f].second);
      }
    }
  }
  PrepareTempRecordBuffer();
  Table.Modified = true;
  return 0;
}
