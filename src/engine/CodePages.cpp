#include "CodePages.h"

#include "CodePageTables.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace CodePages {
namespace {

using namespace tables;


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

enum class Probe { Char, Incomplete, Invalid };

// Asks iconv for the character of In (one or two bytes). Exactly one
// character out counts; code pages that compose (1255) may hold a base
// letter back until the next byte, so the converter is flushed as well.
Probe Ask(iconv_t Cd, const char* In, std::size_t Count, char32_t& Out) {
  iconv(Cd, nullptr, nullptr, nullptr, nullptr);
  unsigned char out[32];
  char* inPtr = const_cast<char*>(In);
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = Count, outLeft = sizeof out;
  std::size_t r = iconv(Cd, &inPtr, &inLeft, &outPtr, &outLeft);
  if (r == static_cast<std::size_t>(-1)) return errno == EINVAL ? Probe::Incomplete : Probe::Invalid;
  if (inLeft != 0) return Probe::Invalid;
  iconv(Cd, nullptr, nullptr, &outPtr, &outLeft);
  if (sizeof out - outLeft != 4) return Probe::Invalid;
  Out =
      static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<uint32_t>(out[3]) << 24));
  return Probe::Char;
}

// A page from its own chart: ASCII below 0x80, the chart above.
void BuildFromChart(const Chart& Own, Codec& Table) {
  for (int b = 0; b < 256; ++b) {
    const std::size_t high = static_cast<std::size_t>(b) - 0x80;
    const char32_t c = b < 0x80             ? static_cast<char32_t>(b)
                       : high < Own.HeadSize ? static_cast<char32_t>(Own.Head[high])
                                             : static_cast<char32_t>(Own.Tail[high - Own.HeadSize]);
    Table.Chars[b] = c;
    Table.Decode[b] = EncodeUtf8(c);
    Table.Encode.emplace(c, static_cast<uint16_t>(b));
  }
}

void Build(const PageInfo& Info, Codec& Table) {
  Table.Shape = Info.Shape;
  if (Info.Shape == Kind::Utf8) return;  // decoded by rule, no tables
  if (Info.OwnChart) {
    BuildFromChart(*Info.OwnChart, Table);
    return;
  }
  iconv_t cd = iconv_open("UTF-32LE", Info.IconvName);
  const bool open = cd != reinterpret_cast<iconv_t>(-1);
  for (int b = 0; b < 256; ++b) {
    char32_t c = kUndefinedBase + static_cast<char32_t>(b);
    const char in = static_cast<char>(b);
    char32_t got = 0;
    Probe p = open ? Ask(cd, &in, 1, got) : (b < 0x80 ? Probe::Char : Probe::Invalid);
    if (!open && b < 0x80) got = static_cast<char32_t>(b);
    // A single-byte page's characters all lie in the first plane, which the
    // reading relies on (three UTF-8 bytes at most); anything else stays
    // undefined.
    if (p == Probe::Char && (got <= 0xFFFF || Info.Shape != Kind::SingleByte)) {
      c = got;
    } else if (p == Probe::Incomplete && Info.Shape == Kind::DoubleByte) {
      Table.Lead[b] = true;
    }
    Table.Chars[b] = c;
    Table.Decode[b] = EncodeUtf8(c);
  }
  if (Info.Shape == Kind::DoubleByte && open) {
    Table.Pairs.assign(65536, Utf8Bytes{});
    for (int lead = 0; lead < 256; ++lead) {
      if (!Table.Lead[lead]) continue;
      for (int trail = 0; trail < 256; ++trail) {
        const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char32_t got = 0;
        // A pair whose character iconv also gives for a single byte is no
        // pair of its own; keeping it out keeps writing unambiguous.
        if (Ask(cd, in, 2, got) == Probe::Char && !(got >= kUndefinedBase && got < kUndefinedBase + 256)) {
          const uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
          Table.Pairs[code] = EncodeUtf8(got);
          Table.Encode.emplace(got, code);
        }
      }
    }
  }
  // Single bytes win over pairs for the same character, and the first byte
  // wins among bytes.
  for (int b = 0; b < 256; ++b) {
    if (Table.Lead[b]) continue;
    auto hit = Table.Encode.find(Table.Chars[b]);
    if (hit == Table.Encode.end() || hit->second > 0xFF)
      Table.Encode[Table.Chars[b]] = static_cast<uint16_t>(b);
  }
  if (open) iconv_close(cd);
}

const PageInfo* InfoFor(uint16_t CodePage) {
  const PageInfo* end = kPages + kPageCount;
  const PageInfo* hit =
      std::lower_bound(kPages, end, CodePage, [](const PageInfo& p, uint16_t cp) { return p.Page < cp; });
  return hit != end && hit->Page == CodePage ? hit : nullptr;
}

