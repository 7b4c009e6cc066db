// Builds table files byte by byte for tests, apart from the engine's own
// writer, so that reader tests have an oracle the writer cannot share. Each
// knob breaks one thing on purpose.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

class DbfBytes {
 public:
  struct FieldSpec {
    std::string Name;  // stored as given (NUL bytes inside included), NUL padded to 11 bytes
    char Type;
    uint8_t Length;
    uint8_t Decimals;
    uint8_t Flags = 0;  // descriptor byte 18 (Visual FoxPro field flags)
  };

  DbfBytes& Field(const std::string& Name, char Type, uint8_t Length, uint8_t Decimals = 0) {
    Fields.push_back({Name, Type, Length, Decimals});
    return *this;
  }
  // Descriptor byte 18 of the field added last.
  DbfBytes& Flags(uint8_t F) {
    Fields.back().Flags = F;
    return *this;
  }
  // One record from values: N and F values are right-aligned, all others
  // left-aligned, each padded with spaces to its field length.
  DbfBytes& Row(const std::vector<std::string>& Values, char Flag = ' ') {
    std::string rec(1, Flag);
    for (std::size_t i = 0; i < Fields.size(); ++i) {
      std::string v = i < Values.size() ? Values[i] : std::string();
      std::size_t len = Fields[i].Length;
      if (v.size() > len) v.resize(len);
      std::string pad(len - v.size(), ' ');
      bool numeric = Fields[i].Type == 'N' || Fields[i].Type == 'F';
      rec += numeric ? pad + v : v + pad;
    }
    Records.push_back(rec);
    return *this;
  }
  // A record given as its raw bytes, deletion byte included.
  DbfBytes& RawRecord(const std::string& Bytes) {
    Records.push_back(Bytes);
    return *this;
  }

  DbfBytes& Version(uint8_t V) {
    VersionByte = V;
    return *this;
  }
  DbfBytes& LanguageDriver(uint8_t L) {
    Driver = L;
    return *this;
  }
  DbfBytes& LastUpdate(uint8_t Y, uint8_t M, uint8_t D) {
    Update[0] = Y;
    Update[1] = M;
    Update[2] = D;
    return *this;
  }
  // Header values stated instead of the ones the fields and records give.
  DbfBytes& RecordCount(uint32_t N) { return Set(CountOverride, N); }
  DbfBytes& HeaderLength(uint16_t N) { return Set(HeaderOverride, N); }
  DbfBytes& RecordLength(uint16_t N) { return Set(LengthOverride, N); }
  DbfBytes& Terminator(int Byte) {
    TerminatorByte = Byte;
    return *this;
  }  // -1: none
  DbfBytes& NoEndByte() {
    EndByte = false;
    return *this;
  }
  // Bytes between the terminator and the first record; the header length
  // counts them unless it is stated.
  DbfBytes& AfterTerminator(const std::string& Bytes) {
    ExtraHeaderBytes = Bytes;
    return *this;
  }
  DbfBytes& Trailing(const std::string& Bytes) {
    TrailingBytes = Bytes;
    return *this;
  }
  DbfBytes& Reserved(std::size_t HeaderOffset, uint8_t Value) {
    ReservedBytes.push_back({HeaderOffset, Value});
    return *this;
  }

  uint16_t NaturalRecordLength() const {
    unsigned n = 1;
    for (const FieldSpec& f : Fields)
      n += f.Length;
    return static_cast<uint16_t>(n);
  }

  // Little-endian bytes of a number, for binary field values.
  static std::string Le(uint64_t Value, int Bytes) {
    std::string out;
    for (int i = 0; i < Bytes; ++i)
      out.push_back(static_cast<char>((Value >> (8 * i)) & 0xFF));
    return out;
  }
  static std::string LeDouble(double Value) {
    uint64_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    return Le(bits, 8);
  }

