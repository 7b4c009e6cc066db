/*
 * Tests ReadFieldInput and KeepLineEnds against table rows. Each ReadFieldInput row names a table
 * kind, a field number and the typed text. A Loaded table is built from DbfBytes, saved to a temp
 * folder and read back through TSimpleDBase. The decision is then checked, and a stored or cut
 * value is written with DBwriteData and read back byte for byte. Refused rows must leave the cell
 * as it was. The KeepLineEnds rows compare the merged memo with expected bytes, and a generated
 * sweep checks that every result reads back as the edited text once each break is taken as LF.
 */
#include "FieldInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodePages.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "RowName.h"
#include "TempDir.h"

namespace {

using Outcome = FieldInput::Outcome;

// The tables the rows type into. Latin: 1252, fields NAME C(5), PREIS
// N(5,2), MENGE N(3), DATUM D, OK L, NOTIZ M (its memo file missing).
// Utf8 and ShiftJis: the same fields read in 65001 and 932. Vfp: Visual
// FoxPro with A C(3), an autoincrement ID I and _NullFlags.
enum class Kind { Latin, Utf8, ShiftJis, Vfp };

// Builds the row's table in memory, saves it as t.dbf in its own temp folder and loads it into Db,
// so every row starts from the same single record.
class Loaded {
 public:
  explicit Loaded(Kind Table) {
    DbfBytes t;
    if (Table == Kind::Vfp) {
      t.Version(0x30).LanguageDriver(0x03);
      t.Field("A", 'C', 3)
          .Flags(0x02)
          .Field("ID", 'I', 4)
          .Flags(0x0C)
          .Field("_NullFlags", '0', 1)
          .Flags(0x05);
      // The first byte is the record's deletion mark (blank, not deleted), then A's three bytes,
      // ID's four and one byte for _NullFlags: 1 + 3 + 4 + 1 = 9 bytes.
      t.RawRecord(" abc" + DbfBytes::Le(1, 4) + std::string(1, '\0'));
    } else {
      t.LanguageDriver(0x03)
          .Field("NAME", 'C', 5)
          .Field("PREIS", 'N', 5, 2)
          .Field("MENGE", 'N', 3)
          .Field("DATUM", 'D', 8)
          .Field("OK", 'L', 1)
          .Field("NOTIZ", 'M', 10);
      // The single record every non-Vfp row starts from; refused rows must find these bytes
      // unchanged afterwards.
      t.Row({"Alt", " 1.00", "1", "20200131", "T", ""});
    }
    // EXPECT rather than ASSERT, so a failed load does not abort here and the row fails later on
    // its own checks.
    EXPECT_EQ(Db.DBreadFile(Dir.Write("t.dbf", t.Build())), 0);
    // Zero skips ChooseCodePage, so Latin and Vfp rows keep the page the loaded file sets; only
    // Utf8 and ShiftJis switch to 65001 or 932, after loading.
    const uint16_t page = Table == Kind::Utf8 ? CodePages::Utf8 : Table == Kind::ShiftJis ? 932 : 0;
    if (page != 0) {
      EXPECT_EQ(Db.ChooseCodePage(page), 0);
    }
  }
  // Reads the field of record 1, the only record either build holds; the status DBreadData returns
  // is not checked.
  std::string Read(uint32_t Field) const {
    std::string value;
    Db.DBreadData(Field, 1, value);
    return value;
  }
  TempDir Dir;
  TSimpleDBase Db;
};

struct InputCase {
  const char* Name;
  Kind Table;
  // 1-based field number; 0 and numbers past FieldCount are valid rows that must be refused.
  uint32_t Field;
  std::string Typed;
  Outcome Result;
  std::string Value;   // Value when stored, Cut when too long
  std::string Stored;  // the field's bytes (as UTF-8) after DBwriteData of Value or Cut
  std::string Reason;  // the start of the message; all of it where it matters
  friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.Name; }
};

class ReadFieldInputTest : public ::testing::TestWithParam<InputCase> {};

