#include "TextUtils.h"

#include <cstdio>
#include <ctime>

std::string BuildDateText() {
  // Parse the fixed build date by its field order and format it with a
  // fixed pattern, so the user's regional date settings never leak in and
  // are never touched.
  const char* stamp = "2021/01/22";
  int year = 0, month = 0, day = 0;
  if (std::sscanf(stamp, "%4d/%2d/%2d", &year, &month, &day) != 3) return std::string();
  std::tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  char out[16];
  std::size_t n = std::strftime(out, sizeof out, "%Y-%m-%d", &when);
  return std::string(out, n);
}

std::string TakeLeft(const std::string& Text, uint8_t Count) {
  return Text.size() > Count ? Text.substr(0, Count) : Text;
}

std::string RightJustify(const std::string& Text, uint8_t Width) {
  if (Text.size() > Width) return Text.substr(Text.size() - Width);
  return std::string(Width - Text.size(), ' ') + Text;
}

std::string LeftJustify(const std::string& Text, uint32_t Width) {
  if (Text.size() >= Width) return Text.substr(0, Width);
  return Text + std::string(Width - Text.size(), ' ');
}

std::string RemoveBlanks(const std::string& Text) {
  std::string out;
  out.reserve(Text.size());
  for (unsigned char c : Text)
    if (c > 32) out.push_back(static_cast<char>(c));
  return out;
}

std::string NormaliseNumberText(const std::string& Text, int32_t Decimals) {
  // Digits only, in their order; remember how many digits stood ahead of the
  // first ".", which is where the point goes back. For a text with only
  // digits ahead of its point this is exactly the point's old place; any
  // other character ahead of it (a sign, a comma, a letter) is dropped and
  // the point still follows the same digits, so the typed value is kept.
  std::string digits;
  digits.reserve(Text.size());
  std::size_t digitsBeforePoint = 0;
  bool sawPoint = false;
  for (char c : Text) {
    if (c == '.') {
      sawPoint = true;
    } else if (c >= '0' && c <= '9') {
      digits.push_back(c);
      if (!sawPoint) ++digitsBeforePoint;
    }
  }
  // Without a point (an empty box among such texts) the digits alone keep
  // the value typed; the point is added when the user types it.
  if (Decimals <= 0 || !sawPoint) return digits;

  std::string out = digits.substr(0, digitsBeforePoint) + ".";
  std::string behind = digits.substr(digitsBeforePoint);
  if (behind.size() > static_cast<std::size_t>(Decimals)) behind.resize(static_cast<std::size_t>(Decimals));
  out += behind;
  if (behind.size() <= 1) out.push_back('0');
  return out;
}

std::string ExtractBareFileName(const std::string& FileName) {
  std::size_t cut = FileName.find_last_of("\\/:");
  std::string name = cut == std::string::npos ? FileName : FileName.substr(cut + 1);
  std::size_t dot = name.find('.');
  // Not through the 8-bit TakeLeft: a name may be longer than 255 bytes.
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Trimmed(const std::string& Text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(Text.data());
  std::size_t length = Text.size();
  Trim(bytes, length);
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

char LogicalLetter(char First) {
  switch (First) {
    case 'T':
    case 't':
    case 'J':
    case 'j':
    case 'Y':
    case 'y':
      return 'T';
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      return 'F';
    default:
      return '?';
  }
}
