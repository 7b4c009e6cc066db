// dBase 7 tables (version byte 0x04, or 0x8C with a dBase IV memo file):
// a 68-byte header whose bytes 32..63 name the language driver, and 48-byte
// field descriptors (a name of up to 31 characters, type, length, decimals,
// the index flag and the autoincrement counter). Held like any other table:
// each descriptor as a DBField (the name's first ten bytes, type, length,
// decimals, descriptor bytes 35..47 in FieldReserved2) and the whole names
// beside them, written back in the same layout on save. The binary types
// are stored so that their bytes sort like their values: I and + as a
// big-endian 32-bit number with the sign bit flipped, O as a big-endian
// double with the sign bit set (negative ones all bits flipped), @ as a
// big-endian double of milliseconds since the day before 0001-01-01.
#include <cstring>

#include "CodePages.h"
#include "DbaseSimpleAccess.h"

namespace {

constexpr std::size_t kHeadSize = 36;  // header bytes 32..67
constexpr std::size_t kDescriptor = 48;
constexpr std::size_t kNameSize = 32;
constexpr std::size_t kTypeAt = 32;
constexpr std::size_t kKeptFrom = 35;  // bytes 35..47 go into FieldReserved2
constexpr std::size_t kKept = kDescriptor - kKeptFrom;
static_assert(kKept <= sizeof(DBField::FieldReserved2), "the descriptor's tail fits the reserved bytes");
// The next autoincrement value, descriptor bytes 40..43 (little-endian).
constexpr std::size_t kNextValueAt = 40 - kKeptFrom;

uint64_t Be(const uint8_t* p, int Bytes) {
  uint64_t v = 0;
  for (int i = 0; i < Bytes; ++i)
    v = (v << 8) | p[i];
  return v;
}

bool AllZero(const uint8_t* p, uint32_t Length) {
  for (uint32_t i = 0; i < Length; ++i)
    if (p[i] != 0) return false;
  return true;
}

double DoubleOf(uint64_t Bits) {
  double d;
  std::memcpy(&d, &Bits, sizeof d);
  return d;
}

}  // namespace

bool TSimpleDBase::Level7Layout(const std::string& Area) const {
  // Descriptors of 48 bytes from file offset 68, ended by 0x0D, their
  // lengths adding up to the record.
  uint32_t total = 1;
  for (std::size_t at = kHeadSize; at < Area.size(); at += kDescriptor) {
    if (Area[at] == '\x0D') return at > kHeadSize && total == Table.RecordLength;
    if (at + kDescriptor > Area.size()) return false;
    total += static_cast<uint8_t>(Area[at + kTypeAt + 1]);
  }
  return false;
}

int32_t TSimpleDBase::ReadLevel7Descriptors(const std::string& Area) {
  std::size_t count = 0;
  while (Area[kHeadSize + kDescriptor * count] != '\x0D')
    ++count;
  Table.Level7 = true;
  Table.Level7Head = Area.substr(0, kHeadSize);
  Table.Level7Names.clear();
  Table.Fields.assign(count, DBField{});
  for (std::size_t k = 0; k < count; ++k) {
    const char* d = Area.data() + kHeadSize + kDescriptor * k;
    DBField& field = Table.Fields[k];
    // Ten bytes and a zero, as a name of dBase IV stands.
    std::memcpy(field.FieldName, d, sizeof field.FieldName - 1);
    field.FieldType = d[kTypeAt];
    field.FieldLength = static_cast<uint8_t>(d[kTypeAt + 1]);
    field.FieldDecimals = static_cast<uint8_t>(d[kTypeAt + 2]);
    std::memcpy(field.FieldReserved2, d + kKeptFrom, kKept);
    Table.Level7Names.emplace_back(d, kNameSize);
  }
  Table.FieldCount = static_cast<uint16_t>(count);
  Table.HeaderExtra = Area.substr(kHeadSize + kDescriptor * count + 1);
  return DBResult::Ok;
}

