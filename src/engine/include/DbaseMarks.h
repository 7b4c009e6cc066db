// The dBase way of deleting: records are marked first (deletion byte "*")
// and removed only when the table is packed. A marked record stays in the
// table and in the saved file until then, so a mark can be taken back.
#pragma once

#include <cstdint>
#include <vector>

#include "DbaseSimpleAccess.h"

// Records whose deletion byte is "*", ascending.
std::vector<uint32_t> MarkedRecords(const TSimpleDBase& Engine);

// Sets ("*") or clears (" ") the deletion byte of each record in Records;
// numbers outside 1..RecordCount are skipped. Returns how many bytes
// changed; the table is marked modified when any did.
uint32_t SetRecordMarks(TSimpleDBase& Engine, const std::vector<uint32_t>& Records, bool Marked);

// Removes every marked record in one pass over the block, in place.
// Returns how many were removed; the table is marked modified when any
// were. Removes none while the memo file is damaged (MemoWriteRefusal).
uint32_t PackRecords(TSimpleDBase& Engine);
