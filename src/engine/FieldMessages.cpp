/*
 * Builds the German messages a refused value is shown with. FieldWithType names a field by its
 * shown name, type and size, and the number and read-only messages embed it. The code page message
 * lists the characters that could not be stored.
 */
#include "FieldMessages.h"

namespace FieldMessages {

std::string FieldWithType(const TSimpleDBase& Table, const DBField& Field) {
  const char type = Field.FieldType;
  std::string size;
  // Number fields show length and decimals, as in "(N 5,2)"; dates and logicals show no size; any
  // other type shows its width as FieldWidth reads it with the table's LongChars setting.
  if (type == 'N' || type == 'F')
    size = " " + std::to_string(Field.FieldLength) + "," + std::to_string(Field.FieldDecimals);
  else if (type != 'D' && type != 'L')
    size = " " + std::to_string(FieldWidth(Field, Table.Table.LongChars));
  // Shown to the user as it stands, so it names the field as the grid does.
  return "das Feld " + Table.FieldNameShown(Field) + " (" + type + size + ")";
}

std::string NotANumber(const TSimpleDBase& Table, const std::string& Value, const DBField& Field) {
  return "Der Wert \"" + Value + "\" ist keine Zahl; " + FieldWithType(Table, Field) +
         " nimmt nur Zahlen auf, zum Beispiel -12.5 (mit Punkt).";
}

// Unlike NotANumber, the value is inserted without quotes.
std::string NumberTooLong(const TSimpleDBase& Table, const std::string& Value, const DBField& Field) {
  return "Der Wert " + Value + " passt nicht in " + FieldWithType(Table, Field) + ".";
}

std::string CharactersRefused(const std::string& CodePageText, const std::vector<std::string>& Characters) {
  std::string list;
  // Characters are joined by single blanks with no leading blank; an empty list leaves nothing
  // after the colon.
  for (const std::string& c : Characters)
    list += (list.empty() ? "" : " ") + c;
  return "Die Codepage " + CodePageText + " kann diese Zeichen nicht speichern: " + list +
         "\nDer Wert wurde nicht gespeichert.";
}

std::string AutoIncrement(const TSimpleDBase& Table, const DBField& Field) {
  return "Das Feld " + Table.FieldNameShown(Field) +
         " zählt selbst weiter (Autoinkrement); ein neuer Datensatz erhält seinen Wert.";
}

std::string ReadOnly(const TSimpleDBase& Table, const DBField& Field) {
  return "Das Feld " + Table.FieldNameShown(Field) + " (Typ " + std::string(1, Field.FieldType) +
         ") kann Orvella nur anzeigen, nicht ändern.";
}

}  // namespace FieldMessages
