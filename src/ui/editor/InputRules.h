// What the input box does with text while it is typed. What the text then
// becomes in the field is decided once, at take-over, by the input rule
// every way into a cell shares (ReadFieldInput); the box only tidies what
// cannot change the value. Free of any widget, so handlers and tests share
// it.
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
// A number's ('N', 'F') decimal comma becomes the point; everything else
// stays as typed, letters included, so that text which is no number is
// refused at take-over instead of losing characters on the way and
// storing another number. The caret stays where it was.
TypedText CleanTypedText(char FieldType, const QString& Text, int Caret);
