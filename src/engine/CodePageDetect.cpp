#include "CodePageDetect.h"

#include <mutex>

#include "CodePages.h"

namespace CodePageDetect {
namespace {

enum Script : uint8_t { None = 0, Latin = 1, Cyrillic = 2, Greek = 4 };

// What a character beyond ASCII is, for the scoring.
struct Class {
  uint8_t Script = None;  // a letter when not None
  bool Upper = false;
  bool Lower = false;
  bool Symbol = false;
  bool Bad = false;
};

Class Classify(char32_t c) {
  Class k;
  auto letter = [&](uint8_t script, bool upper) {
    k.Script = script;
    k.Upper = upper;
    k.Lower = !upper;
  };
  if (c < 0xA0 || (c >= 0xE000 && c <= 0xF8FF)) {
    k.Bad = true;  // control characters, and bytes the page leaves undefined
  } else if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) {
    letter(Latin, c <= 0xDE);
  } else if (c >= 0x100 && c <= 0x17F) {
    bool upper;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
      upper = (c & 1) != 0;
    else if (c == 0x178 || c == 0x130)
      upper = true;
    else if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
      upper = false;
    else
      upper = (c & 1) == 0;
    letter(Latin, upper);
  } else if (c >= 0x180 && c <= 0x24F) {
    k.Script = Latin;  // no case rule for these
  } else if (c >= 0x386 && c <= 0x3CE) {
    letter(Greek, c <= 0x3AB);
  } else if (c >= 0x400 && c <= 0x4FF) {
    letter(Cyrillic, c < 0x430 || (c >= 0x460 && (c & 1) == 0));
  } else if ((c >= 0x2190 && c <= 0x23FF) || (c >= 0x2500 && c <= 0x26FF)) {
    k.Bad = true;  // arrows, mathematical and technical signs, box drawing, blocks, shapes
  } else {
    k.Symbol = true;
  }
  return k;
}

using PageClasses = std::array<std::array<Class, 256>, Candidates.size()>;

const PageClasses& Classes() {
  static PageClasses classes;
  static std::once_flag built;
  std::call_once(built, [] {
    for (std::size_t p = 0; p < Candidates.size(); ++p)
      for (int b = 0x80; b < 256; ++b)
        classes[p][b] = Classify(CodePages::SingleByteChar(Candidates[p], static_cast<uint8_t>(b)));
  });
  return classes;
}

bool AsciiLetter(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// True when Bytes[0, Length) is well-formed UTF-8, a sequence cut off by
// the end of the value included.
bool Utf8Value(const unsigned char* Bytes, std::size_t Length) {
  std::size_t i = 0;
  while (i < Length) {
    if (Bytes[i] < 0x80) {
      ++i;
      continue;
    }
    char32_t c = 0;
    bool cut = false;
    const std::size_t used = CodePages::DecodeUtf8(Bytes, Length, i, c, cut);
    if (used == 0) return cut;
    i += used;
  }
  return true;
}

}  // namespace

void Detector::ScoreWord(const unsigned char* Word, std::size_t Length) {
  const PageClasses& classes = Classes();
  std::size_t asciiLetters = 0;
  bool asciiLower = false;
  for (std::size_t i = 0; i < Length; ++i) {
    if (Word[i] < 0x80) {
      ++asciiLetters;
      asciiLower = asciiLower || (Word[i] >= 'a' && Word[i] <= 'z');
    }
  }
  for (std::size_t p = 0; p < Candidates.size(); ++p) {
    long score = 0;
    std::size_t letters = 0, symbols = 0;
    uint8_t scripts = asciiLetters > 0 ? Latin : None;
    bool lower = asciiLower;
    for (std::size_t i = 0; i < Length; ++i) {
      if (Word[i] < 0x80) continue;
      const Class& k = classes[p][Word[i]];
      if (k.Bad) score -= 3;
      if (k.Symbol) ++symbols;
      if (k.Script != None) {
        ++letters;
        scripts |= k.Script;
        lower = lower || k.Lower;
      }
    }
    const std::size_t allLetters = letters + asciiLetters;
    if (allLetters > 0) score -= static_cast<long>(symbols);
    if (letters > 0) {
      const bool mixed = (scripts & (scripts - 1)) != 0;
      // Cyrillic read as Latin-1 gives words of accented letters only ("Ìîñêâà").
      const bool mostlyAccented = scripts == Latin && letters >= 3 && asciiLetters == 0;
      score += mixed || mostlyAccented ? -static_cast<long>(letters) : 2 * static_cast<long>(letters);
      if (lower) {
        for (std::size_t i = 1; i < Length; ++i)
          if (Word[i] >= 0x80 && classes[p][Word[i]].Upper) score -= 2;
      }
    }
    Scores[p] += score;
  }
}

void Detector::Add(const char* Bytes, std::size_t Length) {
  const auto* in = reinterpret_cast<const unsigned char*>(Bytes);
  std::size_t high = 0;
  for (std::size_t i = 0; i < Length; ++i)
    high += in[i] >= 0x80;
  if (high == 0) return;
  NonAscii = true;
  if (Utf8Valid) Utf8Valid = Utf8Value(in, Length);
  if (Scored >= MaxScoredBytes) return;
  Scored += high;
  std::size_t i = 0;
  while (i < Length) {
    if (in[i] < 0x80 && !AsciiLetter(in[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    bool hasHigh = false;
    while (i < Length && (in[i] >= 0x80 || AsciiLetter(in[i]))) {
      hasHigh = hasHigh || in[i] >= 0x80;
      ++i;
    }
    if (hasHigh) ScoreWord(in + start, i - start);
  }
}

Detection Detector::Result() const {
  if (!NonAscii) return {TextKind::AsciiOnly, 1252};
  if (Utf8Valid) return {TextKind::Utf8, CodePages::Utf8};
  std::size_t best = 0;
  for (std::size_t p = 1; p < Candidates.size(); ++p)
    if (Scores[p] > Scores[best]) best = p;
  return {TextKind::SingleByte, Scores[best] > 0 ? Candidates[best] : uint16_t{1252}};
}

long Detector::Score(uint16_t CodePage) const {
  for (std::size_t p = 0; p < Candidates.size(); ++p)
    if (Candidates[p] == CodePage) return Scores[p];
  return 0;
}

Detection Detect(const char* Bytes, std::size_t Length) {
  Detector d;
  d.Add(Bytes, Length);
  return d.Result();
}

}  // namespace CodePageDetect
