// Text in every code page a table may carry: reading, writing, the pages'
// own byte rules, detection for tables that name no page, .cpg files, the
// user's choice and how saving records it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Clock.h"
#include "CodePageDetect.h"
#include "CodePages.h"
#include "DbaseFileAccess.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "FilePaths.h"
#include "RowName.h"
#include "TempDir.h"

namespace {

// Handed to DbaseFile::SetTodayForTests so that a save stamps the same last-update bytes that
// DbfBytes builds into its fixtures. Without it, byte-for-byte comparisons of saved files would
// depend on the day the tests run.
constexpr uint8_t kFixtureDate[3] = {0x79, 0x0C, 0x1F};  // DbfBytes' last-update date

// Saving stamps today's date; tests that compare whole files pin it to the
// fixtures' date.
class PinnedDate : public ::testing::Test {
 protected:
  // Pins the date before each test body. EveryPage and RecordChoice derive from this fixture, and
  // both compare saved files or saved header bytes.
  void SetUp() override { DbaseFile::SetTodayForTests(kFixtureDate); }
  // Clears the pin after each test by passing nullptr, so that tests outside this fixture save
  // with the real date.
  void TearDown() override { DbaseFile::SetTodayForTests(nullptr); }
};

// One C field of 16 bytes holding Bytes, blank padded.
DbfBytes OneText(uint8_t Driver, const std::string& Bytes) {
  // The default version and the 16-byte C field give one record of a deletion flag plus 16 bytes.
  DbfBytes t;
  t.LanguageDriver(Driver).Field("NAME", 'C', 16);
  // The leading blank is the record's deletion flag, and the value is padded with blanks to 16
  // bytes. Bytes must therefore be at most 16 long, or the padding count underflows. For example,
  // "abc" becomes a blank, abc and 13 blanks.
  t.RawRecord(" " + Bytes + std::string(16 - Bytes.size(), ' '));
  return t;
}

// A table loaded from a file of its own folder, as the window loads it.
struct Held {
  // Path is initialised from Dir.Write in the member list. This works because members are built in
  // declaration order, and Dir is declared before Path.
  explicit Held(const DbfBytes& Table) : Path(Dir.Write("t.dbf", Table.Build())) {
    EXPECT_EQ(Db.DBreadFile(Path), 0);
  }
  // Declared first so that the folder exists before Path writes the table into it.
  TempDir Dir;
  std::string Path;
  TSimpleDBase Db;
};

// Returns field 1's stored bytes for a record straight from the record buffer, with no code-page
// conversion. Tests use it to see exactly what a write put into the table.
std::string RawField(const TSimpleDBase& Db, uint32_t Record = 1) {
  const DBFile& t = Db.Table;
  const FieldRange span = Db.FieldSpan(1);
  return std::string(
      reinterpret_cast<const char*>(t.RecordData.get()) + (Record - 1) * t.RecordLength + span.Offset,
      span.Length);
}

// Runs Call and returns the text of the EDBreadError it raises. Exceptions of any other type pass
// through.
std::string Message(const std::function<void()>& Call) {
  try {
    Call();
  } catch (const EDBreadError& e) {
    return e.what();
  }
  // A call that raises nothing yields this marker, so comparing it with an expected message fails
  // visibly instead of passing on an empty string.
  return "<nothing raised>";
}

// ------------------------------------------------------------ every page

struct PageCase {
  const char* Name;
  uint8_t Driver;
  std::string Bytes;  // a word in the page
  std::string Utf8;   // the same word in UTF-8
  // Set only when typing the text anew produces other bytes than Bytes, as when a double-byte page
  // holds one character in two places. The second half of EveryPage then expects these bytes.
  std::string Typed;  // the word's bytes when typed; empty: Bytes
};

// Every row of the language-driver table, and UTF-8 (driver 0x00, found by
// detection). Bytes from Python's codecs, and for 620 and 895 from their
// charts.
const PageCase kPageCases[] = {
    {"Cp437", 0x01, "\x4D\x81\x6C\x6C\x65\x72", "M\xC3\xBCller", ""},
    {"Cp850", 0x02, "\x53\xC6\x6F\x20\x50\x61\x75\x6C\x6F", "S\xC3\xA3o Paulo", ""},
    {"Cp1252", 0x03, "\x43\xF4\x74\x65\x20\x80", "C\xC3\xB4te \xE2\x82\xAC", ""},
    {"Mac10000", 0x04, "\x43\x61\x66\x8E", "Caf\xC3\xA9", ""},
    {"Cp852", 0x64, "\x9D\xA2\x64\xAB", "\xC5\x81\xC3\xB3\x64\xC5\xBA", ""},
    {"Cp866", 0x65, "\x8C\xAE\xE1\xAA\xA2\xA0", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", ""},
    {"Cp865", 0x66, "\x9D\x72\x73\x74\x65\x64", "\xC3\x98rsted", ""},
    {"Cp861", 0x67, "\x8D\xA2\x72\x8C\x75\x72", "\xC3\x9E\xC3\xB3r\xC3\xB0ur", ""},
    {"Cp737", 0x6A, "\x80\x9F\xE3\xA4\x98", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", ""},
    {"Cp857", 0x6B, "\x98\x73\x74\x61\x6E\x62\x75\x6C", "\xC4\xB0stanbul", ""},
    {"Cp863", 0x6C, "\x51\x75\x82\x62\x65\x63",
     "Qu\xC3\xA9"
     "bec",
     ""},
    {"Cp950", 0x78, "\xBB\x4F\xA5\x5F", "\xE8\x87\xBA\xE5\x8C\x97", ""},
    {"Cp949", 0x79, "\xBC\xAD\xBF\xEF", "\xEC\x84\x9C\xEC\x9A\xB8", ""},
    {"Cp936", 0x7A, "\xB1\xB1\xBE\xA9", "\xE5\x8C\x97\xE4\xBA\xAC", ""},
    {"Cp932", 0x7B, "\x93\x8C\x8B\x9E", "\xE6\x9D\xB1\xE4\xBA\xAC", ""},
    // Typed anew, "≒" takes its first form.
    {"Cp932SecondFormOfOneCharacter", 0x7B, "\x87\x90", "\xE2\x89\x92", "\x81\xE0"},
    {"Cp874", 0x7C, "\xE4\xB7\xC2", "\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2", ""},
    {"Mac10007", 0x96, "\x8C\xEE\xF1\xEA\xE2\xE0", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", ""},
    {"Mac10029", 0x97, "\xFC\x97\x64\x90", "\xC5\x81\xC3\xB3\x64\xC5\xBA", ""},
    {"Cp1250", 0xC8, "\xA3\xF3\x64\x9F", "\xC5\x81\xC3\xB3\x64\xC5\xBA", ""},
    {"Cp1251", 0xC9, "\xCA\xE8\xBF\xE2", "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2", ""},
    {"Cp1253", 0xCB, "\xC1\xE8\xDE\xED\xE1", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", ""},
    {"Cp1254", 0xCA, "\xDD\x7A\x6D\x69\x72", "\xC4\xB0zmir", ""},
    {"Cp1255", 0x7D, "\xF9\xEC\xE5\xED", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", ""},
    {"Cp1256", 0x7E, "\xE3\xD1\xCD\xC8\xC7", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", ""},
    {"Cp1257", 0xCC, "\x52\xEE\x67\x61",
     "R\xC4\xAB"
     "ga",
     ""},
    // The pages glibc lacks, from their own charts, and the bytes behind the
    // table's first 29 rows.
    {"Cp895Kamenicky", 0x68, "\x92lu\x9Fou\x87k\x98 k\x96\xA4", "\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88", ""},
    {"Cp620Mazovia", 0x69, "Za\xA7\xA2\x92\x8D g\x91\x9El\x86", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85", ""},
    {"Mac10006Greek", 0x98, "\xB0\xF5\xDC\xEE\xE1", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", ""},
    {"Cp865Danish", 0x08, "\x9Drsted", "\xC3\x98rsted", ""},
    {"Cp437Dutch", 0x09, "M\x81ller", "M\xC3\xBCller", ""},
    {"Cp850Dutch", 0x0A, "S\xC6o Paulo", "S\xC3\xA3o Paulo", ""},
    {"Cp437Finnish", 0x0B, "H\x84meenlinna", "H\xC3\xA4meenlinna", ""},
    {"Cp437French", 0x0D, "Fran\x87" "ais", "Fran\xC3\xA7" "ais", ""},
    {"Cp850French", 0x0E, "Fran\x87" "ais", "Fran\xC3\xA7" "ais", ""},
    {"Cp437German", 0x0F, "Gr\x94\xE1" "e", "Gr\xC3\xB6\xC3\x9F" "e", ""},
    {"Cp850German", 0x10, "Gr\x94\xE1" "e", "Gr\xC3\xB6\xC3\x9F" "e", ""},
    {"Cp437Italian", 0x11, "Citt\x85", "Citt\xC3\xA0", ""},
    {"Cp850Italian", 0x12, "Citt\x85", "Citt\xC3\xA0", ""},
    {"Cp932Japanese", 0x13, "\x93\x8C\x8B\x9E", "\xE6\x9D\xB1\xE4\xBA\xAC", ""},
    {"Cp850Spanish", 0x14, "Espa\xA4" "a", "Espa\xC3\xB1" "a", ""},
    {"Cp437Swedish", 0x15, "G\x94teborg", "G\xC3\xB6teborg", ""},
    {"Cp850Swedish", 0x16, "G\x94teborg", "G\xC3\xB6teborg", ""},
    {"Cp865Norwegian", 0x17, "Troms\x9B", "Troms\xC3\xB8", ""},
    {"Cp437Spanish", 0x18, "Espa\xA4" "a", "Espa\xC3\xB1" "a", ""},
    {"Cp437British", 0x19, "\x9C" "5", "\xC2\xA3" "5", ""},
    {"Cp850British", 0x1A, "\x9C" "5", "\xC2\xA3" "5", ""},
    {"Cp437American", 0x1B, "caf\x82", "caf\xC3\xA9", ""},
    {"Cp863Canadian", 0x1C, "Qu\x82" "bec", "Qu\xC3\xA9" "bec", ""},
    {"Cp850Canadian", 0x1D, "Qu\x82" "bec", "Qu\xC3\xA9" "bec", ""},
    {"Cp852Czech", 0x1F, "P\xFD\xA1" "bram", "P\xC5\x99\xC3\xAD" "bram", ""},
    {"Cp852Hungarian", 0x22, "Gy\x8Br", "Gy\xC5\x91r", ""},
    {"Cp852Polish", 0x23, "\x9D\xA2" "d\xAB", "\xC5\x81\xC3\xB3" "d\xC5\xBA", ""},
    {"Cp860Portuguese", 0x24, "Concei\x87\x84o", "Concei\xC3\xA7\xC3\xA3o", ""},
    {"Cp850Portuguese", 0x25, "Concei\x87\xC6o", "Concei\xC3\xA7\xC3\xA3o", ""},
    {"Cp866RussianOem", 0x26, "\x8C\xAE\xE1\xAA\xA2\xA0", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", ""},
    {"Cp850American", 0x37, "caf\x82", "caf\xC3\xA9", ""},
    {"Cp852Romanian", 0x40, "Timi\xADoara", "Timi\xC5\x9Foara", ""},
    {"Cp936Gbk", 0x4D, "\xB2\xE2\xCA\xD4\xD6\xD0\xCE\xC4", "\xE6\xB5\x8B\xE8\xAF\x95\xE4\xB8\xAD\xE6\x96\x87", ""},
    {"Cp949Korean", 0x4E, "\xBC\xAD\xBF\xEF", "\xEC\x84\x9C\xEC\x9A\xB8", ""},
    {"Cp950Big5", 0x4F, "\xA5x\xA5_", "\xE5\x8F\xB0\xE5\x8C\x97", ""},
    {"Cp874Thai", 0x50, "\xE4\xB7\xC2", "\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2", ""},
    {"Cp737Greek", 0x86, "\x80\x9F\xE3\xA4\x98", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", ""},
    {"Cp852Slovenian", 0x87, "Ljubljana \xAC" "a\x9F" "ak", "Ljubljana \xC4\x8C" "a\xC4\x8D" "ak", ""},
    {"Cp857Turkish", 0x88, "\x98stanbul", "\xC4\xB0stanbul", ""},
    {"AnsiDriverAs1252", 0x57, "\x43\xF4\x74\x65", "C\xC3\xB4te", ""},
    {"Utf8Detected", 0x00, "Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC", "Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC",
     ""},
};

// Takes the date pin as well as the parameters, because the test compares the saved file with the
// original byte for byte.
class EveryPage : public PinnedDate, public ::testing::WithParamInterface<PageCase> {};

TEST_P(EveryPage, ReadsWritesAndSavesUnchanged) {
  const PageCase& c = GetParam();
  TempDir dir;
  const std::string original = OneText(c.Driver, c.Bytes).Build();
  const std::string path = dir.Write("t.dbf", original);
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  // The 16-byte field keeps its trailing blanks, and reading returns them as part of the value.
  // The expectations therefore append the same padding.
  const std::string padding(16 - c.Bytes.size(), ' ');

  std::string value;
  // Reading converts the page's bytes to UTF-8, so the value is Utf8 followed by the padding
  // blanks.
  db.DBreadData(1, 1, value);
  EXPECT_EQ(value, c.Utf8 + padding);

  // The window hands back the text without its blanks; nothing changes.
  ASSERT_EQ(db.DBwriteData(c.Utf8, 1, 1), 0);
  // Writing the same text must leave exactly the old bytes. This includes the case whose text
  // would encode to Typed, because the engine keeps stored bytes that already read as the given
  // text.
  EXPECT_EQ(RawField(db), c.Bytes + padding);
  ASSERT_EQ(db.DBwriteFile(path, true), 0);
  // With the date pinned, saving an unchanged table must reproduce the fixture file exactly.
  EXPECT_EQ(TempDir::Read(path), original);

  // Typed text goes into the page's own bytes, never into UTF-8.
  db.Table.Modified = false;
  // A leading x makes the text differ from what is stored, so it must be encoded afresh. The field
  // then holds x, the word's typed bytes and one blank less. For Cp437 that is 1 + 6 + 9 = 16
  // bytes.
  ASSERT_EQ(db.DBwriteData("x" + c.Utf8, 1, 1), 0);
  EXPECT_EQ(RawField(db), "x" + (c.Typed.empty() ? c.Bytes : c.Typed) + padding.substr(1));
}

INSTANTIATE_TEST_SUITE_P(CodePages, EveryPage, ::testing::ValuesIn(kPageCases), RowName());

// Every row of the language-driver table but the one of no mark names a
// page that is converted, and has its case above.
TEST(CodePageTable, EveryRowIsConvertedAndHasACase) {
  // Walks every row of the language-driver table. Adding a row without a matching PageCase, or
  // with a page that is not converted, fails here.
  for (const LanguageDriverRow& row : LanguageDriverTable) {
    // Driver 0x00 names no page, so it has neither a conversion nor a case of its own.
    if (row.Driver == 0x00) continue;
    EXPECT_TRUE(CodePages::IsConverted(row.CodePage)) << row.Text;
    bool found = false;
    for (const PageCase& c : kPageCases)
      found = found || c.Driver == row.Driver;
    EXPECT_TRUE(found) << row.Text;
  }
}

// ------------------------------------------------------ the pages' bytes

// Reading any bytes and writing the text back gives the same bytes, so a
// load-edit-save cycle never alters bytes the user did not touch. Where a
// double-byte page has two forms of one character, writing gives the first
// form; the engine then keeps the bytes it had (EveryPage above).
TEST(CodePageConversion, EveryByteAndPairRoundTrips) {
  for (uint16_t cp : CodePages::KnownPages()) {
    SCOPED_TRACE(cp);
    std::string all;
    for (int b = 0; b < 256; ++b)
      all.push_back(static_cast<char>(b));
    // A single-byte page converts all 256 bytes in one pass. They must come back unchanged, with
    // nothing refused.
    if (!CodePages::IsMultiByte(cp)) {
      const std::string utf8 = CodePages::ToUtf8(cp, all.data(), all.size());
      const CodePages::Encoded back = CodePages::Encode(cp, utf8);
      EXPECT_EQ(back.Bytes, all);
      EXPECT_TRUE(back.Refused.empty());
      continue;
    }
    // Counts byte pairs that re-encode to other bytes. This is allowed only for pages that hold a
    // character twice.
    int differing = 0;
    // Converts all 65536 lead/trail pairs one at a time. Pairs that form no character read as kept
    // bytes, as the KeptBytes cases show, so encoding may refuse none of them.
    for (int lead = 0; lead < 256; ++lead) {
      for (int trail = 0; trail < 256; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const std::string utf8 = CodePages::ToUtf8(cp, pair, 2);
        const CodePages::Encoded back = CodePages::Encode(cp, utf8);
        ASSERT_TRUE(back.Refused.empty()) << lead << " " << trail;
        // A pair that comes back as other bytes must still read as the same text. That is, the
        // page writes the character's other form.
        if (back.Bytes != std::string(pair, 2)) {
          ++differing;
          // ASSERT rather than EXPECT stops the loop at the first bad pair instead of reporting
          // thousands.
          ASSERT_EQ(CodePages::ToUtf8(cp, back.Bytes.data(), back.Bytes.size()), utf8)
              << lead << " " << trail;
        }
      }
    }
    // Only 932 (its NEC and IBM rows) and 950 hold characters twice.
    if (cp != 932 && cp != 950) {
      // For every known double-byte page except 932 and 950, each readable pair must come back as
      // itself.
      EXPECT_EQ(differing, 0);
    }
  }
}

// The pages read from their own charts: every byte is a character of its
// own (none is left undefined), and writing the text gives the bytes back.
TEST(CodePageConversion, OwnChartsTakeEveryByteBothWays) {
  struct Case {
    uint16_t CodePage;
    std::string Byte;
    std::string Utf8;
  };
  const Case known[] = {
      {620, "\x92", "\xC5\x82"},    // ł
      {620, "\xA5", "\xC5\x83"},    // Ń
      {620, "\xC9", "\xE2\x95\x94"},  // box drawing kept from 437
      {895, "\xA9", "\xC5\x99"},    // ř
      {895, "\xAD", "\xC2\xA7"},    // §
      {895, "\x81", "\xC3\xBC"},    // ü kept from 437
      {10006, "\x9C", "\xE2\x82\xAC"},  // €
      {10006, "\xE1", "\xCE\xB1"},       // α
  };
  // Each charted sample must read as its character and write back as that same single byte.
  for (const Case& c : known) {
    SCOPED_TRACE(c.CodePage);
    EXPECT_EQ(CodePages::ToUtf8(c.CodePage, c.Byte.data(), 1), c.Utf8);
    EXPECT_EQ(CodePages::FromUtf8(c.CodePage, c.Utf8), c.Byte);
  }
  // These three pages are read from their own charts rather than from the system's converter. Each
  // is checked as a whole below.
  for (uint16_t cp : {620, 895, 10006}) {
    SCOPED_TRACE(cp);
    std::string all;
    for (int b = 0; b < 256; ++b)
      all.push_back(static_cast<char>(b));
    const std::string utf8 = CodePages::ToUtf8(cp, all.data(), all.size());
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
      // An undefined byte would read as a private-use character (U+E000 to U+F8FF). None may do
      // so, and 256 distinct characters prove that no two bytes share one.
      const char32_t c = CodePages::SingleByteChar(cp, static_cast<uint8_t>(b));
      EXPECT_FALSE(c >= 0xE000 && c <= 0xF8FF) << b;
      seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 256u);
    // Encoding the text of all 256 bytes must give the 256 bytes back in order, with nothing
    // refused.
    const CodePages::Encoded back = CodePages::Encode(cp, utf8);
    EXPECT_EQ(back.Bytes, all);
    EXPECT_TRUE(back.Refused.empty());
    EXPECT_EQ(CodePages::FromName(CodePages::Name(cp)), cp);  // what a .cpg file records
  }
  // Mazovia and Kamenicky keep 437's upper rows, as iconv reads them in 437.
  for (int b = 0xB0; b < 256; ++b) {
    // Bytes 0xB0 to 0xFF must read exactly as in page 437, for both chart pages.
    EXPECT_EQ(CodePages::SingleByteChar(620, static_cast<uint8_t>(b)), CodePages::SingleByteChar(437, static_cast<uint8_t>(b))) << b;
    EXPECT_EQ(CodePages::SingleByteChar(895, static_cast<uint8_t>(b)), CodePages::SingleByteChar(437, static_cast<uint8_t>(b))) << b;
  }
}

struct ByteCase {
  const char* Name;
  uint16_t CodePage;
  std::string Bytes;
  std::string Utf8;
};

class KeptBytes : public ::testing::TestWithParam<ByteCase> {};

// Each case holds a byte with no character in its page: an undefined single byte, a lone or
// unpaired lead byte, an invalid UTF-8 byte, or a page that is not converted at all. The listed
// UTF-8 is the private-use form it reads as.
INSTANTIATE_TEST_SUITE_P(
    CodePages, KeptBytes,
    ::testing::Values(ByteCase{"UndefinedIn1252", 1252, "a\x81", "a\xEF\x9E\x81"},
                      ByteCase{"LoneLeadByteAtEnd932", 932, "a\x82", "a\xEF\x9E\x82"},
                      ByteCase{"LeadByteWithoutTrail936", 936, "\x81\x20", "\xEF\x9E\x81 "},
                      ByteCase{"UndefinedIn949", 949, "\x80", "\xEF\x9E\x80"},
                      ByteCase{"NoUtf8Sequence", CodePages::Utf8, "\xFF\xC3(", "\xEF\x9F\xBF\xEF\x9F\x83("},
                      ByteCase{"PageNotConverted", 862, "A\x80", "A\xEF\x9E\x80"}),
    RowName());

TEST(CodePageConversion, OneUtf8Decoder) {
  struct Case {
    std::string Bytes;
    std::size_t Length;
    char32_t Char;
    bool Cut;
  };
  const Case cases[] = {
      {"A", 1, U'A', false},
      {"\xC3\xA4", 2, U'\u00E4', false},
      {"\xE2\x82\xAC", 3, U'\u20AC', false},
      {"\xF0\x9F\x98\x80", 4, U'\U0001F600', false},
      {"\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF', false},
      {"\x80", 0, 0, false},              // a continuation byte alone
      {"\xC0\x80", 0, 0, false},          // overlong
      {"\xE0\x80\x80", 0, 0, false},      // overlong
      {"\xED\xA0\x80", 0, 0, false},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 0, false},  // beyond U+10FFFF
      {"\xF5\x80\x80\x80", 0, 0, false},
      {"\xE2\x41", 0, 0, false},
      {"\xE0\x80", 0, 0, false},  // ends, but was never well-formed
      {"\xC3", 0, 0, true},
      {"\xE2\x82", 0, 0, true},
      {"\xF0\x9F\x98", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bytes);
    char32_t got = 0;
    // cut starts as the opposite of the expected value. The check below therefore proves that the
    // decoder set it, not that it was left alone.
    bool cut = !c.Cut;
    // Returns the length of one well-formed character at the position, or 0. Cut is true only when
    // the bytes end inside a sequence that could still be completed. "\xE0\x80" is not cut,
    // because its second byte already rules the sequence out.
    EXPECT_EQ(CodePages::DecodeUtf8(reinterpret_cast<const unsigned char*>(c.Bytes.data()), c.Bytes.size(), 0,
                                    got, cut),
              c.Length);
    EXPECT_EQ(cut, c.Cut);
    // The decoded character is checked only when a length was returned. For rejected input, got is
    // not compared.
    if (c.Length > 0) {
      EXPECT_EQ(got, c.Char);
    }
    // Behind other text, and for the callers that need no cut.
    const std::string behind = "xy" + c.Bytes;
    // The same bytes placed after two ASCII bytes and decoded from position 2 must give the same
    // length. This overload takes char data and has no cut flag.
    EXPECT_EQ(CodePages::DecodeUtf8(behind.data(), behind.size(), 2, got), c.Length);
  }
}

TEST(CodePageConversion, KnownCharacters) {
  // strlen bounds each sample, so the samples here contain no NUL byte.
  auto in = [](uint16_t cp, const char* bytes) { return CodePages::ToUtf8(cp, bytes, std::strlen(bytes)); };
  EXPECT_EQ(in(866, "\x86"), "\xD0\x96");      // Ж
  EXPECT_EQ(in(936, "\x80"), "\xE2\x82\xAC");  // € stands alone in 936
  EXPECT_EQ(in(932, "\x5C\x7E"), "\\~");       // 932 keeps ASCII, unlike Shift-JIS
  EXPECT_EQ(in(932, "\xB1"), "\xEF\xBD\xB1");  // half-width katakana, one byte
  EXPECT_EQ(CodePages::FromUtf8(1251, "\xD0\x96"), "\xC6");
  EXPECT_EQ(CodePages::FromUtf8(0, "\xD0\x96"), "\xD0\x96");  // page 0: bytes as they are
}

TEST_P(KeptBytes, ReadAsPrivateUseAndWrittenBack) {
  const ByteCase& c = GetParam();
  // Both directions must hold for every case: the kept byte reads as its private-use character,
  // and that character writes back as the original byte.
  EXPECT_EQ(CodePages::ToUtf8(c.CodePage, c.Bytes.data(), c.Bytes.size()), c.Utf8);
  const CodePages::Encoded back = CodePages::Encode(c.CodePage, c.Utf8);
  EXPECT_EQ(back.Bytes, c.Bytes);
  // A private-use character standing for a kept byte is not refused, even in a page that has no
  // character for that byte.
  EXPECT_TRUE(back.Refused.empty());
}

TEST(CodePageConversion, UnwritableTextIsNamedAndBecomesQuestionMarks) {
  // A Cyrillic letter cannot be held by 1252; a cut UTF-8 sequence and a
  // stray continuation byte are no characters at all. The rest survives.
  CodePages::Encoded e = CodePages::Encode(1252,
                                           "a\xD0\x96"
                                           "b\xD0\x96\x80\xC3");
  // Each refused character becomes one question mark. Here the two Cyrillic letters, the stray
  // 0x80 and the cut 0xC3 each give one.
  EXPECT_EQ(e.Bytes, "a?b???");
  // Refused lists a character once even when it occurs twice, and it gives bytes that form no
  // UTF-8 as \x escapes.
  EXPECT_EQ(e.Refused, (std::vector<std::string>{"\xD0\x96", "\\x80", "\\xC3"}));
  // A four-byte character that the page cannot hold becomes a single question mark, not four.
  EXPECT_EQ(CodePages::FromUtf8(1252, "\xF0\x9F\x98\x80!"), "?!");
  // The UTF-8 page can hold any well-formed character, so it refuses nothing.
  EXPECT_EQ(CodePages::Encode(CodePages::Utf8, "\xF0\x9F\x98\x80").Refused.size(), 0u);
  // Page 0 and 862 are not converted, while 620, which comes from its own chart, and 932 are.
  EXPECT_FALSE(CodePages::IsConverted(0));
  EXPECT_FALSE(CodePages::IsConverted(862));
  EXPECT_TRUE(CodePages::IsConverted(620));
  EXPECT_TRUE(CodePages::IsConverted(932));
  EXPECT_TRUE(CodePages::IsMultiByte(950));
  EXPECT_FALSE(CodePages::IsMultiByte(1252));
}

struct NameCase {
  const char* Name;
  std::string Text;
  uint16_t CodePage;
};

class CpgText : public ::testing::TestWithParam<NameCase> {};

TEST_P(CpgText, NamesPage) {
  EXPECT_EQ(CodePages::FromName(GetParam().Text), GetParam().CodePage);
}

// Names are matched regardless of case and separator, and a leading BOM, blanks and line ends are
// stripped. ISO-8859 names, including the bare "88591", map to the 28591 numbering. Unknown,
// unconverted or empty names give 0.
INSTANTIATE_TEST_SUITE_P(
    CodePages, CpgText,
    ::testing::Values(NameCase{"Utf8", "UTF-8", 65001}, NameCase{"Utf8Lower", "utf8", 65001},
                      NameCase{"Number", "1252", 1252}, NameCase{"Cp", "CP850", 850},
                      NameCase{"Windows", "windows-1251", 1251}, NameCase{"Iso", "ISO-8859-1", 28591},
                      NameCase{"IsoEsri", "88591", 28591}, NameCase{"IsoBlank", "ISO 8859-15", 28605},
                      NameCase{"Gbk", "GBK", 936}, NameCase{"Big5", "Big5", 950},
                      NameCase{"ShiftJis", "Shift_JIS", 932},
                      NameCase{"LineEndAndBom", "\xEF\xBB\xBF UTF-8\r\n", 65001},
                      NameCase{"Unknown", "KLINGON", 0},
                      NameCase{"OwnChart", "895", 895}, NameCase{"NotConverted", "862", 0},
                      NameCase{"Empty", "", 0}),
    RowName());

// ------------------------------------------------------------- detection

struct DetectCase {
  const char* Name;
  std::vector<std::string> Values;
  CodePageDetect::TextKind Verdict;
  uint16_t CodePage;
};

class Detection : public ::testing::TestWithParam<DetectCase> {};

TEST_P(Detection, PicksPage) {
  const DetectCase& c = GetParam();
  // A fresh detector per case. All values are added before Result is read, so the verdict weighs
  // them together.
  CodePageDetect::Detector d;
  for (const std::string& v : c.Values)
    d.Add(v.data(), v.size());
  EXPECT_EQ(d.Result().Verdict, c.Verdict);
  EXPECT_EQ(d.Result().CodePage, c.CodePage);
}

using V = CodePageDetect::TextKind;
// No text or ASCII only gives AsciiOnly with 1252. UTF-8 sequences, even cut at a field's end,
// give 65001. Otherwise the best page wins and is reported as SingleByte, double-byte pages 932,
// 936, 949 and 950 included.
INSTANTIATE_TEST_SUITE_P(
    CodePages, Detection,
    ::testing::Values(
        DetectCase{"NoText", {}, V::AsciiOnly, 1252},
        DetectCase{"AsciiOnly", {"Paris     ", "Berlin    "}, V::AsciiOnly, 1252},
        DetectCase{"Utf8", {"Z\xC3\xBCrich    ", "K\xC3\xB6ln      "}, V::Utf8, 65001},
        DetectCase{"Utf8CutAtFieldEnd", {"Z\xC3\xBCr\xC3", "M\xE2\x82"}, V::Utf8, 65001},
        DetectCase{"Portuguese1252",
                   {"S\xE3o Jos\xE9", "Concei\xE7\xE3o", "\xC1gua Boa", "Bel\xE9m"},
                   V::SingleByte,
                   1252},
        DetectCase{"German1252",
                   {"M\xFCller",
                    "Stra\xDF"
                    "e",
                    "K\xF6ln"},
                   V::SingleByte,
                   1252},
        DetectCase{"Portuguese850", {"S\xC6o Jos\x82", "Concei\x87\xC6o", "\xB5gua Boa"}, V::SingleByte, 850},
        DetectCase{"German850",
                   {"M\x81ller",
                    "Stra\xE1"
                    "e",
                    "K\x94ln"},
                   V::SingleByte,
                   850},
        DetectCase{
            "Russian866", {"\x8C\xAE\xE1\xAA\xA2\xA0", "\x8F\xE0\xA8\xA2\xA5\xE2"}, V::SingleByte, 866},
        DetectCase{
            "Russian1251", {"\xCC\xEE\xF1\xEA\xE2\xE0", "\xCF\xF0\xE8\xE2\xE5\xF2"}, V::SingleByte, 1251},
        DetectCase{"Polish1250",
                   {"\xA3\xF3\x64\x9F", "Krak\xF3w",
                    "\xA3\xB9"
                    "ka"},
                   V::SingleByte,
                   1250},
        DetectCase{"ChineseGbk936", {"\xB2\xE2\xCA\xD4\xD6\xD0\xCE\xC4", "\xB1\xB1\xBE\xA9\xCA\xD0\xB3\xAF\xD1\xF4\xC7\xF8", "\xD5\xC5\xCE\xB0"}, V::SingleByte, 936},
        DetectCase{"ChineseBig5950", {"\xA5x\xA5_\xA5\xAB", "\xBBO\xC6W\xA4j\xBE\xC7", "\xB3\xAF\xA4p\xA9\xFA"}, V::SingleByte, 950},
        DetectCase{"Korean949", {"\xBC\xAD\xBF\xEF\xC6\xAF\xBA\xB0\xBD\xC3", "\xB1\xE8\xB9\xCE\xBC\xF6", "\xB4\xEB\xC7\xD1\xB9\xCE\xB1\xB9"}, V::SingleByte, 949},
        DetectCase{"Japanese932", {"\x93\x8C\x8B\x9E\x93s", "\x82\xE2\x82\xDC\x82\xBE \x82\xBD\x82\xEB\x82\xA4", "\x83J\x83^\x83J\x83i"}, V::SingleByte, 932},
        DetectCase{"Greek1253", {"\xC1\xE8\xDE\xED\xE1", "\xC8\xE5\xF3\xF3\xE1\xEB\xEF\xED\xDF\xEA\xE7", "\xD0\xE1\xF0\xE1\xE4\xFC\xF0\xEF\xF5\xEB\xEF\xF2"}, V::SingleByte, 1253},
        DetectCase{"Turkish1254", {"Kay\xFD\xFE\xFD", "\xDEi\xFEli", "A\xF0" "a\xE7"}, V::SingleByte, 1254},
        DetectCase{"Hebrew1255", {"\xF9\xEC\xE5\xED \xF2\xE5\xEC\xED", "\xE9\xF8\xE5\xF9\xEC\xE9\xED"}, V::SingleByte, 1255},
        DetectCase{"Arabic1256", {"\xE3\xD1\xCD\xC8\xC7", "\xC7\xE1\xDE\xC7\xE5\xD1\xC9", "\xE3\xCD\xE3\xCF"}, V::SingleByte, 1256},
        DetectCase{"Lithuanian1257", {"\xE0\xFEuolas", "\xD0iauli\xF8", "Klaip\xEB" "da"}, V::SingleByte, 1257},
        // Russian and German stay with their pages beside the new candidates.
        DetectCase{"Russian1251AmongAll", {"\xEF\xF0\xE8\xE2\xE5\xF2", "\xCC\xEE\xF1\xEA\xE2\xE0"}, V::SingleByte, 1251},
        DetectCase{"Latin1252NotCjk", {"M\xFCller", "Fran\xE7ois", "Sch\xF6ne Gr\xFC\xDF" "e"}, V::SingleByte, 1252},
        DetectCase{"InDoubt", {"\xB0"}, V::SingleByte, 1252},
        // Thai, whose double-byte reading would take the letter behind it.
        DetectCase{"Thai874", {"\xC3\xCD\xA7\xE0\xB7\xE9\xD2SVC AIRB", "\xC0\xD2\xC9\xD2\xE4\xB7\xC2"}, V::SingleByte, 874},
        DetectCase{"ThaiWordAlone874", {"\xC3\xCD\xA7\xE0\xB7\xE9\xD2"}, V::SingleByte, 874},
        // One high byte among ASCII is no double-byte character.
        DetectCase{"DegreeSignNotBig5", {"13\xB0S", "Lat 13\xB0S"}, V::SingleByte, 1252},
        // Windows punctuation between words, not a letter of a DOS page.
        DetectCase{"Ellipsis1252", {"have to do\x85Petits fours"}, V::SingleByte, 1252},
        DetectCase{"Quotes1252", {"don\x92t \x93go\x94", "caf\xE9 \x96 cr\xE8me"}, V::SingleByte, 1252}),
    RowName());

// Memo texts take part: a table whose fields hold ASCII only and whose
// memo file holds Russian (1251) or Chinese (936) text reads in that page,
// and a binary FoxPro memo says nothing.
TEST(DetectionFromMemos, MemoTextDecides) {
  struct Case {
    const char* Name;
    MemoBytes::Layout Layout;
    std::string Memo;
    uint32_t FoxType;
    uint16_t CodePage;
    CodePageOrigin Source;
  };
  const Case cases[] = {
      {"Russian1251", MemoBytes::Layout::DBase3, "\xCC\xEE\xF1\xEA\xE2\xE0 \xEF\xF0\xE8\xE2\xE5\xF2", 1, 1251,
       CodePageOrigin::Detected},
      {"ChineseGbk936", MemoBytes::Layout::FoxPro, "\xB2\xE2\xCA\xD4\xD6\xD0\xCE\xC4\xB1\xB1\xBE\xA9", 1, 936,
       CodePageOrigin::Detected},
      {"BinaryMemo", MemoBytes::Layout::FoxPro, "\xCC\xEE\xF1\xEA\xE2\xE0", 0, 1252, CodePageOrigin::AsciiOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The layout decides both the version byte and the memo file's extension. Table and memo file
    // must agree, or the memo is not found.
    const bool fox = c.Layout == MemoBytes::Layout::FoxPro;
    MemoBytes memo(c.Layout, 64);
    // FoxType 0 stores the block as binary, as in the BinaryMemo case. Its bytes then stay out of
    // detection, and the table falls back to AsciiOnly with 1252.
    const uint32_t block = memo.Add(c.Memo, c.FoxType);
    DbfBytes t;
    // Driver 0x00 names no page, and the only field text is ASCII. Any page other than 1252 must
    // therefore come from the memo file.
    t.Version(fox ? 0xF5 : 0x83).LanguageDriver(0x00).Field("NAME", 'C', 4).Field("NOTE", 'M', 10);
    t.RawRecord(" Anna" + MemoBytes::Pointer(block));
    TempDir dir;
    dir.Write(fox ? "t.fpt" : "t.dbt", memo.Build());
    TSimpleDBase db;
    ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", t.Build())), 0);
    EXPECT_EQ(db.Table.CodePage, c.CodePage);
    EXPECT_EQ(db.Table.CodePageSource, c.Source);
  }
}

// ----------------------------------------------------- a table's sources

struct SourceCase {
  const char* Name;
  uint8_t Driver;
  const char* CpgName;  // nullptr: no .cpg file
  std::string CpgText;
  std::string Bytes;
  uint16_t CodePage;
  CodePageOrigin Source;
};

class TableSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(TableSource, IsRecorded) {
  const SourceCase& c = GetParam();
  TempDir dir;
  if (c.CpgName) dir.Write(c.CpgName, c.CpgText);
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", OneText(c.Driver, c.Bytes).Build())), 0);
  EXPECT_EQ(db.Table.CodePage, c.CodePage);
  EXPECT_EQ(db.Table.CodePageSource, c.Source);
  // CodePageText always matches the standard description of whichever page won.
  EXPECT_EQ(db.Table.CodePageText, TSimpleDBase::CodePageDescription(c.CodePage));
  EXPECT_EQ(db.Table.LanguageDriver, c.Driver);  // the byte itself never changes on loading
}

using S = CodePageOrigin;
// A header byte that names a page wins over a .cpg file. A .cpg file, found whatever its name's
// case, wins over the ANSI bytes 0x57 and 0x58, which otherwise give 1252. A .cpg of an unknown
// page or of another table is ignored, and detection decides.
INSTANTIATE_TEST_SUITE_P(
    CodePages, TableSource,
    ::testing::Values(
        SourceCase{"HeaderByte", 0x65, nullptr, "", "abc", 866, S::Header},
        SourceCase{"HeaderBeatsCpg", 0x65, "t.cpg", "UTF-8", "abc", 866, S::Header},
        SourceCase{"AnsiByte", 0x57, nullptr, "", "abc", 1252, S::Header},
        SourceCase{"AnsiByte58", 0x58, nullptr, "", "abc", 1252, S::Header},
        SourceCase{"CpgBeatsAnsiByte", 0x57, "t.cpg", "UTF-8", "abc", 65001, S::Sidecar},
        SourceCase{"CpgUpperCaseName", 0x00, "T.CPG", "1252", "abc", 1252, S::Sidecar},
        SourceCase{"CpgMixedCaseName", 0x00, "t.Cpg", "ISO-8859-1", "abc", 28591, S::Sidecar},
        SourceCase{"CpgWithLineEnd", 0x00, "t.cpg", "CP850\n", "abc", 850, S::Sidecar},
        SourceCase{"CpgOfUnknownPage", 0x00, "t.cpg", "KLINGON", "M\xFCller", 1252, S::Detected},
        SourceCase{"CpgOfOtherTable", 0x00, "u.cpg", "UTF-8", "abc", 1252, S::AsciiOnly},
        SourceCase{"UnknownByteDetected", 0x1E, nullptr, "", "\x8C\xAE\xE1\xAA\xA2\xA0", 866, S::Detected},
        SourceCase{"NoByteUtf8", 0x00, nullptr, "", "K\xC3\xB6ln", 65001, S::Detected},
        SourceCase{"NoByteAscii", 0x00, nullptr, "", "abc", 1252, S::AsciiOnly},
        SourceCase{"PageOfOwnChart", 0x68, nullptr, "", "abc", 895, S::Header}),
    RowName());

// -------------------------------------------------------------- writing

struct RefuseCase {
  const char* Name;
  uint8_t Driver;
  std::string Value;
  std::string Message;
};

class Refused : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(Refused, NamesCharactersAndPageAndStoresNothing) {
  const RefuseCase& c = GetParam();
  // Loaded through Held, the way a table is opened from its own folder, with "old" as the stored
  // value.
  Held held(OneText(c.Driver, "old"));
  TSimpleDBase& db = held.Db;
  const std::string before = RawField(db);
  // The write throws instead of returning a code. Message captures the text, which names the
  // page's number and description and lists the refused characters.
  EXPECT_EQ(Message([&] { db.DBwriteData(c.Value, 1, 1); }), c.Message);
  // A refused value stores nothing: the field keeps its old bytes, and the table stays unmodified.
  EXPECT_EQ(RawField(db), before);
  EXPECT_FALSE(db.Table.Modified);
}

// Refused characters appear as text, and bytes that form no UTF-8 appear as \x escapes, joined by
// blanks. The message always ends with the line saying that the value was not stored.
INSTANTIATE_TEST_SUITE_P(
    CodePages, Refused,
    ::testing::Values(
        RefuseCase{
            "CyrillicIn1252", 0x03,
            "a\xD0\x96"
            "b\xD1\x8F\xD0\x96",
            "Die Codepage 1252 Windows ANSI, U.S.A & West European kann diese Zeichen nicht speichern: "
            "\xD0\x96 \xD1\x8F\nDer Wert wurde nicht gespeichert."},
        RefuseCase{"EuroIn866", 0x65, "5 \xE2\x82\xAC",
                   "Die Codepage 866 MS-DOS, Russian kann diese Zeichen nicht speichern: \xE2\x82\xAC\n"
                   "Der Wert wurde nicht gespeichert."},
        RefuseCase{"EmojiIn932", 0x7B, "\xF0\x9F\x98\x80",
                   "Die Codepage 932 Windows, Japanese (Shift-jis) kann diese Zeichen nicht speichern: "
                   "\xF0\x9F\x98\x80\nDer Wert wurde nicht gespeichert."},
        RefuseCase{
            "MalformedUtf8", 0x03, "a\xC3",
            "Die Codepage 1252 Windows ANSI, U.S.A & West European kann diese Zeichen nicht speichern: "
            "\\xC3\nDer Wert wurde nicht gespeichert."},
        RefuseCase{"PolishLetterInCzechPage", 0x68, "\xC5\x82",
                   "Die Codepage 895 MS-DOS, Kamenicky (Czech) kann diese Zeichen nicht speichern: \xC5\x82\n"
                   "Der Wert wurde nicht gespeichert."}),
    RowName());

struct CutCase {
  const char* Name;
  uint16_t CodePage;
  uint8_t Length;
  std::string Value;
  std::string Stored;
};

class Cut : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cut, KeepsWholeCharacters) {
  const CutCase& c = GetParam();
  // One record with an empty NAME of the case's length, so the write below fills a blank field.
  Held held(DbfBytes().Field("NAME", 'C', c.Length).Row({""}));
  TSimpleDBase& db = held.Db;
  // The chosen page decides how the following write encodes the text.
  ASSERT_EQ(db.ChooseCodePage(c.CodePage), 0);
  // Text longer than the field is cut after the last character that fits whole, then padded with
  // blanks. For example, with 65001 and length 2, Z takes 1 byte and ü would need 2 more, so Z and
  // a blank are stored.
  db.DBwriteData(c.Value, 1, 1);
  EXPECT_EQ(RawField(db), c.Stored);
}

// Cp950TrailLooksLikeAscii: the first character's second byte is 0x5F, an ASCII value, so the cut
// must count whole characters, not bytes. Three bytes hold one two-byte character and a blank.
// Single-byte 1252 cuts at exactly 3 bytes.
INSTANTIATE_TEST_SUITE_P(
    CodePages, Cut,
    ::testing::Values(CutCase{"Utf8TwoByteLetter", 65001, 2, "Z\xC3\xBCrich", "Z "},
                      CutCase{"Utf8ThreeByteLetter", 65001, 5, "\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x9D\xB1  "},
                      CutCase{"Utf8FitsExactly", 65001, 3, "Z\xC3\xBC", "Z\xC3\xBC"},
                      CutCase{"Cp936", 936, 3, "\xE5\x8C\x97\xE4\xBA\xAC", "\xB1\xB1 "},
                      CutCase{"Cp932AfterAscii", 932, 4, "A\xE6\x9D\xB1\xE4\xBA\xAC", "A\x93\x8C "},
                      CutCase{"Cp932HalfWidthKana", 932, 2, "\xEF\xBD\xB1\xEF\xBD\xB2\xEF\xBD\xB3",
                              "\xB1\xB2"},
                      CutCase{"Cp950TrailLooksLikeAscii", 950, 3, "\xE5\x8C\x97\xE8\x87\xBA", "\xA5\x5F "},
                      CutCase{"SingleByteCutsAtLength", 1252, 3, "M\xC3\xBCller", "M\xFCl"}),
    RowName());

// --------------------------------------------------- choosing a page

TEST(ChooseCodePage, RereadsWithoutChangingAByte) {
  // Driver 0x03 names 1252, so these bytes first read as 1252 characters.
  Held held(OneText(0x03, "\xCC\xEE\xF1\xEA\xE2\xE0"));
  TSimpleDBase& db = held.Db;
  const std::string bytes = RawField(db);
  std::string value;
  // Choosing a page changes only how the stored bytes are read. No byte is rewritten, and Modified
  // stays false.
  EXPECT_EQ(db.ChooseCodePage(1251), 0);
  db.DBreadData(1, 1, value);
  EXPECT_EQ(value.substr(0, 12), "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0");  // Москва
  EXPECT_EQ(RawField(db), bytes);
  EXPECT_FALSE(db.Table.Modified);
  EXPECT_EQ(db.Table.CodePage, 1251);
  EXPECT_EQ(db.Table.CodePageIndex, 23);
  EXPECT_EQ(db.Table.CodePageText, "1251 Windows, Russian");
  EXPECT_EQ(db.Table.CodePageSource, CodePageOrigin::Chosen);
  EXPECT_FALSE(db.CodePageRecordable());  // the header names a page of its own

  // Page 0, an unconverted page and an unknown number are all refused, and each leaves the earlier
  // choice in place.
  for (uint16_t unknown : {0, 862, 12345}) {
    EXPECT_EQ(db.ChooseCodePage(unknown), DBResult::UnknownCodePage) << unknown;
    EXPECT_EQ(db.Table.CodePage, 1251);
    EXPECT_EQ(db.Table.CodePageSource, CodePageOrigin::Chosen);
  }
  // In this state, where CodePageRecordable is false, recording returns UnknownCodePage.
  EXPECT_EQ(db.RecordChosenCodePage(), DBResult::UnknownCodePage);
}

class RecordChoice : public PinnedDate {};

TEST_F(RecordChoice, HeaderByteWhereThePageHasOne) {
  // Driver 0x00 leaves the page to detection, which makes it unrecordable until the user chooses
  // one.
  Held held(OneText(0x00, "\xCC\xEE\xF1\xEA\xE2\xE0"));
  TSimpleDBase& db = held.Db;
  const std::string& path = held.Path;
  EXPECT_FALSE(db.CodePageRecordable());  // detected, not chosen
  ASSERT_EQ(db.ChooseCodePage(1251), 0);
  EXPECT_TRUE(db.CodePageRecordable());
  // Recording the choice marks the table modified, so saving then writes the new header byte.
  ASSERT_EQ(db.RecordChosenCodePage(), 0);
  EXPECT_TRUE(db.Table.Modified);
  ASSERT_EQ(db.DBwriteFile(path, true), 0);
  const std::string saved = TempDir::Read(path);
  // Offset 29 is the header's language-driver byte. It must now hold 0xC9, the same byte NewTable
  // expects for page 1251.
  EXPECT_EQ(static_cast<uint8_t>(saved[29]), 0xC9);
  bool exists = true;
  // SidecarPath sets exists to tell whether a .cpg file for the table is present. A page held in
  // the header byte needs none.
  DbaseFile::SidecarPath(path, exists);
  EXPECT_FALSE(exists);
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(path), 0);
  EXPECT_EQ(again.Table.CodePage, 1251);
  // After reopening, the page comes from the header byte, no longer from a choice.
  EXPECT_EQ(again.Table.CodePageSource, CodePageOrigin::Header);
}

TEST_F(RecordChoice, CpgFileWhereThePageHasNoHeaderByte) {
  TempDir dir;
  const std::string original = OneText(0x57, "K\xC3\xB6ln").Build();
  // The upper-case table name checks that the .cpg file is named in the same case as the table.
  const std::string path = dir.Write("T.DBF", original);
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  EXPECT_EQ(db.Table.CodePage, 1252);
  ASSERT_EQ(db.ChooseCodePage(CodePages::Utf8), 0);
  ASSERT_EQ(db.RecordChosenCodePage(), 0);
  ASSERT_EQ(db.DBwriteFile(path, true), 0);
  // UTF-8 has no header byte, so the header keeps 0x57, and with the date pinned the .dbf file is
  // unchanged.
  EXPECT_EQ(TempDir::Read(path), original);  // the header byte stays 0x57
  EXPECT_EQ(TempDir::Read(dir.Path("T.CPG")), "UTF-8");
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(path), 0);
  EXPECT_EQ(again.Table.CodePage, CodePages::Utf8);
  // On reopening, the .cpg file wins over the header's 0x57, which alone would give 1252.
  EXPECT_EQ(again.Table.CodePageSource, CodePageOrigin::Sidecar);
}

TEST_F(RecordChoice, SavingKeepsCpgAndTakesItAlongToANewName) {
  TempDir dir;
  dir.Write("t.cpg", "utf-8\r\n");
  const std::string path = dir.Write("t.dbf", OneText(0x00, "abc").Build());
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  ASSERT_EQ(db.DBwriteData("\xC3\xA4", 1, 1), 0);
  ASSERT_EQ(db.DBwriteFile(path, true), 0);
  // The .cpg file's text stays as it was written, line end included, rather than being rewritten
  // in another form.
  EXPECT_EQ(TempDir::Read(dir.Path("t.cpg")), "utf-8\r\n");
  ASSERT_EQ(db.DBwriteFile(dir.Path("copy.dbf"), true), 0);
  // Saving under a new name writes a .cpg file beside the new table, carrying the same text.
  EXPECT_EQ(TempDir::Read(dir.Path("copy.cpg")), "utf-8\r\n");
  // A chosen page that is not recorded changes neither.
  ASSERT_EQ(db.ChooseCodePage(1252), 0);
  ASSERT_EQ(db.DBwriteFile(path, true), 0);
  EXPECT_EQ(TempDir::Read(dir.Path("t.cpg")), "utf-8\r\n");
  EXPECT_EQ(static_cast<uint8_t>(TempDir::Read(path)[29]), 0x00);
}

// A page neither the header nor a .cpg file names was guessed from the
// text (or taken for text of ASCII only, or chosen and not recorded). Once
// text beyond ASCII was read or written in it, saving names it in a .cpg
// file, so that the next open reads the saved text as it was shown, however
// the edits changed what a guess would find. Text of ASCII only needs no
// .cpg file.
struct KeptPageCase {
  const char* Name;
  // A text field, which the table definition below pairs with a numeric QTY and a memo NOTE.
  std::string First;  // record 1's NAME bytes; record 2 holds Second
  std::string Second;
  // Runs on the loaded table before the test notes the page and the shown text and saves.
  std::function<void(TSimpleDBase&)> Edit;
  bool Cpg;  // a .cpg file is written
};

const KeptPageCase kKeptPages[] = {
    {"MemoTypedIntoAsciiText", "Anna", "Berta",
     [](TSimpleDBase& Db) { ASSERT_EQ(Db.DBwriteMemo(3, 1, "Grüße äöß"), 0); }, true},
    {"TextTypedIntoAsciiText", "Anna", "Berta",
     [](TSimpleDBase& Db) { ASSERT_EQ(Db.DBwriteData("Grüße äöß", 1, 2), 0); }, true},
    {"RecordRemovedAndNumberTurnedText",
     "Sch\xF6ne Gr\xFC\xDF"
     "e",
     "\x82\xE2\x82\xDC\x82\xBE",
     [](TSimpleDBase& Db) {
       ASSERT_EQ(Db.DBdeleteRecord(1), 0);
       // Changing field 2 (QTY) from numeric to a 4-byte text field collects the numbers of
       // refused records here. The test only requires the call to succeed.
       std::vector<uint32_t> refused;
       ASSERT_EQ(Db.DBchangeField(2, 'C', 4, 0, refused), 0);
     },
     true},
    {"ChosenAndNotRecorded", "Anna", "Berta",
     [](TSimpleDBase& Db) {
       // The choice is not recorded, so only the rule about text beyond ASCII can lead to a .cpg
       // file.
       ASSERT_EQ(Db.ChooseCodePage(1251), 0);
       ASSERT_EQ(Db.DBwriteData("Москва", 1, 1), 0);
     },
     true},
    {"AsciiTyped", "Anna", "Berta", [](TSimpleDBase& Db) { ASSERT_EQ(Db.DBwriteMemo(3, 1, "Gruss"), 0); },
     false},
};

class KeptPage : public ::testing::TestWithParam<KeptPageCase> {};

// Collects the shown text of every field of every record, record by record. Two tables can then be
// compared value for value in the same order.
std::vector<std::string> AllText(const TSimpleDBase& Db) {
  std::vector<std::string> texts;
  for (uint32_t r = 1; r <= Db.Table.RecordCount; ++r)
    for (uint32_t f = 1; f <= Db.Table.FieldCount; ++f) {
      std::string text;
      // DBreadText also covers the memo field, so memo text takes part in the comparison.
      Db.DBreadText(f, r, text);
      texts.push_back(text);
    }
  return texts;
}

TEST_P(KeptPage, SavedTextReadsTheSameAfterReopening) {
  const KeptPageCase& c = GetParam();
  TempDir dir;
  DbfBytes t;
  t.Version(0x83).LanguageDriver(0x00).Field("NAME", 'C', 16).Field("QTY", 'N', 4).Field("NOTE", 'M', 10);
  t.Row({c.First, "12", ""}).Row({c.Second, "7", ""});
  const std::string path = dir.Write("t.dbf", t.Build());
  // An empty dBase III memo file, so the NOTE field has a file to write into.
  dir.Write("t.dbt", MemoBytes(MemoBytes::Layout::DBase3).Build());
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(path), 0);
  c.Edit(db);
  // Taken after the edit, because a choice made in Edit changes the page.
  const uint16_t page = db.Table.CodePage;
  const std::vector<std::string> shown = AllText(db);
  ASSERT_EQ(db.DBwriteFile(path, true), 0);
  // A .cpg file appears only for cases where text beyond ASCII was read or written in a page that
  // neither header nor .cpg names.
  EXPECT_EQ(std::filesystem::exists(dir.Path("t.cpg")), c.Cpg);
  if (c.Cpg) {
    EXPECT_EQ(CodePages::FromName(TempDir::Read(dir.Path("t.cpg"))), page);
  }
  // The header byte stays 0x00 in every case. The page is kept only in the .cpg file.
  EXPECT_EQ(static_cast<uint8_t>(TempDir::Read(path)[29]), 0x00);
  TSimpleDBase again;
  ASSERT_EQ(again.DBreadFile(path), 0);
  EXPECT_EQ(again.Table.CodePage, page);
  // The reopened table must show the same text in every field. This holds even where a fresh guess
  // on the edited text could pick another page.
  EXPECT_EQ(AllText(again), shown);
}

INSTANTIATE_TEST_SUITE_P(CodePages, KeptPage, ::testing::ValuesIn(kKeptPages), RowName());

TEST(NewTable, RecordsItsPage) {
  struct Case {
    uint16_t CodePage;
    int32_t Result;
    uint16_t HeldPage;
    uint8_t Driver;
    CodePageOrigin Source;
    std::string Sidecar;
  };
  // Pages with a header byte, 1251 and 1252, are recorded in the header. UTF-8 has none, so it
  // gets driver 0x00 and a .cpg text to write. Unknown 12345 is refused, leaving the new table's
  // 1252 and 0x03.
  for (const Case& c : {Case{1251, 0, 1251, 0xC9, CodePageOrigin::Header, ""},
                        Case{1252, 0, 1252, 0x03, CodePageOrigin::Header, ""},
                        Case{CodePages::Utf8, 0, CodePages::Utf8, 0x00, CodePageOrigin::Sidecar, "UTF-8"},
                        Case{12345, DBResult::UnknownCodePage, 1252, 0x03, CodePageOrigin::Header, ""}}) {
    SCOPED_TRACE(c.CodePage);
    TSimpleDBase db;
    ASSERT_EQ(db.DBnewTable(1252), 0);
    EXPECT_EQ(db.DBrecordCodePage(c.CodePage), c.Result);
    EXPECT_EQ(db.Table.CodePage, c.HeldPage);
    EXPECT_EQ(db.Table.LanguageDriver, c.Driver);
    EXPECT_EQ(db.Table.CodePageSource, c.Source);
    EXPECT_EQ(db.Table.SidecarText, c.Sidecar);
    // WriteSidecar is set exactly when there is .cpg text to write.
    EXPECT_EQ(db.Table.WriteSidecar, !c.Sidecar.empty());
    // Only a successful recording marks the table modified. A refused page leaves it unmodified.
    EXPECT_EQ(db.Table.Modified, c.Result == 0);
  }
}

TEST(NewTable, NamesItsHeaderAsSource) {
  TSimpleDBase db;
  ASSERT_EQ(db.DBnewTable(1252), 0);
  // A new table's page counts as coming from its header, so there is no choice left to record.
  EXPECT_EQ(db.Table.CodePageSource, CodePageOrigin::Header);
  EXPECT_FALSE(db.CodePageRecordable());
}

}  // namespace
