// What the version byte makes of a table: its kind, its memo file, its
// index files, the field types beyond dBase III and Visual FoxPro's null
// flags, and the text the grid shows for every field.
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "CodePages.h"
#include "DbaseFileAccess.h"
#include "DbaseMemo.h"
#include "DbaseSimpleAccess.h"
#include "FilePaths.h"

namespace {

// Descriptor byte 18 of Visual FoxPro: the field's flags.
constexpr uint8_t kSystemField = 0x01;
constexpr uint8_t kNullableField = 0x02;
// Header byte 28: a production index (.mdx, .cdx) belongs to the table; in
// Visual FoxPro also that a memo file does.
constexpr std::size_t kTableFlags = 28 - 12;  // in HeaderReserved1
// Only HasIndex tests this bit, and it does so for every version, not just Visual FoxPro.
constexpr uint8_t kProductionIndex = 0x01;
// Read only for Visual FoxPro, in ReadMemoFile, where it can make a memo file needed even when no
// field is a memo field.
constexpr uint8_t kFoxMemo = 0x02;

// One known version byte: the name VersionName shows, the memo layout ReadMemoFile reads with, and
// whether the byte alone makes a memo file needed.
struct VersionRow {
  uint8_t Byte;
  const char* Name;
  MemoFormat Memo;
  bool MemoExpected;  // the version byte itself says there is a memo file
};

// VersionOf searches this list front to back. A byte not listed makes the version unsupported,
// leaves the memo layout None and is named by its hex value, such as "Version 0x07".
constexpr VersionRow kVersions[] = {
    {0x03, "dBase III", MemoFormat::DBase3, false},
    {0x83, "dBase III mit Memo", MemoFormat::DBase3, true},
    {0x04, "dBase IV", MemoFormat::DBase4, false},
    {0x43, "dBase IV", MemoFormat::DBase4, false},
    {0x63, "dBase IV", MemoFormat::DBase4, false},
    {0x8B, "dBase IV mit Memo", MemoFormat::DBase4, true},
    {0xCB, "dBase IV mit Memo", MemoFormat::DBase4, true},
    {0x05, "dBase V", MemoFormat::DBase4, false},
    {0x8C, "dBase 7 mit Memo", MemoFormat::DBase4, true},  // only with 48-byte descriptors
    {0x30, "Visual FoxPro", MemoFormat::FoxPro, false},
    {0x31, "Visual FoxPro", MemoFormat::FoxPro, false},
    {0x32, "Visual FoxPro", MemoFormat::FoxPro, false},
    {0xF5, "FoxPro", MemoFormat::FoxPro, true},
    {0xFB, "FoxPro", MemoFormat::FoxPro, false},
};

const VersionRow* VersionOf(uint8_t Byte) {
  for (const VersionRow& v : kVersions)
    if (v.Byte == Byte) return &v;
  return nullptr;
}

// Only 0x30 to 0x32 count. The FoxPro rows 0xF5 and 0xFB get no null flags and no binary memo
// pointers, and their B fields are binary memos.
bool VisualFoxPro(uint8_t Version) {
  return Version == 0x30 || Version == 0x31 || Version == 0x32;
}

// Byte 18 of the descriptor, the first of FieldReserved2. It means something only for Visual
// FoxPro, and each caller here checks the version first.
uint8_t Flags(const DBField& Field) {
  return Field.FieldReserved2[0];
}

// Reads Bytes bytes as a little-endian unsigned number, starting from the highest byte: 34 12 with
// Bytes 2 gives 0x1234.
uint64_t Le(const uint8_t* p, int Bytes) {
  uint64_t v = 0;
  for (int i = Bytes - 1; i >= 0; --i)
    v = (v << 8) | p[i];
  return v;
}

// The eight bytes are taken as a little-endian double; memcpy moves the bit pattern without
// converting the value.
double LeDouble(const uint8_t* p) {
  const uint64_t bits = Le(p, 8);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

std::string Printf(const char* Format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a 400-byte buffer. Output longer than 399 characters is cut to its first 399, and a
// formatting error gives an empty string.
std::string Printf(const char* Format, ...) {
  char buffer[400];
  va_list args;
  va_start(args, Format);
  const int n = std::vsnprintf(buffer, sizeof buffer, Format, args);
  va_end(args);
  return n < 0 ? std::string()
               : std::string(buffer, static_cast<std::size_t>(n) < sizeof buffer ? n : sizeof buffer - 1);
}

// Currency: a 64-bit count of ten-thousandths.
std::string CurrencyText(const uint8_t* p) {
  // A set top bit means negative, and two's complement gives the magnitude. 0xFFFFFFFFFFFFCFC7
  // (-12345) shows as -1.2345, and the most negative value still fits as unsigned.
  const uint64_t raw = Le(p, 8);
  const bool negative = (raw >> 63) != 0;
  const uint64_t magnitude = negative ? ~raw + 1 : raw;
  return Printf("%s%" PRIu64 ".%04" PRIu64, negative ? "-" : "", magnitude / 10000, magnitude % 10000);
}

// Date-time: the Julian day number and the milliseconds since midnight.
// The second is the one the clock showed, never rounded up into the next
// (22:34:49.999 is no 22:34:50); milliseconds show when there are any. A
// day of 0 or blanks is no date-time.
std::string DateTimeText(const uint8_t* p) {
  // The day is read unsigned, so it is never negative. The blank test compares the same four bytes
  // with four spaces.
  const int64_t day = static_cast<int64_t>(Le(p, 4));
  if (day == 0 || Le(p, 4) == 0x20202020u) return std::string();
  return TSimpleDBase::DateTimeOfJulianDay(day, static_cast<int64_t>(Le(p + 4, 4)));
}

// Two upper-case hex digits per byte, high nibble first, with no separators: bytes 0x0A 0xFF give
// "0AFF".
std::string HexText(const uint8_t* p, uint32_t Length) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (uint32_t i = 0; i < Length; ++i) {
    out += kDigits[p[i] >> 4];
    out += kDigits[p[i] & 0x0F];
  }
  return out;
}

// Shown instead of a binary value, with its byte count in place of the bytes.
std::string BinaryMarker(uint64_t Size) {
  return "<Binär " + std::to_string(Size) + " Bytes>";
}

}  // namespace

// Milliseconds beyond a day carry into the day: day 2451545 with 86400000 ms gives 2000-01-02
// 00:00:00.
std::string TSimpleDBase::DateTimeOfJulianDay(int64_t Day, int64_t Milliseconds) {
  const int64_t seconds = Milliseconds / 1000;
  const int64_t jdn = Day + seconds / 86400;
  const int64_t inDay = seconds % 86400;
  // The Julian day number turned into a Gregorian date.
  const int64_t a = jdn + 32044;
  const int64_t b = (4 * a + 3) / 146097;
  const int64_t c = a - 146097 * b / 4;
  const int64_t d = (4 * c + 3) / 1461;
  const int64_t e = c - 1461 * d / 4;
  const int64_t m = (5 * e + 2) / 153;
  const int64_t dayOfMonth = e - (153 * m + 2) / 5 + 1;
  const int64_t month = m + 3 - 12 * (m / 10);
  const int64_t year = 100 * b + d - 4800 + m / 10;
  // Hours, minutes and seconds come from the truncated second count, so 81289999 ms gives 22:34:49
  // and the fraction is appended below.
  std::string text =
      Printf("%04" PRId64 "-%02" PRId64 "-%02" PRId64 " %02" PRId64 ":%02" PRId64 ":%02" PRId64, year, month,
             dayOfMonth, inDay / 3600, inDay / 60 % 60, inDay % 60);
  // Whole seconds get no fraction. Any other count shows three digits, so 500 ms shows as .500.
  if (Milliseconds % 1000 != 0) text += Printf(".%03" PRId64, Milliseconds % 1000);
  return text;
}

uint32_t TSimpleDBase::MaxFields(uint8_t Version) {
  // The header (32 bytes), the descriptors, their terminator and Visual
  // FoxPro's 263-byte backlink area within the 16-bit header length.
  const uint32_t backlink = VisualFoxPro(Version) ? 263 : 0;
  // Rounded down: (65535-33)/32 gives 2046 fields for dBase, and (65535-33-263)/32 gives 2038 for
  // Visual FoxPro.
  return (65535u - 32 - 1 - backlink) / 32;
}

bool TSimpleDBase::VersionSupported(uint8_t Version) {
  return VersionOf(Version) != nullptr;
}

std::string TSimpleDBase::VersionName() const {
  // Level7 decides first, and then only the byte 0x8C changes the name. Other tables use their
  // row, or the hex byte when none matches.
  if (Table.Level7) return Table.Version == 0x8C ? "dBase 7 mit Memo" : "dBase 7";
  if (const VersionRow* v = VersionOf(Table.Version)) return v->Name;
  return Printf("Version 0x%02X", Table.Version);
}

bool TSimpleDBase::MemoField(uint32_t Field) const {
  // Field is 1-based and is not range-checked here.
  switch (Table.Fields[Field - 1].FieldType) {
    case 'M':
    case 'G':
    case 'P':
    case 'W':
      return true;
    case 'B':
      // Visual FoxPro's B is a double; dBase's a binary memo.
      return !VisualFoxPro(Table.Version);
    default:
      return false;
  }
}

bool TSimpleDBase::FieldIsSystem(uint32_t Field) const {
  // Field 0 and numbers past the last field answer false rather than fail.
  return Field >= 1 && Field <= Table.Fields.size() && VisualFoxPro(Table.Version) &&
         (Flags(Table.Fields[Field - 1]) & kSystemField) != 0;
}

bool TSimpleDBase::FieldNullable(uint32_t Field) const {
  return Field >= 1 && Field <= Table.Fields.size() && VisualFoxPro(Table.Version) &&
         (Flags(Table.Fields[Field - 1]) & kNullableField) != 0;
}

bool TSimpleDBase::FieldEditable(uint32_t Field) const {
  if (Field < 1 || Field > Table.Fields.size() || FieldIsSystem(Field)) return false;
  const char type = Table.Fields[Field - 1].FieldType;
  // Only the fixed-width character, numeric, float, logical and date types are editable. System
  // fields, memos and binary types are not.
  return type == 'C' || type == 'N' || type == 'F' || type == 'L' || type == 'D';
}

bool TSimpleDBase::NullBitsOf(uint32_t Field, NullBits& Bits, uint32_t& FlagsField) const {
  // Bits and FlagsField are reset first. False only without Visual FoxPro or without a system '0'
  // field. A field with no flag bits still answers true, with its bits left at their NullBits{}
  // values.
  Bits = NullBits{};
  FlagsField = 0;
  if (!VisualFoxPro(Table.Version)) return false;
  for (uint32_t f = 1; f <= Table.Fields.size(); ++f)
    if (Table.Fields[f - 1].FieldType == '0' && (Flags(Table.Fields[f - 1]) & kSystemField)) {
      FlagsField = f;
      break;
    }
  if (FlagsField == 0) return false;
  // Bits are handed out in field order: a varchar or varbinary field gets
  // its length bit, then a nullable field its null bit.
  int next = 0;
  // Bits are counted only up to Field itself, so later fields don't matter. Example: a nullable V,
  // then C, then a nullable N give V length bit 0 and null bit 1, C none, and N null bit 2.
  for (uint32_t f = 1; f <= Field && f <= Table.Fields.size(); ++f) {
    const DBField& field = Table.Fields[f - 1];
    if (Flags(field) & kSystemField) continue;
    NullBits bits;
    if (field.FieldType == 'V' || field.FieldType == 'Q') bits.Length = next++;
    if (Flags(field) & kNullableField) bits.Null = next++;
    if (f == Field) Bits = bits;
  }
  return true;
}

FieldRange TSimpleDBase::NullFlagsSpan(uint32_t Field) const {
  NullBits bits;
  uint32_t flags = 0;
  if (Field < 1 || Field > Table.Fields.size() || !NullBitsOf(Field, bits, flags)) return FieldRange{};
  // Covers the flag bytes holding both of the field's bits: length bit 7 and null bit 8 give
  // Offset+0 with length 2. A field with neither bit, or with a bit past the flags field, gets an
  // empty range.
  const int first = bits.Length >= 0 ? bits.Length : bits.Null;
  const int last = bits.Null >= 0 ? bits.Null : bits.Length;
  const FieldRange span = FieldSpan(flags);
  if (first < 0 || static_cast<uint32_t>(last / 8) >= span.Length) return FieldRange{};
  return FieldRange{span.Offset + static_cast<uint32_t>(first / 8),
                    static_cast<uint32_t>(last / 8 - first / 8 + 1)};
}

// Bit 0 is the lowest bit of the flags field's first byte, and bit 10 is mask 0x04 of its second
// byte. A negative bit, or one past the field, reads as off.
bool TSimpleDBase::FlagBit(const uint8_t* Record, uint32_t FlagsField, int Bit) const {
  if (Bit < 0) return false;
  const FieldRange span = FieldSpan(FlagsField);
  if (static_cast<uint32_t>(Bit / 8) >= span.Length) return false;
  return (Record[span.Offset + Bit / 8] >> (Bit % 8)) & 1;
}

void TSimpleDBase::SetFlagBit(uint8_t* Record, uint32_t FlagsField, int Bit, bool On) const {
  // Nothing is written for a negative bit or one past the flags field, and the byte's other bits
  // are kept.
  if (Bit < 0) return;
  const FieldRange span = FieldSpan(FlagsField);
  if (static_cast<uint32_t>(Bit / 8) >= span.Length) return;
  uint8_t& byte = Record[span.Offset + Bit / 8];
  const uint8_t mask = static_cast<uint8_t>(1u << (Bit % 8));
  byte = static_cast<uint8_t>(On ? byte | mask : byte & ~mask);
}

bool TSimpleDBase::FieldIsNull(uint32_t Field, const uint8_t* Record) const {
  if (Field < 1 || Field > Table.Fields.size()) return false;
  NullBits bits;
  uint32_t flags = 0;
  // False for tables without null flags and for fields that are not nullable, because FlagBit
  // answers false for a bit number below zero.
  return NullBitsOf(Field, bits, flags) && FlagBit(Record, flags, bits.Null);
}

std::string TSimpleDBase::MemoText(uint32_t Field, const uint8_t* Record, uint64_t MaxBytes) const {
  const FieldRange span = FieldSpan(Field);
  uint64_t block = 0;
  // Only 4-byte Visual FoxPro memo fields are parsed as binary pointers.
  const bool binaryPointer = VisualFoxPro(Table.Version) && span.Length == 4;
  const bool pointer = DbaseMemo::ParsePointer(Record + span.Offset, span.Length, binaryPointer, block);
  // Block 0 means an empty value. It is checked before the memo state, so an empty memo shows
  // empty even when the memo file is missing.
  if (pointer && block == 0) return std::string();
  // Without the memo file no value can be told damaged: every value says
  // what info and check say, whatever its pointer's bytes.
  switch (Table.MemoState) {
    case MemoStatus::Missing:
    case MemoStatus::NotNeeded:
      return "<Memodatei fehlt>";
    case MemoStatus::Unreadable:
      return "<Memodatei nicht lesbar>";
    case MemoStatus::Loaded:
      break;
  }
  if (!pointer) return "<Memo beschädigt>";
  // MaxBytes bounds what Read takes, for previews, and the value's kind picks the text before any
  // code-page conversion.
  const DbaseMemo::MemoValue value = DbaseMemo::Read(Table.MemoLayout, Table.MemoBytes, block, MaxBytes);
  switch (value.Kind) {
    case DbaseMemo::ValueKind::Empty:
      return std::string();
    case DbaseMemo::ValueKind::Damaged:
      return "<Memo beschädigt>";
    case DbaseMemo::ValueKind::Binary:
      return BinaryMarker(value.Length);
    case DbaseMemo::ValueKind::Text:
      break;
  }
  // G, P, W and dBase B fields show only their marker. The value is read again in full, with no
  // MaxBytes, so that the marker states its real length.
  if (Table.Fields[Field - 1].FieldType != 'M') {
    // A dBase value of a binary field ends at 0x1A 0x1A (or by its block
    // length), not at the first 0x1A as text does.
    const DbaseMemo::MemoValue bytes = DbaseMemo::ReadBytes(Table.MemoLayout, Table.MemoBytes, block, true);
    if (bytes.Kind == DbaseMemo::ValueKind::Damaged) return "<Memo beschädigt>";
    return BinaryMarker(bytes.Length);
  }
  // Memo text is converted from the table's code page to UTF-8 as a whole.
  return TableCodePageToUtf8(value.Bytes);
}

std::string TSimpleDBase::FieldText(uint32_t Field, const uint8_t* Record) const {
  std::string text;
  AppendFieldText(Field, Record, text);
  return text;
}

std::string TSimpleDBase::FieldPreview(uint32_t Field, const uint8_t* Record, std::size_t MaxBytes) const {
  // A memo of megabytes is read only as far as a cell can show it.
  if (Field >= 1 && Field <= Table.Fields.size() && MemoField(Field) && !FieldIsNull(Field, Record) &&
      FieldSpan(Field).Length > 0)
    return MemoText(Field, Record, MaxBytes);
  // Everything else, null memos included, takes the full path, which also handles Field 0 and
  // numbers past the last field.
  return FieldText(Field, Record);
}

void TSimpleDBase::AppendFieldText(uint32_t Field, const uint8_t* Record, std::string& To) const {
  // Field 0 appends the one byte at FieldSpan(0)'s offset as it is, with no code-page conversion.
  if (Field == 0) {
    To += static_cast<char>(Record[FieldSpan(0).Offset]);
    return;
  }
  // A number past the last field appends nothing, and so do zero-width fields and null fields.
  if (Field > Table.Fields.size()) return;
  const FieldRange span = FieldSpan(Field);
  if (span.Length == 0 || FieldIsNull(Field, Record)) return;
  const DBField& field = Table.Fields[Field - 1];
  const uint8_t* p = Record + span.Offset;
  const auto appendStored = [&](uint32_t Length) {
    // Unconverted code pages come back byte for byte.
    CodePages::AppendUtf8(Table.CodePage, reinterpret_cast<const char*>(p), Length, To);
  };
  // System fields show as hex before any type rule applies, so their type letter is never looked
  // at.
  if (FieldIsSystem(Field)) {
    To += HexText(p, span.Length);
    return;
  }
  if (MemoField(Field)) {
    To += MemoText(Field, Record);
    return;
  }
  // Level 7 tables try their own types first; a false answer falls through to the shared rules.
  if (Table.Level7 && AppendLevel7Value(field.FieldType, p, span.Length, To)) return;
  // I, B, O, Y and T are decoded only at their usual widths (4 for I, 8 for the rest). Any other
  // width falls through to the stored bytes.
  const bool eight = span.Length == 8;
  switch (field.FieldType) {
    case 'C':
    case 'N':
    case 'F':
    case 'L':
      break;
    case 'D':
      To += DbfDateToIsoDate(ValueAt(Record, span));
      return;
    case 'I':
      if (span.Length == 4) {
        To += std::to_string(static_cast<int32_t>(static_cast<uint32_t>(Le(p, 4))));
        return;
      }
      break;
    case 'B':
      // With no decimals stated (as many writers leave it) the number shows
      // in full rather than rounded to a whole one.
      if (eight && field.FieldDecimals == 0) {
        To += Printf("%.15g", LeDouble(p));
        return;
      }
      if (eight) {
        // More than 20 stated decimals are capped at 20 digits.
        To += Printf("%.*f", field.FieldDecimals > 20 ? 20 : field.FieldDecimals, LeDouble(p));
        return;
      }
      break;
    case 'O':
      if (eight) {
        To += Printf("%.15g", LeDouble(p));
        return;
      }
      break;
    case 'Y':
      if (eight) {
        To += CurrencyText(p);
        return;
      }
      break;
    case 'T':
      if (eight) {
        To += DateTimeText(p);
        return;
      }
      break;
    case 'Q':
    // Varbinary and a non-system flags field show only their width as a marker.
    case '0':
      To += BinaryMarker(span.Length);
      return;
    case 'V': {
      // With its length bit set a varchar holds its length in its last byte.
      NullBits bits;
      uint32_t flags = 0;
      if (NullBitsOf(Field, bits, flags) && FlagBit(Record, flags, bits.Length)) {
        // Clamped to the field: width 10 with a length byte of 4 shows 4 bytes, and a length byte
        // of 12 shows 9, the width minus the length byte.
        appendStored(p[span.Length - 1] < span.Length ? p[span.Length - 1] : span.Length - 1);
        return;
      }
      break;
    }
    default:
      break;
  }
  // C, N, F, L and any type without its own rule show their stored bytes, converted from the
  // table's code page.
  appendStored(span.Length);
}

void TSimpleDBase::DBreadText(uint32_t Field, uint32_t Record, std::string& Text) const {
  Text.clear();
  DBappendText(Field, Record, Text);
}

void TSimpleDBase::DBappendText(uint32_t Field, uint32_t Record, std::string& To) const {
  // A table without fields gives empty text, with no checks at all.
  if (Table.FieldCount == 0) return;
  // The same checks and messages as for the raw bytes, without converting
  // the value twice.
  if (Field > Table.FieldCount) throw EDBreadError("DBreadData: FieldNum out of range!");
  // Record numbers are 1-based. Field 0 passes the check and yields the record's byte at
  // FieldSpan(0).
  if (Record == 0 || Record > Table.RecordCount)
    throw EDBreadError("DBreadData: RecordNum out of range! (" + std::to_string(Record) + ")");
  if (!Table.RecordData) throw EDBreadError("DBreadData: no data in file!");
  AppendFieldText(Field, RecordAt(Record), To);
}

std::string TSimpleDBase::BlankValue(uint32_t Field) const {
  // Field is 1-based and unchecked, and the blank is exactly the field's width.
  const DBField& field = Table.Fields[Field - 1];
  const uint32_t width = FieldWidth(Field);
  const bool binaryPointer = VisualFoxPro(Table.Version) && width == 4;
  // Memo pointers blank as zero bytes where they are binary (4-byte Visual FoxPro) and as spaces
  // otherwise.
  if (MemoField(Field)) return std::string(width, binaryPointer ? '\0' : ' ');
  switch (field.FieldType) {
    case 'I':
    case 'Y':
    case 'T':
    case 'O':
    case 'Q':
    case '0':
    case '+':  // dBase 7: no value yet
    case '@':
      return std::string(width, '\0');
    case 'B':
      return std::string(width, VisualFoxPro(Table.Version) ? '\0' : ' ');
    default:
      return std::string(width, ' ');
  }
}

void TSimpleDBase::ReadMemoFile() {
  // Every call starts from a clean state: memo layout, state, path, bytes, index list and the
  // cached refusal text, so a reload keeps nothing from the table read before.
  const VersionRow* version = VersionOf(Table.Version);
  Table.MemoLayout = version ? version->Memo : MemoFormat::None;
  Table.MemoState = MemoStatus::NotNeeded;
  MemoRefusalKnown = false;
  Table.MemoPath.clear();
  Table.MemoBytes.clear();
  Table.IndexFiles.clear();
  // Index files are listed whatever the version, unsupported ones included, and only the files
  // found are kept.
  for (const char* extension : {"ndx", "ntx", "mdx", "cdx"}) {
    bool exists = false;
    const std::string path = DbaseFile::BesidePath(TableFileName, extension, exists);
    if (exists) Table.IndexFiles.push_back(path);
  }
  if (!version) return;
  // A memo file is needed when the version byte says so, when Visual FoxPro's table flag says so,
  // or when any field is a memo field.
  bool needed = version->MemoExpected ||
                (VisualFoxPro(Table.Version) && (Table.HeaderReserved1[kTableFlags] & kFoxMemo));
  for (uint32_t f = 1; f <= Table.Fields.size() && !needed; ++f)
    needed = MemoField(f);
  if (!needed) return;
  bool exists = false;
  // FoxPro layouts look for .fpt and all others for .dbt. MemoPath is set even when the file is
  // missing, because the messages name it.
  Table.MemoPath =
      DbaseFile::BesidePath(TableFileName, version->Memo == MemoFormat::FoxPro ? "fpt" : "dbt", exists);
  if (!exists) {
    Table.MemoState = MemoStatus::Missing;
    return;
  }
  // Running out of memory or an I/O error while loading marks the file unreadable instead of
  // ending the load.
  try {
    const int32_t rc = Table.MemoBytes.Open(Table.MemoPath);
    Table.MemoState = rc == 0 ? MemoStatus::Loaded : MemoStatus::Unreadable;
  } catch (const std::bad_alloc&) {
    Table.MemoState = MemoStatus::Unreadable;
  } catch (const EInOutError&) {
    Table.MemoState = MemoStatus::Unreadable;
  }
  // Partly read bytes are dropped, so only a loaded memo file has bytes.
  if (Table.MemoState != MemoStatus::Loaded) Table.MemoBytes.clear();
}

std::string TSimpleDBase::MemoFileProblem() const {
  // Checked in order: a missing or unreadable file, then a bad header, then the damaged values
  // counted by cause. Empty text means nothing was found.
  switch (Table.MemoState) {
    case MemoStatus::NotNeeded:
      return std::string();
    case MemoStatus::Missing:
      return "Die Memodatei " + Table.MemoPath + " fehlt; Memofelder zeigen \"<Memodatei fehlt>\".";
    case MemoStatus::Unreadable:
      return "Die Memodatei " + Table.MemoPath + " kann nicht gelesen werden.";
    case MemoStatus::Loaded:
      break;
  }
  const std::string header = DbaseMemo::HeaderProblem(Table.MemoLayout, Table.MemoBytes);
  if (!header.empty()) return "Die Memodatei " + Table.MemoPath + " " + header + ".";
  uint64_t pastEnd = 0, noEndMark = 0, other = 0;
  // Without record data no values are checked.
  if (Table.RecordData) {
    for (uint32_t f = 1; f <= Table.Fields.size(); ++f) {
      if (!MemoField(f)) continue;
      for (uint32_t r = 1; r <= Table.RecordCount; ++r) {
        // Only the start is read: a damaged value is known before that.
        if (MemoText(f, RecordAt(r), 0) != "<Memo beschädigt>") continue;
        uint64_t block = 0;
        // A damaged value whose block number can't be had counts as other damage.
        if (!MemoBlock(f, r, block)) {
          ++other;
          continue;
        }
        switch (DbaseMemo::Diagnose(Table.MemoLayout, Table.MemoBytes, block)) {
          case DbaseMemo::Damage::PastEnd:
            ++pastEnd;
            break;
          case DbaseMemo::Damage::NoEndMark:
            ++noEndMark;
            break;
          case DbaseMemo::Damage::Other:
            ++other;
            break;
        }
      }
    }
  }
  std::string text;
  // The sentences are joined with single spaces, and a count of 1 gets the singular wording.
  const auto add = [&text](const std::string& Sentence) { text += (text.empty() ? "" : " ") + Sentence; };
  if (pastEnd > 0)
    add(pastEnd == 1 ? "Ein Memowert verweist hinter das Ende der Memodatei " + Table.MemoPath + "."
                     : std::to_string(pastEnd) + " Memowerte verweisen hinter das Ende der Memodatei " +
                           Table.MemoPath + ".");
  if (noEndMark > 0)
    add((noEndMark == 1 ? std::string("Einem Memowert") : std::to_string(noEndMark) + " Memowerten") +
        " in der Memodatei " + Table.MemoPath + " fehlt das Endezeichen 0x1A.");
  if (other > 0)
    add(other == 1 ? std::string("Ein Memowert verweist auf keinen gültigen Block der Memodatei.")
                   : std::to_string(other) + " Memowerte verweisen auf keinen gültigen Block der Memodatei.");
  return text;
}

std::string TSimpleDBase::MemoWriteRefusal() const {
  // Anything but a loaded memo file gives no refusal. The text is worked out once and kept until
  // ReadMemoFile clears MemoRefusalKnown.
  if (Table.MemoState != MemoStatus::Loaded) return std::string();
  if (!MemoRefusalKnown) {
    const std::string problem = MemoFileProblem();
    MemoRefusalText =
        problem.empty()
            ? std::string()
            : "Die Memodatei " + Table.MemoPath +
                  " ist beschädigt und bleibt, wie sie ist, damit sich retten lässt, was sie noch "
                  "hält; nichts wurde geändert. " +
                  problem;
    MemoRefusalKnown = true;
  }
  return MemoRefusalText;
}

bool TSimpleDBase::HasIndex() const {
  // True for either the header's production-index bit or any index file that ReadMemoFile found
  // beside the table.
  return (Table.HeaderReserved1[kTableFlags] & kProductionIndex) != 0 || !Table.IndexFiles.empty();
}
