// The rules a CSV value meets: the number, date and logical forms a
// column's type is guessed from, what a hand-changed field needs, the field
// names made of headers, and a value made fit for DBwriteData.
#include <QChar>
#include <QCoreApplication>
#include <algorithm>

#include "CodePages.h"
#include "CsvImport.h"
#include "CsvValues.h"
#include "DbaseSimpleAccess.h"
#include "TextUtils.h"

using namespace CsvValues;

namespace {

bool Digit(char C) {
  return C >= '0' && C <= '9';
}

bool AllDigits(const std::string& Text, std::size_t From, std::size_t Count) {
  for (std::size_t i = From; i < From + Count; ++i)
    if (!Digit(Text[i])) return false;
  return true;
}

struct NumberShape {
  bool Valid = false;
  char Point = 0;  // '.', ',' or 0 for none
  std::size_t Whole = 0;
  std::size_t Decimals = 0;
};

NumberShape ShapeOf(const std::string& Text) {
  NumberShape shape;
  std::size_t i = 0;
  bool negative = false;
  if (i < Text.size() && (Text[i] == '+' || Text[i] == '-')) negative = Text[i++] == '-';
  const std::size_t wholeStart = i;
  while (i < Text.size() && Digit(Text[i]))
    ++i;
  const std::size_t wholeDigits = i - wholeStart;
  if (i < Text.size() && (Text[i] == '.' || Text[i] == ',')) shape.Point = Text[i++];
  const std::size_t fractionStart = i;
  while (i < Text.size() && Digit(Text[i]))
    ++i;
  shape.Decimals = i - fractionStart;
  // "007" keeps its zeros only as text: a postcode is no number.
  const bool leadingZero = wholeDigits > 1 && Text[wholeStart] == '0';
  shape.Valid = i == Text.size() && wholeDigits + shape.Decimals > 0 && !leadingZero;
  shape.Whole = (negative ? 1 : 0) + std::max<std::size_t>(wholeDigits, 1);
  return shape;
}

bool LeapYear(int Year) {
  return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

bool RealDate(int Year, int Month, int Day) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Year < 1 || Month < 1 || Month > 12 || Day < 1) return false;
  return Day <= days[Month - 1] + (Month == 2 && LeapYear(Year) ? 1 : 0);
}

}  // namespace

