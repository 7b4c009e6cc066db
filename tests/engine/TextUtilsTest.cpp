/*
 * Checks the engine's text helpers against tables of inputs and expected results: padding or
 * cutting to a fixed width, blank tests and trimming, lower-casing that ignores the locale, taking
 * a prefix, removing blanks, reducing number text to a count of decimals, bare file names, a date
 * text that ignores the locale, and the letter stored for a logical value. Each parameterised row
 * prints by its Name through PrintTo and RowName, so a failure names the row. Both tests that
 * change the process locale set a known one again before they return.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "LowerCase.h"
#include "RowName.h"
#include "TextUtils.h"

namespace {

// One row: Right is what RightJustify must give for Text at Width, Left what LeftJustify must
// give; Width is a uint8_t, so no row can ask for more than 255.
struct JustifyCase {
  const char* Name;
  std::string Text;
  uint8_t Width;
  std::string Right;
  std::string Left;
  // gtest prints the row by its name instead of dumping the struct's bytes.
  friend void PrintTo(const JustifyCase& c, std::ostream* os) { *os << c.Name; }
};

class JustifyTest : public ::testing::TestWithParam<JustifyCase> {};

// As the rows show, a text that is too long keeps its right end when right-justified ("12345.67"
// at 6 gives "345.67") and its left end when left-justified ("12345."), a short one is padded with
// spaces on the other side, and width 0 gives an empty result.
TEST_P(JustifyTest, AlignsToExactWidth) {
  const JustifyCase& c = GetParam();
  EXPECT_EQ(RightJustify(c.Text, c.Width), c.Right);
  EXPECT_EQ(LeftJustify(c.Text, c.Width), c.Left);
}

INSTANTIATE_TEST_SUITE_P(TextUtils, JustifyTest,
                         ::testing::Values(JustifyCase{"WidthZero", "abc", 0, "", ""},
                                           JustifyCase{"EmptyText", "", 3, "   ", "   "},
                                           JustifyCase{"ExactWidth", "abcd", 4, "abcd", "abcd"},
                                           JustifyCase{"TooLongCutsOppositeEnds", "12345.67", 6, "345.67",
                                                       "12345."},
                                           JustifyCase{"ShortNumber", "7.5", 6, "   7.5", "7.5   "},
                                           JustifyCase{"Hamburg", "Hamburg", 4, "burg", "Hamb"},
                                           JustifyCase{"ShortWord", "ab", 4, "  ab", "ab  "}),
                         RowName());

// Space, NUL, tab and 0x1F count as blank at either end; inner runs stay ("a  b"), and a byte
// above 127 such as 0xE4 is no blank.
TEST(TextUtils, BlanksAtBothEnds) {
  struct Case {
    std::string Text;
    bool AllBlank;
    std::string Trimmed;
  };
  // Texts with NULs in them are built with an explicit length, since a literal alone would end at
  // the first NUL.
  for (const Case& c :
       {Case{"", true, ""}, Case{std::string(" \0\t\x1F", 4), true, ""}, Case{" a  b ", false, "a  b"},
        Case{std::string("\0x\0", 3), false, "x"}, Case{"\xE4!", false, "\xE4!"}}) {
    SCOPED_TRACE(c.Text);
    // AllBlank takes raw bytes and a length, so the empty text is tested with size 0 and must
    // count as all blank.
    EXPECT_EQ(AllBlank(reinterpret_cast<const uint8_t*>(c.Text.data()), c.Text.size()), c.AllBlank);
    EXPECT_EQ(Trimmed(c.Text), c.Trimmed);
  }
}

// Each case runs under both "C" and "C.UTF-8", so a result that depended on the C library's locale
// would fail in one of them; bytes that are not valid UTF-8 pass through unchanged.
TEST(TextUtils, LowerCaseIsTheSameInEveryLocale) {
  struct Case {
    const char* Text;
    const char* Lower;
  };
  const Case cases[] = {
      {"ABC xyz", "abc xyz"},
      {"\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"},  // ÄÖÜß
      {"\xC5\xB8\xC4\xB0\xC5\x81", "\xC3\xBFi\xC5\x82"},                         // ŸİŁ
      {"\xCE\x86\xCE\xA3", "\xCE\xAC\xCF\x83"},                                  // ΆΣ
      {"\xD0\x81\xD0\x96", "\xD1\x91\xD0\xB6"},                                  // ЁЖ
      {"A\xFF\xC3", "a\xFF\xC3"},                                                // bytes outside UTF-8 stay
  };
  for (const char* locale : {"C", "C.UTF-8"}) {
    // If a locale is not installed, setlocale returns null and leaves the current one in force, so
    // the cases still run under "C".
    std::setlocale(LC_ALL, locale);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Text);
      EXPECT_EQ(LowerUtf8(c.Text), c.Lower);
    }
  }
  // Leaves "C" in force so later tests in the same binary do not inherit "C.UTF-8".
  std::setlocale(LC_ALL, "C");
}

TEST(TextUtils, TakeLeft) {
  EXPECT_EQ(TakeLeft("abc", 0), "");
  EXPECT_EQ(TakeLeft("abc", 2), "ab");
  EXPECT_EQ(TakeLeft("abc", 3), "abc");
  // A count beyond the text's length gives the whole text and no padding.
  EXPECT_EQ(TakeLeft("abc", 200), "abc");
}

TEST(TextUtils, RemoveBlanksDropsEveryControlAndSpace) {
  EXPECT_EQ(RemoveBlanks(" 1 2\t3 "), "123");
  EXPECT_EQ(RemoveBlanks(" \t\r\n "), "");
  EXPECT_EQ(RemoveBlanks(std::string("a\0b", 3)), "ab");
  // Only spaces and control bytes go; bytes of 128 and above stay, so a UTF-8 sequence is never
  // split.
  EXPECT_EQ(RemoveBlanks("M\xC3\xBC ller"), "M\xC3\xBCller");  // bytes >= 128 stay
}

struct NumberCase {
  const char* Name;
  std::string Text;
  // Signed so that a negative count can be tested; the rows expect it to act like zero.
  int32_t Decimals;
  std::string Expected;
  friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.Name; }
};

class NormaliseNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Traced from the rows: "1..5" at 2 keeps the first point, drops the second and gets one zero,
// "1.50"; "1.567" is cut to "1.56", not rounded; "1." gets only one zero even at 3 decimals; a
// comma is dropped like any other non-digit.
TEST_P(NormaliseNumberTest, KeepsDigitsAndOnePoint) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(NormaliseNumberText(c.Text, c.Decimals), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    TextUtils, NormaliseNumberTest,
    ::testing::Values(
        NumberCase{"NoDecimalsDropsPoints", "12.3.4", 0, "1234"},
        NumberCase{"NoDecimalsDropsSign", "-5", 0, "5"}, NumberCase{"NoDecimalsLonePoint", ".", 0, ""},
        NumberCase{"NoDecimalsEmpty", "", 0, ""}, NumberCase{"NegativeDecimalsLikeZero", "1.5", -3, "15"},
        NumberCase{"CutsDecimals", "1.567", 2, "1.56"},
        NumberCase{"SecondPointDropped", "12.3.4", 2, "12.34"}, NumberCase{"DoublePoint", "1..5", 2, "1.50"},
        NumberCase{"LeadingPoint", ".5", 2, ".50"}, NumberCase{"LetterInside", "1.2x3", 2, "1.23"},
        NumberCase{"TrailingPoint", "1.", 2, "1.0"}, NumberCase{"OneDecimalStillGetsZero", "1.5", 1, "1.50"},
        NumberCase{"OnlyOneZeroAppended", "1.", 3, "1.0"}, NumberCase{"CommaIsNoPoint", "1,5", 2, "15"},
        // Choices for texts the rules leave open: no point keeps the digits,
        // and a sign ahead of the point is dropped with the point kept after
        // the same digits.
        NumberCase{"NoPointKeepsDigits", "42", 2, "42"}, NumberCase{"EmptyWithDecimals", "", 2, ""},
        NumberCase{"SignAheadOfPoint", "-1.25", 2, "1.25"},
        NumberCase{"LetterAheadOfPoint", "a12.5", 2, "12.50"}),
    RowName());

// Both separator kinds and a bare drive prefix are cut off, the name ends at its first dot
// ("archiv.2020.dbf" gives "archiv"), a trailing separator leaves nothing, and a 300-character
// name is not shortened.
TEST(TextUtils, ExtractBareFileName) {
  EXPECT_EQ(ExtractBareFileName("C:\\data\\kunden.dbf"), "kunden");
  EXPECT_EQ(ExtractBareFileName("/home/anna/kunden.dbf"), "kunden");
  EXPECT_EQ(ExtractBareFileName("archiv.2020.dbf"), "archiv");
  EXPECT_EQ(ExtractBareFileName("README"), "README");
  EXPECT_EQ(ExtractBareFileName(".dbf"), "");
  EXPECT_EQ(ExtractBareFileName("C:\\data\\"), "");
  EXPECT_EQ(ExtractBareFileName("D:kunden.dbf"), "kunden");
  EXPECT_EQ(ExtractBareFileName(std::string(300, 'x') + ".dbf"), std::string(300, 'x'));
}

// The current LC_TIME is copied into a string at once, because a later setlocale call may
// overwrite the text behind the returned pointer; each pass checks that BuildDateText gives the
// same text and leaves the locale in force as it found it.
TEST(TextUtils, BuildDateTextIgnoresAndKeepsTheLocale) {
  const char* before = std::setlocale(LC_TIME, nullptr);
  std::string saved = before ? before : "C";
  for (const char* name : {"C", "de_DE.UTF-8", "en_US.UTF-8"}) {
    std::setlocale(LC_TIME, name);  // may be missing; then "C" stays
    std::string inForce = std::setlocale(LC_TIME, nullptr);
    EXPECT_EQ(BuildDateText(), "2021-01-22") << name;
    EXPECT_EQ(std::setlocale(LC_TIME, nullptr), inForce);
  }
  std::setlocale(LC_TIME, saved.c_str());
}

}  // namespace

namespace {

// First is the character typed, Stored the byte the logical field must receive.
struct LogicalCase {
  const char* Name;
  char First;
  char Stored;
  friend void PrintTo(const LogicalCase& c, std::ostream* os) { *os << c.Name; }
};

class LogicalLetterTest : public ::testing::TestWithParam<LogicalCase> {};

// The rows map T, J and Y in either case to 'T', F and N in either case to 'F', and any other
// character, NUL included, to '?'.
TEST_P(LogicalLetterTest, MapsTheFirstLetter) {
  EXPECT_EQ(LogicalLetter(GetParam().First), GetParam().Stored);
}

INSTANTIATE_TEST_SUITE_P(TextUtils, LogicalLetterTest,
                         ::testing::Values(LogicalCase{"T", 'T', 'T'}, LogicalCase{"t", 't', 'T'},
                                           LogicalCase{"J", 'J', 'T'}, LogicalCase{"j", 'j', 'T'},
                                           LogicalCase{"Y", 'Y', 'T'}, LogicalCase{"y", 'y', 'T'},
                                           LogicalCase{"F", 'F', 'F'}, LogicalCase{"f", 'f', 'F'},
                                           LogicalCase{"N", 'N', 'F'}, LogicalCase{"n", 'n', 'F'},
                                           LogicalCase{"x", 'x', '?'}, LogicalCase{"QuestionMark", '?', '?'},
                                           LogicalCase{"Digit", '1', '?'}, LogicalCase{"Blank", ' ', '?'},
                                           LogicalCase{"NothingTyped", '\0', '?'}),
                         RowName());

}  // namespace