// The tables of a page that is not converted: ASCII, and private-use
// characters for every other byte.
const Codec& AsciiOnly() {
  static const Codec table = [] {
    Codec t;
    for (int b = 0; b < 256; ++b) {
      const char32_t c = b < 0x80 ? static_cast<char32_t>(b) : kUndefinedBase + static_cast<char32_t>(b);
      t.Chars[b] = c;
      t.Decode[b] = EncodeUtf8(c);
      t.Encode.emplace(c, static_cast<uint16_t>(b));
    }
    t.Settle();
    return t;
  }();
  return table;
}

// nullptr for code page 0 (bytes pass through).
const Codec* TableFor(uint16_t CodePage) {
  if (CodePage == 0) return nullptr;
  static std::array<std::unique_ptr<Codec>, kPageCount> tables;
  static std::array<std::once_flag, kPageCount> built;
  const PageInfo* info = InfoFor(CodePage);
  if (!info) return &AsciiOnly();
  const std::size_t i = static_cast<std::size_t>(info - kPages);
  std::call_once(built[i], [&] {
    tables[i] = std::make_unique<Codec>();
    Build(*info, *tables[i]);
    tables[i]->Settle();
  });
  return tables[i].get();
}

void AppendRefused(std::vector<std::string>& Refused, const std::string& Name) {
  // Each character once; the list is short, a plain search is enough.
  if (std::find(Refused.begin(), Refused.end(), Name) == Refused.end()) Refused.push_back(Name);
}

std::string ByteName(unsigned char b) {
  static const char hex[] = "0123456789ABCDEF";
  return std::string("\\x") + hex[b >> 4] + hex[b & 0xF];
}

std::string Upper(std::string Text) {
  for (char& c : Text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text;
}

}  // namespace

bool IsConverted(uint16_t CodePage) {
  return InfoFor(CodePage) != nullptr;
}

bool IsMultiByte(uint16_t CodePage) {
  // Asked once for every value written: the answer for the page asked last
  // is kept.
  thread_local uint16_t lastPage = 0;
  thread_local bool lastAnswer = false;
  if (CodePage != lastPage || CodePage == 0) {
    const PageInfo* info = InfoFor(CodePage);
    lastAnswer = info && info->Shape != Kind::SingleByte;
    lastPage = CodePage;
  }
  return lastAnswer;
}

const std::vector<uint16_t>& KnownPages() {
  static const std::vector<uint16_t> pages = [] {
    std::vector<uint16_t> v;
    for (const PageInfo& p : kPages)
      v.push_back(p.Page);
    return v;
  }();
  return pages;
}

std::string Name(uint16_t CodePage) {
  const PageInfo* info = InfoFor(CodePage);
  return info ? info->IconvName : std::string();
}

uint16_t FromName(const std::string& Text) {
  std::string t = Text;
  if (t.compare(0, 3, "\xEF\xBB\xBF") == 0) t.erase(0, 3);
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
  while (!t.empty() && blank(t.back()))
    t.pop_back();
  std::size_t first = 0;
  while (first < t.size() && blank(t[first]))
    ++first;
  t = Upper(t.substr(first));
  // Drop separators so "ISO 8859-1", "ISO8859_1" and "ISO-8859-1" compare alike.
  std::string k;
  for (char c : t)
    if (c != ' ' && c != '-' && c != '_' && c != '.') k.push_back(c);

  struct Alias {
    const char* Key;
    uint16_t Page;
  };
  static const Alias aliases[] = {
      {"UTF8", 65001}, {"LATIN1", 28591}, {"GBK", 936},     {"GB2312", 936},      {"EUCCN", 936},
      {"BIG5", 950},   {"SHIFTJIS", 932}, {"SJIS", 932},    {"WINDOWS31J", 932},  {"EUCKR", 949},
      {"UHC", 949},    {"KOI8R", 20866},  {"KOI8U", 21866}, {"MACINTOSH", 10000}, {"MACROMAN", 10000},
      {"ASCII", 1252}, {"USASCII", 1252}, {"ANSI", 1252},
  };
  for (const Alias& a : aliases)
    if (k == a.Key) return a.Page;

  // "ISO88591" and the bare "88591" that some GIS programs write.
  std::string iso = k;
  if (iso.compare(0, 3, "ISO") == 0) iso.erase(0, 3);
  if (iso.size() > 4 && iso.compare(0, 4, "8859") == 0 &&
      iso.find_first_not_of("0123456789") == std::string::npos) {
    const unsigned part = static_cast<unsigned>(std::stoul(iso.substr(4)));
    const uint32_t page = 28590u + part;
    return part > 0 && IsConverted(static_cast<uint16_t>(page)) ? static_cast<uint16_t>(page) : 0;
  }

  // A number, alone or behind CP, WINDOWS, IBM, MS, ANSI or OEM.
  for (const char* prefix : {"CP", "WINDOWS", "IBM", "MS", "ANSI", "OEM", ""}) {
    const std::size_t n = std::char_traits<char>::length(prefix);
    if (k.compare(0, n, prefix) != 0) continue;
    const std::string digits = k.substr(n);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const unsigned long page = std::stoul(digits);
    if (page <= 65535 && IsConverted(static_cast<uint16_t>(page))) return static_cast<uint16_t>(page);
  }
  return 0;
}

