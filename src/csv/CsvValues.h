// The CSV library's own value rules, shared by the type guess and the two
// passes of the import (CsvColumns.cpp).
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

class TSimpleDBase;

namespace CsvValues {

constexpr std::size_t kMaxText = 254;
constexpr std::size_t kMaxNumberWidth = 20;
constexpr std::size_t kMaxDecimals = 15;

// The date as YYYY-MM-DD, or empty when Text is no date of either form.
std::string IsoDateOf(const std::string& Text);
// The logical letter Text stands for, or 0.
char LogicalOf(const std::string& Text);
bool AsciiOnly(const std::string& Text);
QString Utf8(const std::string& Text);
// Characters a page refused, as a user can read them: invisible ones (a
// byte-order mark, a control character) by their number.
QString RefusedText(const std::vector<std::string>& Refused);
// The text DBwriteData takes for Value in Field of Table, checked so that
// nothing is cut, rounded or dropped on the way; false with Why otherwise.
bool StoredValue(const std::string& Value, const TSimpleDBase& Table, uint32_t Field, std::string& Out,
                 QString& Why);

}  // namespace CsvValues
