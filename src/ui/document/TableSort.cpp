#include "TableSort.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

bool NumericType(char Type) {
  switch (Type) {
    case 'N':
    case 'F':
    case 'I':
    case 'B':
    case 'Y':
    case 'O':
    case '+':
      return true;
    default:
      return false;
  }
}

std::string TrimmedText(const std::string& Text) {
  const std::size_t first = Text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

// One field's values, ready to compare: a number, or a text key. Blank
// values (and null ones) are marked so that they go last.
struct Column {
  bool Numeric = false;
  bool Descending = false;
  std::vector<double> Numbers;
  std::vector<QCollatorSortKey> Collated;
  std::vector<std::string> Texts;
  std::vector<uint8_t> Blank;
  // <0, 0, >0 as record A (0-based) sorts before, with or after B.
  int Compare(uint32_t A, uint32_t B) const {
    if (Blank[A] || Blank[B]) return static_cast<int>(Blank[A]) - static_cast<int>(Blank[B]);
    int order = 0;
    if (Numeric)
      order = Numbers[A] < Numbers[B] ? -1 : Numbers[B] < Numbers[A] ? 1 : 0;
    else if (!Collated.empty())
      order = Collated[A].compare(Collated[B]);
    else
      order = Texts[A].compare(Texts[B]);
    return Descending ? -order : order;
  }
};

Column ReadColumn(const TSimpleDBase& Table, const SortKey& Key, TextOrder Text, const QCollator& Collator) {
  const uint32_t count = Table.Table.RecordCount;
  const char type = Table.Table.Fields[Key.Field - 1].FieldType;
  Column column;
  column.Numeric = NumericType(type);
  column.Descending = Key.Descending;
  column.Blank.resize(count);
  if (column.Numeric) column.Numbers.resize(count);
  const bool collate = !column.Numeric && type != 'D' && Text == TextOrder::Locale;
  if (collate)
    column.Collated.reserve(count);
  else if (!column.Numeric)
    column.Texts.resize(count);
  std::string value;
  for (uint32_t r = 0; r < count; ++r) {
    Table.DBreadText(Key.Field, r + 1, value);
    std::string shown = TrimmedText(value);
    // A blank date reads as its separators alone.
    column.Blank[r] =
        shown.empty() || (type == 'D' && shown.find_first_of("0123456789") == std::string::npos);
    if (column.Numeric) {
      char* end = nullptr;
      column.Numbers[r] = std::strtod(shown.c_str(), &end);
      // Text that is no number sorts with the blank values.
      if (end == shown.c_str()) column.Blank[r] = 1;
    } else if (collate) {
      column.Collated.push_back(Collator.sortKey(QString::fromStdString(shown)));
    } else {
      column.Texts[r] = std::move(shown);
    }
  }
  return column;
}

}  // namespace

std::vector<uint32_t> SortedRecords(const TSimpleDBase& Table, const std::vector<SortKey>& Keys,
                                    TextOrder Text) {
  const uint32_t count = Table.Table.RecordCount;
  // The C locale states no language; people still expect "Ängela" beside
  // "Angela", which a neutral collation gives.
  QLocale locale;
  if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
  QCollator collator{locale};
  std::vector<Column> columns;
  for (const SortKey& key : Keys)
    if (key.Field >= 1 && key.Field <= Table.Table.FieldCount)
      columns.push_back(ReadColumn(Table, key, Text, collator));
  std::vector<uint32_t> order(count);
  for (uint32_t r = 0; r < count; ++r)
    order[r] = r;
  std::stable_sort(order.begin(), order.end(), [&columns](uint32_t A, uint32_t B) {
    for (const Column& column : columns)
      if (const int c = column.Compare(A, B)) return c < 0;
    return false;
  });
  for (uint32_t& r : order)
    ++r;
  return order;
}