std::string ToUtf8(uint16_t CodePage, const char* Bytes, std::size_t Length) {
  std::string out;
  AppendUtf8(CodePage, Bytes, Length, out);
  return out;
}

namespace {

// Values are read and written by the million, nearly always in the page
// used last: the lookup of its tables is kept.
const Codec* LastTableFor(uint16_t CodePage) {
  thread_local uint16_t lastPage = 0;
  thread_local const Codec* lastTable = nullptr;
  if (CodePage != lastPage || CodePage == 0) {
    lastTable = TableFor(CodePage);
    lastPage = CodePage;
  }
  return lastTable;
}

}  // namespace

void AppendUtf8(uint16_t CodePage, const char* Bytes, std::size_t Length, std::string& Out) {
  const Codec* table = LastTableFor(CodePage);
  if (!table) {
    Out.append(Bytes, Length);
    return;
  }
  Out.reserve(Out.size() + Length);
  const auto* in = reinterpret_cast<const unsigned char*>(Bytes);
  if (table->Shape == Kind::Utf8) {
    std::size_t i = 0;
    while (i < Length) {
      if (in[i] < 0x80) {
        Out.push_back(static_cast<char>(in[i++]));
        continue;
      }
      char32_t c = 0;
      const std::size_t used = DecodeUtf8(Bytes, Length, i, c);
      if (used == 0) {
        const Utf8Bytes u = EncodeUtf8(kUndefinedBase + in[i]);
        Out.append(u.Bytes, u.Length);
        ++i;
      } else {
        Out.append(Bytes + i, used);
        i += used;
      }
    }
    return;
  }
  // The text is put together in a small buffer on the stack and appended in
  // pieces: no check per character, and Out grows only by what it gets (a
  // short value stays in the string's own room).
  char piece[256];
  std::size_t used = 0;
  constexpr std::size_t kFull = sizeof piece - 8;  // room for eight bytes more
  const auto put = [&](const Utf8Bytes& U) {
    std::memcpy(piece + used, U.Bytes, 4);
    used += U.Length;
  };
  if (table->Shape == Kind::DoubleByte) {
    for (std::size_t i = 0; i < Length; ++i) {
      if (used > kFull) Out.append(piece, std::exchange(used, 0));
      const unsigned char b = in[i];
      if (table->Lead[b] && i + 1 < Length) {
        const Utf8Bytes& pair = table->Pairs[static_cast<std::size_t>(b) << 8 | in[i + 1]];
        if (pair.Length != 0) {
          put(pair);
          ++i;
          continue;
        }
      }
      put(table->Decode[b]);
    }
    Out.append(piece, used);
    return;
  }
  // Single-byte pages: ASCII is copied as it is where the page reads it so,
  // eight bytes at a time until a byte above 0x7F is among them.
  const bool asciiSame = table->AsciiSame();
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  for (std::size_t i = 0; i < Length;) {
    if (used > kFull) Out.append(piece, std::exchange(used, 0));
    uint64_t word = 0;
    if (asciiSame && i + 8 <= Length && (std::memcpy(&word, in + i, 8), (word & kHighBits) == 0)) {
      std::memcpy(piece + used, &word, 8);
      used += 8;
      i += 8;
      continue;
    }
    const unsigned char b = in[i++];
    if (asciiSame && b < 0x80)
      piece[used++] = static_cast<char>(b);
    else
      put(table->Decode[b]);
  }
  Out.append(piece, used);
}

