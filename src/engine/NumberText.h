// How a typed number becomes the text of an N or F field: right-aligned,
// with exactly the field's decimals, rounded half away from zero, and never
// a different number because it was cut to fit.
#pragma once

#include <cstdint>
#include <string>

struct NumberFit {
  enum Outcome : uint8_t {
    Stored,      // Text holds the field's bytes
    NotANumber,  // the text is neither blank nor a number
    TooLong,     // the number needs more bytes than the field has
  };
  Outcome Result = Stored;
  std::string Text;  // exactly Length bytes when Stored
};

// Text: blanks (code 0..32) around it are ignored; then an optional sign,
// digits with at most one "." among them and at least one digit ("12",
// "-3.5", "+.5", "7."). Blank text gives Length spaces. The whole part
// loses a lone leading 0 only when that is what makes the value fit
// ("0.50" is stored as ".50" in a field of 3). Works on the digits as
// text, so any number of digits is exact.
NumberFit FitNumber(const std::string& Text, uint8_t Length, uint8_t Decimals);
