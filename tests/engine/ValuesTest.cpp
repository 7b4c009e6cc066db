#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CodePages.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "RowName.h"
#include "TempDir.h"

namespace {

// Loads Bytes through a file, as the window does.
class Loaded {
 public:
  explicit Loaded(const DbfBytes& Table) { EXPECT_EQ(Db.DBreadFile(Dir.Write("t.dbf", Table.Build())), 0); }
  std::string Raw(uint32_t Record) const {
    const DBFile& t = Db.Table;
    return std::string(reinterpret_cast<const char*>(t.RecordData.get()) + (Record - 1) * t.RecordLength,
                       t.RecordLength);
  }
  std::string Read(uint32_t Field, uint32_t Record) {
    std::string v = "junk";
    Db.DBreadData(Field, Record, v);
    return v;
  }
  TempDir Dir;
  TSimpleDBase Db;
};

DbfBytes Mixed(uint8_t Driver = 0x03) {
  DbfBytes t;
  t.LanguageDriver(Driver)
      .Field("NAME", 'C', 10)
      .Field("QTY", 'N', 3)
      .Field("WHEN", 'D', 8)
      .Field("OK", 'L', 1)
      .Field("AMOUNT", 'N', 5, 2)
      .Field("SHORT", 'D', 6);
  t.Row({"ABC", "1", "20200131", "T", "1.50", "200101"});
  t.Row({"", "", "        ", "", "", ""}, '*');
  return t;
}

TEST(Values, ReadKeepsPaddingAndDeletionByte) {
  Loaded l(Mixed());
  EXPECT_EQ(l.Read(1, 1), "ABC       ");
  EXPECT_EQ(l.Read(2, 1), "  1");
  EXPECT_EQ(l.Read(3, 1), "20200131");  // no date conversion
  EXPECT_EQ(l.Read(3, 2), "        ");
  EXPECT_EQ(l.Read(0, 1), " ");
  EXPECT_EQ(l.Read(0, 2), "*");
}

struct WriteCase {
  const char* Name;
  uint32_t Field;
  std::string Value;
  std::string Stored;  // bytes of the field afterwards
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.Name; }
};

class WriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteTest, FitsValueByType) {
  Loaded l(Mixed());
  const WriteCase& c = GetParam();
  EXPECT_EQ(l.Db.DBwriteData(c.Value, c.Field, 1), 0);
  EXPECT_TRUE(l.Db.Table.Modified);
  std::string v;
  l.Db.DBreadData(c.Field, 1, v);
  EXPECT_EQ(v, c.Stored);
}

INSTANTIATE_TEST_SUITE_P(Values, WriteTest,
                         ::testing::Values(WriteCase{"TextCutAtEnd", 1, "ABCDEFGHIJKL", "ABCDEFGHIJ"},
                                           WriteCase{"TextPadded", 1, "xy", "xy        "},
                                           WriteCase{"NumberRightAligned", 2, "7", "  7"},
                                           WriteCase{"NumberWithDecimals", 5, "7", " 7.00"},
                                           WriteCase{"DateWithoutHyphens", 3, "2021-01-22", "20210122"},
                                           WriteCase{"EmptyDateKeepsOldDate", 3, "", "20200131"},
                                           WriteCase{"ShortDateKeepsTail", 3, "1999-1", "19991131"},
                                           WriteCase{"LogicalPaddedLikeText", 4, "F", "F"}),
                         RowName());

// Numbers into N and F fields: right-aligned, exactly the field's decimals,
// rounded half away from zero; a number that does not fit and a text that
// is no number are refused with a message for the user, and nothing is
// stored.
struct NumberCase {
  const char* Name;
  char Type;
  uint8_t Length, Decimals;
  std::string Value;
  std::string Stored;   // the field's bytes afterwards, or empty when refused
  std::string Refusal;  // the message when refused
  friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.Name; }
};

class NumberWriteTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberWriteTest, StoredOrRefused) {
  const NumberCase& c = GetParam();
  Loaded l(DbfBytes().Field("ID", 'C', 2).Field("PREIS", c.Type, c.Length, c.Decimals).Row({"ab", "9"}));
  const std::string before = l.Raw(1);
  std::string message;
  try {
    EXPECT_EQ(l.Db.DBwriteData(c.Value, 2, 1), 0);
  } catch (const EDBreadError& e) {
    message = e.what();
  }
  EXPECT_EQ(message, c.Refusal);
  if (c.Refusal.empty()) {
    EXPECT_EQ(l.Raw(1), " ab" + c.Stored);
    EXPECT_TRUE(l.Db.Table.Modified);
  } else {
    EXPECT_EQ(l.Raw(1), before);
    EXPECT_FALSE(l.Db.Table.Modified);
  }
}

