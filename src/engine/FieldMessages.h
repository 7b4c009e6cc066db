// The messages a value is refused with, in German for the user. Every way
// into a field words them alike, so they are made in one place.
#pragma once

#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"

namespace FieldMessages {

// The field of Table as a message names it: "das Feld PREIS (N 5,2)", "das
// Feld NAME (C 5)", "das Feld DATUM (D)"; the name read in the table's page,
// the width as the table reads it.
std::string FieldWithType(const TSimpleDBase& Table, const DBField& Field);
std::string NotANumber(const TSimpleDBase& Table, const std::string& Value, const DBField& Field);
std::string NumberTooLong(const TSimpleDBase& Table, const std::string& Value, const DBField& Field);
// The characters the table's page cannot hold, each once, and that the
// value was not stored.
std::string CharactersRefused(const std::string& CodePageText, const std::vector<std::string>& Characters);
// Why DBwriteData does not change a field: it counts by itself, or it is
// of a type Orvella only shows.
std::string AutoIncrement(const TSimpleDBase& Table, const DBField& Field);
std::string ReadOnly(const TSimpleDBase& Table, const DBField& Field);

}  // namespace FieldMessages
