#include "DbaseSearch.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "CodePages.h"
#include "LowerCase.h"
#include "TextUtils.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const uint8_t* IdentityFold() {
  static const auto table = [] {
    std::vector<uint8_t> t(256);
    for (int b = 0; b < 256; ++b)
      t[static_cast<std::size_t>(b)] = static_cast<uint8_t>(b);
    return t;
  }();
  return table.data();
}

// The first byte in [At, End) that is A or B; End when there is none. Looks
// at sixteen bytes at a time where the processor can.
const uint8_t* FindEither(const uint8_t* At, const uint8_t* End, uint8_t A, uint8_t B) {
#if defined(__SSE2__)
  const __m128i a = _mm_set1_epi8(static_cast<char>(A));
  const __m128i b = _mm_set1_epi8(static_cast<char>(B));
  for (; End - At >= 16; At += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(At));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, a), _mm_cmpeq_epi8(block, b)));
    if (hits != 0) return At + __builtin_ctz(static_cast<unsigned>(hits));
  }
#endif
  for (; At < End; ++At)
    if (*At == A || *At == B) return At;
  return End;
}

const uint8_t* AsciiFold() {
  static const auto table = [] {
    std::vector<uint8_t> t(IdentityFold(), IdentityFold() + 256);
    for (int b = 'A'; b <= 'Z'; ++b)
      t[static_cast<std::size_t>(b)] = static_cast<uint8_t>(b + 32);
    return t;
  }();
  return table.data();
}

// Whether Needle (already folded) occurs in Hay read through Fold. Starts
// holds the StartCount bytes that read as the needle's first byte.
bool ContainsFolded(const uint8_t* Hay, std::size_t HayLength, const std::string& Needle, const uint8_t* Fold,
                    const uint8_t* Starts, int StartCount) {
  const std::size_t n = Needle.size();
  if (n == 0) return true;
  if (n > HayLength) return false;
  const auto* needle = reinterpret_cast<const uint8_t*>(Needle.data());
  const uint8_t* const end = Hay + (HayLength - n + 1);
  const auto restMatches = [&](const uint8_t* At) {
    for (std::size_t k = 1; k < n; ++k)
      if (Fold[At[k]] != needle[k]) return false;
    return true;
  };
  // Values are short: looking for the first byte and comparing the rest
  // beats memmem, whose preparation of the needle costs more than the
  // search itself.
  if (StartCount == 1) {
    for (const uint8_t* at = Hay; at < end; ++at) {
      at = static_cast<const uint8_t*>(std::memchr(at, Starts[0], static_cast<std::size_t>(end - at)));
      if (!at) return false;
      if (restMatches(at)) return true;
    }
    return false;
  }
  if (StartCount == 2) {
    for (const uint8_t* at = Hay; (at = FindEither(at, end, Starts[0], Starts[1])) < end; ++at)
      if (restMatches(at)) return true;
    return false;
  }
  for (const uint8_t* at = Hay; at < end; ++at)
    if (Fold[*at] == needle[0] && restMatches(at)) return true;
  return false;
}

// Whether Bytes without blanks at both ends read through Fold as Needle
// (folded, without blanks at its ends). Compared from the left, so most
// values fail at their first byte instead of after trimming.
bool EqualsFolded(const uint8_t* Bytes, std::size_t Length, const std::string& Needle, const uint8_t* Fold) {
  std::size_t at = 0;
  while (at < Length && IsBlank(Bytes[at]))
    ++at;
  const std::size_t n = Needle.size();
  if (Length - at < n) return false;
  const auto* needle = reinterpret_cast<const uint8_t*>(Needle.data());
  for (std::size_t k = 0; k < n; ++k)
    if (Fold[Bytes[at + k]] != needle[k]) return false;
  return AllBlank(Bytes + at + n, Length - at - n);
}

// Longest number text a value may have for the numeric comparison; a field
// holds at most 255 bytes.
constexpr std::size_t kNumberRoom = 256;