std::string TooLong(const std::string& Value, const std::string& Field) {
  return "Der Wert " + Value + " passt nicht in das Feld PREIS (" + Field + ").";
}
std::string NoNumber(const std::string& Value, const std::string& Field) {
  return "Der Wert \"" + Value + "\" ist keine Zahl; das Feld PREIS (" + Field +
         ") nimmt nur Zahlen auf, zum Beispiel -12.5 (mit Punkt).";
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberWriteTest,
    ::testing::Values(NumberCase{"Integer", 'N', 3, 0, "7", "  7", ""},
                      NumberCase{"ExactFit", 'N', 3, 0, "999", "999", ""},
                      NumberCase{"PadsDecimals", 'N', 6, 2, "12.5", " 12.50", ""},
                      NumberCase{"IntegerGetsDecimals", 'N', 6, 2, "12", " 12.00", ""},
                      NumberCase{"RoundsHalfUp", 'N', 5, 2, "1.005", " 1.01", ""},
                      NumberCase{"RoundsDown", 'N', 5, 2, "1.004", " 1.00", ""},
                      NumberCase{"RoundsHalfAwayFromZeroNegative", 'N', 6, 2, "-1.005", " -1.01", ""},
                      NumberCase{"DecimalsIntoIntegerField", 'N', 5, 0, "12.50", "   13", ""},
                      NumberCase{"SmallNegativeRoundsToZero", 'N', 5, 2, "-0.004", " 0.00", ""},
                      NumberCase{"CarryAddsDigit", 'N', 5, 1, "99.96", "100.0", ""},
                      NumberCase{"LeadingZeroDroppedToFit", 'N', 3, 2, "0.5", ".50", ""},
                      NumberCase{"NegativeLeadingZeroDroppedToFit", 'N', 4, 2, "-0.5", "-.50", ""},
                      NumberCase{"PlusSign", 'N', 4, 0, "+42", "  42", ""},
                      NumberCase{"LeadingZeros", 'N', 4, 0, "0042", "  42", ""},
                      NumberCase{"BlanksAround", 'N', 4, 0, " 42 ", "  42", ""},
                      NumberCase{"PointFirst", 'N', 4, 1, ".5", " 0.5", ""},
                      NumberCase{"PointLast", 'N', 4, 0, "7.", "   7", ""},
                      NumberCase{"Negative", 'N', 6, 1, "-3", "  -3.0", ""},
                      NumberCase{"TwentyDigitsExact", 'N', 20, 0, "12345678901234567890",
                                 "12345678901234567890", ""},
                      NumberCase{"Float", 'F', 8, 3, "-3.14159", "  -3.142", ""},
                      NumberCase{"StoredFormKept", 'N', 8, 2, "-12.50", "  -12.50", ""},
                      NumberCase{"StoredFormExactFit", 'N', 6, 2, "-12.50", "-12.50", ""},
                      NumberCase{"StoredFormTooLong", 'N', 5, 2, "-12.50", "", TooLong("-12.50", "N 5,2")},
                      NumberCase{"ZeroKept", 'N', 3, 0, "0", "  0", ""},
                      NumberCase{"MinusZeroLosesSign", 'N', 3, 0, "-0", "  0", ""},
                      NumberCase{"MinusZeroDecimalsLoseSign", 'N', 6, 2, "-0.00", "  0.00", ""},
                      NumberCase{"SmallFractionKept", 'N', 5, 2, "-0.05", "-0.05", ""},
                      NumberCase{"LeadingZeroWithDecimals", 'N', 6, 2, "07.50", "  7.50", ""},
                      NumberCase{"EmptyIsBlank", 'N', 4, 1, "", "    ", ""},
                      NumberCase{"BlanksAreBlank", 'F', 4, 1, "   ", "    ", ""},
                      NumberCase{"IntegerPartTooLong", 'N', 3, 0, "12345", "", TooLong("12345", "N 3,0")},
                      NumberCase{"NegativeTooLong", 'N', 3, 0, "-100", "", TooLong("-100", "N 3,0")},
                      NumberCase{"DecimalsLeaveNoRoom", 'N', 5, 2, "100", "", TooLong("100", "N 5,2")},
                      NumberCase{"CarryTooLong", 'N', 4, 1, "99.96", "", TooLong("99.96", "N 4,1")},
                      NumberCase{"FloatTooLong", 'F', 4, 2, "12.5", "", TooLong("12.5", "F 4,2")},
                      NumberCase{"Letters", 'N', 5, 0, "abc", "", NoNumber("abc", "N 5,0")},
                      NumberCase{"DecimalComma", 'N', 5, 2, "12,5", "", NoNumber("12,5", "N 5,2")},
                      NumberCase{"Exponent", 'N', 5, 0, "1e5", "", NoNumber("1e5", "N 5,0")},
                      NumberCase{"PointAlone", 'N', 5, 0, ".", "", NoNumber(".", "N 5,0")},
                      NumberCase{"SignAlone", 'N', 5, 0, "-", "", NoNumber("-", "N 5,0")},
                      NumberCase{"TwoSigns", 'N', 5, 0, "--1", "", NoNumber("--1", "N 5,0")},
                      NumberCase{"TwoPoints", 'N', 5, 0, "1.2.3", "", NoNumber("1.2.3", "N 5,0")},
                      NumberCase{"BlankInside", 'F', 5, 0, "1 2", "", NoNumber("1 2", "F 5,0")}),
    RowName());

