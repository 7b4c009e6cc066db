// Lower case for searching and filtering with the letter case ignored, the
// same on every machine.
#pragma once

#include <string>

// C lower-cased, for the scripts the code pages of dBase tables hold
// (Latin, Greek, Cyrillic); every other character as it is.
char32_t LowerChar(char32_t C);
// UTF-8 text lower-cased character by character; bytes outside any
// well-formed sequence stay as they are.
std::string LowerUtf8(const std::string& Text);
