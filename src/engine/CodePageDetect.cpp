#include "CodePageDetect.h"

#include <mutex>

#include "CodePages.h"

namespace CodePageDetect {
namespace {

enum Script : uint8_t { None = 0, Latin = 1, Cyrillic = 2, Greek = 4, Hebrew = 8, Arabic = 16, Thai = 32 };

// How a Thai character may stand in a word: Thai writes no blanks between
// words, but its vowel and tone marks sit on a consonant, a leading vowel
// stands before one, and a following vowel behind one.
enum class ThaiRole : uint8_t { NoThai, Consonant, Leading, VowelMark, ToneMark, Following };

// What a character beyond ASCII is, for the scoring.
struct Class {
  uint8_t Script = None;  // a letter when not None
  bool Upper = false;
  bool Lower = false;
  bool Symbol = false;
  bool Bad = false;
  bool HebrewFinal = false;  // ך ם ן ף ץ
  bool Punctuation = false;  // quotes, dashes, the ellipsis: they stand between words
  ThaiRole Role = ThaiRole::NoThai;
  uint32_t Languages = 0;    // a Latin letter: bit k for each alphabet of kAlphabets that has it
};

// The letters beyond ASCII of the languages written in Latin letters that
// the candidate pages serve, both cases. Icelandic stays out: its ð, þ and ý
// are what Turkish text looks like read in 1252.
constexpr const char32_t* kAlphabets[] = {
    U"\u00C4\u00D6\u00DC\u00DF\u00E4\u00F6\u00FC",  // German
    U"\u00C0\u00C2\u00C6\u00C7\u00C8\u00C9\u00CA\u00CB\u00CE\u00CF\u00D4\u00D9\u00DB\u00DC\u00E0\u00E2\u00E6"
    U"\u00E7\u00E8\u00E9\u00EA\u00EB\u00EE\u00EF\u00F4\u00F9\u00FB\u00FC\u00FF\u0152\u0153\u0178",  // French
    U"\u00C1\u00C9\u00CD\u00D1\u00D3\u00DA\u00DC\u00E1\u00E9\u00ED\u00F1\u00F3\u00FA\u00FC",  // Spanish
    U"\u00C0\u00C1\u00C2\u00C3\u00C7\u00C9\u00CA\u00CD\u00D3\u00D4\u00D5\u00DA\u00E0\u00E1\u00E2\u00E3\u00E7"
    U"\u00E9\u00EA\u00ED\u00F3\u00F4\u00F5\u00FA",  // Portuguese
    U"\u00C0\u00C8\u00C9\u00CC\u00CD\u00CE\u00D2\u00D3\u00D9\u00E0\u00E8\u00E9\u00EC\u00ED\u00EE\u00F2\u00F3"
    U"\u00F9",  // Italian
    U"\u00C1\u00C8\u00C9\u00CB\u00CF\u00D3\u00D6\u00DC\u00E1\u00E8\u00E9\u00EB\u00EF\u00F3\u00F6\u00FC",  // Dutch
    U"\u00C4\u00C5\u00C6\u00C9\u00D3\u00D6\u00D8\u00E4\u00E5\u00E6\u00E9\u00F3\u00F6\u00F8",  // Nordic
    U"\u00C0\u00C7\u00C8\u00C9\u00CD\u00CF\u00D2\u00D3\u00DA\u00DC\u00E0\u00E7\u00E8\u00E9\u00ED\u00EF\u00F2"
    U"\u00F3\u00FA\u00FC",  // Catalan
    U"\u00D3\u00F3\u0104\u0105\u0106\u0107\u0118\u0119\u0141\u0142\u0143\u0144\u015A\u015B\u0179\u017A\u017B"
    U"\u017C",  // Polish
    U"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD\u010C\u010D\u010E\u010F\u011A"
    U"\u011B\u0147\u0148\u0158\u0159\u0160\u0161\u0164\u0165\u016E\u016F\u017D\u017E",  // Czech
    U"\u00C1\u00C4\u00C9\u00CD\u00D3\u00D4\u00DA\u00DD\u00E1\u00E4\u00E9\u00ED\u00F3\u00F4\u00FA\u00FD\u010C"
    U"\u010D\u010E\u010F\u0139\u013A\u013D\u013E\u0147\u0148\u0154\u0155\u0160\u0161\u0164\u0165\u017D\u017E",  // Slovak
    U"\u00C1\u00C9\u00CD\u00D3\u00D6\u00DA\u00DC\u00E1\u00E9\u00ED\u00F3\u00F6\u00FA\u00FC\u0150\u0151\u0170"
    U"\u0171",  // Hungarian
    U"\u0106\u0107\u010C\u010D\u0110\u0111\u0160\u0161\u017D\u017E",  // Croatian, Serbian, Bosnian, Slovene
    U"\u00C2\u00CE\u00E2\u00EE\u0102\u0103\u015E\u015F\u0162\u0163\u0218\u0219\u021A\u021B",  // Romanian
    U"\u00C7\u00D6\u00DC\u00E7\u00F6\u00FC\u011E\u011F\u0130\u0131\u015E\u015F",  // Turkish
    U"\u0104\u0105\u010C\u010D\u0116\u0117\u0118\u0119\u012E\u012F\u0160\u0161\u016A\u016B\u0172\u0173\u017D"
    U"\u017E",  // Lithuanian
    U"\u0100\u0101\u010C\u010D\u0112\u0113\u0122\u0123\u012A\u012B\u0136\u0137\u013B\u013C\u0145\u0146\u0156"
    U"\u0157\u0160\u0161\u016A\u016B\u017D\u017E",  // Latvian
    U"\u00C4\u00D5\u00D6\u00DC\u00E4\u00F5\u00F6\u00FC\u0160\u0161\u017D\u017E",  // Estonian
    U"\u00C7\u00CB\u00E7\u00EB",  // Albanian
};

uint32_t LanguagesOf(char32_t c) {
  uint32_t mask = 0;
  for (std::size_t k = 0; k < sizeof kAlphabets / sizeof kAlphabets[0]; ++k)
    for (const char32_t* a = kAlphabets[k]; *a; ++a)
      if (*a == c) mask |= 1u << k;
  return mask;
}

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
  } else if ((c >= 0x5D0 && c <= 0x5EA) || (c >= 0x5F0 && c <= 0x5F2)) {
    k.Script = Hebrew;  // no case
    k.HebrewFinal = c == 0x5DA || c == 0x5DD || c == 0x5DF || c == 0x5E3 || c == 0x5E5;
  } else if ((c >= 0x621 && c <= 0x64A) || (c >= 0x671 && c <= 0x6D3)) {
    k.Script = Arabic;  // no case
  } else if (c >= 0xE01 && c <= 0xE4E && c != 0xE3F) {
    k.Script = Thai;  // no case
    if (c <= 0xE2E)
      k.Role = ThaiRole::Consonant;
    else if (c >= 0xE40 && c <= 0xE44)
      k.Role = ThaiRole::Leading;
    else if (c == 0xE31 || (c >= 0xE34 && c <= 0xE3A))
      k.Role = ThaiRole::VowelMark;
    else if (c >= 0xE47)
      k.Role = ThaiRole::ToneMark;
    else
      k.Role = ThaiRole::Following;  // ะ า ำ ๅ ฯ ๆ
  } else if ((c >= 0x2010 && c <= 0x2027) || c == 0xAB || c == 0xBB) {
    k.Punctuation = true;  // what Windows pages write for typographic punctuation
  } else if ((c >= 0x2190 && c <= 0x23FF) || (c >= 0x2500 && c <= 0x26FF)) {
    k.Bad = true;  // arrows, mathematical and technical signs, box drawing, blocks, shapes
  } else {
    k.Symbol = true;  // Hebrew points and Arabic vowel signs among them
  }
  if (k.Script == Latin) k.Languages = LanguagesOf(c);
  return k;
}

