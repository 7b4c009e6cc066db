// What the input box makes of typed text: the clean-up on every key
// release, and the letter a logical field stores. Free of any widget, so
// the handlers and the tests share one rule.
#pragma once

#include <QString>
#include <cstdint>

// Text without characters of code 0 to 32 at either end; other Unicode
// blanks stay (QString::trimmed would take them too).
QString TrimControls(const QString& Text);

// The input box's text after a key release while a field of FieldType is
// edited: a date ('D') stays as it is; a number ('N', 'F') keeps only digits
// and one point with at most DigitsAfter digits behind it (none when
// DigitsAfter is 0); any other type loses control characters at both ends.
QString CleanTypedText(char FieldType, const QString& Text, uint8_t DigitsAfter);

// The letter a logical field stores for the first letter typed: T for T, t,
// J, j, Y, y; F for F, f, N, n; ? for anything else, the empty text's 0
// included.
char LogicalLetter(char First);
