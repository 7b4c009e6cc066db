#include "InputRules.h"

#include "TextUtils.h"

QString TrimControls(const QString& Text) {
  int begin = 0, end = Text.size();
  while (begin < end && Text.at(begin).unicode() <= 32)
    ++begin;
  while (end > begin && Text.at(end - 1).unicode() <= 32)
    --end;
  return Text.mid(begin, end - begin);
}

QString CleanTypedText(char FieldType, const QString& Text, uint8_t DigitsAfter) {
  switch (FieldType) {
    case 'D':
      return Text;
    case 'F':
    case 'N': {
      const std::string number = NormaliseNumberText(RemoveBlanks(Text.toUtf8().toStdString()), DigitsAfter);
      return QString::fromUtf8(number.data(), static_cast<int>(number.size()));
    }
    default:
      return TrimControls(Text);
  }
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