// What the rule hands out goes through DBwriteData unchanged: the bytes
// read back are the ones the row expects, and the rule accepts them again.
TEST_P(ReadFieldInputTest, DecidesAndDBwriteDataStoresIt) {
  const InputCase& c = GetParam();
  Loaded l(c.Table);
  // Only an existing field is read beforehand; for field 0 or 7 the before text stays empty and is
  // never compared.
  const std::string before = c.Field >= 1 && c.Field <= l.Db.Table.FieldCount ? l.Read(c.Field) : "";
  const FieldInput input = ReadFieldInput(l.Db, c.Field, c.Typed);
  // ASSERT, so the checks in the switch below only run when the outcome is the one the row names.
  ASSERT_EQ(input.Result, c.Result) << input.Reason;
  EXPECT_EQ(input.Ok(), c.Result == Outcome::Stored);
  // Compares only the prefix the row gives; the next line then requires an empty message exactly
  // when the value was stored.
  EXPECT_EQ(input.Reason.substr(0, c.Reason.size()), c.Reason);
  EXPECT_EQ(input.Reason.empty(), c.Result == Outcome::Stored);
  switch (c.Result) {
    case Outcome::Stored:
      EXPECT_EQ(input.Value, c.Value);
      EXPECT_EQ(l.Db.DBwriteData(input.Value, c.Field, 1), 0);
      EXPECT_EQ(l.Read(c.Field), c.Stored);
      break;
    case Outcome::TooLong:
      EXPECT_EQ(input.Cut, c.Value);
      EXPECT_EQ(l.Db.DBwriteData(input.Cut, c.Field, 1), 0);
      EXPECT_EQ(l.Read(c.Field), c.Stored);
      // The cut must pass the same rule unchanged, so accepting the cut can never lead to a second
      // refusal.
      EXPECT_TRUE(ReadFieldInput(l.Db, c.Field, input.Cut).Ok());
      break;
    case Outcome::Refused:
      EXPECT_TRUE(input.Value.empty());
      if (c.Field >= 1 && c.Field <= l.Db.Table.FieldCount) {
        // A refused input must leave the cell's bytes exactly as they were before the call.
        EXPECT_EQ(l.Read(c.Field), before);
      }
      break;
  }
}

// Row for the Latin table; Reason defaults to empty for rows that are accepted.
InputCase Latin(const char* Name, uint32_t Field, const std::string& Typed, Outcome Result,
                const std::string& Value, const std::string& Stored, const std::string& Reason = "") {
  return {Name, Kind::Latin, Field, Typed, Result, Value, Stored, Reason};
}

// Field numbers in the order Loaded declares the Latin fields.
constexpr uint32_t kName = 1, kPreis = 2, kMenge = 3, kDatum = 4, kOk = 5, kNotiz = 6;

InputCase Date(const char* Name, const std::string& Typed, const std::string& Iso) {
  // Turns the ISO value into the eight stored digits: "2023-12-24" takes characters 0..3, 5..6 and
  // 8..9 to give "20231224".
  std::string stored = Iso.substr(0, 4) + Iso.substr(5, 2) + Iso.substr(8, 2);
  return Latin(Name, kDatum, Typed, Outcome::Stored, Iso, stored);
}
// A refused date row; the whole message is built around the typed text in quotes, so it is checked
// in full.
InputCase NoDate(const char* Name, const std::string& Typed) {
  return Latin(Name, kDatum, Typed, Outcome::Refused, "", "",
               "\"" + Typed +
                   "\" ist kein Datum; das Feld DATUM (D) nimmt ein Datum wie 24.12.2023, 24.12.23, "
                   "2023-12-24 oder 20231224.");
}

