#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "FakeEngineDialogs.h"
#include "TempDir.h"

namespace {

const std::string kSortWarning =
    "--------------- WARNING ---------------\r---------- If You proceed now ----------\r\r\r"
    "... then Orvella removes the DELETE flag from all records !\r\r"
    "Removing the DELETE flag may result in inkonsistent data \r"
    "in case there already are \"deleted\" records in Your Database File !";

class Sorting : public ::testing::Test {
 protected:
  void Load(char Type, uint8_t Length, const std::vector<std::string>& Values,
            const std::vector<char>& Marks = {}) {
    DbfBytes t;
    t.Field("K", Type, Length).Field("ID", 'N', 5);
    for (std::size_t i = 0; i < Values.size(); ++i)
      t.Row({Values[i], std::to_string(i + 1)}, i < Marks.size() ? Marks[i] : ' ');
    ASSERT_EQ(Db.DBreadFile(Dir.Write("t.dbf", t.Build())), 0);
    Db.Dialogs = &Dialogs;
  }
  // Original positions (1-based) of the records in their present order.
  std::vector<int> Order(uint32_t IdField = 2) {
    std::vector<int> out;
    std::string v;
    for (uint32_t r = 1; r <= Db.Table.RecordCount; ++r) {
      Db.DBreadData(IdField, r, v);
      out.push_back(std::atoi(v.c_str()));
    }
    return out;
  }
  // Sorting shows no message, asks only what a test scripts and leaves no
  // scripted answer unused.
  void TearDown() override {
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_EQ(Dialogs.Unscripted, 0);
    EXPECT_TRUE(Dialogs.Answers.empty());
  }
  TempDir Dir;
  TSimpleDBase Db;
  FakeEngineDialogs Dialogs;
};

TEST_F(Sorting, TextFoldsAsciiOnlyAndIsStable) {
  Load('C', 6, {"b", "A", "b", "a"});
  ASSERT_TRUE(Db.DBsortByField(1, false));
  EXPECT_EQ(Order(), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_TRUE(Db.Table.Modified);
  EXPECT_EQ(Db.Table.SortField, 1);

  Load('C', 6, {"\xC3\x84rger", "cherry", "Banana", "apple"});  // Ärger in UTF-8 (code page 1252 table)
  Db.DBwriteData("\xC3\x84rger", 1, 1);
  ASSERT_TRUE(Db.DBsortByField(1, false));
  EXPECT_EQ(Order(), (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(Sorting, NumbersBlanksAndFloatsAsNumbers) {
  Load('N', 3, {" 10", "  9", "   ", " -5"});
  ASSERT_TRUE(Db.DBsortByField(1, false));
  EXPECT_EQ(Order(), (std::vector<int>{4, 2, 1, 3}));

  // F values compare as numbers, like N: -1.00 first, 10.50 last.
  Load('F', 6, {" 10.50", "  9.75", " -1.00", "  2.00", "      "});
  ASSERT_TRUE(Db.DBsortByField(1, false));
  EXPECT_EQ(Order(), (std::vector<int>{3, 4, 2, 1, 5}));
}

TEST_F(Sorting, NumbersBeyondIntegersSortByValue) {
  Load('N', 14, {"13", "12.50", "abc", "", "99999999999", "-3000000000", "12", "x1", "-0.5", "0012.5"});
  ASSERT_TRUE(Db.DBsortByField(1, false));
  // Numbers by value (12.50 and 0012.5 equal, kept in order), then the
  // values that are no number in their order, then the blank one.
  EXPECT_EQ(Order(), (std::vector<int>{6, 9, 7, 2, 10, 1, 5, 3, 8, 4}));
}

TEST_F(Sorting, MarksGoAndSortedTableStaysUntouched) {
  Load('C', 2, {"a", "b", "c"}, {' ', '*', '*'});
  ASSERT_TRUE(Db.DBsortByField(1, false));
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(Db.Table.Modified);  // already in order: block kept
  for (uint32_t r = 1; r <= 3; ++r)
    EXPECT_FALSE(Db.IsRecordDeleted(r));
  EXPECT_EQ(Db.Table.SortField, 1);
}

TEST_F(Sorting, RefusedWithoutQuestion) {
  Load('C', 2, {"b", "a"});
  EXPECT_FALSE(Db.DBsortByField(0, true));
  EXPECT_FALSE(Db.DBsortByField(3, true));
  Load('C', 2, {});
  EXPECT_FALSE(Db.DBsortByField(1, true));
  EXPECT_TRUE(Dialogs.Warnings.empty());
}

// The warning asked on its own, before anything changes: the same
// question under the same conditions, remembered the same way.
TEST_F(Sorting, WarningAskedBeforeTheSort) {
  Load('C', 2, {"b", "a"});
  EXPECT_TRUE(Db.AskSortWarning(1));  // no marked record: nothing to ask
  EXPECT_TRUE(Db.AskSortWarning(3));  // no such field: the sort refuses
  EXPECT_TRUE(Dialogs.Warnings.empty());

  Load('C', 2, {"b", "a"}, {'*', ' '});
  Dialogs.Answers = {false};
  EXPECT_FALSE(Db.AskSortWarning(1));
  EXPECT_FALSE(Db.Table.DeleteFlagWarningAccepted);
  EXPECT_TRUE(Db.IsRecordDeleted(1));
  EXPECT_FALSE(Db.Table.Modified);
  Dialogs.Answers = {true};
  EXPECT_TRUE(Db.AskSortWarning(1));
  EXPECT_TRUE(Db.Table.DeleteFlagWarningAccepted);
  EXPECT_TRUE(Db.AskSortWarning(2));  // no second question
  EXPECT_EQ(Dialogs.Warnings, (std::vector<std::string>{kSortWarning, kSortWarning}));
  EXPECT_TRUE(Db.DBsortByField(1, false));
  EXPECT_EQ(Order(), (std::vector<int>{2, 1}));
}

TEST_F(Sorting, WarningOnceAndCancelChangesNothing) {
  Load('C', 2, {"b", "a"}, {'*', ' '});
  Dialogs.Answers = {false};
  EXPECT_FALSE(Db.DBsortByField(1, !Db.Table.DeleteFlagWarningAccepted));
  EXPECT_EQ(Order(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(Db.IsRecordDeleted(1));
  EXPECT_FALSE(Db.Table.DeleteFlagWarningAccepted);
  EXPECT_EQ(Db.Table.SortField, 0);
  EXPECT_FALSE(Db.Table.Modified);
  EXPECT_EQ(Dialogs.Warnings, std::vector<std::string>{kSortWarning});

  Dialogs.Answers = {true};
  EXPECT_TRUE(Db.DBsortByField(1, !Db.Table.DeleteFlagWarningAccepted));
  EXPECT_TRUE(Db.Table.DeleteFlagWarningAccepted);
  EXPECT_EQ(Order(), (std::vector<int>{2, 1}));
  EXPECT_FALSE(Db.IsRecordDeleted(2));
  EXPECT_TRUE(Db.DBsortByField(2, !Db.Table.DeleteFlagWarningAccepted));  // no second question
  EXPECT_EQ(Order(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Dialogs.Warnings, (std::vector<std::string>{kSortWarning, kSortWarning}));

  // Without any dialogs installed the warning counts as Cancel.
  Load('C', 2, {"b", "a"}, {'*', ' '});
  Db.Dialogs = nullptr;
  EXPECT_FALSE(Db.DBsortByField(1, true));
  EXPECT_EQ(Order(), (std::vector<int>{1, 2}));
}

// The warning is about marks the sort removes: with none there is nothing
// to ask, also without dialogs installed.
TEST_F(Sorting, NoWarningWithoutMarks) {
  Load('C', 2, {"b", "a"});
  Db.Dialogs = nullptr;
  EXPECT_TRUE(Db.DBsortByField(1, true));
  EXPECT_EQ(Order(), (std::vector<int>{2, 1}));
  EXPECT_TRUE(Dialogs.Warnings.empty());
}

TEST_F(Sorting, ReorderKeepsMarksWithTheirRecords) {
  Load('C', 2, {"a", "b", "c"}, {' ', '*', ' '});
  EXPECT_TRUE(Db.AnyRecordMarked());
  ASSERT_EQ(Db.DBreorderRecords({2, 3, 1}), 0);
  EXPECT_EQ(Order(), (std::vector<int>{2, 3, 1}));
  EXPECT_TRUE(Db.IsRecordDeleted(1));
  EXPECT_FALSE(Db.IsRecordDeleted(3));
  EXPECT_TRUE(Db.Table.Modified);

  // Anything but each record exactly once changes nothing.
  for (const std::vector<uint32_t>& bad :
       {std::vector<uint32_t>{1, 2}, {1, 1, 2}, {0, 1, 2}, {1, 2, 4}, {1, 2, 3, 3}}) {
    EXPECT_EQ(Db.DBreorderRecords(bad), DBResult::BadRecordOrder);
    EXPECT_EQ(Order(), (std::vector<int>{2, 3, 1}));
  }
  Load('C', 2, {"a", "b"});
  EXPECT_FALSE(Db.AnyRecordMarked());
  ASSERT_EQ(Db.DBreorderRecords({1, 2}), 0);
  EXPECT_FALSE(Db.Table.Modified);
}

TEST_F(Sorting, DeleteRecordsInOnePass) {
  Load('C', 2, {"a", "b", "c", "d"}, {' ', '*', ' ', ' '});
  ASSERT_EQ(Db.DBdeleteRecords({4, 2, 4}), 0);
  EXPECT_EQ(Order(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(Db.AnyRecordMarked());
  EXPECT_EQ(Db.DBdeleteRecords({1, 3}), DBResult::BadRecordNumber);
  EXPECT_EQ(Order(), (std::vector<int>{1, 3}));
  ASSERT_EQ(Db.DBdeleteRecords({1, 2}), 0);
  EXPECT_EQ(Db.Table.RecordCount, 0u);
  EXPECT_FALSE(Db.Table.RecordData);
}

// The ranking the sort follows, spelled out plainly: text by its bytes
// with ASCII letters folded; numbers by value, then the values that are
// no number, then the blank ones.
bool RanksBefore(const std::string& W, const std::string& V, bool Numeric) {
  auto trim = [](const std::string& s) {
    std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  };
  auto isNumber = [](const std::string& s) {
    char* end = nullptr;
    if (s.empty()) return false;
    std::strtod(s.c_str(), &end);
    return *end == '\0';
  };
  auto fold = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
  };
  if (!Numeric) return fold(W) < fold(V);
  std::string tw = trim(W), tv = trim(V);
  int rw = tw.empty() ? 2 : isNumber(tw) ? 0 : 1;
  int rv = tv.empty() ? 2 : isNumber(tv) ? 0 : 1;
  if (rw != rv) return rw < rv;
  return rw == 0 && std::strtod(tw.c_str(), nullptr) < std::strtod(tv.c_str(), nullptr);
}

// The order of a stable selection: repeatedly take the first of the
// remaining values that nothing after it ranks strictly before.
std::vector<int> SelectionOrder(const std::vector<std::string>& Values, bool Numeric) {
  std::vector<bool> placed(Values.size(), false);
  std::vector<int> order;
  for (std::size_t n = 0; n < Values.size(); ++n) {
    std::size_t best = 0;
    while (placed[best])
      ++best;
    for (std::size_t k = best + 1; k < Values.size(); ++k)
      if (!placed[k] && RanksBefore(Values[k], Values[best], Numeric)) best = k;
    placed[best] = true;
    order.push_back(static_cast<int>(best + 1));
  }
  return order;
}

TEST_F(Sorting, SameOrderAsStableSelection) {
  std::mt19937 rng(20210122);
  const char* words[] = {"a", "B", "b", "ab", "Ab", "", "z", "Zz", "m n", "0", "~"};
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const bool numeric = round % 2 == 0;
    std::vector<std::string> values;
    const int count = 1 + static_cast<int>(rng() % 200);
    for (int i = 0; i < count; ++i) {
      if (numeric) {
        switch (rng() % 6) {
          case 0:
            values.push_back("");
            break;
          case 1:
            values.push_back("x" + std::to_string(rng() % 3));
            break;
          case 2:
            values.push_back(std::to_string(static_cast<int>(rng() % 400) - 200) + "." +
                             std::to_string(rng() % 10));
            break;
          default:
            values.push_back(std::to_string(static_cast<int>(rng() % 40) - 20));
            break;
        }
      } else {
        values.push_back(words[rng() % (sizeof words / sizeof words[0])]);
      }
    }
    Load(numeric ? 'N' : 'C', 8, values);
    ASSERT_TRUE(Db.DBsortByField(1, false));
    EXPECT_EQ(Order(), SelectionOrder(values, numeric));
  }
}

// Sorting many records takes other ways through the sort than a handful
// does (distribution passes, keys longer than one machine word, runs of
// equal starts); the order must not change with them.
TEST_F(Sorting, ManyRecordsSameOrderAsStableSort) {
  std::mt19937 rng(7);
  for (const bool numeric : {false, true}) {
    SCOPED_TRACE(numeric ? "N" : "C");
    std::vector<std::string> values;
    for (int i = 0; i < 5000; ++i) {
      if (numeric) {
        const unsigned pick = rng() % 10;
        values.push_back(pick == 0   ? std::string()
                         : pick == 1 ? "n" + std::to_string(rng() % 3)
                                     : std::to_string(static_cast<int>(rng() % 20001) - 10000) + "." +
                                           std::to_string(rng() % 10));
      } else {
        // Long shared starts, so that keys differ only beyond their
        // first 8 and 16 bytes.
        std::string v = std::string(rng() % 2 ? 9 : 17, 'q');
        for (int k = 0; k < 3; ++k)
          v += "aAbB"[rng() % 4];
        values.push_back(v.substr(rng() % 3));
      }
    }
    Load(numeric ? 'N' : 'C', 20, values);
    ASSERT_TRUE(Db.DBsortByField(1, false));
    std::vector<int> expected(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
      expected[i] = static_cast<int>(i + 1);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int A, int B) { return RanksBefore(values[A - 1], values[B - 1], numeric); });
    EXPECT_EQ(Order(), expected);
  }
}

// Values whose order is easy to get wrong once they become fixed-width
// keys, each row read in one code page.
struct OrderCase {
  const char* Name;
  char Type;
  uint8_t Length;
  uint16_t CodePage;
  std::vector<std::string> Values;  // stored bytes, in the table's code page
  std::vector<int> Expected;        // original positions, 1-based
};

class SortingCases : public Sorting, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortingCases, Order) {
  const OrderCase& c = GetParam();
  Load(c.Type, c.Length, c.Values);
  ASSERT_EQ(Db.ChooseCodePage(c.CodePage), 0);
  ASSERT_TRUE(Db.DBsortByField(1, false));
  EXPECT_EQ(Order(), c.Expected);
}

const std::string k27 = "123456789012345678901234567";

const OrderCase kOrderCases[] = {
    // -0, +0 and 0.0 are all zero, kept in their order; -.5 equals -0.5.
    {"SignsAndZeros",
     'N',
     6,
     1252,
     {"5", "-0", "0", "-5", "+0", "0.0", "-0.5", " ", ".5", "-.5"},
     {4, 7, 10, 2, 3, 5, 6, 9, 1, 8}},
    // Text that only starts like a number is no number; "5." is five.
    {"NoNumbers",
     'N',
     8,
     1252,
     {"1e5", "- 5", "--5", "+", "-", ".", "5.", "x", "1.2.3", "12"},
     {7, 10, 1, 2, 3, 4, 5, 6, 8, 9}},
    {"DecimalsDiffer",
     'F',
     10,
     1252,
     {"1.5", "1.50", "1.05", "1.500001", "-1.5", "-1.05", "1"},
     {5, 6, 7, 3, 1, 2, 4}},
    // Eighteen digits still fit one machine word...
    {"EighteenDigits",
     'N',
     19,
     1252,
     {"999999999999999999", "-999999999999999999", "1", "-1", "x"},
     {2, 4, 3, 1, 5}},
    {"EighteenDigitsSplit",
     'N',
     20,
     1252,
     {"99999999.9999999999", "-0.0000000001", "99999999.9999999998", "-99999999.9999999999", ""},
     {4, 2, 3, 1, 5}},
    // ... more compare digit by digit.
    {"BeyondEighteenDigits",
     'N',
     30,
     1252,
     {k27, "-" + k27, "123456789012345678901234566", "0.0000000000000000001", "-0.0000000000000000001", "",
      "abc", "0", "99999999999999999999.5", "-" + k27 + ".5"},
     {10, 2, 5, 8, 4, 9, 3, 1, 7, 6}},
    // Ä (0xC4) and é (0xE9) of 1252 rank by their characters, after every
    // ASCII letter; ASCII letters alone fold.
    {"SingleBytePage",
     'C',
     8,
     1252,
     {"zebra", "\xC4pfel", "apfel", "Apfel",
      "\xE9"
      "clair",
      "Zebra", "ab", "a"},
     {8, 7, 3, 4, 1, 6, 2, 5}},
    // In 866 the byte 0x80 reads as А (U+0410), 0xE0 as р (U+0440) and 0xF0 as Ё (U+0401).
    {"CyrillicPage", 'C', 4, 866, {"\xE0", "\x80", "\xF0", "b"}, {4, 3, 2, 1}},
    // A byte that starts no UTF-8 character reads as a character of its own
    // (U+F7FF for 0xFF), after the others.
    {"Utf8Page",
     'C',
     8,
     65001,
     {"zebra", "\xC3\x84pfel", "\xFF", "apfel", "Apfel",
      "\xC3\xA9"
      "clair",
      "Zebra", "ab", "a"},
     {9, 8, 4, 5, 1, 7, 2, 6, 3}},
    // 南 (U+5357) after 北 (U+5317), both after ASCII.
    {"DoubleBytePage", 'C', 4, 936, {"\xC4\xCF", "\xB1\xB1", "b", "A"}, {4, 3, 2, 1}},
    // A character beyond ASCII makes a number field's value no number.
    {"NumbersInUtf8Page", 'N', 4, 65001, {" 10", "  9", "-1", "x", "", "\xC3\x84"}, {3, 2, 1, 4, 6, 5}},
    {"NumbersInSingleBytePage", 'N', 4, 1252, {"5", "\xB2", "1\xA0", "-2"}, {4, 1, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Keys, SortingCases, ::testing::ValuesIn(kOrderCases),
                         [](const ::testing::TestParamInfo<OrderCase>& Info) { return Info.param.Name; });

// The binary numbers of Visual FoxPro tables sort by value: integers (I),
// doubles (B, -0 equal to 0, a NaN after the numbers), currency (Y),
// date-times (T, day first, then milliseconds); null values come last.
struct BinaryCase {
  const char* Name;
  uint32_t Field;
  std::vector<int> Expected;
};

class SortingBinary : public Sorting, public ::testing::WithParamInterface<BinaryCase> {};

TEST_P(SortingBinary, ByValue) {
  auto le = [](int64_t V, int Bytes) { return DbfBytes::Le(static_cast<uint64_t>(V), Bytes); };
  auto at = [&](int64_t Day, int64_t Ms) { return le(Day, 4) + le(Ms, 4); };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const int64_t low = std::numeric_limits<int64_t>::min(), high = std::numeric_limits<int64_t>::max();
  DbfBytes t;
  t.Version(0x30).AfterTerminator(std::string(263, '\0'));
  t.Field("I", 'I', 4).Field("B", 'B', 8, 2).Field("Y", 'Y', 8).Field("T", 'T', 8);
  t.Field("NI", 'I', 4).Flags(0x02).Field("ID", 'N', 1).Field("_NullFlags", '0', 1).Flags(0x05);
  // NI is null where the last byte is 1.
  t.RawRecord(" " + le(-42, 4) + DbfBytes::LeDouble(2.5) + le(1234500, 8) + at(2460000, 100) + le(0, 4) +
              "1\x01");
  t.RawRecord(" " + le(7, 4) + DbfBytes::LeDouble(-0.125) + le(-5, 8) + at(2460000, 50) + le(3, 4) + "2" +
              std::string(1, '\0'));
  t.RawRecord(" " + le(0, 4) + DbfBytes::LeDouble(0.0) + le(0, 8) + at(0, 0) + le(-1, 4) + "3" +
              std::string(1, '\0'));
  t.RawRecord(" " + le(INT32_MAX, 4) + DbfBytes::LeDouble(nan) + le(high, 8) + at(2459999, 86399999) +
              le(9, 4) + "4\x01");
  t.RawRecord(" " + le(INT32_MIN, 4) + DbfBytes::LeDouble(-0.0) + le(low, 8) + at(2460000, 50) + le(3, 4) +
              "5" + std::string(1, '\0'));
  ASSERT_EQ(Db.DBreadFile(Dir.Write("t.dbf", t.Build())), 0);
  ASSERT_TRUE(Db.DBsortByField(static_cast<int32_t>(GetParam().Field), false));
  EXPECT_EQ(Order(6), GetParam().Expected);
}

const BinaryCase kBinaryCases[] = {
    {"Integer", 1, {5, 1, 3, 2, 4}},  {"Double", 2, {2, 3, 5, 1, 4}},   {"Currency", 3, {5, 2, 3, 1, 4}},
    {"DateTime", 4, {3, 4, 2, 5, 1}}, {"NullLast", 5, {3, 2, 5, 1, 4}},
};

INSTANTIATE_TEST_SUITE_P(Types, SortingBinary, ::testing::ValuesIn(kBinaryCases),
                         [](const ::testing::TestParamInfo<BinaryCase>& Info) { return Info.param.Name; });

}  // namespace
