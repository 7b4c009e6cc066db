// Sorting the records by one field.
//
// The order is the one a stable selection gives (the earliest of equal
// values first). Keys are bytes that compare as the values do: numbers
// turned once into one fixed-width key each, text read from the records
// through a table of byte ranks. A stable radix sort of (key, record)
// pairs (RecordSort.h) then orders a million records in a fraction of a
// second, and the records are put in that order in place.
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CodePages.h"
#include "DbaseSimpleAccess.h"
#include "RecordSort.h"

namespace {

using RecordSort::FixedKeys;
using RecordSort::RankedKeys;
using RecordSort::SortedOrder;
using RecordSort::TextKeys;
using RecordSort::WordKeys;

const char* const kSortWarning =
    "--------------- WARNING ---------------\r"
    "---------- If You proceed now ----------\r"
    "\r"
    "\r"
    "... then Orvella removes the DELETE flag from all records !\r"
    "\r"
    "Removing the DELETE flag may result in inkonsistent data \r"
    "in case there already are \"deleted\" records in Your Database File !";

// ------------------------------------------------------------------- keys

// What each byte reads as, where a value reads as its bytes' readings one
// after the other (single-byte pages, and no conversion at all); empty for
// the pages where a byte's reading depends on its neighbours.
std::vector<std::string> ByteReadings(uint16_t CodePage) {
  if (CodePage != 0 && CodePages::IsMultiByte(CodePage)) return {};
  std::vector<std::string> readings(256);
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    readings[b] = CodePages::ToUtf8(CodePage, &byte, 1);
  }
  return readings;
}