// Writes trimmed text that is a number (an optional sign, digits with at
// most one "." or "," among them, at least one digit) to Out in one form
// per value: sign only when not zero, whole digits without leading zeros,
// ".", fraction digits without trailing zeros. So "5", "+05." and "  5.00"
// all give "5.", exactly, whatever the number of digits. Out needs Length + 2
// bytes; false, with Out unspecified, for anything else.
bool CanonicalNumber(const uint8_t* Bytes, std::size_t Length, char* Out, std::size_t& OutLength) {
  std::size_t i = 0;
  bool negative = false;
  if (i < Length && (Bytes[i] == '-' || Bytes[i] == '+')) negative = Bytes[i++] == '-';
  const std::size_t wholeStart = i;
  while (i < Length && Bytes[i] >= '0' && Bytes[i] <= '9')
    ++i;
  const std::size_t wholeEnd = i;
  std::size_t fractionStart = i, fractionEnd = i;
  if (i < Length && (Bytes[i] == '.' || Bytes[i] == ',')) {
    fractionStart = ++i;
    while (i < Length && Bytes[i] >= '0' && Bytes[i] <= '9')
      ++i;
    fractionEnd = i;
  }
  if (i != Length || (wholeEnd == wholeStart && fractionEnd == fractionStart)) return false;
  std::size_t wholeFirst = wholeStart;
  while (wholeFirst < wholeEnd && Bytes[wholeFirst] == '0')
    ++wholeFirst;
  while (fractionEnd > fractionStart && Bytes[fractionEnd - 1] == '0')
    --fractionEnd;
  const bool zero = wholeFirst == wholeEnd && fractionEnd == fractionStart;
  OutLength = 0;
  if (negative && !zero) Out[OutLength++] = '-';
  std::memcpy(Out + OutLength, Bytes + wholeFirst, wholeEnd - wholeFirst);
  OutLength += wholeEnd - wholeFirst;
  Out[OutLength++] = '.';
  std::memcpy(Out + OutLength, Bytes + fractionStart, fractionEnd - fractionStart);
  OutLength += fractionEnd - fractionStart;
  return true;
}

// The bytes a single-byte page shows for a D field: YYYYMMDD with dashes,
// cut as TSimpleDBase::DbfDateToIsoDate cuts. Out holds 10 bytes.
std::size_t DateShown(const uint8_t* Bytes, std::size_t Length, uint8_t* Out) {
  std::size_t n = 0;
  auto part = [&](std::size_t From, std::size_t To) {
    for (std::size_t i = From; i < To && i < Length; ++i)
      Out[n++] = Bytes[i];
  };
  part(0, 4);
  Out[n++] = '-';
  part(4, 6);
  Out[n++] = '-';
  part(6, 8);
  return n;
}

bool HasNonAscii(const uint8_t* Bytes, std::size_t Length) {
  for (std::size_t i = 0; i < Length; ++i)
    if (Bytes[i] >= 0x80) return true;
  return false;
}

}  // namespace

