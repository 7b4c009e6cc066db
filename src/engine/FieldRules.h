// The rules a field's name and decimals follow, shared by adding, renaming
// and changing fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"

namespace FieldRules {

// A name every dBase reader finds the field by: 1..10 characters, a letter
// first, then letters, digits and "_" of ASCII only, and no field of
// Fields has it in any letter case (Skip, 1-based, is not counted; 0 for
// none). 0 or the result code saying what is wrong.
int32_t CheckName(const std::string& Name, const std::vector<DBField>& Fields, uint32_t Skip = 0);
// The name as stored: upper-cased, padded with zero bytes to 11 bytes.
std::string StoredName(const std::string& Name);
// Decimals of a number field leave room for a digit and the point, and
// stay within what readers hold exactly in a double.
bool DecimalsFit(uint8_t Decimals, uint8_t Length);
bool VisualFoxPro(uint8_t Version);

}  // namespace FieldRules