  std::string Build() const {
    std::string out(32, '\0');
    uint32_t count = CountOverride.value_or(static_cast<uint32_t>(Records.size()));
    uint16_t header =
        HeaderOverride.value_or(static_cast<uint16_t>(33 + 32 * Fields.size() + ExtraHeaderBytes.size()));
    uint16_t length = LengthOverride.value_or(NaturalRecordLength());
    out[0] = static_cast<char>(VersionByte);
    for (int i = 0; i < 3; ++i)
      out[1 + i] = static_cast<char>(Update[i]);
    for (int i = 0; i < 4; ++i)
      out[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    out[8] = static_cast<char>(header & 0xFF);
    out[9] = static_cast<char>(header >> 8);
    out[10] = static_cast<char>(length & 0xFF);
    out[11] = static_cast<char>(length >> 8);
    out[29] = static_cast<char>(Driver);
    for (const auto& r : ReservedBytes)
      out[r.first] = static_cast<char>(r.second);
    for (const FieldSpec& f : Fields) {
      std::string d(32, '\0');
      for (std::size_t i = 0; i < f.Name.size() && i < 11; ++i)
        d[i] = f.Name[i];
      d[11] = f.Type;
      d[16] = static_cast<char>(f.Length);
      d[17] = static_cast<char>(f.Decimals);
      d[18] = static_cast<char>(f.Flags);
      out += d;
    }
    if (TerminatorByte >= 0) out.push_back(static_cast<char>(TerminatorByte));
    out += ExtraHeaderBytes;
    for (const std::string& r : Records)
      out += r;
    if (EndByte) out.push_back('\x1A');
    out += TrailingBytes;
    return out;
  }

 private:
  template <typename T>
  DbfBytes& Set(std::optional<T>& Override, T Value) {
    Override = Value;
    return *this;
  }

  std::vector<FieldSpec> Fields;
  std::vector<std::string> Records;
  uint8_t VersionByte = 3;
  uint8_t Driver = 0x03;
  uint8_t Update[3] = {0x79, 0x0C, 0x1F};
  std::optional<uint32_t> CountOverride;
  std::optional<uint16_t> HeaderOverride;
  std::optional<uint16_t> LengthOverride;
  int TerminatorByte = 0x0D;
  bool EndByte = true;
  std::string TrailingBytes;
  std::string ExtraHeaderBytes;
  std::vector<std::pair<std::size_t, uint8_t>> ReservedBytes;
};

// A dBase 7 table byte by byte: a 68-byte header (language driver name
// "DBWINUS0"), 48-byte descriptors, 0x0D, the records as given, 0x1A.
struct DBase7Field {
  std::string Name;  // up to 31 characters
  char Type;
  uint8_t Length;
  uint8_t Decimals;
  uint32_t NextValue;  // descriptor bytes 40..43 of an autoincrement field
};

inline std::string DBase7Bytes(uint8_t Version, const std::vector<DBase7Field>& Fields,
                               const std::vector<std::string>& Records) {
  unsigned length = 1;
  for (const DBase7Field& f : Fields)
    length += f.Length;
  const unsigned header = 68 + 48 * static_cast<unsigned>(Fields.size()) + 1;
  std::string out(32, '\0');
  out[0] = static_cast<char>(Version);
  out[1] = 124;
  out[2] = 1;
  out[3] = 2;
  out.replace(4, 4, DbfBytes::Le(Records.size(), 4));
  out.replace(8, 2, DbfBytes::Le(header, 2));
  out.replace(10, 2, DbfBytes::Le(length, 2));
  out[29] = 0x57;
  std::string driver("DBWINUS0");
  driver.resize(36, '\0');
  out += driver;
  for (const DBase7Field& f : Fields) {
    std::string d = f.Name;
    d.resize(32, '\0');
    d += f.Type;
    d += static_cast<char>(f.Length);
    d += static_cast<char>(f.Decimals);
    d += std::string(5, '\0');
    d += DbfBytes::Le(f.NextValue, 4);
    d += std::string(4, '\0');
    out += d;
  }
  out += '\x0D';
  for (const std::string& r : Records)
    out += r;
  return out + '\x1A';
}

// Builds memo files byte by byte: dBase III (.dbt, 512-byte blocks, text
// ended by 0x1A 0x1A), dBase IV (.dbt, FF FF 08 00 and a length that counts
// those eight bytes) and FoxPro (.fpt, big-endian type and length).
class MemoBytes {
 public:
  enum class Layout { DBase3, DBase4, FoxPro };
  // BlockSize above 0; a test that needs another header patches it.
  explicit MemoBytes(Layout L, uint16_t BlockSize = 512)
      : Kind(L), Size(L == Layout::DBase3 ? 512 : BlockSize) {
    Bytes.assign((512 + Size - 1) / Size * Size, '\0');
  }

  // Appends a value; its block number, as a record points to it.
  uint32_t Add(const std::string& Value, uint32_t FoxType = 1) {
    const uint32_t block = static_cast<uint32_t>(Bytes.size() / Size);
    std::string data;
    switch (Kind) {
      case Layout::DBase3:
        data = Value + "\x1A\x1A";
        break;
      case Layout::DBase4:
        data = std::string("\xFF\xFF\x08\x00", 4) + DbfBytes::Le(Value.size() + 8, 4) + Value + "\x1F\x1F";
        break;
      case Layout::FoxPro:
        data = Be(FoxType) + Be(static_cast<uint32_t>(Value.size())) + Value;
        break;
    }
    data.resize((data.size() + Size - 1) / Size * Size, '\0');
    Bytes += data;
    return block;
  }

  std::string Build() const {
    std::string out = Bytes;
    const uint32_t next = static_cast<uint32_t>(out.size() / Size);
    if (Kind == Layout::FoxPro) {
      out.replace(0, 4, Be(next));
      out[6] = static_cast<char>(Size >> 8);
      out[7] = static_cast<char>(Size & 0xFF);
    } else {
      out.replace(0, 4, DbfBytes::Le(next, 4));
      if (Kind == Layout::DBase4) {
        out[20] = static_cast<char>(Size & 0xFF);
        out[21] = static_cast<char>(Size >> 8);
      }
    }
    return out;
  }

  // A dBase pointer: the block number right-aligned in ten characters.
  static std::string Pointer(uint32_t Block) {
    std::string digits = std::to_string(Block);
    return std::string(10 - digits.size(), ' ') + digits;
  }

 private:
  static std::string Be(uint32_t V) {
    std::string out;
    for (int i = 3; i >= 0; --i)
      out.push_back(static_cast<char>((V >> (8 * i)) & 0xFF));
    return out;
  }

  Layout Kind;
  uint16_t Size;
  std::string Bytes;
};
