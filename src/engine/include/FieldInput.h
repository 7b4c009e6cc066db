// What a person's typed (or pasted, or imported) text becomes in a field:
// the one rule every way into a cell goes through. It decides before
// anything is written, so a value is either stored exactly as it reads
// back or refused with its reason; it never cuts, blanks or reinterprets a
// value silently.
#pragma once

#include <cstdint>
#include <string>

class TSimpleDBase;

struct FieldInput {
  enum class Outcome {
    Stored,   // Value is what DBwriteData stores, unchanged
    TooLong,  // the text is longer than its field; Cut is what would fit
    Refused,  // no value of the field's kind (no number, no date, ...)
  };
  Outcome Result = Outcome::Refused;
  // UTF-8 text for DBwriteData, which stores it as it stands: a date as
  // YYYY-MM-DD ("    -  -  ", the grid's text of a blank date, for eight
  // blanks), a number as the field holds it (the field's width of blanks
  // for none), a logical as its letter, text trimmed of control characters
  // and blanks at both ends. Only empty text ("" for a C field) leaves a
  // null value null.
  std::string Value;
  // For TooLong: the text cut between characters so that it fits, ready
  // for DBwriteData like Value.
  std::string Cut;
  // For TooLong and Refused: a message for the user naming the field, its
  // type and width and what it takes.
  std::string Reason;

  bool Ok() const { return Result == Outcome::Stored; }
};

// The rule for field Field (1-based) of Table, for the C, N, F, L and D
// fields DBwriteData changes. Dates are taken as people type them:
// DD.MM.YYYY, D.M.YYYY, DD.MM.YY (00..29 are 20xx, 30..99 19xx), the same
// with "/", YYYY-MM-DD (as the grid shows them), DDMMYYYY and YYYYMMDD
// (eight digits that read as a date both ways are the one whose year lies
// nearer to 2000); a date that does not exist is refused. Numbers take a
// sign, digits and one decimal point (a comma counts as the point; blanks
// are ignored), nothing else, and are never cut. A logical takes T, Y, J
// (true), F, N (false) in either case and the words true, yes, ja, false,
// no, nein; ? or nothing is unknown, and so is any other letter or text,
// as it always has been. Text the table's code page cannot hold is refused
// naming the characters. Empty text gives a blank value of any type (? for
// a logical). A field that is not there and one DBwriteData does not
// change (memo, binary, system, autoincrement) are refused, never thrown.
FieldInput ReadFieldInput(const TSimpleDBase& Table, uint32_t Field, const std::string& Typed);

// Memo text as edited (with LF line ends, as an editor hands it out) made
// ready to store beside Original, the text as it was stored: the text
// before and after the edited part keeps its bytes exactly (CR LF, LF or
// CR as it was), and the line breaks of the edited part are written the
// way Original writes most of its breaks; CR LF when Original has none.
std::string KeepLineEnds(const std::string& Original, const std::string& Edited);