// The rows fix the accepted shapes: day first with dots or slashes, year first with hyphens, and
// eight digits either way; two-digit years 00 to 29 go to 20xx and 30 onwards to 19xx; a blank
// entry is handed out as "    -  -  " and stored as eight blanks.
INSTANTIATE_TEST_SUITE_P(
    Dates, ReadFieldInputTest,
    ::testing::Values(
        Date("DottedOverAnExistingDate", "24.12.2023", "2023-12-24"),
        Date("AsTheGridShowsIt", "2023-12-24", "2023-12-24"),
        Date("IsoWithOneDigitMonthAndDay", "2024-2-1", "2024-02-01"),
        Date("DayFirstDigits", "24122023", "2023-12-24"), Date("YearFirstDigits", "20231224", "2023-12-24"),
        Date("OneDigitDayAndMonth", "1.2.2024", "2024-02-01"),
        Date("TwoDigitYearThisCentury", "24.12.23", "2023-12-24"),
        Date("TwoDigitYear29IsThisCentury", "1.1.29", "2029-01-01"),
        Date("TwoDigitYear30IsTheLastCentury", "1.1.30", "1930-01-01"),
        Date("SlashAsSeparator", "24/12/2023", "2023-12-24"),
        Date("BlanksAround", " \t24.12.2023  ", "2023-12-24"), Date("LeapDay", "29.02.2024", "2024-02-29"),
        Date("LeapDayOf2000", "2000-02-29", "2000-02-29"), Date("FirstYear", "01.01.0001", "0001-01-01"),
        Date("LastDay", "9999-12-31", "9999-12-31"),
        // Both readings are dates: 20.11.1210 and 2011-12-10.
        Date("EightDigitsBothWaysYearFirstNearer", "20111210", "2011-12-10"),
        // 01.01.1231 and 0101-12-31.
        Date("EightDigitsBothWaysDayFirstNearer", "01011231", "1231-01-01"),
        Latin("EmptyIsBlank", kDatum, "", Outcome::Stored, "    -  -  ", "        "),
        Latin("BlanksAreBlank", kDatum, "   ", Outcome::Stored, "    -  -  ", "        "),
        NoDate("NoSuchDay", "32.1.2024"), NoDate("NoThirtyFirstOfFebruary", "31.02.2023"),
        NoDate("NoThirteenthMonth", "2023-13-01"), NoDate("NoLeapDayIn2023", "29.02.2023"),
        NoDate("NoLeapDayIn1900", "29.02.1900"), NoDate("NoYearZero", "01.01.0000"),
        NoDate("NoMonthZero", "00.01.2024"), NoDate("EightDigitsNeitherWay", "31313131"),
        NoDate("ThreeDigitYear", "24.12.202"), NoDate("MixedSeparators", "24.12/2023"),
        NoDate("DayFirstWithHyphens", "24-12-2023"), NoDate("SixDigits", "241223"),
        NoDate("TextBehind", "24.12.2023x"), NoDate("Words", "morgen")),
    RowName());

// A number is handed out as the text it is stored as, right-aligned to the field width: "1,5" in
// PREIS N(5,2) becomes " 1.50".
InputCase Number(const char* Name, uint32_t Field, const std::string& Typed, const std::string& Stored) {
  return Latin(Name, Field, Typed, Outcome::Stored, Stored, Stored);
}
InputCase NoNumber(const char* Name, const std::string& Typed) {
  return Latin(Name, kPreis, Typed, Outcome::Refused, "", "",
               "Der Wert \"" + Typed +
                   "\" ist keine Zahl; das Feld PREIS (N 5,2) nimmt nur Zahlen auf, zum Beispiel -12.5 (mit "
                   "Punkt).");
}

// "1000" in PREIS N(5,2) needs "1000.00", seven characters for five places, so it is refused
// rather than cut; 1.005 is rounded up to " 1.01", and blanks and a sign in front are dropped.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadFieldInputTest,
    ::testing::Values(
        Number("CommaIsThePoint", kPreis, "1,5", " 1.50"),
        Number("PointAndExactDecimals", kPreis, "12.5", "12.50"), Number("Negative", kPreis, "-3", "-3.00"),
        Number("PlusSign", kMenge, "+7", "  7"), Number("OnlyDecimals", kPreis, ".5", " 0.50"),
        Number("Rounded", kPreis, "1.005", " 1.01"), Number("BlanksAnywhere", kMenge, " 1 2\t", " 12"),
        Number("EmptyIsBlank", kPreis, "", "     "), NoNumber("Letters", "abc"), NoNumber("Exponent", "1e3"),
        NoNumber("TwoPoints", "1.2.3"), NoNumber("PointAndComma", "1.000,5"), NoNumber("MinusInside", "12-3"),
        NoNumber("TwoSigns", "--1"), NoNumber("SignAlone", "+"), NoNumber("PointAlone", "."),
        Latin("WholePartTooLong", kMenge, "12345", Outcome::Refused, "", "",
              "Der Wert 12345 passt nicht in das Feld MENGE (N 3,0)."),
        Latin("TooLongWithItsDecimals", kPreis, "1000", Outcome::Refused, "", "",
              "Der Wert 1000 passt nicht in das Feld PREIS (N 5,2).")),
    RowName());

