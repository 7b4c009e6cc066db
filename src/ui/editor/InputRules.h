// What the input box makes of typed text: the clean-up on every key
// release and the text handed to the engine at take-over (a logical field's
// letter is the engine's LogicalLetter, which the CSV import shares). Free
// of any widget, so the handlers and the tests share one rule.
#pragma once

#include <QString>

// Text without characters of code 0 to 32 at either end; other Unicode
// blanks stay (QString::trimmed would take them too).
QString TrimControls(const QString& Text);

// The input box's text and caret after a key release.
struct TypedText {
  QString Text;
  int Caret = 0;
};

// The clean-up after a key release while a field of FieldType is edited.
// A number ('N', 'F') loses every character that cannot belong to a number
// (blanks, letters) and its decimal comma becomes the point; its sign, its
// digits and their order stay, so the value typed never changes. Every other
// type stays exactly as typed: blanks may be typed anywhere. The caret stays
// behind the same character it followed.
TypedText CleanTypedText(char FieldType, const QString& Text, int Caret);

// The text the engine is given for what the box holds at take-over. A
// number without blanks and with its comma as the point (the engine fits
// it to the field or refuses it); a logical field's one letter; any other
// type trimmed once, here, of characters of code 0 to 32 at both ends.
// Date fields are taken from the picker, not from the box.
QString TakeOverText(char FieldType, const QString& Typed);
