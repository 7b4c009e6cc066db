// The tables behind the code-page conversions: the pages Orvella knows,
// the charts of the three pages glibc's iconv lacks, and the per-page
// tables built from them. Internal to the engine's conversions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace CodePages {
namespace tables {

inline constexpr char32_t kUndefinedBase = 0xF700;

enum class Kind : uint8_t { SingleByte, DoubleByte, Utf8 };

// Pages glibc's iconv lacks, from their published charts. Mazovia (620)
// and Kamenicky (895) are code page 437 with Polish, and Czech and Slovak,
// letters in place of some of its Western letters in 0x80..0xAF (Kamenicky
// also puts the section sign at 0xAD), and 437's box drawing, Greek and
// mathematical signs kept in 0xB0..0xFF. Mac Greek (10006) is Apple's
// chart, the euro sign at 0x9C.
inline constexpr char16_t kMazovia[48] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x0105, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x0107, 0x00C4, 0x0104,  // 88
    0x0118, 0x0119, 0x0142, 0x00F4, 0x00F6, 0x0106, 0x00FB, 0x00F9,  // 90
    0x015A, 0x00D6, 0x00DC, 0x00A2, 0x0141, 0x00A5, 0x015B, 0x0192,  // 98
    0x0179, 0x017B, 0x00F3, 0x00D3, 0x0144, 0x0143, 0x017A, 0x017C,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
};

inline constexpr char16_t kKamenicky[48] = {
    0x010C, 0x00FC, 0x00E9, 0x010F, 0x00E4, 0x010E, 0x0164, 0x010D,  // 80
    0x011B, 0x011A, 0x0139, 0x00CD, 0x013E, 0x013A, 0x00C4, 0x00C1,  // 88
    0x00C9, 0x017E, 0x017D, 0x00F4, 0x00F6, 0x00D3, 0x016F, 0x00DA,  // 90
    0x00FD, 0x00D6, 0x00DC, 0x0160, 0x013D, 0x00DD, 0x0158, 0x0165,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0148, 0x0147, 0x016E, 0x00D4,  // A0
    0x0161, 0x0159, 0x0155, 0x0154, 0x00BC, 0x00A7, 0x00AB, 0x00BB,  // A8
};

inline constexpr char16_t kCp437Graphics[80] = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

inline constexpr char16_t kMacGreek[128] = {
    0x00C4, 0x00B9, 0x00B2, 0x00C9, 0x00B3, 0x00D6, 0x00DC, 0x0385,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x0384, 0x00A8, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00A3, 0x2122, 0x00EE, 0x00EF, 0x2022, 0x00BD,  // 90
    0x2030, 0x00F4, 0x00F6, 0x00A6, 0x20AC, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x0393, 0x0394, 0x0398, 0x039B, 0x039E, 0x03A0, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x03A3, 0x03AA, 0x00A7, 0x2260, 0x00B0, 0x00B7,  // A8
    0x0391, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x0392, 0x0395, 0x0396,  // B0
    0x0397, 0x0399, 0x039A, 0x039C, 0x03A6, 0x03AB, 0x03A8, 0x03A9,  // B8
    0x03AC, 0x039D, 0x00AC, 0x039F, 0x03A1, 0x2248, 0x03A4, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x03A5, 0x03A7, 0x0386, 0x0388, 0x0153,  // C8
    0x2013, 0x2015, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x0389,  // D0
    0x038A, 0x038C, 0x038E, 0x03AD, 0x03AE, 0x03AF, 0x03CC, 0x038F,  // D8
    0x03CD, 0x03B1, 0x03B2, 0x03C8, 0x03B4, 0x03B5, 0x03C6, 0x03B3,  // E0
    0x03B7, 0x03B9, 0x03BE, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,  // E8
    0x03C0, 0x03CE, 0x03C1, 0x03C3, 0x03C4, 0x03B8, 0x03C9, 0x03C2,  // F0
    0x03C7, 0x03C5, 0x03B6, 0x03CA, 0x03CB, 0x0390, 0x03B0, 0x00AD,  // F8
};

// An own chart: Head gives HeadSize bytes from 0x80 on, Tail the rest up to 0xFF.
struct Chart {
  const char16_t* Head;
  std::size_t HeadSize;
  const char16_t* Tail;  // nullptr when Head holds all 128
};
inline constexpr Chart kMazoviaChart = {kMazovia, 48, kCp437Graphics};
inline constexpr Chart kKamenickyChart = {kKamenicky, 48, kCp437Graphics};
inline constexpr Chart kMacGreekChart = {kMacGreek, 128, nullptr};