// A logical value is handed out and stored as the same single letter.
InputCase Logical(const char* Name, const std::string& Typed, const std::string& Letter) {
  return Latin(Name, kOk, Typed, Outcome::Stored, Letter, Letter);
}

// T, Y, J and the words true, yes and ja, in any case and with blanks around, give T; F, N, false,
// no and nein give F; anything else, empty included, gives "?".
INSTANTIATE_TEST_SUITE_P(
    Logicals, ReadFieldInputTest,
    ::testing::Values(Logical("LowerT", "t", "T"), Logical("Y", "Y", "T"), Logical("J", "j", "T"),
                      Logical("LowerF", "f", "F"), Logical("N", "N", "F"), Logical("Unknown", "?", "?"),
                      Logical("EmptyIsUnknown", "", "?"), Logical("OtherLetterIsUnknown", "x", "?"),
                      Logical("True", "TRUE", "T"), Logical("Yes", "Yes", "T"), Logical("Ja", " ja ", "T"),
                      Logical("False", "false", "F"), Logical("No", "no", "F"), Logical("Nein", "Nein", "F"),
                      Logical("OtherWordIsUnknown", "vielleicht", "?")),
    RowName());

// Text rows all target NAME, which is C(5) in every non-Vfp table.
InputCase Text(const char* Name, Kind Table, const std::string& Typed, Outcome Result,
               const std::string& Value, const std::string& Stored, const std::string& Reason = "") {
  return {Name, Table, kName, Typed, Result, Value, Stored, Reason};
}

// Latin counts characters, each one byte of 1252: "Müller" is 6 and is cut to "Mülle". Utf8 counts
// bytes and never cuts inside a character: "Grüße" is 7 bytes, five would end inside ß, so the cut
// is "Grü" (4 bytes) and the store pads one blank. Shift-JIS works the same way: "日本語" is 6 bytes,
// and "日本" (4 bytes) fits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadFieldInputTest,
    ::testing::Values(
        Text("Fits", Kind::Latin, "Hans", Outcome::Stored, "Hans", "Hans "),
        Text("ControlsAndBlanksAroundGo", Kind::Latin, "\t Hans\r\n", Outcome::Stored, "Hans", "Hans "),
        Text("BlanksInsideStay", Kind::Latin, "A  b", Outcome::Stored, "A  b", "A  b "),
        Text("EmptyIsBlank", Kind::Latin, " ", Outcome::Stored, "", "     "),
        Text("PageCharactersFit", Kind::Latin, "Grüße", Outcome::Stored, "Grüße", "Grüße"),
        Text("TooLong", Kind::Latin, "Inside", Outcome::TooLong, "Insid", "Insid",
             "Der Text \"Inside\" ist zu lang für das Feld NAME (C 5): 6 Zeichen, Platz für 5."),
        Text("TooLongCutLosesTheBlankAtTheCut", Kind::Latin, "abcd efg", Outcome::TooLong, "abcd", "abcd ",
             "Der Text \"abcd efg\" ist zu lang für das Feld NAME (C 5): 8 Zeichen, Platz für 5."),
        Text("TooLongInThePageCountsCharacters", Kind::Latin, "Müller", Outcome::TooLong, "Mülle", "Mülle",
             "Der Text \"Müller\" ist zu lang für das Feld NAME (C 5): 6 Zeichen, Platz für 5."),
        Text("LongPasteNamedByItsStart", Kind::Latin, std::string(50, 'x'), Outcome::TooLong, "xxxxx",
             "xxxxx",
             "Der Text \"" + std::string(40, 'x') +
                 "\xE2\x80\xA6\" ist zu lang für das Feld NAME (C 5): 50 Zeichen, Platz für 5."),
        Text("CharacterThePageLacks", Kind::Latin, "Ωmega", Outcome::Refused, "", "",
             "Die Codepage 1252 Windows ANSI, U.S.A & West European kann diese Zeichen nicht speichern: "
             "Ω\nDer Wert wurde nicht gespeichert."),
        Text("Utf8Fits", Kind::Utf8, "Grü", Outcome::Stored, "Grü", "Grü "),
        Text("Utf8CutBetweenCharacters", Kind::Utf8, "Müller", Outcome::TooLong, "Müll", "Müll",
             "Der Text \"Müller\" ist zu lang für das Feld NAME (C 5): 7 Bytes, Platz für 5."),
        Text("Utf8CutBeforeATwoByteCharacter", Kind::Utf8, "Grüße", Outcome::TooLong, "Grü", "Grü ",
             "Der Text \"Grüße\" ist zu lang für das Feld NAME (C 5): 7 Bytes, Platz für 5."),
        Text("DoubleByteCutBetweenCharacters", Kind::ShiftJis, "日本語", Outcome::TooLong, "日本", "日本 ",
             "Der Text \"日本語\" ist zu lang für das Feld NAME (C 5): 6 Bytes, Platz für 5."),
        Text("DoubleByteAfterASingleByte", Kind::ShiftJis, "a日本語", Outcome::TooLong, "a日本", "a日本",
             "Der Text \"a日本語\" ist zu lang für das Feld NAME (C 5): 7 Bytes, Platz für 5.")),
    RowName());

