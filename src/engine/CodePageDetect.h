// Guessing the code page of a table whose header and .cpg file name none,
// from the bytes of its text fields and memo texts.
//
// 1. Only ASCII bytes (or no text at all): nothing to decide.
// 2. Every value is well-formed UTF-8 (a sequence cut off by the end of its
//    field counts as whole, as writers cut text at the field length): UTF-8.
// 3. Otherwise every candidate page (Candidates, in this order) scores how
//    plausible the text reads in it, and the highest total wins, the
//    earlier page on a tie; 1252 when no page scores above 0.
//
// The single-byte pages score the words that hold a byte of 128 or more (a
// word: a run of ASCII letters and such bytes), read in that page:
//    - every letter beyond ASCII in a word whose letters are of one script
//      and could be a real word scores +2: a Latin word of three letters or
//      more needs an ASCII letter (so "Ìîñêâà", Cyrillic read as Latin-1,
//      does not pass), a Cyrillic, Greek, Hebrew or Arabic word has none;
//      a Latin word whose letters beyond ASCII belong to no one language's
//      alphabet (Turkish "ı" beside Czech "ř") scores only +1 per letter;
//    - a word mixing scripts, or a Latin word of accented letters only,
//      scores -1 per letter beyond ASCII instead;
//    - an upper-case letter beyond ASCII inside a word that has lower-case
//      letters (not its first letter) scores -2;
//    - a Hebrew word ending in a final letter form scores +1, a final form
//      inside a word -2;
//    - a symbol inside a word (°, §, ¤...) scores -1, a control
//      character, an undefined byte, a box-drawing or mathematical sign -3;
//      quotes, dashes and the ellipsis (Windows punctuation) score nothing,
//      as they stand between words;
//    - an ASCII capital right behind a lower-case letter beyond ASCII
//      ("doàPetits") scores -2;
//    - Thai (874) scores its letters +2 when they stand as Thai writes
//      them: a vowel mark on a consonant, a tone mark on a consonant or
//      vowel mark, a leading vowel before a consonant, a following vowel
//      behind a Thai letter, two Thai letters at least; ASCII letters
//      beside Thai do not count as a mixture of scripts.
// The double-byte pages (949, 936, 950, 932) read each value as a run of
// characters: a common character of the page's language (Hangul of KS X
// 1001 in 949, the first level of GB 2312 in 936, of Big5 in 950, kana and
// the first level of JIS kanji in 932) scores +4, a character of the
// second level +2, any other letter or ideograph -1, punctuation 0, a byte
// pair or byte the page leaves undefined (a lead byte without its second
// byte) -3 per byte. So a pair scores as much as two single-byte letters.
// A pair whose second byte is ASCII scores nothing where it stands alone
// among ASCII ("13°S" read in 950) or splits a run of ASCII letters: text
// of a single-byte page gives such pairs.
// Korean comes before Chinese on a tie: its syllables lie where GB 2312
// has its common characters, while Chinese text soon leaves that range.
//
// At most the first MaxScoredBytes bytes of 128 or more are scored, which is
// plenty to decide and keeps loading a large table quick.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace CodePageDetect {

enum class TextKind : uint8_t { AsciiOnly, Utf8, SingleByte };

struct Detection {
  TextKind Verdict = TextKind::AsciiOnly;
  uint16_t CodePage = 1252;  // 1252 for AsciiOnly, 65001 for Utf8
};

// The single-byte pages first, then the double-byte ones.
constexpr std::array<uint16_t, 16> Candidates = {1252, 850,  437,  866, 1251, 1250, 1253, 1254,
                                                 1255, 1256, 1257, 874, 949,  936,  950,  932};
constexpr std::size_t SingleByteCandidates = 12;
constexpr std::size_t MaxScoredBytes = 1u << 16;

class Detector {
 public:
  // One value: the bytes of one text field of one record, or one memo text.
  void Add(const char* Bytes, std::size_t Length);
  // True once more values cannot change the verdict.
  bool Decided() const { return !Utf8Valid && Scored >= MaxScoredBytes; }
  Detection Result() const;
  // The score of candidate page CodePage so far (0 for other pages).
  long Score(uint16_t CodePage) const;

 private:
  void ScoreWord(const unsigned char* Word, std::size_t Length);
  void ScoreDoubleByte(const unsigned char* Bytes, std::size_t Length);

  bool NonAscii = false;
  bool Utf8Valid = true;
  std::size_t Scored = 0;
  std::array<long, Candidates.size()> Scores{};
};

// The verdict for one text alone (a test helper and a short-cut).
Detection Detect(const char* Bytes, std::size_t Length);

}  // namespace CodePageDetect
