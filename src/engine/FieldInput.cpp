// What typed text becomes in a field. Each type's rule ends in the value
// DBwriteData's own fitting (FitNumber, the code page, the date cut)
// stores unchanged, so what is accepted here is exactly what is stored.
#include "FieldInput.h"

#include <cstdlib>

#include "CodePages.h"
#include "DbaseSimpleAccess.h"
#include "FieldMessages.h"
#include "NumberText.h"
#include "TextUtils.h"

namespace {

FieldInput Stored(std::string Value) {
  FieldInput input;
  input.Result = FieldInput::Outcome::Stored;
  input.Value = std::move(Value);
  return input;
}

FieldInput Refused(std::string Reason) {
  FieldInput input;
  input.Result = FieldInput::Outcome::Refused;
  input.Reason = std::move(Reason);
  return input;
}

// The length of the UTF-8 character at Text[At]; a byte that starts no
// well-formed character counts as one of its own.
std::size_t CharacterAt(const std::string& Text, std::size_t At) {
  char32_t c = 0;
  const std::size_t length = CodePages::DecodeUtf8(Text.data(), Text.size(), At, c);
  return length == 0 ? 1 : length;
}

// A text as a message names it: a long paste by its first characters.
std::string Abbreviated(const std::string& Text) {
  constexpr std::size_t kShown = 40;
  std::size_t at = 0;
  for (std::size_t count = 0; at < Text.size() && count < kShown; ++count)
    at += CharacterAt(Text, at);
  return at < Text.size() ? Text.substr(0, at) + "\xE2\x80\xA6" : Text;
}

std::string Quoted(const std::string& Text) {
  return "\"" + Abbreviated(Text) + "\"";
}

// ---------------------------------------------------------------- text

FieldInput TextInput(const TSimpleDBase& Engine, const DBField& Field, const std::string& Typed) {
  // The blanks and control characters at both ends are what a cell shows
  // as padding anyway; inside the text they stay.
  const std::string text = Trimmed(Typed);
  const uint16_t page = Engine.Table.CodePage;
  const CodePages::Encoded encoded = CodePages::Encode(page, text);
  if (!encoded.Refused.empty())
    return Refused(FieldMessages::CharactersRefused(Engine.Table.CodePageText, encoded.Refused));
  const uint32_t width = FieldWidth(Field, Engine.Table.LongChars);
  if (encoded.Bytes.size() <= width) return Stored(text);

  // Character by character, so that the cut falls between two characters
  // whatever the page (a page without conversion keeps the UTF-8 bytes).
  std::size_t kept = 0, used = 0, characters = 0;
  bool full = false;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    const std::size_t length = CharacterAt(text, at);
    if (!full) {
      const std::size_t bytes = CodePages::Encode(page, text.substr(at, length)).Bytes.size();
      full = used + bytes > width;
      if (!full) {
        used += bytes;
        kept = at + length;
      }
    }
    at += length;
  }
  FieldInput input;
  input.Result = FieldInput::Outcome::TooLong;
  input.Cut = Trimmed(text.substr(0, kept));
  // Where each character takes one byte, characters are what the user
  // counts; elsewhere only bytes say why the text does not fit.
  const std::string unit = encoded.Bytes.size() == characters ? " Zeichen" : " Bytes";
  input.Reason = "Der Text " + Quoted(text) + " ist zu lang für " +
                 FieldMessages::FieldWithType(Engine, Field) + ": " + std::to_string(encoded.Bytes.size()) +
                 unit + ", Platz für " + std::to_string(width) + ".";
  return input;
}

// ---------------------------------------------------------------- numbers

FieldInput NumberInput(const TSimpleDBase& Engine, const DBField& Field, const std::string& Typed) {
  // Blanks anywhere (a thousands gap, a pasted tab) say nothing about the
  // number; a comma is the point as Germans write it. FitNumber then takes
  // nothing but a plain decimal number.
  std::string number = RemoveBlanks(Typed);
  for (char& c : number)
    if (c == ',') c = '.';
  const NumberFit fit = FitNumber(number, Field.FieldLength, Field.FieldDecimals);
  switch (fit.Result) {
    case NumberFit::Stored:
      return Stored(fit.Text);
    case NumberFit::TooLong:
      return Refused(FieldMessages::NumberTooLong(Engine, Abbreviated(Trimmed(Typed)), Field));
    default:
      return Refused(FieldMessages::NotANumber(Engine, Abbreviated(Trimmed(Typed)), Field));
  }
}

// ---------------------------------------------------------------- logicals

std::string LowerAscii(std::string Text) {
  for (char& c : Text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return Text;
}

FieldInput LogicalInput(const std::string& Typed) {
  const std::string text = Trimmed(Typed);
  if (text.size() == 1) return Stored(std::string(1, LogicalLetter(text[0])));
  const std::string word = LowerAscii(text);
  if (word == "true" || word == "yes" || word == "ja") return Stored("T");
  if (word == "false" || word == "no" || word == "nein") return Stored("F");
  // Other text goes by its first letter, as a logical field has always
  // taken it; nothing is unknown.
  return Stored(std::string(1, LogicalLetter(text.empty() ? '\0' : text[0])));
}

// ---------------------------------------------------------------- dates

struct Date {
  int Year = 0, Month = 0, Day = 0;
};

bool Exists(const Date& D) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (D.Year < 1 || D.Year > 9999 || D.Month < 1 || D.Month > 12 || D.Day < 1) return false;
  const bool leap = (D.Year % 4 == 0 && D.Year % 100 != 0) || D.Year % 400 == 0;
  return D.Day <= kDays[D.Month - 1] + (D.Month == 2 && leap ? 1 : 0);
}

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// Reads Least..Most digits at Text[At] into Value; At moves behind them.
bool Digits(const std::string& Text, std::size_t& At, std::size_t Least, std::size_t Most, int& Value,
            std::size_t& Count) {
  Count = 0;
  Value = 0;
  while (At < Text.size() && IsDigit(Text[At]) && Count < Most) {
    Value = Value * 10 + (Text[At++] - '0');
    ++Count;
  }
  return Count >= Least && (At == Text.size() || !IsDigit(Text[At]));
}