// Memo and _NullFlags fields are only shown, the autoincrement ID fills itself, and field 0 and
// field 7 lie outside the 1..6 the table has.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ReadFieldInputTest,
    ::testing::Values(Latin("Memo", kNotiz, "Text", Outcome::Refused, "", "",
                            "Das Feld NOTIZ (Typ M) kann Orvella nur anzeigen, nicht ändern."),
                      Latin("NoSuchField", 7, "x", Outcome::Refused, "", "", "Die Tabelle hat kein Feld 7."),
                      Latin("DeletionMarkIsNoField", 0, "*", Outcome::Refused, "", "",
                            "Die Tabelle hat kein Feld 0."),
                      InputCase{"AutoIncrement", Kind::Vfp, 2, "5", Outcome::Refused, "", "",
                                "Das Feld ID zählt selbst weiter (Autoinkrement); ein neuer Datensatz erhält "
                                "seinen Wert."},
                      InputCase{"SystemField", Kind::Vfp, 3, "0", Outcome::Refused, "", "",
                                "Das Feld _NullFlags (Typ 0) kann Orvella nur anzeigen, nicht ändern."}),
    RowName());

// A TSimpleDBase with no file loaded has no fields, so even field 1 is refused.
TEST(ReadFieldInput, TableWithoutFieldsRefuses) {
  TSimpleDBase db;
  const FieldInput input = ReadFieldInput(db, 1, "x");
  EXPECT_EQ(input.Result, Outcome::Refused);
  EXPECT_EQ(input.Reason, "Die Tabelle hat kein Feld 1.");
}

// ------------------------------------------------------------ line ends

struct LineEndCase {
  // Original holds the memo's stored bytes, Edited the editor's text, and Stored the merge
  // KeepLineEnds must return.
  const char* Name;
  std::string Original;
  std::string Edited;
  std::string Stored;
  friend void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.Name; }
};

class KeepLineEndsTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(KeepLineEndsTest, KeepsTheBytesAroundTheEdit) {
  const LineEndCase& c = GetParam();
  EXPECT_EQ(KeepLineEnds(c.Original, c.Edited), c.Stored);
}