std::string TSimpleDBase::DescriptorBytes() const {
  if (!Table.Level7)
    return std::string(reinterpret_cast<const char*>(Table.Fields.data()), 32 * Table.Fields.size());
  std::string out = Table.Level7Head;
  out.resize(kHeadSize, '\0');
  for (std::size_t k = 0; k < Table.Fields.size(); ++k) {
    const DBField& field = Table.Fields[k];
    std::string d = k < Table.Level7Names.size() ? Table.Level7Names[k] : std::string();
    d.resize(kNameSize, '\0');
    d += field.FieldType;
    d += static_cast<char>(field.FieldLength);
    d += static_cast<char>(field.FieldDecimals);
    d.append(reinterpret_cast<const char*>(field.FieldReserved2), kKept);
    out += d;
  }
  return out;
}

uint32_t TSimpleDBase::DescriptorAreaStart() const {
  return Table.Level7 ? 32 + kHeadSize : 32;
}

uint32_t TSimpleDBase::DescriptorSize() const {
  return Table.Level7 ? kDescriptor : 32;
}

std::string TSimpleDBase::Level7Name(std::size_t Index) const {
  if (Index >= Table.Level7Names.size()) return std::string();
  const std::string& raw = Table.Level7Names[Index];
  std::size_t end = raw.find('\0');
  if (end == std::string::npos) end = raw.size();
  std::size_t begin = 0;
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (begin < end && blank(raw[begin]))
    ++begin;
  while (end > begin && blank(raw[end - 1]))
    --end;
  return raw.substr(begin, end - begin);
}

bool TSimpleDBase::Level7AutoIncrement(uint32_t Field) const {
  return Table.Level7 && Field >= 1 && Field <= Table.Fields.size() &&
         Table.Fields[Field - 1].FieldType == '+' && Table.Fields[Field - 1].FieldLength == 4;
}

void TSimpleDBase::TakeLevel7AutoIncrements(uint32_t RecordNum) {
  for (uint32_t f = 1; f <= Table.Fields.size(); ++f) {
    if (!Level7AutoIncrement(f)) continue;
    uint8_t* next = Table.Fields[f - 1].FieldReserved2 + kNextValueAt;
    const uint32_t value = static_cast<uint32_t>(next[0]) | (static_cast<uint32_t>(next[1]) << 8) |
                           (static_cast<uint32_t>(next[2]) << 16) | (static_cast<uint32_t>(next[3]) << 24);
    const FieldRange span = FieldSpan(f);
    const uint32_t stored = value ^ 0x80000000u;
    uint8_t* to = RecordAt(RecordNum) + span.Offset;
    for (uint32_t i = 0; i < 4 && i < span.Length; ++i)
      to[i] = static_cast<uint8_t>(stored >> (24 - 8 * i));
    const uint32_t moved = value + 1;
    for (int i = 0; i < 4; ++i)
      next[i] = static_cast<uint8_t>((moved >> (8 * i)) & 0xFF);
  }
}

bool TSimpleDBase::AppendLevel7Value(char Type, const uint8_t* p, uint32_t Length, std::string& To) const {
  if ((Type == 'I' || Type == '+') && Length == 4) {
    // All zero bytes: no value was ever stored.
    if (AllZero(p, 4)) return true;
    To += std::to_string(static_cast<int32_t>(static_cast<uint32_t>(Be(p, 4)) ^ 0x80000000u));
    return true;
  }
  if ((Type == 'O' || Type == '@') && Length == 8) {
    if (AllZero(p, 8)) return true;
    uint64_t bits = Be(p, 8);
    if (Type == 'O') {
      constexpr uint64_t kSign = uint64_t{1} << 63;
      bits = (bits & kSign) ? bits & ~kSign : ~bits;
      char text[40];
      std::snprintf(text, sizeof text, "%.15g", DoubleOf(bits));
      To += text;
      return true;
    }
    const double milliseconds = DoubleOf(bits);
    // Beyond about 30,000 years the value is no date any writer meant.
    if (!(milliseconds >= 0 && milliseconds < 1e15)) return true;
    const auto whole = static_cast<int64_t>(milliseconds + 0.5);
    // Day 1 is 0001-01-01, Julian day 1721426.
    To += DateTimeOfJulianDay(whole / 86400000 + 1721425, whole % 86400000);
    return true;
  }
  return false;
}