std::string FoldAscii(std::string Text) {
  for (char& c : Text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return Text;
}

// Text compares as its UTF-8 reading with ASCII letters folded, byte by
// byte as unsigned values. Where every byte reads as a piece that is no
// start of another piece (each a whole UTF-8 character), comparing two
// values' readings is comparing their pieces in turn, so each byte can
// stand for its piece's rank among all pieces. Fills Rank and returns
// true in that case.
bool RankBytes(const std::vector<std::string>& Readings, std::array<uint8_t, 256>& Rank) {
  if (Readings.empty()) return false;
  std::vector<std::string> pieces;
  for (const std::string& r : Readings)
    pieces.push_back(FoldAscii(r));
  std::vector<std::string> distinct = pieces;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  // Sorted, a piece that starts another lies right before some piece it starts.
  for (std::size_t i = 0; i + 1 < distinct.size(); ++i)
    if (distinct[i + 1].compare(0, distinct[i].size(), distinct[i]) == 0) return false;
  for (int b = 0; b < 256; ++b)
    Rank[b] = static_cast<uint8_t>(std::lower_bound(distinct.begin(), distinct.end(), pieces[b]) -
                                   distinct.begin());
  return true;
}

// A numeric (N or F) field's value, ready for comparing: numbers by exact
// decimal value (integers and values with decimals alike, any number of
// digits), then values that are no number at all, then blank values.
struct NumberKey {
  enum Rank : uint8_t { Number = 0, NotANumber = 1, Blank = 2 };
  Rank Kind = Blank;
  bool Negative = false;
  const char* Whole = nullptr;  // digits without leading zeros
  std::size_t WholeLength = 0;
  const char* Fraction = nullptr;  // digits without trailing zeros
  std::size_t FractionLength = 0;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

NumberKey ParseNumber(const char* Text, std::size_t Length) {
  std::size_t first = 0, last = Length;
  while (first < last && static_cast<unsigned char>(Text[first]) <= 32)
    ++first;
  while (last > first && static_cast<unsigned char>(Text[last - 1]) <= 32)
    --last;
  NumberKey key;
  if (first == last) return key;
  key.Kind = NumberKey::NotANumber;

  std::size_t i = first;
  bool negative = false;
  if (Text[i] == '+' || Text[i] == '-') negative = Text[i++] == '-';
  const std::size_t wholeStart = i;
  while (i < last && IsDigit(Text[i]))
    ++i;
  std::size_t wholeEnd = i, fractionStart = i, fractionEnd = i;
  if (i < last && Text[i] == '.') {
    fractionStart = ++i;
    while (i < last && IsDigit(Text[i]))
      ++i;
    fractionEnd = i;
  }
  if (i != last || (wholeEnd == wholeStart && fractionEnd == fractionStart)) return key;

  std::size_t w = wholeStart;
  while (w < wholeEnd && Text[w] == '0')
    ++w;
  while (fractionEnd > fractionStart && Text[fractionEnd - 1] == '0')
    --fractionEnd;
  key.Kind = NumberKey::Number;
  key.Whole = Text + w;
  key.WholeLength = wholeEnd - w;
  key.Fraction = Text + fractionStart;
  key.FractionLength = fractionEnd - fractionStart;
  key.Negative = negative && (key.WholeLength > 0 || key.FractionLength > 0);  // -0 is 0
  return key;
}

// Numbers of up to 18 digits in all, scaled to one fraction length, fit a
// 64-bit integer; longer ones compare as digit strings.
constexpr std::size_t kIntegerDigits = 18;

// Fixed-width number keys for Count values, Value(r) giving value r as
// NumberKey (its text alive until the next call).
template <class ValueOf>
std::vector<uint32_t> SortNumbers(uint32_t Count, const ValueOf& Value) {
  std::size_t wholeDigits = 0, fractionDigits = 0;
  for (uint32_t r = 0; r < Count; ++r) {
    const NumberKey k = Value(r);
    if (k.Kind != NumberKey::Number) continue;
    wholeDigits = std::max(wholeDigits, k.WholeLength);
    fractionDigits = std::max(fractionDigits, k.FractionLength);
  }

  if (wholeDigits + fractionDigits <= kIntegerDigits) {
    // The value times 10^fractionDigits, shifted so that the numbers start
    // at 0; the values that are no number and the blank ones follow the
    // largest number. Keys then use only as many bytes as the numbers span,
    // and the sort skips the rest.
    constexpr uint64_t kNotANumber = std::numeric_limits<uint64_t>::max() - 1;
    constexpr uint64_t kBlank = std::numeric_limits<uint64_t>::max();
    std::vector<uint64_t> keys(Count);
    uint64_t low = kNotANumber, high = 0;
    for (uint32_t r = 0; r < Count; ++r) {
      const NumberKey k = Value(r);
      if (k.Kind != NumberKey::Number) {
        keys[r] = k.Kind == NumberKey::Blank ? kBlank : kNotANumber;
        continue;
      }
      uint64_t v = 0;
      for (std::size_t i = 0; i < k.WholeLength; ++i)
        v = v * 10 + static_cast<uint64_t>(k.Whole[i] - '0');
      for (std::size_t i = 0; i < fractionDigits; ++i)
        v = v * 10 + (i < k.FractionLength ? static_cast<uint64_t>(k.Fraction[i] - '0') : 0u);
      // Two's complement with the sign bit flipped orders as the numbers do.
      const uint64_t u = (k.Negative ? 0 - v : v) ^ (uint64_t{1} << 63);
      keys[r] = u;
      low = std::min(low, u);
      high = std::max(high, u);
    }
    const uint64_t span = low == kNotANumber ? 0 : high - low + 1;
    for (uint64_t& key : keys)
      key = key == kBlank ? span + 1 : key == kNotANumber ? span : key - low;
    return SortedOrder(WordKeys{keys.data()}, Count);
  }

  // Longer numbers: a rank byte (negative, zero or positive, no number,
  // blank), the count of whole digits, the whole digits and the fraction
  // digits padded to one length; for a negative number all but the rank
  // byte inverted, so a larger magnitude comes first.
  const std::size_t width = 2 + wholeDigits + fractionDigits;
  std::vector<uint8_t> keys(std::size_t{Count} * width, 0);
  for (uint32_t r = 0; r < Count; ++r) {
    const NumberKey k = Value(r);
    uint8_t* key = keys.data() + std::size_t{r} * width;
    if (k.Kind != NumberKey::Number) {
      key[0] = k.Kind == NumberKey::Blank ? 3 : 2;
      continue;
    }
    key[0] = k.Negative ? 0 : 1;
    key[1] = static_cast<uint8_t>(k.WholeLength);
    for (std::size_t i = 0; i < k.WholeLength; ++i)
      key[2 + i] = static_cast<uint8_t>(k.Whole[i] - '0');
    for (std::size_t i = 0; i < k.FractionLength; ++i)
      key[2 + wholeDigits + i] = static_cast<uint8_t>(k.Fraction[i] - '0');
    if (k.Negative)
      for (std::size_t i = 1; i < width; ++i)
        key[i] = static_cast<uint8_t>(255 - key[i]);
  }
  return SortedOrder(FixedKeys{keys.data(), width}, Count);
}

// For the number parser a byte can stand for its reading where that is one
// ASCII byte; a reading of non-ASCII bytes only (a character beyond ASCII)
// makes a value no number wherever it stands, as 0x80 does. False where
// some byte reads otherwise.
bool NumberBytes(const std::vector<std::string>& Readings, std::array<char, 256>& Stand) {
  if (Readings.empty()) return false;
  for (int b = 0; b < 256; ++b) {
    const std::string& r = Readings[b];
    if (r.size() == 1) {
      Stand[b] = r[0];
      continue;
    }
    if (r.empty()) return false;
    for (char c : r)
      if (static_cast<unsigned char>(c) < 0x80) return false;
    Stand[b] = static_cast<char>(0x80);
  }
  return true;
}

// The binary numbers of dBase IV and FoxPro tables, little-endian: I a
// 32-bit integer, Y a 64-bit integer (currency in ten-thousandths), T a
// day number and milliseconds (32 bits each), B and O a double. A key of
// nine bytes: a rank (0 a number, 1 a double that is no number, 2 null)
// and the value as bits that order as the numbers do.
uint64_t Little(const uint8_t* Bytes, int Count) {
  uint64_t v = 0;
  for (int i = Count - 1; i >= 0; --i)
    v = v << 8 | Bytes[i];
  return v;
}

bool BinaryNumberType(char Type, uint32_t Length) {
  return (Type == 'I' && Length == 4) ||
         (Length == 8 && (Type == 'Y' || Type == 'T' || Type == 'B' || Type == 'O'));
}

void BinaryNumberKey(char Type, const uint8_t* Bytes, bool Null, uint8_t* Key) {
  constexpr uint64_t kSign = uint64_t{1} << 63;
  uint64_t bits = 0;
  uint8_t rank = Null ? 2 : 0;
  if (Type == 'I') {
    bits = Little(Bytes, 4) ^ 0x80000000u;
  } else if (Type == 'Y') {
    bits = Little(Bytes, 8) ^ kSign;
  } else if (Type == 'T') {
    bits = (Little(Bytes, 4) ^ 0x80000000u) << 32 | (Little(Bytes + 4, 4) ^ 0x80000000u);
  } else {
    uint64_t raw = Little(Bytes, 8);
    double value = 0;
    std::memcpy(&value, &raw, sizeof value);
    if (value != value) {
      rank = std::max<uint8_t>(rank, 1);
      raw = 0;
    } else if (value == 0) {
      raw = 0;  // -0 is 0
    }
    bits = raw & kSign ? ~raw : raw | kSign;
  }
  if (rank != 0) bits = 0;  // equal among themselves, kept in their order
  Key[0] = rank;
  for (int b = 0; b < 8; ++b)
    Key[1 + b] = static_cast<uint8_t>(bits >> (56 - 8 * b));
}

}  // namespace

bool TSimpleDBase::AskSortWarning(int32_t FieldNum) {
  if (FieldNum < 1 || FieldNum > Table.FieldCount || Table.RecordCount == 0 || !Table.RecordData) return true;
  if (Table.DeleteFlagWarningAccepted || !AnyRecordMarked()) return true;
  if (!Dialogs || !Dialogs->ConfirmWarning(kSortWarning)) return false;
  Table.DeleteFlagWarningAccepted = true;
  return true;
}

bool TSimpleDBase::DBsortByField(int32_t FieldNum, bool AskFirst) {
  if (FieldNum < 1 || FieldNum > Table.FieldCount || Table.RecordCount == 0 || !Table.RecordData)
    return false;
  // The warning is about the deletion marks this sort removes: without a
  // marked record there is nothing to lose and nothing to ask.
  const bool marked = AnyRecordMarked();
  if (AskFirst && marked) {
    if (!Dialogs || !Dialogs->ConfirmWarning(kSortWarning)) return false;
    Table.DeleteFlagWarningAccepted = true;
  }
  // Deleted records take part like all others; their marks go.
  if (marked) ClearDeleteFlags();

  const uint32_t count = Table.RecordCount;
  const uint32_t field = static_cast<uint32_t>(FieldNum);
  // Keys come from the field's bytes in each record. Binary numbers compare
  // by value, null ones last; all other fields as DBreadData's conversion
  // of their bytes compares, on single-byte pages straight from the bytes,
  // on the others through the conversion.
  const FieldRange span = FieldSpan(field);
  const uint64_t length = Table.RecordLength;
  const uint8_t* block = Table.RecordData.get();
  auto bytesOf = [&](uint32_t r) { return block + r * length + span.Offset; };
  const std::vector<std::string> readings = ByteReadings(Table.CodePage);
  const char type = Table.Fields[field - 1].FieldType;

  std::vector<uint32_t> order;
  const bool level7Number = Table.Level7 && (((type == 'I' || type == '+') && span.Length == 4) ||
                                             ((type == 'O' || type == '@') && span.Length == 8));
  if (level7Number) {
    // dBase 7 stores these so that their bytes compare as their values do;
    // all zero bytes are no value and go last.
    constexpr std::size_t kWidth = 9;
    std::vector<uint8_t> keys(std::size_t{count} * kWidth, 0);
    for (uint32_t r = 0; r < count; ++r) {
      const uint8_t* bytes = bytesOf(r);
      uint8_t* key = keys.data() + std::size_t{r} * kWidth;
      bool none = true;
      for (uint32_t i = 0; i < span.Length; ++i)
        none = none && bytes[i] == 0;
      key[0] = none ? 1 : 0;
      if (!none) std::memcpy(key + 1, bytes, span.Length);
    }
    order = SortedOrder(FixedKeys{keys.data(), kWidth}, count);
  } else if (BinaryNumberType(type, span.Length) && !MemoField(field) && !FieldIsSystem(field)) {
    constexpr std::size_t kWidth = 9;
    std::vector<uint8_t> keys(std::size_t{count} * kWidth);
    for (uint32_t r = 0; r < count; ++r)
      BinaryNumberKey(type, bytesOf(r), FieldIsNull(field, block + r * length), keys.data() + r * kWidth);
    order = SortedOrder(FixedKeys{keys.data(), kWidth}, count);
  } else if (type == 'N' || type == 'F') {
    std::array<char, 256> stand{};
    if (NumberBytes(readings, stand)) {
      char text[256];
      order = SortNumbers(count, [&](uint32_t r) {
        const uint8_t* bytes = bytesOf(r);
        for (uint32_t i = 0; i < span.Length; ++i)
          text[i] = stand[bytes[i]];
        return ParseNumber(text, span.Length);
      });
    } else {
      std::string value;
      order = SortNumbers(count, [&](uint32_t r) {
        value = ValueAt(block + r * length, span);
        return ParseNumber(value.data(), value.size());
      });
    }
  } else {
    std::array<uint8_t, 256> rank{};
    if (RankBytes(readings, rank)) {
      order = SortedOrder(RankedKeys{block, length, span.Offset, span.Length, &rank}, count);
    } else {
      TextKeys keys;
      for (uint32_t r = 0; r < count; ++r)
        keys.Add(FoldAscii(ValueAt(block + r * length, span)));
      order = SortedOrder(keys, count);
    }
  }

  ApplyOrder(order);
  Table.SortField = FieldNum;
  return true;
}