RecordMatcher::RecordMatcher(const TSimpleDBase& Database, const SearchQuery& Query)
    : Db(Database), Mode(Query.Mode), MatchCase(Query.MatchCase) {
  const DBFile& table = Db.Table;
  if (Query.Field == 0) {
    First = 1;
    Last = table.FieldCount;
  } else if (Query.Field <= table.FieldCount) {
    First = Last = Query.Field;
  }

  const uint16_t page = table.CodePage;
  // A page with a 256-character table; page 0 and the multi-byte pages
  // have none and are searched through UTF-8.
  const bool singleByte = CodePages::SingleByteChar(page, 'A') != 0;

  const bool usesText = Mode == MatchMode::Contains || Mode == MatchMode::Equals;
  const std::string text = Mode == MatchMode::Equals ? Trimmed(Query.Text) : Query.Text;
  TextNeedle.Bytes = MatchCase ? text : LowerUtf8(text);
  if (Mode == MatchMode::Equals) {
    char number[kNumberRoom + 2];
    std::size_t length = 0;
    if (text.size() <= kNumberRoom &&
        CanonicalNumber(reinterpret_cast<const uint8_t*>(text.data()), text.size(), number, length))
      NeedleNumber.assign(number, length);
  }

  if (singleByte && MatchCase) {
    const CodePages::Encoded encoded = CodePages::Encode(page, text);
    PageNeedleValid = encoded.Refused.empty();
    PageNeedle.Bytes = encoded.Bytes;
  } else if (singleByte) {
    // Every byte folds to the first byte whose character has the same lower
    // case, so a capital and its small letter meet wherever the page holds
    // both and a letter the page holds in one case only stays itself.
    std::vector<std::pair<char32_t, uint8_t>> byLower;
    for (int b = 0; b < 256; ++b) {
      const char32_t lower = LowerChar(CodePages::SingleByteChar(page, static_cast<uint8_t>(b)));
      auto found =
          std::find_if(byLower.begin(), byLower.end(), [&](const auto& e) { return e.first == lower; });
      if (found == byLower.end()) {
        byLower.emplace_back(lower, static_cast<uint8_t>(b));
        found = byLower.end() - 1;
      }
      PageFold[b] = found->second;
    }
    PageNeedleValid = true;
    std::size_t pos = 0;
    PageNeedle.Fold = Pattern::Folding::Page;
    while (PageNeedleValid && pos < TextNeedle.Bytes.size()) {
      char32_t c = 0;
      const std::size_t used =
          CodePages::DecodeUtf8(TextNeedle.Bytes.data(), TextNeedle.Bytes.size(), pos, c);
      const auto found =
          std::find_if(byLower.begin(), byLower.end(), [&](const auto& e) { return e.first == c; });
      if (used == 0 || found == byLower.end()) {
        PageNeedleValid = false;
      } else {
        PageNeedle.Bytes.push_back(static_cast<char>(found->second));
        pos += used;
      }
    }
  }

  // The converted text of a multi-byte page shows an ASCII character only
  // for a single ASCII byte, so an ASCII query must stand in the bytes,
  // ASCII letters folded. Lower-casing could only break that through "İ",
  // which lower-cases to "i": a query with "i" relies on it only where the
  // page cannot hold "İ".
  const bool ascii = std::all_of(TextNeedle.Bytes.begin(), TextNeedle.Bytes.end(),
                                 [](char c) { return static_cast<uint8_t>(c) < 0x80; });
  const bool dottedCapital = CodePages::Encode(page, "\xC4\xB0").Refused.empty();
  const bool rawCheck = usesText && !singleByte && !TextNeedle.Bytes.empty() && ascii &&
                        (MatchCase || TextNeedle.Bytes.find('i') == std::string::npos || !dottedCapital);
  RawNeedle.Bytes = TextNeedle.Bytes;
  RawNeedle.Fold = MatchCase ? Pattern::Folding::None : Pattern::Folding::Ascii;

  FindStarts(PageNeedle);
  FindStarts(TextNeedle);
  FindStarts(RawNeedle);

  const std::vector<FieldRange> spans = Db.FieldSpans();
  Plans.resize(spans.size());
  for (std::size_t k = 0; k < spans.size(); ++k) {
    FieldPlan& plan = Plans[k];
    const char type = table.Fields[k].FieldType;
    plan.Span = spans[k];
    plan.Date = type == 'D';
    plan.Numeric = type == 'N' || type == 'F';
    // The search reads C, N, F, L and D itself; every other type, and a
    // value that may be null, takes the engine's text.
    if (!Db.FieldEditable(static_cast<uint32_t>(k + 1)) || Db.FieldNullable(static_cast<uint32_t>(k + 1)))
      plan.Route = ValueRoute::Engine;
    else if (!singleByte)
      plan.Route = ValueRoute::Utf8;
    else
      plan.Route = plan.Date ? ValueRoute::PageDate : ValueRoute::PageBytes;
    // Text the page cannot hold is in no value of the page, though an
    // Equals number may still meet a number written otherwise.
    if (usesText && (plan.Route == ValueRoute::PageBytes || plan.Route == ValueRoute::PageDate) &&
        !PageNeedleValid)
      plan.Possible = plan.Numeric && !NeedleNumber.empty();
    // Dashes of a date and numbers compared by value are not in the bytes.
    plan.RawCheck =
        rawCheck && plan.Route == ValueRoute::Utf8 && !plan.Date && !(plan.Numeric && !NeedleNumber.empty());
    // The null flags are bookkeeping, no value anyone looks for.
    if (Db.FieldIsSystem(static_cast<uint32_t>(k + 1))) plan.Possible = false;
  }

  if (table.RecordCount == 0 || !table.RecordData) return;
  for (uint32_t f = First; f <= Last; ++f)
    Possible = Possible || Plans[f - 1].Possible;
}

std::string RecordMatcher::EngineText(uint32_t Field, const uint8_t* Record) const {
  return Db.FieldText(Field, Record);
}

