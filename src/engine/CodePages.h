// Conversion between UTF-8 and the single-byte code pages a table may use.
//
// Each converted code page gets a 256-entry byte table, built once per
// process through iconv; after that reading a byte is a table lookup.
//
// Choices that keep a user's bytes intact:
// - A byte the code page leaves undefined reads as the private-use character
//   U+F700 + byte and is written back as that same byte, so loading, editing
//   another cell and saving never changes it.
// - A character the code page cannot hold, and any byte of malformed UTF-8,
//   is written as "?" (0x3F); the rest of the text is converted as usual.
#pragma once

#include <cstdint>
#include <string>

namespace CodePages {

// True for 437, 850, 852, 866, 874 and 1250..1257; every other code page
// passes bytes through unchanged.
bool IsConverted(uint16_t CodePage);

std::string ToUtf8(uint16_t CodePage, const char* Bytes, std::size_t Length);
std::string FromUtf8(uint16_t CodePage, const std::string& Utf8);

}  // namespace CodePages