TEST(Values, DeletionMarkAndRecordTest) {
  Loaded l(Mixed());
  l.Db.DBwriteData("*", 0, 1);
  EXPECT_TRUE(l.Db.IsRecordDeleted(1));
  EXPECT_EQ(l.Raw(1)[0], '*');
  l.Db.DBwriteData("x", 0, 2);  // any byte is stored; only "*" means deleted
  EXPECT_FALSE(l.Db.IsRecordDeleted(2));
  EXPECT_EQ(l.Read(0, 2), "x");
}

TEST(Values, ErrorsCarryExactMessagesAndChangeNothing) {
  Loaded l(Mixed());
  const std::string before = l.Raw(1);
  l.Db.Table.Modified = false;
  auto message = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const EDBreadError& e) {
      return e.what();
    }
    return "<nothing raised>";
  };
  std::string v;
  TSimpleDBase& db = l.Db;
  EXPECT_EQ(message([&] { db.DBreadData(7, 1, v); }), "DBreadData: FieldNum out of range!");
  EXPECT_EQ(message([&] { db.DBreadData(7, 0, v); }), "DBreadData: FieldNum out of range!");  // field first
  EXPECT_EQ(message([&] { db.DBreadData(0xFFFFFFFFu, 1, v); }), "DBreadData: FieldNum out of range!");
  EXPECT_EQ(message([&] { db.DBreadData(1, 0, v); }), "DBreadData: RecordNum out of range! (0)");
  EXPECT_EQ(message([&] { db.DBreadData(1, 3, v); }), "DBreadData: RecordNum out of range! (3)");
  EXPECT_EQ(message([&] { db.DBreadData(1, 4294967295u, v); }),
            "DBreadData: RecordNum out of range! (4294967295)");
  EXPECT_EQ(message([&] { db.IsRecordDeleted(9); }), "DBreadData: RecordNum out of range! (9)");
  EXPECT_EQ(message([&] { db.DBwriteData("x", 7, 1); }), "DBwriteData: FieldNum out of range!");
  EXPECT_EQ(message([&] { db.DBwriteData("x", 1, 0); }), "DBwriteData: RecordNum out of range!");
  EXPECT_EQ(message([&] { db.DBwriteData("**", 0, 1); }), "DBwriteData: length of DELETED-marker <> 0");
  EXPECT_EQ(message([&] { db.DBwriteData("", 0, 1); }), "DBwriteData: length of DELETED-marker <> 0");
  EXPECT_EQ(message([&] { db.DBwriteData("2021-01-22", 6, 1); }),
            "DBwriteData:  length of String > FieldLength ");
  EXPECT_EQ(l.Raw(1), before);
  EXPECT_FALSE(db.Table.Modified);
}

TEST(Values, MissingRecordBlock) {
  TSimpleDBase db;
  db.ResetTable(1252);
  DBField f{};
  f.FieldType = 'C';
  f.FieldLength = 4;
  db.Table.Fields.assign(1, f);
  db.Table.FieldCount = 1;
  db.Table.RecordLength = 5;
  db.Table.RecordCount = 1;  // claims a record but holds no block
  std::string v;
  EXPECT_THROW(
      {
        try {
          db.DBreadData(1, 1, v);
        } catch (const EDBreadError& e) {
          EXPECT_STREQ(e.what(), "DBreadData: no data in file!");
          throw;
        }
      },
      EDBreadError);
  EXPECT_THROW(
      {
        try {
          db.DBwriteData("a", 1, 1);
        } catch (const EDBreadError& e) {
          EXPECT_STREQ(e.what(), "DBwriteData: no data in file!");
          throw;
        }
      },
      EDBreadError);
}

