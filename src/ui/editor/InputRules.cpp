#include "InputRules.h"

QString TrimControls(const QString& Text) {
  int begin = 0, end = Text.size();
  while (begin < end && Text.at(begin).unicode() <= 32)
    ++begin;
  while (end > begin && Text.at(end - 1).unicode() <= 32)
    --end;
  return Text.mid(begin, end - begin);
}

TypedText CleanTypedText(char FieldType, const QString& Text, int Caret) {
  TypedText out{Text, Caret};
  if (FieldType == 'N' || FieldType == 'F') out.Text.replace(QLatin1Char(','), QLatin1Char('.'));
  return out;
}