Encoded Encode(uint16_t CodePage, const std::string& Utf8Text) {
  Encoded result;
  const Codec* table = LastTableFor(CodePage);
  if (!table) {
    result.Bytes = Utf8Text;
    return result;
  }
  std::string& out = result.Bytes;
  out.reserve(Utf8Text.size());
  // ASCII goes over as it is where the page writes it so: most text is
  // mostly ASCII, and the lookup per character is then saved.
  const bool asciiSame = table->Shape == Kind::Utf8 || table->AsciiSame();
  std::size_t pos = 0;
  while (pos < Utf8Text.size()) {
    if (asciiSame && static_cast<unsigned char>(Utf8Text[pos]) < 0x80) {
      std::size_t run = pos + 1;
      while (run < Utf8Text.size() && static_cast<unsigned char>(Utf8Text[run]) < 0x80)
        ++run;
      out.append(Utf8Text, pos, run - pos);
      pos = run;
      continue;
    }
    char32_t c = 0;
    const std::size_t used = DecodeUtf8(Utf8Text.data(), Utf8Text.size(), pos, c);
    if (used == 0) {
      AppendRefused(result.Refused, ByteName(static_cast<unsigned char>(Utf8Text[pos])));
      out.push_back('?');
      ++pos;
      continue;
    }
    if (table->Shape == Kind::Utf8) {
      // A private-use character that stands for a byte outside every UTF-8
      // sequence goes back as that byte.
      if (c >= kUndefinedBase + 0x80 && c < kUndefinedBase + 0x100)
        out.push_back(static_cast<char>(c - kUndefinedBase));
      else
        out.append(Utf8Text, pos, used);
      pos += used;
      continue;
    }
    const int32_t bytes = table->BytesOf(c);
    if (bytes < 0 && c >= kUndefinedBase && c < kUndefinedBase + 0x100) {
      // A kept byte of a double-byte page (a lone lead byte) goes back as is.
      out.push_back(static_cast<char>(c - kUndefinedBase));
    } else if (bytes < 0) {
      AppendRefused(result.Refused, Utf8Text.substr(pos, used));
      out.push_back('?');
    } else if (bytes > 0xFF) {
      out.push_back(static_cast<char>(bytes >> 8));
      out.push_back(static_cast<char>(bytes & 0xFF));
    } else {
      out.push_back(static_cast<char>(bytes));
    }
    pos += used;
  }
  return result;
}

std::string FromUtf8(uint16_t CodePage, const std::string& Utf8Text) {
  return Encode(CodePage, Utf8Text).Bytes;
}

namespace {

// The length of the character starting at Bytes[Pos] in the page.
std::size_t CharLength(const Codec* Table, const std::string& Bytes, std::size_t Pos) {
  if (!Table) return 1;
  const auto b = static_cast<unsigned char>(Bytes[Pos]);
  if (Table->Shape == Kind::Utf8) {
    char32_t c = 0;
    const std::size_t used = DecodeUtf8(Bytes.data(), Bytes.size(), Pos, c);
    return used == 0 ? 1 : used;
  }
  if (Table->Shape == Kind::DoubleByte && Table->Lead[b] && Pos + 1 < Bytes.size() &&
      Table->Pairs[static_cast<std::size_t>(b) << 8 | static_cast<unsigned char>(Bytes[Pos + 1])].Length != 0)
    return 2;
  return 1;
}

}  // namespace

std::size_t FitPrefix(uint16_t CodePage, const std::string& Bytes, std::size_t Max) {
  if (Bytes.size() <= Max) return Bytes.size();
  const Codec* table = TableFor(CodePage);
  if (!table || table->Shape == Kind::SingleByte) return Max;
  std::size_t pos = 0;
  while (pos < Bytes.size()) {
    const std::size_t next = pos + CharLength(table, Bytes, pos);
    if (next > Max) break;
    pos = next;
  }
  return pos;
}

std::size_t FitSuffix(uint16_t CodePage, const std::string& Bytes, std::size_t Max) {
  if (Bytes.size() <= Max) return 0;
  const std::size_t start = Bytes.size() - Max;
  const Codec* table = TableFor(CodePage);
  if (!table || table->Shape == Kind::SingleByte) return start;
  // Character starts are only known walking from the front (a trail byte
  // of a double-byte page may look like ASCII).
  std::size_t pos = 0;
  while (pos < start)
    pos += CharLength(table, Bytes, pos);
  return pos;
}

char32_t SingleByteChar(uint16_t CodePage, uint8_t Byte) {
  const Codec* table = TableFor(CodePage);
  if (!table || table->Shape != Kind::SingleByte) return 0;
  return table->Chars[Byte];
}

std::size_t DoubleByteChar(uint16_t CodePage, const unsigned char* Bytes, std::size_t Length, std::size_t At,
                           char32_t& Char) {
  const Codec* table = TableFor(CodePage);
  if (!table || table->Shape != Kind::DoubleByte) return 0;
  const unsigned char b = Bytes[At];
  if (table->Lead[b] && At + 1 < Length) {
    const Utf8Bytes& pair = table->Pairs[static_cast<std::size_t>(b) << 8 | Bytes[At + 1]];
    if (pair.Length != 0 && DecodeUtf8(pair.Bytes, pair.Length, 0, Char) == pair.Length) return 2;
  }
  Char = table->Chars[b];
  return 1;
}

}  // namespace CodePages