TEST(Values, TableWithoutFieldsReadsEmptyAndIgnoresWrites) {
  TSimpleDBase db;  // nothing held
  std::string v = "junk";
  db.DBreadData(5, 99, v);
  EXPECT_EQ(v, "");
  EXPECT_EQ(db.DBwriteData("x", 5, 99), 0);
  EXPECT_FALSE(db.Table.Modified);
  EXPECT_FALSE(db.IsRecordDeleted(1));
}

// A table without mark whose text is ASCII only is read and written as 1252,
// never as UTF-8 inside a single-byte table.
TEST(Values, MuellerInMarkedAndUnmarkedTables) {
  const std::string mueller = "M\xC3\xBCller";
  {
    Loaded l(DbfBytes().LanguageDriver(0x03).Field("N", 'C', 6).Row({"x"}));
    l.Db.DBwriteData(mueller, 1, 1);
    EXPECT_EQ(l.Raw(1).substr(1), "\x4D\xFC\x6C\x6C\x65\x72");
    EXPECT_EQ(l.Read(1, 1), mueller);
  }
  {
    Loaded l(DbfBytes().LanguageDriver(0x00).Field("N", 'C', 6).Row({"x"}));
    l.Db.DBwriteData(mueller, 1, 1);
    EXPECT_EQ(l.Raw(1).substr(1), "\x4D\xFC\x6C\x6C\x65\x72");
    EXPECT_EQ(l.Read(1, 1), mueller);
  }
}

TEST(Values, DateConverters) {
  EXPECT_EQ(TSimpleDBase::DbfDateToIsoDate("20210122"), "2021-01-22");
  EXPECT_EQ(TSimpleDBase::DbfDateToIsoDate("        "), "    -  -  ");
  EXPECT_EQ(TSimpleDBase::DbfDateToIsoDate(""), "--");
  EXPECT_EQ(TSimpleDBase::DbfDateToIsoDate("20210"), "2021-0-");
  EXPECT_EQ(TSimpleDBase::DottedDateToIsoDate("22.01.2021"), "2021-01-22");
  EXPECT_EQ(TSimpleDBase::DottedDateToIsoDate(""), "--");
  EXPECT_EQ(TSimpleDBase::IsoDateToDbfDate("2021-01-22"), "20210122");
  EXPECT_EQ(TSimpleDBase::IsoDateToDbfDate(""), "");
}

// Every byte of every converted code page reads as some UTF-8 text and is
// written back as the very same byte, so a load-edit-save cycle never alters
// bytes the user did not touch.
TEST(CodePageConversion, EveryByteRoundTrips) {
  for (uint16_t cp : {437, 850, 852, 866, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257}) {
    ASSERT_TRUE(CodePages::IsConverted(cp));
    std::string all;
    for (int b = 0; b < 256; ++b)
      all.push_back(static_cast<char>(b));
    std::string utf8 = CodePages::ToUtf8(cp, all.data(), all.size());
    EXPECT_EQ(CodePages::FromUtf8(cp, utf8), all) << cp;
  }
}

TEST(CodePageConversion, KnownCharacters) {
  auto in = [](uint16_t cp, const char* bytes) { return CodePages::ToUtf8(cp, bytes, std::strlen(bytes)); };
  EXPECT_EQ(in(437, "\x81"), "\xC3\xBC");       // ü
  EXPECT_EQ(in(866, "\x86"), "\xD0\x96");       // Ж
  EXPECT_EQ(in(1252, "\x80"), "\xE2\x82\xAC");  // €
  EXPECT_EQ(in(1251, "\xC0"), "\xD0\x90");      // А
  EXPECT_EQ(in(1252, "\x81"), "\xEF\x9E\x81");  // undefined: U+F781
  EXPECT_EQ(CodePages::FromUtf8(1251, "\xD0\x96"), "\xC6");
}

TEST(CodePageConversion, UnwritableTextBecomesQuestionMarks) {
  // A Cyrillic letter cannot be held by 1252; a cut UTF-8 sequence and a
  // stray continuation byte are no characters at all. The rest survives.
  EXPECT_EQ(CodePages::FromUtf8(1252,
                                "a\xD0\x96"
                                "b"),
            "a?b");
  EXPECT_EQ(CodePages::FromUtf8(1252,
                                "a\x80"
                                "b\xC3"),
            "a?b?");
  EXPECT_EQ(CodePages::FromUtf8(1252, "\xF0\x9F\x98\x80!"), "?!");
  EXPECT_EQ(CodePages::FromUtf8(0, "\xD0\x96"), "\xD0\x96");  // unconverted: bytes as they are
  EXPECT_FALSE(CodePages::IsConverted(0));
  EXPECT_FALSE(CodePages::IsConverted(862));  // a page no table names
  EXPECT_TRUE(CodePages::IsConverted(895));   // from its own chart
}

}  // namespace
