#include "CodePages.h"

#include <iconv.h>

#include <array>
#include <mutex>
#include <unordered_map>

namespace CodePages {
namespace {

constexpr char32_t kUndefinedBase = 0xF700;
constexpr uint16_t kConverted[] = {437, 850, 852, 866, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257};

struct Utf8Bytes {
  char Bytes[4];
  uint8_t Length;
};

struct ByteTable {
  std::array<Utf8Bytes, 256> Decode;
  std::unordered_map<char32_t, uint8_t> Encode;
};

Utf8Bytes EncodeUtf8(char32_t c) {
  Utf8Bytes out{};
  if (c < 0x80) {
    out.Bytes[0] = static_cast<char>(c);
    out.Length = 1;
  } else if (c < 0x800) {
    out.Bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    out.Bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    out.Length = 2;
  } else if (c < 0x10000) {
    out.Bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    out.Bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out.Bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    out.Length = 3;
  } else {
    out.Bytes[0] = static_cast<char>(0xF0 | (c >> 18));
    out.Bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out.Bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out.Bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
    out.Length = 4;
  }
  return out;
}

// Decodes one UTF-8 sequence at Text[Pos]; returns its length, or 0 when
// the bytes there are not well-formed UTF-8.
std::size_t DecodeUtf8(const std::string& Text, std::size_t Pos, char32_t& Out) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(Text[i]); };
  unsigned char b0 = byte(Pos);
  std::size_t need;
  char32_t c;
  if (b0 < 0x80) {
    Out = b0;
    return 1;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    c = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    c = b0 & 0x07;
  } else {
    return 0;
  }
  if (Pos + need >= Text.size()) return 0;  // sequence cut off at the end
  for (std::size_t i = 1; i <= need; ++i) {
    unsigned char b = byte(Pos + i);
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  // Reject overlong forms, surrogates and values beyond Unicode.
  if ((need == 2 && c < 0x800) || (need == 3 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  Out = c;
  return need + 1;
}

// Asks iconv for one byte at a time; a byte iconv refuses (or any failure
// to open the converter at all) becomes a private-use character.
void Build(uint16_t CodePage, ByteTable& Table) {
  std::string name = "CP" + std::to_string(CodePage);
  iconv_t cd = iconv_open("UTF-32LE", name.c_str());
  for (int b = 0; b < 256; ++b) {
    char32_t c = kUndefinedBase + static_cast<char32_t>(b);
    if (cd != reinterpret_cast<iconv_t>(-1)) {
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      char in = static_cast<char>(b);
      unsigned char out[16];
      char* inPtr = &in;
      char* outPtr = reinterpret_cast<char*>(out);
      std::size_t inLeft = 1, outLeft = sizeof out;
      std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
      // Exactly one character out; code pages that compose (1255) may hold
      // a base letter back until the next byte, so flush it as well.
      if (r != static_cast<std::size_t>(-1) && inLeft == 0) {
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        if (sizeof out - outLeft == 4)
          c = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) |
                                    (static_cast<uint32_t>(out[3]) << 24));
      }
    } else if (b < 0x80) {
      c = static_cast<char32_t>(b);
    }
    Table.Decode[b] = EncodeUtf8(c);
    Table.Encode.emplace(c, static_cast<uint8_t>(b));
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
}

const ByteTable* TableFor(uint16_t CodePage) {
  static std::array<ByteTable, sizeof kConverted / sizeof kConverted[0]> tables;
  static std::array<std::once_flag, sizeof kConverted / sizeof kConverted[0]> built;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    if (kConverted[i] == CodePage) {
      std::call_once(built[i], [&] { Build(CodePage, tables[i]); });
      return &tables[i];
    }
  }
  return nullptr;
}

}  // namespace

bool IsConverted(uint16_t CodePage) {
  for (uint16_t cp : kConverted)
    if (cp == CodePage) return true;
  return false;
}

std::string ToUtf8(uint16_t CodePage, const char* Bytes, std::size_t Length) {
  const ByteTable* table = TableFor(CodePage);
  if (!table) return std::string(Bytes, Length);
  std::string out;
  out.reserve(Length);
  for (std::size_t i = 0; i < Length; ++i) {
    const Utf8Bytes& u = table->Decode[static_cast<unsigned char>(Bytes[i])];
    out.append(u.Bytes, u.Length);
  }
  return out;
}

std::string FromUtf8(uint16_t CodePage, const std::string& Utf8) {
  const ByteTable* table = TableFor(CodePage);
  if (!table) return Utf8;
  std::string out;
  out.reserve(Utf8.size());
  std::size_t pos = 0;
  while (pos < Utf8.size()) {
    char32_t c = 0;
    std::size_t used = DecodeUtf8(Utf8, pos, c);
    if (used == 0) {
      out.push_back('?');
      ++pos;
      continue;
    }
    pos += used;
    auto hit = table->Encode.find(c);
    out.push_back(hit == table->Encode.end() ? '?' : static_cast<char>(hit->second));
  }
  return out;
}

}  // namespace CodePages
