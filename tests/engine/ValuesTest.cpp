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
                                           WriteCase{"NumberLosesLeadingDigits", 2, "12345", "345"},
                                           WriteCase{"NumberRightAligned", 5, "7", "    7"},
                                           WriteCase{"DateWithoutHyphens", 3, "2021-01-22", "20210122"},
                                           WriteCase{"EmptyDateKeepsOldDate", 3, "", "20200131"},
                                           WriteCase{"ShortDateKeepsTail", 3, "1999-1", "19991131"},
                                           WriteCase{"LogicalPaddedLikeText", 4, "F", "F"}),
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

TEST(Values, MuellerInConvertedAndUnconvertedCodePages) {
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
    EXPECT_EQ(l.Raw(1).substr(1), "\x4D\xC3\xBC\x6C\x6C\x65");
    EXPECT_EQ(l.Read(1, 1), "\x4D\xC3\xBC\x6C\x6C\x65");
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
  EXPECT_FALSE(CodePages::IsConverted(932));
  EXPECT_FALSE(CodePages::IsConverted(10000));
}

}  // namespace