using PageClasses = std::array<std::array<Class, 256>, SingleByteCandidates>;

const PageClasses& Classes() {
  static PageClasses classes;
  static std::once_flag built;
  std::call_once(built, [] {
    for (std::size_t p = 0; p < SingleByteCandidates; ++p)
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
  for (std::size_t p = 0; p < SingleByteCandidates; ++p) {
    long score = 0;
    std::size_t letters = 0, symbols = 0;
    uint8_t scripts = asciiLetters > 0 ? Latin : None;
    uint32_t languages = ~0u;
    bool lower = asciiLower;
    bool thaiBroken = false;
    ThaiRole before = ThaiRole::NoThai;
    for (std::size_t i = 0; i < Length; ++i) {
      if (Word[i] < 0x80) {
        // An upper-case ASCII letter right behind a lower-case letter read
        // here ("doàPetits": 1252's ellipsis read in 850) is no word.
        if (i > 0 && Word[i - 1] >= 0x80 && classes[p][Word[i - 1]].Lower && Word[i] >= 'A' && Word[i] <= 'Z')
          score -= 2;
        before = ThaiRole::NoThai;
        continue;
      }
      const Class& k = classes[p][Word[i]];
      if (k.Bad) score -= 3;
      if (k.Symbol) ++symbols;
      if (k.Script != None) {
        ++letters;
        scripts |= k.Script;
        lower = lower || k.Lower;
        languages &= k.Languages;
      }
      switch (k.Role) {
        case ThaiRole::VowelMark:
          thaiBroken = thaiBroken || before != ThaiRole::Consonant;
          break;
        case ThaiRole::ToneMark:
          thaiBroken = thaiBroken || (before != ThaiRole::Consonant && before != ThaiRole::VowelMark);
          break;
        case ThaiRole::Following:
          thaiBroken = thaiBroken || before == ThaiRole::NoThai || before == ThaiRole::Leading;
          break;
        default:
          break;
      }
      if (before == ThaiRole::Leading && k.Role != ThaiRole::Consonant) thaiBroken = true;
      before = k.Role;
    }
    // A Thai letter alone (a degree sign read in 874) is no Thai word.
    if (before == ThaiRole::Leading || letters < 2) thaiBroken = true;
    // Thai beside ASCII letters is a product code or a name, not a mixture.
    if ((scripts & Thai) && asciiLetters > 0 && letters > 0) scripts = static_cast<uint8_t>(scripts & ~Latin);
    const std::size_t allLetters = letters + asciiLetters;
    if (allLetters > 0) score -= static_cast<long>(symbols);
    if (letters > 0) {
      const bool mixed = (scripts & (scripts - 1)) != 0 || (scripts == Thai && thaiBroken);
      // Cyrillic read as Latin-1 gives words of accented letters only ("Ìîñêâà").
      const bool mostlyAccented = scripts == Latin && letters >= 3 && asciiLetters == 0;
      const long each = scripts == Latin && languages == 0 ? 1 : 2;
      score += mixed || mostlyAccented ? -static_cast<long>(letters) : each * static_cast<long>(letters);
      if (lower) {
        for (std::size_t i = 1; i < Length; ++i)
          if (Word[i] >= 0x80 && classes[p][Word[i]].Upper) score -= 2;
      }
      if (scripts == Hebrew) {
        for (std::size_t i = 0; i < Length; ++i)
          if (classes[p][Word[i]].HebrewFinal) score += i + 1 == Length ? 1 : -2;
      }
    }
    Scores[p] += score;
  }
}

namespace {

// The score of one character of double-byte page Page: Used is 2 for a pair
// of Lead and Trail, 1 for Lead alone.
long DoubleByteScore(uint16_t Page, std::size_t Used, unsigned Lead, unsigned Trail, char32_t c) {
  const bool undefined = c >= 0xE000 && c <= 0xF8FF;
  if (Used == 1) return undefined ? -3 : 0;  // a byte alone: half-width katakana, the euro sign
  if (undefined) return -6;
  if (c >= 0x3040 && c <= 0x30FF) return Page == 932 ? 4 : 0;  // kana
  if (c >= 0xAC00 && c <= 0xD7A3)                               // Hangul syllables
    return Page == 949 && Lead >= 0xB0 && Lead <= 0xC8 && Trail >= 0xA1 ? 4 : -1;
  const bool ideograph = (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
  if (!ideograph) {
    const bool punctuation = (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) ||
                             (c >= 0x2000 && c <= 0x206F) || c < 0x100;
    return punctuation ? 0 : -1;
  }
  switch (Page) {
    case 936:
      if (Trail < 0xA1) return -1;
      if (Lead >= 0xB0 && Lead <= 0xD7) return 4;
      return Lead >= 0xD8 && Lead <= 0xF7 ? 2 : -1;
    case 950:
      if (Lead >= 0xA4 && (Lead < 0xC6 || (Lead == 0xC6 && Trail <= 0x7E))) return 4;
      return Lead >= 0xC9 && Lead <= 0xF9 ? 2 : -1;
    case 932:
      if (Lead >= 0x88 && Lead <= 0x98) return 4;
      return (Lead >= 0x99 && Lead <= 0x9F) || (Lead >= 0xE0 && Lead <= 0xEA) ? 2 : -1;
    default:
      return -1;  // Hanja in Korean text are rare
  }
}

}  // namespace

void Detector::ScoreDoubleByte(const unsigned char* Bytes, std::size_t Length) {
  for (std::size_t p = SingleByteCandidates; p < Candidates.size(); ++p) {
    long score = 0;
    std::size_t i = 0;
    while (i < Length) {
      if (Bytes[i] < 0x80) {
        ++i;
        continue;
      }
      char32_t c = 0;
      const std::size_t used = CodePages::DoubleByteChar(Candidates[p], Bytes, Length, i, c);
      if (used == 0) break;  // not a double-byte page: cannot happen
      long pair = DoubleByteScore(Candidates[p], used, Bytes[i], used == 2 ? Bytes[i + 1] : 0, c);
      if (used == 2 && Bytes[i + 1] < 0x80 && pair > 0) {
        // A pair whose second byte is ASCII proves little where it stands
        // alone among ASCII ("13°S", a Latin-1 degree sign) or cuts a word
        // of ASCII letters in two: single-byte text gives such pairs.
        const bool alone = (i == 0 || Bytes[i - 1] < 0x80) && (i + 2 >= Length || Bytes[i + 2] < 0x80);
        const bool cutsWord = AsciiLetter(Bytes[i + 1]) && i + 2 < Length && AsciiLetter(Bytes[i + 2]);
        if (alone || cutsWord) pair = 0;
      }
      score += pair;
      i += used;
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
  ScoreDoubleByte(in, Length);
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
