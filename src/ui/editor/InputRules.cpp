#include "InputRules.h"

#include "TextUtils.h"

namespace {

bool IsNumberCharacter(QChar Character) {
  return Character.isDigit() || Character == QLatin1Char('.') || Character == QLatin1Char(',') ||
         Character == QLatin1Char('-') || Character == QLatin1Char('+');
}

// Digits, signs and points as typed; a comma counts as the point.
TypedText NumberAsTyped(const QString& Text, int Caret) {
  TypedText out;
  out.Text.reserve(Text.size());
  for (int i = 0; i < Text.size(); ++i) {
    const QChar c = Text.at(i);
    // Only the ASCII digits are digits of a stored number.
    const bool keep = IsNumberCharacter(c) && c.unicode() < 128;
    if (keep) out.Text.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
    if (keep && i < Caret) ++out.Caret;
  }
  return out;
}

}  // namespace

QString TrimControls(const QString& Text) {
  int begin = 0, end = Text.size();
  while (begin < end && Text.at(begin).unicode() <= 32)
    ++begin;
  while (end > begin && Text.at(end - 1).unicode() <= 32)
    --end;
  return Text.mid(begin, end - begin);
}

TypedText CleanTypedText(char FieldType, const QString& Text, int Caret) {
  if (FieldType == 'N' || FieldType == 'F') return NumberAsTyped(Text, Caret);
  return {Text, Caret};
}

QString TakeOverText(char FieldType, const QString& Typed) {
  switch (FieldType) {
    case 'N':
    case 'F': {
      // Letters a paste left in the box stay, so that the engine refuses the
      // text instead of storing another number.
      QString number;
      for (QChar c : Typed)
        if (c.unicode() > 32) number.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
      return number;
    }
    case 'L': {
      const QString trimmed = TrimControls(Typed);
      return QString(QLatin1Char(LogicalLetter(trimmed.isEmpty() ? '\0' : trimmed.at(0).toLatin1())));
    }
    default:
      return TrimControls(Typed);
  }
}