void RecordMatcher::FindStarts(Pattern& Needle) const {
  Needle.StartCount = 0;
  if (Needle.Bytes.empty()) return;
  const auto first = static_cast<uint8_t>(Needle.Bytes[0]);
  const uint8_t* fold = FoldOf(Needle);
  int count = 0;
  for (int b = 0; b < 256; ++b) {
    if (fold[b] != first) continue;
    if (count < 2) Needle.Starts[count] = static_cast<uint8_t>(b);
    ++count;
  }
  Needle.StartCount = count <= 2 ? count : 0;
}

const uint8_t* RecordMatcher::FoldOf(const Pattern& Needle) const {
  switch (Needle.Fold) {
    case Pattern::Folding::Page:
      return PageFold;
    case Pattern::Folding::Ascii:
      return AsciiFold();
    case Pattern::Folding::None:
      break;
  }
  return IdentityFold();
}

bool RecordMatcher::MatchCompared(const uint8_t* Bytes, std::size_t Length, const Pattern& Needle,
                                  bool Numeric) const {
  const uint8_t* fold = FoldOf(Needle);
  switch (Mode) {
    case MatchMode::Blank:
      return AllBlank(Bytes, Length);
    case MatchMode::NotBlank:
      return !AllBlank(Bytes, Length);
    case MatchMode::Contains:
      return ContainsFolded(Bytes, Length, Needle.Bytes, fold, Needle.Starts, Needle.StartCount);
    case MatchMode::Equals:
      break;
  }
  if (Numeric && !NeedleNumber.empty() && Length <= kNumberRoom) {
    const uint8_t* digits = Bytes;
    std::size_t count = Length;
    Trim(digits, count);
    char number[kNumberRoom + 2];
    std::size_t length = 0;
    if (CanonicalNumber(digits, count, number, length))
      return length == NeedleNumber.size() && std::memcmp(number, NeedleNumber.data(), length) == 0;
  }
  return EqualsFolded(Bytes, Length, Needle.Bytes, fold);
}

bool RecordMatcher::MatchPageBytes(const uint8_t* Bytes, std::size_t Length, bool Numeric) const {
  return MatchCompared(Bytes, Length, PageNeedle, Numeric);
}

bool RecordMatcher::MatchUtf8(const std::string& Value, bool Date, bool Numeric) const {
  if (Mode == MatchMode::Blank || Mode == MatchMode::NotBlank) {
    return MatchCompared(reinterpret_cast<const uint8_t*>(Value.data()), Value.size(), TextNeedle, Numeric);
  }
  std::string shown = Date ? TSimpleDBase::DbfDateToIsoDate(Value) : Value;
  if (!MatchCase) shown = LowerUtf8(shown);
  return MatchCompared(reinterpret_cast<const uint8_t*>(shown.data()), shown.size(), TextNeedle, Numeric);
}

bool RecordMatcher::Matches(uint32_t Field, uint32_t Record) const {
  if (!Possible || Field < First || Field > Last || Record == 0 || Record > Db.Table.RecordCount)
    return false;
  const FieldPlan& plan = Plans[Field - 1];
  if (!plan.Possible) return false;
  const uint8_t* record =
      Db.Table.RecordData.get() + static_cast<uint64_t>(Record - 1) * Db.Table.RecordLength;
  if (plan.Route == ValueRoute::Engine) return MatchUtf8(EngineText(Field, record), false, plan.Numeric);

  const uint8_t* bytes = record + plan.Span.Offset;
  const std::size_t length = plan.Span.Length;
  switch (plan.Route) {
    case ValueRoute::PageBytes:
      return MatchPageBytes(bytes, length, plan.Numeric);
    case ValueRoute::PageDate: {
      if (Mode == MatchMode::Blank || Mode == MatchMode::NotBlank)
        return MatchPageBytes(bytes, length, false);
      // The dashes are cut into the UTF-8 text by bytes, which only lines
      // up with the page's bytes while they are ASCII.
      if (HasNonAscii(bytes, std::min<std::size_t>(length, 8))) break;
      uint8_t shown[10];
      return MatchPageBytes(shown, DateShown(bytes, length, shown), false);
    }
    case ValueRoute::Utf8:
      if (plan.RawCheck && !ContainsFolded(bytes, length, RawNeedle.Bytes, FoldOf(RawNeedle),
                                           RawNeedle.Starts, RawNeedle.StartCount))
        return false;
      break;
    case ValueRoute::Engine:
      break;
  }
  return MatchUtf8(CodePages::ToUtf8(Db.Table.CodePage, reinterpret_cast<const char*>(bytes), length),
                   plan.Date, plan.Numeric);
}