namespace CsvValues {

std::string IsoDateOf(const std::string& Text) {
  if (Text.size() != 10) return std::string();
  std::string iso;
  if (Text[4] == '-' && Text[7] == '-' && AllDigits(Text, 0, 4) && AllDigits(Text, 5, 2) &&
      AllDigits(Text, 8, 2))
    iso = Text;
  else if (Text[2] == '.' && Text[5] == '.' && AllDigits(Text, 0, 2) && AllDigits(Text, 3, 2) &&
           AllDigits(Text, 6, 4))
    iso = TSimpleDBase::DottedDateToIsoDate(Text);
  else
    return std::string();
  // The digits were checked above: each part is read straight from them.
  const auto number = [&](std::size_t From, std::size_t Count) {
    int n = 0;
    for (std::size_t i = From; i < From + Count; ++i)
      n = n * 10 + (iso[i] - '0');
    return n;
  };
  const int year = number(0, 4);
  const int month = number(5, 2);
  const int day = number(8, 2);
  return RealDate(year, month, day) ? iso : std::string();
}

char LogicalOf(const std::string& Text) {
  if (Text.size() != 1) return 0;
  if (Text[0] == '?') return '?';
  // Every other letter would turn into "?" as typed into the grid; here it
  // makes the column text.
  const char letter = LogicalLetter(Text[0]);
  return letter == '?' ? 0 : letter;
}

bool AsciiOnly(const std::string& Text) {
  for (char c : Text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

QString Utf8(const std::string& Text) {
  return QString::fromUtf8(Text.data(), static_cast<int>(Text.size()));
}

QString RefusedText(const std::vector<std::string>& Refused) {
  QStringList shown;
  for (const std::string& c : Refused) {
    const QString text = Utf8(c);
    const char32_t code = text.isEmpty() ? 0 : text.toUcs4().value(0);
    const QChar::Category kind = QChar::category(code);
    const bool invisible = kind == QChar::Other_Format || kind == QChar::Other_Control ||
                           kind == QChar::Separator_Space || kind == QChar::Separator_Line ||
                           kind == QChar::Separator_Paragraph;
    shown << (invisible
                  ? QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper()
                  : text);
  }
  return shown.join(QLatin1Char(' '));
}

bool StoredValue(const std::string& Value, const TSimpleDBase& Table, uint32_t Field, std::string& Out,
                 QString& Why) {
  const DBField& field = Table.Table.Fields[Field - 1];
  const std::string trimmed = CsvTrimmed(Value);
  switch (field.FieldType) {
    case 'N':
    case 'F': {
      Out = trimmed;
      std::replace(Out.begin(), Out.end(), ',', '.');
      const std::size_t point = Out.find('.');
      const std::size_t decimals = point == std::string::npos ? 0 : Out.size() - point - 1;
      if (decimals > field.FieldDecimals) {
        Why =
            QCoreApplication::translate("CsvColumns", "%1 hat mehr Nachkommastellen, als das Feld hält (%2).")
                .arg(Utf8(trimmed))
                .arg(field.FieldDecimals);
        return false;
      }
      return true;
    }
    case 'D':
      Out = trimmed.empty() ? trimmed : IsoDateOf(trimmed);
      if (Out.empty() && !trimmed.empty()) {
        Why = QCoreApplication::translate("CsvColumns", "%1 ist kein Datum (JJJJ-MM-TT oder TT.MM.JJJJ).")
                  .arg(Utf8(trimmed));
        return false;
      }
      return true;
    case 'L': {
      const char letter = LogicalOf(trimmed);
      Out = letter ? std::string(1, letter) : std::string();
      if (!letter && !trimmed.empty()) {
        Why = QCoreApplication::translate("CsvColumns", "%1 ist kein Wahrheitswert (T, F, J, N, Y oder ?).")
                  .arg(Utf8(trimmed));
        return false;
      }
      return true;
    }
    default:
      break;
  }
  Out = CsvTrimmedRight(Value);
  std::size_t bytes = Out.size();
  if (Table.Table.CodePage != 0 && !AsciiOnly(Out)) {
    const CodePages::Encoded encoded = CodePages::Encode(Table.Table.CodePage, Out);
    if (!encoded.Refused.empty()) {
      Why =
          QCoreApplication::translate("CsvColumns", "Die Codepage %1 kann diese Zeichen nicht speichern: %2")
              .arg(Table.Table.CodePage)
              .arg(RefusedText(encoded.Refused));
      return false;
    }
    bytes = encoded.Bytes.size();
  }
  if (field.FieldType == 'C' && bytes > Table.FieldWidth(Field)) {
    Why = QCoreApplication::translate("CsvColumns", "Der Wert ist %1 Bytes lang, das Feld nur %2.")
              .arg(bytes)
              .arg(Table.FieldWidth(Field));
    return false;
  }
  return true;
}

}  // namespace CsvValues

void CsvTypeGuess::Add(const std::string& Value, std::size_t Bytes) {
  Longest = std::max(Longest, Bytes);
  const std::string text = CsvTrimmed(Value);
  if (text.empty()) return;
  Seen = true;
  if (Number) {
    const NumberShape shape = ShapeOf(text);
    SawPoint = SawPoint || shape.Point == '.';
    SawComma = SawComma || shape.Point == ',';
    Number = shape.Valid && !(SawPoint && SawComma) && (CommaAllowed || !SawComma);
    WholeWidth = std::max(WholeWidth, shape.Whole);
    Decimals = std::max(Decimals, shape.Decimals);
  }
  if (Date) Date = !IsoDateOf(text).empty();
  if (Logical) Logical = LogicalOf(text) != 0;
}

CsvColumn CsvTypeGuess::Column() const {
  CsvColumn column;
  const std::size_t width = WholeWidth + (Decimals > 0 ? Decimals + 1 : 0);
  if (!Seen) {
    column.Length = 1;
  } else if (Number && width <= kMaxNumberWidth && Decimals <= kMaxDecimals) {
    column.Type = 'N';
    column.Length = static_cast<uint8_t>(width);
    column.Decimals = static_cast<uint8_t>(Decimals);
  } else if (Date) {
    column.Type = 'D';
    column.Length = 8;
  } else if (Logical) {
    column.Type = 'L';
    column.Length = 1;
  } else {
    column.Length = static_cast<uint8_t>(std::min(Longest, kMaxText));
  }
  return column;
}

CsvNeeds CsvTypeGuess::Needs() const {
  CsvNeeds needs;
  const std::size_t width = WholeWidth + (Decimals > 0 ? Decimals + 1 : 0);
  needs.Number = Number && width <= kMaxNumberWidth && Decimals <= kMaxDecimals;
  needs.Date = Date;
  needs.Logical = Logical;
  needs.Text = static_cast<uint8_t>(std::min(Longest, kMaxText));
  needs.Whole = static_cast<uint8_t>(std::min(WholeWidth, kMaxNumberWidth));
  needs.Decimals = static_cast<uint8_t>(std::min(Decimals, kMaxDecimals));
  return needs;
}

QString CsvColumnProblem(const CsvColumn& Column) {
  const QString name = Utf8(Column.Name);
  const CsvNeeds& needs = Column.Needs;
  switch (Column.Type) {
    case 'C':
      if (Column.Length < 1 || Column.Length > kMaxText)
        return QCoreApplication::translate("CsvColumns", "%1: Ein Textfeld ist 1 bis 254 Zeichen lang.")
            .arg(name);
      if (Column.Decimals != 0)
        return QCoreApplication::translate("CsvColumns", "%1: Ein Textfeld hat keine Dezimalen.").arg(name);
      if (Column.Length < needs.Text)
        return QCoreApplication::translate(
                   "CsvColumns", "%1: Der längste Wert braucht %2 Zeichen; Länge %3 würde Werte abschneiden.")
            .arg(name)
            .arg(needs.Text)
            .arg(Column.Length);
      return QString();
    case 'N':
    case 'F': {
      if (!needs.Number)
        return QCoreApplication::translate("CsvColumns", "%1: Nicht jeder Wert ist eine Zahl.").arg(name);
      if (Column.Length > kMaxNumberWidth || Column.Decimals > kMaxDecimals ||
          (Column.Decimals > 0 && Column.Decimals + 2 > Column.Length))
        return QCoreApplication::translate(
                   "CsvColumns",
                   "%1: Eine Zahl hat höchstens 20 Stellen und 15 Dezimalen, zwei Stellen "
                   "mehr als Dezimalen.")
            .arg(name);
      if (Column.Decimals < needs.Decimals)
        return QCoreApplication::translate("CsvColumns",
                                           "%1: Werte haben %2 Dezimalen; weniger würden sie runden.")
            .arg(name)
            .arg(needs.Decimals);
      const int width = needs.Whole + (Column.Decimals > 0 ? Column.Decimals + 1 : 0);
      if (Column.Length < width)
        return QCoreApplication::translate("CsvColumns", "%1: Die Zahlen brauchen %2 Stellen.")
            .arg(name)
            .arg(width);
      return QString();
    }
    case 'D':
      if (!needs.Date)
        return QCoreApplication::translate("CsvColumns", "%1: Nicht jeder Wert ist ein Datum.").arg(name);
      if (Column.Length != 8 || Column.Decimals != 0)
        return QCoreApplication::translate("CsvColumns", "%1: Ein Datumsfeld ist 8 lang, ohne Dezimalen.")
            .arg(name);
      return QString();
    case 'L':
      if (!needs.Logical)
        return QCoreApplication::translate("CsvColumns", "%1: Nicht jeder Wert ist ein Wahrheitswert.")
            .arg(name);
      if (Column.Length != 1 || Column.Decimals != 0)
        return QCoreApplication::translate("CsvColumns", "%1: Ein logisches Feld ist 1 lang, ohne Dezimalen.")
            .arg(name);
      return QString();
    default:
      return QCoreApplication::translate("CsvColumns", "%1: Der Typ ist C, N, F, L oder D.").arg(name);
  }
}

std::string CsvFieldName(const QString& Header, int Column, const std::vector<std::string>& Taken) {
  QString text = Header.trimmed();
  const std::pair<const char*, const char*> spelled[] = {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "AE"},
                                                         {"Ö", "OE"}, {"Ü", "UE"}, {"ß", "ss"}};
  for (const auto& [letter, ascii] : spelled)
    text.replace(QString::fromUtf8(letter), QLatin1String(ascii));
  // Decomposed, an accented letter is its base letter and marks to drop.
  text = text.normalized(QString::NormalizationForm_KD);
  std::string name;
  bool gap = false;
  for (const QChar c : text) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    const char16_t u = c.unicode();
    const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    if (letter || (u >= '0' && u <= '9')) {
      if (gap && !name.empty()) name += '_';
      gap = false;
      name += static_cast<char>(letter && u >= 'a' ? u - 'a' + 'A' : u);
    } else {
      gap = true;
    }
  }
  if (name.empty()) name = "FELD" + std::to_string(Column);
  if (name[0] < 'A' || name[0] > 'Z') name.insert(0, "F");
  auto cut = [](std::string Text, std::size_t Max) {
    Text.resize(std::min(Text.size(), Max));
    while (!Text.empty() && Text.back() == '_')
      Text.pop_back();
    return Text;
  };
  name = cut(name, 10);
  auto taken = [&Taken](const std::string& Candidate) {
    return std::find(Taken.begin(), Taken.end(), Candidate) != Taken.end();
  };
  if (!taken(name)) return name;
  for (int n = 2;; ++n) {
    const std::string suffix = "_" + std::to_string(n);
    const std::string candidate = cut(name, 10 - suffix.size()) + suffix;
    if (!taken(candidate)) return candidate;
  }
}
