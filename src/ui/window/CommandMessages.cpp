#include "CommandMessages.h"

QString LoadFailureReason(int32_t Code) {
  switch (Code) {
    case 2:
      return QStringLiteral("file not found");
    case 3:
      return QStringLiteral("path not found");
    case 5:
      return QStringLiteral("access denied");
    default:
      return QStringLiteral("IO error code ") + QString::number(Code);
  }
}

QString SaveFailureMessage(const char* Handler, int32_t Result, const QString& FileName) {
  if (Result != 5) return CommandFailureMessage(Handler, "DBwriteFile", Result);
  return QStringLiteral(
             "Die Datei \"%1\" ist schreibgeschützt und wurde nicht gespeichert.\r"
             "Bitte mit \"Speichern als\" unter einem anderen Namen oder in einem anderen Ordner speichern.")
      .arg(FileName);
}

QString CommandFailureMessage(const char* Handler, const char* Call, int32_t Result) {
  return QStringLiteral("Error in TOrvellaForm.%1:\r\r%2(...) = %3")
      .arg(QLatin1String(Handler), QLatin1String(Call))
      .arg(Result);
}
