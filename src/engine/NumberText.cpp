#include "NumberText.h"

namespace {

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// Adds one to the decimal digits in Digits (a carry past the first digit
// puts a new "1" in front).
void AddOne(std::string& Digits) {
  for (std::size_t i = Digits.size(); i-- > 0;) {
    if (Digits[i] != '9') {
      ++Digits[i];
      return;
    }
    Digits[i] = '0';
  }
  Digits.insert(Digits.begin(), '1');
}

// True when Text[First, Last) is already written as the field writes it:
// a minus only before a number that is not zero, no leading zero before
// another digit, exactly Decimals digits behind a point (none without
// decimals), and room in Length. Most values arrive so (from the grid, a
// paste, an exported file); they are stored as they are.
bool WrittenAsStored(const std::string& Text, std::size_t First, std::size_t Last, uint8_t Length,
                     uint8_t Decimals) {
  if (Last - First > Length) return false;
  std::size_t i = First;
  const bool negative = Text[i] == '-';
  if (negative) ++i;
  const std::size_t wholeStart = i;
  bool nonZero = false;
  while (i < Last && IsDigit(Text[i])) {
    nonZero = nonZero || Text[i] != '0';
    ++i;
  }
  const std::size_t whole = i - wholeStart;
  if (whole == 0 || (whole > 1 && Text[wholeStart] == '0')) return false;
  if (Decimals > 0) {
    if (i >= Last || Text[i] != '.') return false;
    ++i;
    const std::size_t fractionStart = i;
    while (i < Last && IsDigit(Text[i])) {
      nonZero = nonZero || Text[i] != '0';
      ++i;
    }
    if (i - fractionStart != Decimals) return false;
  }
  return i == Last && (nonZero || !negative);
}

}  // namespace

NumberFit FitNumber(const std::string& Text, uint8_t Length, uint8_t Decimals) {
  NumberFit fit;
  std::size_t first = 0, last = Text.size();
  while (first < last && static_cast<unsigned char>(Text[first]) <= 32)
    ++first;
  while (last > first && static_cast<unsigned char>(Text[last - 1]) <= 32)
    --last;
  if (first == last) {
    fit.Text.assign(Length, ' ');
    return fit;
  }
  if (WrittenAsStored(Text, first, last, Length, Decimals)) {
    fit.Text.reserve(Length);
    fit.Text.assign(Length - (last - first), ' ');
    fit.Text.append(Text, first, last - first);
    return fit;
  }

  std::size_t i = first;
  const bool negative = Text[i] == '-';
  if (Text[i] == '+' || Text[i] == '-') ++i;
  std::string whole, fraction;
  while (i < last && IsDigit(Text[i]))
    whole.push_back(Text[i++]);
  if (i < last && Text[i] == '.') {
    ++i;
    while (i < last && IsDigit(Text[i]))
      fraction.push_back(Text[i++]);
  }
  if (i != last || (whole.empty() && fraction.empty())) {
    fit.Result = NumberFit::NotANumber;
    return fit;
  }

  // Round to the field's decimals: the first dropped digit decides, 5 and
  // above away from zero (the sign is applied afterwards).
  const bool roundUp = fraction.size() > Decimals && fraction[Decimals] >= '5';
  fraction.resize(Decimals, '0');
  std::string digits = whole + fraction;
  if (roundUp) AddOne(digits);
  whole = digits.substr(0, digits.size() - Decimals);
  fraction = digits.substr(digits.size() - Decimals);
  whole.erase(0, whole.find_first_not_of('0'));
  const bool zero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;

  std::string number = (negative && !zero) ? "-" : "";
  number += whole.empty() ? "0" : whole;
  if (Decimals > 0) number += "." + fraction;
  if (number.size() > Length && whole.empty() && Decimals > 0) number.erase(number.find('0'), 1);  // ".50"
  if (number.size() > Length) {
    fit.Result = NumberFit::TooLong;
    return fit;
  }
  fit.Text = std::string(Length - number.size(), ' ') + number;
  return fit;
}
