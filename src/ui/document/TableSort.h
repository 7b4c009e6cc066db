// The order of a sort by one or more fields, each ascending or descending:
// numbers by value, dates by date, text by the user's locale (a collation,
// as people expect "Ängela" beside "Angela") or by code point order. The
// order is stable, and blank values go last in either direction. The
// engine then puts the records in this order.
#pragma once

#include <cstdint>
#include <vector>

#include "DbaseSimpleAccess.h"

struct SortKey {
  uint32_t Field = 1;  // 1-based
  bool Descending = false;
};

enum class TextOrder { Locale, CodePoints };

// Order[k] is the number (1-based) of the record that comes k-th.
std::vector<uint32_t> SortedRecords(const TSimpleDBase& Table, const std::vector<SortKey>& Keys,
                                    TextOrder Text);
