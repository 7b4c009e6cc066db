// The small table most window tests start from: five records "r1".."r5" in
// field A (C 3), 5..1 in field B (N 3) and, unless WithC is false,
// "c1".."c5" in field C (C 2).
#pragma once

#include <string>

#include "DbfBytes.h"

inline std::string FiveRecords(bool WithC = true) {
  DbfBytes table;
  table.Field("A", 'C', 3).Field("B", 'N', 3);
  if (WithC) table.Field("C", 'C', 2);
  for (int i = 1; i <= 5; ++i) {
    if (WithC)
      table.Row({"r" + std::to_string(i), std::to_string(6 - i), "c" + std::to_string(i)});
    else
      table.Row({"r" + std::to_string(i), std::to_string(6 - i)});
  }
  return table.Build();
}
