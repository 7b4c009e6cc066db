#include "FieldMessages.h"

namespace FieldMessages {

std::string FieldWithType(const DBField& Field) {
  const char type = Field.FieldType;
  std::string size;
  if (type == 'N' || type == 'F')
    size = " " + std::to_string(Field.FieldLength) + "," + std::to_string(Field.FieldDecimals);
  else if (type != 'D' && type != 'L')
    size = " " + std::to_string(Field.FieldLength);
  // Shown to the user as it stands, so it names the field as the grid does.
  return "das Feld " + FieldNameText(Field) + " (" + type + size + ")";
}

std::string NotANumber(const std::string& Value, const DBField& Field) {
  return "Der Wert \"" + Value + "\" ist keine Zahl; " + FieldWithType(Field) +
         " nimmt nur Zahlen auf, zum Beispiel -12.5 (mit Punkt).";
}

std::string NumberTooLong(const std::string& Value, const DBField& Field) {
  return "Der Wert " + Value + " passt nicht in " + FieldWithType(Field) + ".";
}

std::string CharactersRefused(const std::string& CodePageText, const std::vector<std::string>& Characters) {
  std::string list;
  for (const std::string& c : Characters)
    list += (list.empty() ? "" : " ") + c;
  return "Die Codepage " + CodePageText + " kann diese Zeichen nicht speichern: " + list +
         "\nDer Wert wurde nicht gespeichert.";
}

std::string AutoIncrement(const DBField& Field) {
  return "Das Feld " + FieldNameText(Field) +
         " zählt selbst weiter (Autoinkrement); ein neuer Datensatz erhält seinen Wert.";
}

std::string ReadOnly(const DBField& Field) {
  return "Das Feld " + FieldNameText(Field) + " (Typ " + std::string(1, Field.FieldType) +
         ") kann Orvella nur anzeigen, nicht ändern.";
}

}  // namespace FieldMessages