// Breaks the edit left in place keep their old bytes; new breaks take the style the original uses
// most (CR LF when it has none); where a kept CR would sit before an LF, one of them is rewritten
// so the pair cannot merge into one break.
INSTANTIATE_TEST_SUITE_P(
    Memos, KeepLineEndsTest,
    ::testing::Values(
        LineEndCase{"DBaseMemoLineAddedInTheMiddle", "eins\r\nzwei\r\ndrei\r\n", "eins\nzwei\nneu\ndrei\n",
                    "eins\r\nzwei\r\nneu\r\ndrei\r\n"},
        LineEndCase{"LfMemoStaysLf", "eins\nzwei\n", "eins\nzwei\ndrei", "eins\nzwei\ndrei"},
        LineEndCase{"UnchangedIsByteForByte", "a\r\nb\nc\rd\r\n", "a\nb\nc\nd\n", "a\r\nb\nc\rd\r\n"},
        LineEndCase{"EmptyOriginalGetsCrLf", "", "a\nb\n", "a\r\nb\r\n"},
        LineEndCase{"NoBreakInOriginalGetsCrLf", "ab", "a\nb", "a\r\nb"},
        // Two CR LF, one LF, one CR: the new breaks are CR LF, the old stay.
        LineEndCase{"MixedKeepsEachOldBreak", "a\r\nb\nc\rd\r\ne", "a\nb\nX\nY\nc\nd\ne",
                    "a\r\nb\nX\r\nY\r\nc\rd\r\ne"},
        LineEndCase{"MostlyCrMemo", "a\rb\rc\r\nd", "a\nb\nc\nd\ne", "a\rb\rc\r\nd\re"},
        LineEndCase{"TextChangedInsideALine", "eins\r\nzwei\r\n", "eins\r\nzwo\r\n", "eins\r\nzwo\r\n"},
        LineEndCase{"LastBreakRemoved", "a\r\nb\r\n", "a\nb", "a\r\nb"},
        LineEndCase{"AllRemoved", "a\r\nb", "", ""},
        // A CR kept before an LF written would read as one CR LF break.
        LineEndCase{"LoneCrNotJoinedWithANewLf", "x\ry\nz\nw", "x\n\ny\nz\nw", "x\n\ny\nz\nw"},
        LineEndCase{"LoneCrNotJoinedWithAKeptLf", "a\rX\nb\nc", "a\n\nb\nc", "a\n\nb\nc"},
        LineEndCase{"NewCrNotJoinedWithAKeptLf", "a\rb\rc\nd", "a\nb\ncX\n\nd", "a\rb\rcX\r\rd"},
        LineEndCase{"CrLfPairAtTheEditStaysWhole", "ab\r\ncd", "ab\nXcd", "ab\r\nXcd"},
        LineEndCase{"TextBeforeAPairChanged", "ab\r\ncd", "aX\ncd", "aX\r\ncd"},
        LineEndCase{"EditorsCrLfTakenAsBreaks", "a\nb", "a\r\nb\r\nc", "a\nb\nc"}),
    RowName());

// Whatever comes back reads as the edited text: every break where the
// editor had it, none joined with its neighbour. Tried with every single
// break or letter typed or removed anywhere in memos of every break style.
TEST(KeepLineEnds, ReadsAsTheEditedText) {
  // Reads a text the way the test counts breaks: CR LF is one LF and a lone CR is an LF, so
  // "a\r\nb\rc" becomes "a\nb\nc".
  auto asLf = [](const std::string& Text) {
    std::string out;
    for (std::size_t i = 0; i < Text.size(); ++i) {
      if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') continue;
      out.push_back(Text[i] == '\r' ? '\n' : Text[i]);
    }
    return out;
  };
  // Originals cover an empty memo, doubled CR LF, a CR before CR LF, lone CRs before LFs, an LF
  // before a CR, and multi-byte UTF-8 text.
  const std::string originals[] = {"",           "a\r\n\r\nb", "\r\r\n\n", "x\ry\nz\nw",
                                   "a\rX\nb\nc", "a\rb\rc\nd", "\n\r",     "\xC3\xA9\r\n\xC3\xBC\n"};
  for (const std::string& original : originals) {
    const std::string lines = asLf(original);
    std::vector<std::string> edits;
    // For n characters this gives 2(n + 1) insertions and n deletions; "a\n" (n = 2) yields 6
    // insertions and 2 deletions.
    for (std::size_t at = 0; at <= lines.size(); ++at) {
      for (const char* typed : {"\n", "X"})
        edits.push_back(lines.substr(0, at) + typed + lines.substr(at));
      if (at < lines.size()) edits.push_back(lines.substr(0, at) + lines.substr(at + 1));
    }
    for (const std::string& edited : edits) {
      SCOPED_TRACE(::testing::PrintToString(original) + " -> " + ::testing::PrintToString(edited));
      // Comparing through asLf accepts any break style, so the check fails only when breaks merge
      // or vanish or the text differs.
      EXPECT_EQ(asLf(KeepLineEnds(original, edited)), edited);
    }
  }
}

}  // namespace
