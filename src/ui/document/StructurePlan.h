// A table's fields as the structure dialog plans them, and how the plan is
// carried out on an engine: deletions, renames, changes of type, length
// and decimals, new fields, then the order. System fields (_NullFlags) are
// never planned; they stay last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"

struct PlannedField {
  uint32_t Origin = 0;  // the field's number before the change; 0 for a new field
  std::string Name;
  char Type = 'C';
  uint8_t Length = 10;
  uint8_t Decimals = 0;
};

struct StructureOutcome {
  // A field whose values did not all convert (or were cut): how many did,
  // and the records of those that did not.
  struct FieldValues {
    std::string Field;
    uint32_t Converted = 0;
    std::vector<uint32_t> Records;
  };
  std::vector<FieldValues> Refused;
  std::vector<FieldValues> Cut;
  // The field a refusal other than unconvertible values names.
  std::string FailedField;
};

// The fields as they are, in order, system fields left out.
std::vector<PlannedField> CurrentStructure(const TSimpleDBase& Engine);

// Carries Plan out on Engine. Every field whose values do not convert is
// listed before -33123 is returned; any other refusal stops at once with
// its code and FailedField. 0 when done (cut values listed in Cut). The
// engine is left partly changed on a refusal: the caller takes it back.
int32_t ApplyStructure(TSimpleDBase& Engine, const std::vector<PlannedField>& Plan,
                       StructureOutcome& Outcome);
