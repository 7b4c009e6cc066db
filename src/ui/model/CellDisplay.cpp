#include "CellDisplay.h"

namespace {

QString WithoutTrailingBlanks(const QString& Value) {
  qsizetype end = Value.size();
  while (end > 0 && (Value[end - 1] == QLatin1Char(' ') || Value[end - 1] == QLatin1Char('\r') ||
                     Value[end - 1] == QLatin1Char('\n') || Value[end - 1] == QLatin1Char('\t')))
    --end;
  return Value.left(end);
}

bool IsBlankDate(const QString& Value) {
  // Eight blanks come out of the date conversion as "  -  -".
  for (QChar c : Value)
    if (c != QLatin1Char(' ') && c != QLatin1Char('-')) return false;
  return true;
}

}  // namespace

namespace CellDisplay {

QString Shown(char Type, const QString& Value) {
  if (Type == 'D' && IsBlankDate(Value)) return QString();
  const QString text = WithoutTrailingBlanks(Value);
  qsizetype end = text.size();
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
      end = i;
      break;
    }
  if (end > kShownLength) end = kShownLength;
  if (end == text.size()) return text;
  return WithoutTrailingBlanks(text.left(end)) + QChar(0x2026);
}

QString Tip(const QString& Value) {
  const QString text = WithoutTrailingBlanks(Value);
  const bool oneLine = !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
  if (text.size() <= kTipFrom && oneLine) return QString();
  if (text.size() > kTipLength) return text.left(kTipLength) + QChar(0x2026);
  return text;
}

}  // namespace CellDisplay
