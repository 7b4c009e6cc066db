#include "LowerCase.h"

#include <cstdint>

#include "CodePages.h"

// Lower case for the scripts a dBase table's code pages hold. Written out
// rather than taken from towlower, which follows the process locale (the
// "C" locale of a test run lower-cases ASCII only, a desktop session all
// of Unicode) and would make a search find different records per run.
char32_t LowerChar(char32_t C) {
  if (C < 0x80) return C >= 'A' && C <= 'Z' ? C + 32 : C;
  if (C >= 0xC0 && C <= 0xDE && C != 0xD7) return C + 32;
  if (C == 0x178) return 0xFF;
  if (C == 0x130) return 'i';
  // Latin Extended-A pairs upper and lower case as even and odd code
  // points, except for the two stretches where the odd one is the capital.
  if ((C >= 0x100 && C <= 0x137) || (C >= 0x14A && C <= 0x177)) return C | 1;
  if ((C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E)) return (C & 1) ? C + 1 : C;
  if (C >= 0x391 && C <= 0x3AB && C != 0x3A2) return C + 32;
  if (C == 0x386) return 0x3AC;
  if (C >= 0x388 && C <= 0x38A) return C + 37;
  if (C == 0x38C) return 0x3CC;
  if (C == 0x38E || C == 0x38F) return C + 63;
  if (C >= 0x400 && C <= 0x40F) return C + 80;
  if (C >= 0x410 && C <= 0x42F) return C + 32;
  if ((C >= 0x460 && C <= 0x481) || (C >= 0x48A && C <= 0x4BF)) return C | 1;
  return C;
}

namespace {

void AppendChar(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out.push_back(static_cast<char>(C));
  } else if (C < 0x800) {
    Out.push_back(static_cast<char>(0xC0 | (C >> 6)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  } else if (C < 0x10000) {
    Out.push_back(static_cast<char>(0xE0 | (C >> 12)));
    Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  } else {
    Out.push_back(static_cast<char>(0xF0 | (C >> 18)));
    Out.push_back(static_cast<char>(0x80 | ((C >> 12) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
    Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  }
}

}  // namespace

std::string LowerUtf8(const std::string& Text) {
  std::string out;
  out.reserve(Text.size());
  std::size_t pos = 0;
  while (pos < Text.size()) {
    const auto byte = static_cast<uint8_t>(Text[pos]);
    if (byte < 0x80) {
      out.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte));
      ++pos;
      continue;
    }
    char32_t c = 0;
    const std::size_t used = CodePages::DecodeUtf8(Text.data(), Text.size(), pos, c);
    if (used == 0) {
      out.push_back(static_cast<char>(byte));
      ++pos;
    } else {
      AppendChar(out, LowerChar(c));
      pos += used;
    }
  }
  return out;
}