struct PageInfo {
  uint16_t Page;
  const char* IconvName;  // also the name a .cpg file gets
  Kind Shape;
  const Chart* OwnChart = nullptr;  // bytes 0x80..0xFF of a page iconv lacks
};

// Sorted by page number.
inline constexpr PageInfo kPages[] = {
    {437, "CP437", Kind::SingleByte},
    {620, "CP620", Kind::SingleByte, &kMazoviaChart},
    {737, "CP737", Kind::SingleByte},
    {850, "CP850", Kind::SingleByte},
    {852, "CP852", Kind::SingleByte},
    {857, "CP857", Kind::SingleByte},
    {860, "CP860", Kind::SingleByte},
    {861, "CP861", Kind::SingleByte},
    {863, "CP863", Kind::SingleByte},
    {865, "CP865", Kind::SingleByte},
    {866, "CP866", Kind::SingleByte},
    {874, "CP874", Kind::SingleByte},
    {895, "CP895", Kind::SingleByte, &kKamenickyChart},
    {932, "CP932", Kind::DoubleByte},
    {936, "CP936", Kind::DoubleByte},
    {949, "CP949", Kind::DoubleByte},
    {950, "CP950", Kind::DoubleByte},
    {1250, "CP1250", Kind::SingleByte},
    {1251, "CP1251", Kind::SingleByte},
    {1252, "CP1252", Kind::SingleByte},
    {1253, "CP1253", Kind::SingleByte},
    {1254, "CP1254", Kind::SingleByte},
    {1255, "CP1255", Kind::SingleByte},
    {1256, "CP1256", Kind::SingleByte},
    {1257, "CP1257", Kind::SingleByte},
    {10000, "MACINTOSH", Kind::SingleByte},
    {10006, "CP10006", Kind::SingleByte, &kMacGreekChart},
    {10007, "CP10007", Kind::SingleByte},
    {10029, "MAC-CENTRALEUROPE", Kind::SingleByte},
    {20866, "KOI8-R", Kind::SingleByte},
    {21866, "KOI8-U", Kind::SingleByte},
    {28591, "ISO-8859-1", Kind::SingleByte},
    {28592, "ISO-8859-2", Kind::SingleByte},
    {28593, "ISO-8859-3", Kind::SingleByte},
    {28594, "ISO-8859-4", Kind::SingleByte},
    {28595, "ISO-8859-5", Kind::SingleByte},
    {28596, "ISO-8859-6", Kind::SingleByte},
    {28597, "ISO-8859-7", Kind::SingleByte},
    {28598, "ISO-8859-8", Kind::SingleByte},
    {28599, "ISO-8859-9", Kind::SingleByte},
    {28603, "ISO-8859-13", Kind::SingleByte},
    {28605, "ISO-8859-15", Kind::SingleByte},
    {65001, "UTF-8", Kind::Utf8},
};
inline constexpr std::size_t kPageCount = sizeof kPages / sizeof kPages[0];

struct Utf8Bytes {
  char Bytes[4];
  uint8_t Length;  // 0: no character (an invalid byte pair)
};

// The tables of one page. Single-byte pages use Decode and Chars; double-byte
// pages use them for the bytes that stand alone, plus Lead and Pairs.
struct Codec {
  Kind Shape = Kind::SingleByte;
  std::array<Utf8Bytes, 256> Decode{};
  std::array<char32_t, 256> Chars{};
  std::array<bool, 256> Lead{};
  std::vector<Utf8Bytes> Pairs;                   // 65536 entries, lead << 8 | trail
  std::unordered_map<char32_t, uint16_t> Encode;  // a pair is stored as lead << 8 | trail
  // Encode for the characters of the first plane, looked up by index
  // (the bytes, or -1 for none); set once the tables are built.
  std::vector<int32_t> Plane0;
  // The bytes of character C, or -1 when the page has none.
  int32_t BytesOf(char32_t C) const {
    if (C < Plane0.size()) return Plane0[C];
    const auto hit = Encode.find(C);
    return hit == Encode.end() ? -1 : hit->second;
  }
  void Settle() {
    Plane0.assign(0x10000, -1);
    for (const auto& [c, bytes] : Encode)
      if (c < Plane0.size()) Plane0[c] = bytes;
    AsciiKept = ReadsAsciiAsItself();
  }
  // Bytes 0..127 read as the same ASCII characters, so runs of them go
  // over unchanged; set once the tables are built.
  bool AsciiKept = false;
  bool AsciiSame() const { return AsciiKept; }
  bool ReadsAsciiAsItself() const {
    for (unsigned b = 0; b < 0x80; ++b)
      if (Decode[b].Length != 1 || static_cast<unsigned char>(Decode[b].Bytes[0]) != b) return false;
    return true;
  }
};

}  // namespace tables
}  // namespace CodePages