bool RecordMatcher::RecordMatches(uint32_t Record) const {
  for (uint32_t f = First; f <= Last; ++f)
    if (Matches(f, Record)) return true;
  return false;
}

bool FindNextInRows(const TSimpleDBase& Db, const SearchQuery& Query, const RowsShown& Rows, uint32_t FromRecord,
                    uint32_t FromField, bool Backward, uint32_t& Record, uint32_t& Field, bool& Wrapped) {
  const RecordMatcher matcher(Db, Query);
  if (!matcher.CanMatch()) return false;
  // Cells are numbered in reading order, 0 .. Total - 1; Start is the gap
  // in front of the first candidate going forward, so the candidates are
  // [Start, Total) and then [0, Start) after wrapping; going backward
  // [0, End) from its top, then [End, Total).
  const int64_t fields = std::min<int64_t>(Rows.Fields, Db.Table.FieldCount);
  const int64_t records = Rows.Count;
  if (fields == 0 || records == 0) return false;
  const int64_t total = fields * records;
  int64_t before = 0;  // cells in front of the start position
  bool onCell = false;
  if (FromRecord == 0) {
    before = 0;
  } else if (FromRecord > records) {
    before = total;
  } else {
    const int64_t row = (static_cast<int64_t>(FromRecord) - 1) * fields;
    if (FromField == 0)
      before = row;
    else if (FromField > fields)
      before = row + fields;
    else
      before = row + FromField - 1, onCell = true;
  }
  const int64_t start = Backward ? before : before + (onCell ? 1 : 0);

  // First hit in [From, To): the lowest going up, the highest going down;
  // -1 for none. Only the searched fields of each record are looked at.
  const int64_t lo = matcher.FirstField() - 1, hi = std::min<int64_t>(matcher.LastField(), fields);
  const auto scan = [&](int64_t From, int64_t To, bool Down) -> int64_t {
    if (To <= From) return -1;
    const int64_t firstRow = From / fields, lastRow = (To - 1) / fields;
    for (int64_t i = 0; i <= lastRow - firstRow; ++i) {
      const int64_t row = Down ? lastRow - i : firstRow + i;
      const int64_t begin = std::max(row * fields + lo, From), end = std::min(row * fields + hi, To);
      for (int64_t j = 0; j < end - begin; ++j) {
        const int64_t cell = Down ? end - 1 - j : begin + j;
        const uint32_t record = Rows.RecordOf ? Rows.RecordOf(static_cast<uint32_t>(row + 1)) : static_cast<uint32_t>(row + 1);
        if (matcher.Matches(static_cast<uint32_t>(cell - row * fields + 1), record)) return cell;
      }
    }
    return -1;
  };
  int64_t hit = Backward ? scan(0, start, true) : scan(start, total, false);
  bool wrapped = false;
  if (hit < 0) {
    hit = Backward ? scan(start, total, true) : scan(0, start, false);
    wrapped = true;
  }
  if (hit < 0) return false;
  Record = static_cast<uint32_t>(hit / fields + 1);
  Field = static_cast<uint32_t>(hit % fields + 1);
  Wrapped = wrapped;
  return true;
}

bool FindNext(const TSimpleDBase& Db, const SearchQuery& Query, uint32_t FromRecord, uint32_t FromField,
              bool Backward, uint32_t& Record, uint32_t& Field, bool& Wrapped) {
  return FindNextInRows(Db, Query, {Db.Table.RecordCount, Db.Table.FieldCount, nullptr}, FromRecord, FromField,
                        Backward, Record, Field, Wrapped);
}

std::vector<uint32_t> FilterRecords(const TSimpleDBase& Db, const SearchQuery& Query) {
  std::vector<uint32_t> hits;
  const RecordMatcher matcher(Db, Query);
  if (!matcher.CanMatch()) return hits;
  for (uint32_t r = 1; r <= Db.Table.RecordCount; ++r)
    if (matcher.RecordMatches(r)) hits.push_back(r);
  return hits;
}
