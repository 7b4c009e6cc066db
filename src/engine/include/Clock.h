// The engine's clock: the date a save writes into the table's header, and
// the seam through which tests fix it.
#pragma once

#include <cstdint>

namespace DbaseFile {

// Today's date as a table header holds it: years since 1900, month, day
// (local time).
void Today(uint8_t Date[3]);
// Test seam: the date Today() gives; nullptr for the real one.
void SetTodayForTests(const uint8_t* Date);

}  // namespace DbaseFile
