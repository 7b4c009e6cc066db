/*
 * Tests the search over tables built byte by byte with DbfBytes and loaded through a temporary
 * file into a TSimpleDBase, the way the window loads them. Queries are given as UTF-8 text, while
 * the table bytes stay in their own code page. Each filter case checks three things together:
 * FilterRecords returns exactly the expected records, RecordMatcher agrees record by record, and
 * FindNext from before the first record lands on the first expected record without wrapping.
 * Separate grids check FindNext's reading order, its backward walk and its wrap-around, and that a
 * search with no hit leaves the caller's position as it was.
 */
#include "DbaseSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CodePages.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "RowName.h"
#include "TempDir.h"

namespace {

using Records = std::vector<uint32_t>;

// The tables the cases search, written byte by byte in their own page.
enum class Sample { Latin1252, Dos850, Cyrillic1251, Greek1253, Chinese936, Utf8, VisualFoxPro };

// Every sample except VisualFoxPro returns t.Build() after the switch. VisualFoxPro has to patch
// descriptor bytes after building, so it returns its own bytes.
std::string SampleBytes(Sample Which) {
  DbfBytes t;
  switch (Which) {
    case Sample::Latin1252:
      // NOTE is long enough for a hit past the first sixteen bytes.
      t.LanguageDriver(0x03)
          .Field("NAME", 'C', 12)
          .Field("QTY", 'N', 6, 2)
          .Field("WHEN", 'D', 8)
          .Field("OK", 'L', 1)
          .Field("NOTE", 'C', 40);
      t.Row({"M\xFCller", "5.00", "20240131", "T", std::string(35, '.') + "ZeBrA"});    // Müller
      t.Row({"  ABC x", "-12.50", "", "F", "one two three four five six ZEBRA"}, '*');  // marked deleted
      // Record 3 has a blank NAME and a blank QTY, so the Blank cases on fields 1 and 2 both find
      // only record 3. Its "?" logical is neither T nor F.
      t.Row({"", "", "19991231", "?", "zebra"});                                        // blank name, number
      // The last byte of the name is written as an escape so that a hex-digit letter does not run
      // into the \xDF escape before it. QTY "abc" is no number, so Equals on QTY compares it as
      // text.
      t.Row({"\xC4rger Stra\xDF\x65", "abc", "20240229", "t", "a zebr"});  // Ärger Straße, QTY no number
      break;
    case Sample::Dos850:
      t.LanguageDriver(0x02).Field("NAME", 'C', 10);
      t.Row(
          {"M\x9A"
           "LLER"});       // MÜLLER
      t.Row({"gr\x81n"});  // grün
      t.Row({"Ende"});
      break;
    case Sample::Cyrillic1251:
      t.LanguageDriver(0xC9).Field("NAME", 'C', 10);
      t.Row({"\xCF\xD0\xC8\xC2\xC5\xD2"});  // ПРИВЕТ
      t.Row({"\xEC\xE8\xF0"});              // мир
      break;
    case Sample::Greek1253:
      t.LanguageDriver(0xCB).Field("NAME", 'C', 10);
      t.Row({"\xC1\xC8\xC7\xCD\xC1"});  // ΑΘΗΝΑ
      t.Row({"\xA2\xED\xE8\xEF\xF2"});  // Άνθος
      break;
    case Sample::Chinese936:
      t.LanguageDriver(0x7A).Field("NAME", 'C', 12).Field("QTY", 'N', 6, 2).Field("WHEN", 'D', 8);
      t.Row({"ABC\xB1\xB1\xBE\xA9", "5.00", "20240131"});  // ABC北京
      t.Row({"", "", ""});
      break;
    case Sample::Utf8:
      // The page is chosen after loading: UTF-8 has no language-driver byte.
      t.LanguageDriver(0x00).Field("NAME", 'C', 20);
      t.Row({"M\xC3\x9CLLER"});                                     // MÜLLER
      t.Row({"\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2"});  // ПРИВЕТ
      t.Row({"\xCE\x86\xCE\xBD\xCE\xB8\xCE\xBF\xCF\x82"});          // Άνθος
      t.Row({"\xC4\xB0STANBUL"});  // İSTANBUL: "İ" lower-cases to an ASCII letter
      break;
    case Sample::VisualFoxPro: {
      // NAME may be null (bit 0 of the null flags), NUM a binary integer.
      t.Version(0x30)
          .Field("NAME", 'C', 4)
          .Field("NUM", 'I', 4)
          .Field("_NullFlags", '0', 1)
          .AfterTerminator(std::string(263, '\0'));
      // The length argument of 10 is needed because the record holds zero bytes, which a plain C
      // string would cut short. The layout is the deletion byte, NAME (4 bytes), NUM (4 bytes,
      // little-endian) and the null-flags byte.
      t.RawRecord(std::string(" abc \xD2\x04\x00\x00\x00", 10));  // 1234
      // The null-flags byte is 0x01, which sets bit 0, so this record's NAME is null even though
      // its bytes read " abc".
      t.RawRecord(std::string(" abc 90\x00\x00\x01", 10));        // 12345, NAME null
      std::string bytes = t.Build();
      // The header is 32 bytes and each field descriptor is 32 bytes, with its flags at offset 18.
      // So 32 + 18 is NAME's flags, and 32 + 2 * 32 + 18 is the flags of the third descriptor,
      // _NullFlags.
      bytes[32 + 18] = 0x02;           // nullable
      bytes[32 + 2 * 32 + 18] = 0x05;  // system field, binary
      return bytes;
    }
  }
  return t.Build();
}

// A table loaded through a file, as the window loads it.
struct Loaded {
  explicit Loaded(const DbfBytes& Table, uint16_t ChosenPage = 0) : Loaded(Table.Build(), ChosenPage) {}
  // ChosenPage 0 keeps the page the file names. Any other value is chosen after loading. A failed
  // load or choice is recorded, and the test carries on.
  explicit Loaded(const std::string& Bytes, uint16_t ChosenPage = 0) {
    EXPECT_EQ(Db.DBreadFile(Dir.Write("t.dbf", Bytes)), 0);
    if (ChosenPage != 0) {
      EXPECT_EQ(Db.ChooseCodePage(ChosenPage), 0);
    }
  }
  // Dir is declared before Db, so Db is destroyed first and the temporary folder after it.
  TempDir Dir;
  TSimpleDBase Db;
};

std::unique_ptr<Loaded> LoadSample(Sample Which) {
  // Only the UTF-8 sample needs a page chosen, because its language-driver byte is 0.
  return std::make_unique<Loaded>(SampleBytes(Which), Which == Sample::Utf8 ? CodePages::Utf8 : 0);
}

// Field 0 searches every field, and fields are numbered from 1. By default a query is Contains and
// ignores case.
SearchQuery Query(const std::string& Text, uint32_t Field, MatchMode Mode = MatchMode::Contains,
                  bool MatchCase = false) {
  SearchQuery q;
  q.Text = Text;
  q.Field = Field;
  q.Mode = Mode;
  q.MatchCase = MatchCase;
  return q;
}

// ------------------------------------------------------------ which records

struct FilterCase {
  const char* Name;
  Sample Table;
  SearchQuery Query;
  Records Expected;
  // Printing only the name keeps raw code-page bytes out of the names and failure messages gtest
  // shows.
  friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.Name; }
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

// The records a filter keeps are the ones whose fields a find lands on, and
// the matcher agrees cell by cell.
TEST_P(FilterTest, KeepsExactlyTheMatchingRecords) {
  const FilterCase& c = GetParam();
  const auto loaded = LoadSample(c.Table);
  const TSimpleDBase& db = loaded->Db;
  EXPECT_EQ(FilterRecords(db, c.Query), c.Expected);

  const RecordMatcher matcher(db, c.Query);
  // Records are numbered from 1 to RecordCount. Each one is checked, including record 2 of
  // Latin1252, which is marked deleted.
  for (uint32_t r = 1; r <= db.Table.RecordCount; ++r) {
    bool expected = false;
    for (uint32_t e : c.Expected)
      expected = expected || e == r;
    EXPECT_EQ(matcher.RecordMatches(r), expected) << "record " << r;
  }

  // wrapped starts as true so that the test can see FindNext clear it. Starting at record 0 and
  // field 0 means before the first record, so a forward search needs no wrap to reach the first
  // hit.
  uint32_t record = 0, field = 0;
  bool wrapped = true;
  const bool found = FindNext(db, c.Query, 0, 0, false, record, field, wrapped);
  ASSERT_EQ(found, !c.Expected.empty());
  if (!found) return;
  EXPECT_EQ(record, c.Expected.front());
  // With every field searched, the field found is whichever matches first in that record. It is
  // then only checked through matcher.Matches.
  if (c.Query.Field != 0) {
    EXPECT_EQ(field, c.Query.Field);
  }
  EXPECT_TRUE(matcher.Matches(field, record));
  EXPECT_FALSE(wrapped);
}

// Short names keep each case of the table below on one line.
const MatchMode Contains = MatchMode::Contains, Equals = MatchMode::Equals, Blank = MatchMode::Blank,
                NotBlank = MatchMode::NotBlank;

// Expected records are listed ascending. Example: EveryFieldContains "9" finds record 3 (WHEN
// 19991231) and record 4 (WHEN 20240229), but not record 1, whose date 20240131 and other values
// hold no 9. Dates are searched as the grid shows them (2024-01-31), so the stored form 20240131
// misses. Numbers compared with Equals compare by value, so "+05.000" equals 5.00 and "-12,50"
// equals -12.50.
INSTANTIATE_TEST_SUITE_P(
    Search, FilterTest,
    ::testing::Values(
        // Text fields, 1252; record 2 is marked deleted and searched all the same.
        FilterCase{"ContainsIgnoresCase", Sample::Latin1252, Query("abc", 1), {2}},
        FilterCase{"ContainsFoldsUmlauts1252", Sample::Latin1252, Query("M\xC3\x9CLL", 1), {1}},
        FilterCase{"ContainsFoldsCapitalUmlaut1252", Sample::Latin1252, Query("\xC3\xA4rger", 1), {4}},
        FilterCase{"ContainsSharpS",
                   Sample::Latin1252,
                   Query("STRA\xC3\x9F"
                         "E",
                         1),
                   {4}},
        FilterCase{"ContainsMatchCase", Sample::Latin1252, Query("m\xC3\xBCll", 1, Contains, true), {}},
        FilterCase{
            "ContainsMatchCaseSameCase", Sample::Latin1252, Query("M\xC3\xBCll", 1, Contains, true), {1}},
        FilterCase{"ContainsAnywhereInALongValue", Sample::Latin1252, Query("zebra", 5), {1, 2, 3}},
        FilterCase{
            "ContainsInALongValueMatchCase", Sample::Latin1252, Query("ZEBRA", 5, Contains, true), {2}},
        FilterCase{"ContainsEmptyTextEverywhere", Sample::Latin1252, Query("", 1), {1, 2, 3, 4}},
        FilterCase{"ContainsTextThePageLacks", Sample::Latin1252, Query("\xE5\x8C\x97", 1), {}},
        FilterCase{"EqualsIgnoresBlanksAround", Sample::Latin1252, Query(" abc X ", 1, Equals), {2}},
        FilterCase{"EqualsNeedsTheWholeValue", Sample::Latin1252, Query("abc", 1, Equals), {}},
        FilterCase{"BlankText", Sample::Latin1252, Query("", 1, Blank), {3}},
        FilterCase{"NotBlankText", Sample::Latin1252, Query("", 1, NotBlank), {1, 2, 4}},
        // Numbers.
        FilterCase{"EqualsNumberByValue", Sample::Latin1252, Query("5", 2, Equals), {1}},
        FilterCase{"EqualsNumberWithSignAndZeros", Sample::Latin1252, Query("+05.000", 2, Equals), {1}},
        FilterCase{"EqualsNegativeNumber", Sample::Latin1252, Query("-12.5", 2, Equals), {2}},
        FilterCase{"EqualsNumberWithComma", Sample::Latin1252, Query("-12,50", 2, Equals), {2}},
        FilterCase{"EqualsOtherNumber", Sample::Latin1252, Query("50", 2, Equals), {}},
        FilterCase{"EqualsNoNumberAsText", Sample::Latin1252, Query("ABC", 2, Equals), {4}},
        FilterCase{"ContainsNumberAsShown", Sample::Latin1252, Query(".50", 2), {2}},
        FilterCase{"BlankNumber", Sample::Latin1252, Query("", 2, Blank), {3}},
        // Dates as the grid shows them.
        FilterCase{"ContainsDateWithDashes", Sample::Latin1252, Query("2024-01", 3), {1}},
        FilterCase{"ContainsDateAsStoredMisses", Sample::Latin1252, Query("20240131", 3), {}},
        FilterCase{"EqualsDate", Sample::Latin1252, Query("2024-02-29", 3, Equals), {4}},
        FilterCase{"BlankDate", Sample::Latin1252, Query("", 3, Blank), {2}},
        FilterCase{"NotBlankDate", Sample::Latin1252, Query("", 3, NotBlank), {1, 3, 4}},
        // Logicals.
        FilterCase{"EqualsLogicalIgnoresCase", Sample::Latin1252, Query("t", 4, Equals), {1, 4}},
        FilterCase{"EqualsLogicalMatchCase", Sample::Latin1252, Query("t", 4, Equals, true), {4}},
        // Every field at once.
        FilterCase{"EveryFieldContains", Sample::Latin1252, Query("9", 0), {3, 4}},
        FilterCase{"EveryFieldEquals", Sample::Latin1252, Query("F", 0, Equals), {2}},
        FilterCase{"FieldBeyondTheLast", Sample::Latin1252, Query("", 6), {}},
        // Other single-byte pages.
        FilterCase{"SmallUmlautFindsCapital850", Sample::Dos850, Query("\xC3\xBC", 1), {1, 2}},
        FilterCase{"CapitalUmlautFindsSmall850", Sample::Dos850, Query("\xC3\x9C", 1), {1, 2}},
        FilterCase{"UmlautMatchCase850", Sample::Dos850, Query("\xC3\xBC", 1, Contains, true), {2}},
        FilterCase{"Cyrillic1251", Sample::Cyrillic1251, Query("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2", 1), {1}},
        FilterCase{
            "CyrillicCapitals1251", Sample::Cyrillic1251, Query("\xD0\x9C\xD0\x98\xD0\xA0", 1, Equals), {2}},
        FilterCase{"Greek1253", Sample::Greek1253, Query("\xCE\xB1\xCE\xB8\xCE\xB7\xCE\xBD", 1), {1}},
        FilterCase{"GreekTonos1253", Sample::Greek1253, Query("\xCE\xAC\xCE\xBD", 1), {2}},
        // A double-byte page is searched character by character.
        FilterCase{"DoubleByteIgnoresCase", Sample::Chinese936, Query("abc\xE5\x8C\x97", 1), {1}},
        FilterCase{"DoubleByteAsciiIgnoresCase", Sample::Chinese936, Query("bc", 1), {1}},
        FilterCase{"DoubleByteAsciiMatchCase", Sample::Chinese936, Query("BC", 1, Contains, true), {1}},
        FilterCase{"DoubleByteMatchCase", Sample::Chinese936, Query("abc", 1, Contains, true), {}},
        FilterCase{
            "DoubleByteEquals", Sample::Chinese936, Query("abc\xE5\x8C\x97\xE4\xBA\xAC", 1, Equals), {1}},
        FilterCase{"DoubleByteNumberByValue", Sample::Chinese936, Query("5", 2, Equals), {1}},
        FilterCase{"DoubleByteDateWithDashes", Sample::Chinese936, Query("2024-01-31", 3, Equals), {1}},
        FilterCase{"DoubleByteBlankDate", Sample::Chinese936, Query("", 3, Blank), {2}},
        FilterCase{"DoubleByteEveryField", Sample::Chinese936, Query("-01-", 0), {1}},
        // UTF-8 tables fold beyond ASCII too.
        FilterCase{"Utf8Umlaut", Sample::Utf8, Query("m\xC3\xBCller", 1, Equals), {1}},
        FilterCase{"Utf8Cyrillic", Sample::Utf8, Query("\xD0\xBF\xD1\x80\xD0\xB8", 1), {2}},
        FilterCase{"Utf8GreekTonos", Sample::Utf8, Query("\xCE\xAC\xCE\xBD", 1), {3}},
        // What the engine shows: a null value as empty text, binary numbers
        // as digits; the null flags are never searched.
        FilterCase{"NullValueShowsEmpty", Sample::VisualFoxPro, Query("abc", 1), {1}},
        FilterCase{"NullValueIsBlank", Sample::VisualFoxPro, Query("", 1, Blank), {2}},
        FilterCase{"IntegerAsDigits", Sample::VisualFoxPro, Query("23", 2), {1, 2}},
        FilterCase{"IntegerEquals", Sample::VisualFoxPro, Query("12345", 2, Equals), {2}},
        FilterCase{"NullFlagsNeverSearched", Sample::VisualFoxPro, Query("", 3, NotBlank), {}},
        FilterCase{"NullFlagsNotAmongEveryField", Sample::VisualFoxPro, Query("01", 0), {}},
        FilterCase{"Utf8DottedCapitalI", Sample::Utf8, Query("istanbul", 1), {4}},
        FilterCase{"Utf8MatchCase", Sample::Utf8, Query("m\xC3\xBC", 1, Contains, true), {}}),
    RowName());

// 本 is B1 BE in 936, the second byte of 北 and the first of 京 in 北京:
// its bytes stand in the value, the character does not.
TEST(Search, DoubleByteNeedleNeverStraddlesCharacters) {
  const auto loaded = LoadSample(Sample::Chinese936);
  const std::string root = "\xE6\x9C\xAC";
  // This checks the test's premise first: the character converts to two bytes that do occur in
  // record 1, but straddling two characters.
  ASSERT_EQ(CodePages::FromUtf8(936, root), "\xB1\xBE");
  EXPECT_EQ(FilterRecords(loaded->Db, Query(root, 1)), Records{});
  // The search misses both when ignoring case and when matching case, because it works character
  // by character.
  EXPECT_EQ(FilterRecords(loaded->Db, Query(root, 1, Contains, true)), Records{});
}

// Types the search does not read itself go through the engine's text.
TEST(Search, OtherTypesMatchTheEngineText) {
  DbfBytes t;
  // Type 'X' is not one the search reads itself, so its cells are compared with the engine's text
  // for them.
  t.Field("NAME", 'C', 4).Field("OTHER", 'X', 6);
  t.Row({"ab", "  Xy12"});
  t.Row({"xy", "  zz"});
  Loaded l(t);
  // The leading blanks of "  Xy12" do not stop Contains, and Equals ignores them as it does for
  // text.
  EXPECT_EQ(FilterRecords(l.Db, Query("xy1", 2)), Records{1});
  EXPECT_EQ(FilterRecords(l.Db, Query("XY12", 2, Equals)), Records{1});
  // Record 1 matches through OTHER and record 2 through NAME "xy".
  EXPECT_EQ(FilterRecords(l.Db, Query("xy", 0)), (Records{1, 2}));
}

// --------------------------------------------------- next, previous, wrap

// Hits at (1,1), (2,3) and (3,2) of a 3 x 3 table; the deletion byte of
// record 2 is "*" and never a hit.
DbfBytes Grid() {
  DbfBytes t;
  t.Field("A", 'C', 2).Field("B", 'C', 2).Field("C", 'C', 2);
  t.Row({"x*", "", ""});
  // The deletion byte '*' followed by field A's "*" puts "**" at the start of the record bytes.
  // The DeletionByteNeverSearched case finds nothing, so the deletion byte is never part of a
  // searched value.
  t.Row({"*", "", "x*"}, '*');
  t.Row({"", "x*", ""});
  return t;
}

struct FindCase {
  const char* Name;
  // A QueryField of 0 searches every field. A FromRecord of 0 means before the first record and
  // one past the count means after the last; a FromField of 0 means before the record's first
  // field and one past the last field means after it.
  uint32_t QueryField;
  uint32_t FromRecord, FromField;
  bool Backward;
  uint32_t Record, Field;
  bool Wrapped;
  friend void PrintTo(const FindCase& c, std::ostream* os) { *os << c.Name; }
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, LandsOnTheNextHitInReadingOrder) {
  const FindCase& c = GetParam();
  Loaded l(Grid());
  uint32_t record = 0, field = 0;
  // wrapped starts as the opposite of the expected value, so the check proves that FindNext wrote
  // it.
  bool wrapped = !c.Wrapped;
  ASSERT_TRUE(FindNext(l.Db, Query("x", c.QueryField), c.FromRecord, c.FromField, c.Backward, record, field,
                       wrapped));
  EXPECT_EQ(record, c.Record);
  EXPECT_EQ(field, c.Field);
  EXPECT_EQ(wrapped, c.Wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Search, FindTest,
    ::testing::Values(FindCase{"ForwardFromBeforeTheFirstRecord", 0, 0, 0, false, 1, 1, false},
                      FindCase{"ForwardSkipsTheStartCell", 0, 1, 1, false, 2, 3, false},
                      FindCase{"ForwardWithinTheRecord", 0, 2, 1, false, 2, 3, false},
                      FindCase{"ForwardFromBeforeTheRecordsFirstField", 0, 2, 0, false, 2, 3, false},
                      FindCase{"ForwardFromTheLastHitWraps", 0, 3, 2, false, 1, 1, true},
                      FindCase{"ForwardFromAfterTheLastRecordWraps", 0, 4, 0, false, 1, 1, true},
                      FindCase{"ForwardFromAHitInTheMiddle", 0, 2, 3, false, 3, 2, false},
                      FindCase{"Backward", 0, 2, 3, true, 1, 1, false},
                      FindCase{"BackwardFromTheFirstHitWraps", 0, 1, 1, true, 3, 2, true},
                      FindCase{"BackwardFromBeyondTheLastField", 0, 2, 9, true, 2, 3, false},
                      FindCase{"BackwardFromBeforeTheRecordsFirstField", 0, 2, 0, true, 1, 1, false},
                      FindCase{"BackwardFromAfterTheLastRecord", 0, 9, 0, true, 3, 2, false},
                      FindCase{"OneFieldForward", 2, 1, 1, false, 3, 2, false},
                      FindCase{"OneFieldFromBeforeItInTheRecord", 2, 3, 1, false, 3, 2, false},
                      FindCase{"OneFieldBackwardFromAfterIt", 2, 3, 3, true, 3, 2, false},
                      FindCase{"OnlyHitIsTheStartCellForward", 2, 3, 2, false, 3, 2, true},
                      FindCase{"OnlyHitIsTheStartCellBackward", 3, 2, 3, true, 2, 3, true}),
    RowName());

// Nothing found leaves the caller's position as it was.
struct NoHitCase {
  const char* Name;
  DbfBytes Table;
  SearchQuery Query;
  friend void PrintTo(const NoHitCase& c, std::ostream* os) { *os << c.Name; }
};

class NoHitTest : public ::testing::TestWithParam<NoHitCase> {};

TEST_P(NoHitTest, FindsNothingAndKeepsThePosition) {
  const NoHitCase& c = GetParam();
  Loaded l(c.Table);
  // 7 and 8 are positions no case can land on, so an unchanged value shows that a failed FindNext
  // left the outputs alone.
  uint32_t record = 7, field = 8;
  bool wrapped = true;
  for (bool backward : {false, true}) {
    EXPECT_FALSE(FindNext(l.Db, c.Query, 1, 1, backward, record, field, wrapped));
    EXPECT_EQ(record, 7u);
    EXPECT_EQ(field, 8u);
    EXPECT_TRUE(wrapped);
  }
  EXPECT_EQ(FilterRecords(l.Db, c.Query), Records{});
  // Record 1 does not exist in the empty table and has no fields in NoFields, and the matcher
  // still answers false.
  EXPECT_FALSE(RecordMatcher(l.Db, c.Query).RecordMatches(1));
}

DbfBytes NoRecords() {
  DbfBytes t;
  t.Field("A", 'C', 2);
  return t;
}

// These are two records consisting of just the deletion byte, one of them marked. Even Blank and
// empty Contains, which match every cell elsewhere, find nothing here, because there are no cells.
DbfBytes NoFields() {
  DbfBytes t;
  t.RawRecord("*").RawRecord(" ");
  return t;
}

INSTANTIATE_TEST_SUITE_P(Search, NoHitTest,
                         ::testing::Values(NoHitCase{"TextNowhere", Grid(), Query("zz", 0)},
                                           NoHitCase{"DeletionByteNeverSearched", Grid(), Query("**", 0)},
                                           NoHitCase{"FieldBeyondTheLast", Grid(), Query("x", 4)},
                                           NoHitCase{"EmptyTable", NoRecords(), Query("", 0)},
                                           NoHitCase{"EmptyTableBlank", NoRecords(), Query("", 1, Blank)},
                                           NoHitCase{"TableWithoutFields", NoFields(), Query("", 0)},
                                           NoHitCase{"TableWithoutFieldsBlank", NoFields(),
                                                     Query("", 0, Blank)}),
                         RowName());

TEST(Search, MatcherRefusesCellsOutsideTheQuery) {
  Loaded l(Grid());
  const RecordMatcher matcher(l.Db, Query("x", 3));
  // Matches takes the field first and the record second. This call is field 3 of record 2, a hit
  // of the Grid. Field 0, record 0, record 4 (past the 3 records) and field 4 (past the 3 fields)
  // are all refused.
  EXPECT_TRUE(matcher.Matches(3, 2));
  EXPECT_FALSE(matcher.Matches(1, 1));  // a hit, but not in the field searched
  EXPECT_FALSE(matcher.Matches(0, 2));
  EXPECT_FALSE(matcher.Matches(3, 0));
  EXPECT_FALSE(matcher.Matches(3, 4));
  EXPECT_FALSE(matcher.Matches(4, 2));
}

}  // namespace