// YYYY-MM-DD, the grid's own form (the month and day may have one digit).
bool IsoForm(const std::string& Text, Date& D) {
  std::size_t at = 0, count = 0;
  return Digits(Text, at, 4, 4, D.Year, count) && at < Text.size() && Text[at++] == '-' &&
         Digits(Text, at, 1, 2, D.Month, count) && at < Text.size() && Text[at++] == '-' &&
         Digits(Text, at, 1, 2, D.Day, count) && at == Text.size();
}

// D.M.YYYY and D.M.YY, with "." or "/" after day and month; a two-digit
// year 00..29 is 20xx, 30..99 19xx.
bool DottedForm(const std::string& Text, Date& D) {
  std::size_t at = 0, count = 0;
  if (!Digits(Text, at, 1, 2, D.Day, count) || at >= Text.size()) return false;
  const char separator = Text[at++];
  if (separator != '.' && separator != '/') return false;
  if (!Digits(Text, at, 1, 2, D.Month, count) || at >= Text.size() || Text[at++] != separator) return false;
  if (!Digits(Text, at, 2, 4, D.Year, count) || at != Text.size() || count == 3) return false;
  if (count == 2) D.Year += D.Year < 30 ? 2000 : 1900;
  return true;
}

int Number(const std::string& Text, std::size_t From, std::size_t Count) {
  return std::atoi(Text.substr(From, Count).c_str());
}

// Eight digits, DDMMYYYY or YYYYMMDD: the reading that is a real date;
// where both are, the one whose year lies nearer to 2000.
bool EightDigits(const std::string& Text, Date& D) {
  if (Text.size() != 8) return false;
  for (char c : Text)
    if (!IsDigit(c)) return false;
  const Date dayFirst{Number(Text, 4, 4), Number(Text, 2, 2), Number(Text, 0, 2)};
  const Date yearFirst{Number(Text, 0, 4), Number(Text, 4, 2), Number(Text, 6, 2)};
  const bool dayFirstExists = Exists(dayFirst), yearFirstExists = Exists(yearFirst);
  if (dayFirstExists && yearFirstExists)
    D = std::abs(dayFirst.Year - 2000) < std::abs(yearFirst.Year - 2000) ? dayFirst : yearFirst;
  else if (dayFirstExists)
    D = dayFirst;
  else if (yearFirstExists)
    D = yearFirst;
  return dayFirstExists || yearFirstExists;
}

// YYYY-MM-DD of a date that exists.
std::string IsoText(const Date& D) {
  std::string text = "0000-00-00";
  auto put = [&text](std::size_t At, std::size_t Width, int Value) {
    for (std::size_t i = Width; i-- > 0; Value /= 10)
      text[At + i] = static_cast<char>('0' + Value % 10);
  };
  put(0, 4, D.Year);
  put(5, 2, D.Month);
  put(8, 2, D.Day);
  return text;
}

FieldInput DateInput(const TSimpleDBase& Engine, const DBField& Field, const std::string& Typed) {
  // DBwriteData keeps eight bytes of YYYY-MM-DD text; a shorter field
  // (only a damaged table has one) takes no date at all.
  if (Field.FieldLength < 8) return Refused(FieldMessages::ReadOnly(Engine, Field));
  const std::string text = Trimmed(Typed);
  // The grid's text of a blank date, which DBwriteData stores as eight blanks.
  if (text.empty()) return Stored("    -  -  ");
  Date day;
  if (EightDigits(text, day) || ((IsoForm(text, day) || DottedForm(text, day)) && Exists(day))) {
    return Stored(IsoText(day));
  }
  return Refused(Quoted(text) + " ist kein Datum; " + FieldMessages::FieldWithType(Engine, Field) +
                 " nimmt ein Datum wie 24.12.2023, 24.12.23, 2023-12-24 oder 20231224.");
}

}  // namespace

FieldInput ReadFieldInput(const TSimpleDBase& Table, uint32_t Field, const std::string& Typed) {
  const DBFile& table = Table.Table;
  if (Field == 0 || Field > table.FieldCount || Field > table.Fields.size())
    return Refused("Die Tabelle hat kein Feld " + std::to_string(Field) + ".");
  const DBField& field = table.Fields[Field - 1];
  if (Table.FieldAutoIncrement(Field)) return Refused(FieldMessages::AutoIncrement(Table, field));
  if (!Table.FieldEditable(Field)) return Refused(FieldMessages::ReadOnly(Table, field));
  switch (field.FieldType) {
    case 'N':
    case 'F':
      return NumberInput(Table, field, Typed);
    case 'L':
      return LogicalInput(Typed);
    case 'D':
      return DateInput(Table, field, Typed);
    default:
      return TextInput(Table, field, Typed);
  }
}
