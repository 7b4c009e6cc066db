// Small stateless text and date helpers shared by the engine and the window.
// Texts are 8-bit strings; every length, width and position counts bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The build date of this version, always "2021-01-22" whatever the locale.
std::string BuildDateText();
// The first Count bytes of Text, or Text itself when it is not longer.
std::string TakeLeft(const std::string& Text, uint8_t Count);
// Exactly Width bytes: leading spaces, or the last Width bytes when too long.
std::string RightJustify(const std::string& Text, uint8_t Width);
// Exactly Width bytes: trailing spaces, or the first Width bytes when too long.
std::string LeftJustify(const std::string& Text, uint32_t Width);
// Text without any byte of code 0..32, wherever it stands.
std::string RemoveBlanks(const std::string& Text);
// Reduces typed text to digits and at most one "." with at most Decimals
// digits behind it (no point at all when Decimals <= 0).
std::string NormaliseNumberText(const std::string& Text, int32_t Decimals);
// The file name without directory and without everything from its first ".".
std::string ExtractBareFileName(const std::string& FileName);

// Blanks as dBase pads values and readers trim them: bytes of code 0..32.
// Inline, because matching and filtering test them for every value.
inline bool IsBlank(uint8_t Byte) {
  return Byte <= 32;
}
// True when Bytes[0, Length) holds nothing but blanks (also when empty).
inline bool AllBlank(const uint8_t* Bytes, std::size_t Length) {
  for (std::size_t i = 0; i < Length; ++i)
    if (!IsBlank(Bytes[i])) return false;
  return true;
}
// Narrows [Bytes, Bytes + Length) to what lies between blanks at both ends.
inline void Trim(const uint8_t*& Bytes, std::size_t& Length) {
  while (Length > 0 && IsBlank(Bytes[0])) {
    ++Bytes;
    --Length;
  }
  while (Length > 0 && IsBlank(Bytes[Length - 1]))
    --Length;
}
// Text without the blanks at both ends.
std::string Trimmed(const std::string& Text);

// The letter a logical field stores for a first letter: T for T, t, J, j,
// Y, y; F for F, f, N, n; ? for anything else, the empty text's 0 included.
char LogicalLetter(char First);
