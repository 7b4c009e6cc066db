// The words the open command shows for a load that failed.
#pragma once

#include <QString>
#include <cstdint>

// The reason for load result Code: the three operating-system codes that
// have a name (2, 3, 5) in words, any other as "IO error code " and the
// number.
QString LoadFailureReason(int32_t Code);
