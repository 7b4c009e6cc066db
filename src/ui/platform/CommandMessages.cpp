/*
 * Turns the numeric results of loading, saving and other engine calls into the texts the window
 * shows, each passed through QCoreApplication::translate under the context "CommandMessages". The
 * simple builders return one sentence or line each. ResultCodeHelp adds a second paragraph taken
 * from two constant tables: one names a few version bytes, the other gives help for each result
 * code. WithResultHelp and SaveFailureWithHelp join a message and its help with an empty line
 * between them. Lines inside a message are separated by "\r", not "\n", and no function here keeps
 * state between calls.
 */
#include "CommandMessages.h"

#include <QCoreApplication>

#include "DbaseErrors.h"

// Each text is looked up by its source string under the context "CommandMessages", so changing a
// source string here drops its existing translation until the translation files are updated. Only
// codes 2, 3 and 5 get a reason of their own.
QString LoadFailureReason(int32_t Code) {
  switch (Code) {
    case 2:
      return QCoreApplication::translate("CommandMessages", "file not found");
    case 3:
      return QCoreApplication::translate("CommandMessages", "path not found");
    case 5:
      return QCoreApplication::translate("CommandMessages", "access denied");
    default:
      // Any other code, negative ones included, gets the generic text with the number appended
      // after translation, so 32 gives "IO error code 32". The translated prefix must therefore
      // keep its trailing space.
      return QCoreApplication::translate("CommandMessages", "IO error code ") + QString::number(Code);
  }
}

// The leading "\r" starts a new line, so the result is built to follow text already in a message
// rather than to stand alone. Path is appended after translation and is never translated itself.
QString NamedFileLine(const QString& Path) {
  return QCoreApplication::translate("CommandMessages", "\rDatei: ") + Path;
}

// Path fills %1 inside quotation marks. Because arg replaces the lowest-numbered marker, a
// translation must keep exactly one %1 for the path to appear.
QString FolderNotTableMessage(const QString& Path) {
  return QCoreApplication::translate(
             "CommandMessages", "\"%1\" ist ein Ordner, keine Tabelle. Bitte eine .dbf-Datei darin öffnen.")
      .arg(Path);
}

// Result 5 is the only result that gets the text naming FileName and pointing to "save as". Every
// other result becomes the generic command failure for Handler and the call name DBwriteFile. For
// example, Result 28 yields the handler line, an empty line, and "DBwriteFile(...) = 28".
QString SaveFailureMessage(const char* Handler, int32_t Result, const QString& FileName) {
  if (Result != 5) return CommandFailureMessage(Handler, "DBwriteFile", Result);
  // %1 is FileName. The "\r" puts the advice to save under another name or in another folder on
  // its own line.
  return QCoreApplication::translate(
             "CommandMessages",
             "Die Datei \"%1\" ist schreibgeschützt und wurde nicht gespeichert.\r"
             "Bitte mit \"Speichern als\" unter einem anderen Namen oder in einem anderen Ordner speichern.")
      .arg(FileName);
}

// The first arg call fills %1 and %2 from the two Latin-1 names in one pass, so a "%" inside
// Handler or Call is not taken as a further marker. The second arg then fills %3 with Result. Both
// names are read as Latin-1, so they should be plain 8-bit C strings.
QString CommandFailureMessage(const char* Handler, const char* Call, int32_t Result) {
  return QCoreApplication::translate("CommandMessages", "Error in TOrvellaForm.%1:\r\r%2(...) = %3")
      .arg(QLatin1String(Handler), QLatin1String(Call))
      .arg(Result);
}

namespace {

// One row of kCodeHelp. Help holds the untranslated source text as a plain pointer, which lets the
// table be constexpr. Translation happens only when ResultCodeHelp finds the row, in the same
// context the text was marked with.
struct CodeHelp {
  int32_t Code;
  const char* Help;
};

// One text shared by the five ...NotWritten results in the table below, so whichever write stage
// failed, the user gets the same advice. As a QT_TRANSLATE_NOOP literal it is extracted once and
// translated at lookup like every other row.
constexpr char kNotWritten[] = QT_TRANSLATE_NOOP(
    "CommandMessages",
    "Die Datei wurde nicht vollständig geschrieben (Datenträger voll oder entfernt?). Die bisherige Datei "
    "ist unverändert; bitte woanders speichern.");

// What each result code means to the user, and the way out. Codes of
// operating-system errors come first, then the engine's own.
constexpr CodeHelp kCodeHelp[] = {
    {2,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Datei gibt es nicht (mehr). Bitte Namen und Ordner prüfen.")},
    {3,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Den Ordner gibt es nicht. Bitte einen vorhandenen Ordner wählen.")},
    {5,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Das System verweigert den Zugriff. Bitte die Rechte der Datei und des Ordners prüfen oder in einen "
                       "anderen Ordner speichern.")},
    {28,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Der Datenträger ist voll. Bitte Platz schaffen oder auf einem anderen Datenträger speichern.")},
    {30,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Der Datenträger ist schreibgeschützt. Bitte mit \"Speichern als\" auf einen anderen speichern.")},
    {DBResult::FileEmpty,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Datei ist leer; sie enthält keine Tabelle.")},
    {DBResult::HeaderShort,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Datei ist kürzer als ein dBase-Tabellenkopf; sie ist abgeschnitten oder keine "
                       "dBase-Tabelle.")},
    {DBResult::BadVersion,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Datei ist keine Tabelle, die Orvella lesen kann (ihr Versionsbyte ist keins von dBase III, "
                       "dBase IV, FoxPro oder Visual FoxPro). Bitte im Programm, das sie geschrieben hat, als dBase III "
                       "speichern.")},
    {DBResult::BadHeaderLength,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Der Tabellenkopf nennt eine unmögliche Länge; die Datei ist beschädigt oder "
                       "keine dBase-Tabelle.")},
    {DBResult::DBase7Table,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Tabelle ist eine dBase-7-Tabelle: Orvella zeigt und ändert ihre Werte und Datensätze, "
                       "fügt aber keine Felder hinzu und löscht, benennt, ändert oder verschiebt keine. Die Tabelle "
                       "bleibt unverändert.")},
    {DBResult::BadFieldCount,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Der Tabellenkopf passt nicht zu den Feldbeschreibungen; die Datei ist beschädigt.")},
    {DBResult::FileTooShort,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Datei ist kürzer, als ihr Kopf angibt; sie wurde wohl nicht vollständig "
                       "kopiert. Bitte eine vollständige Kopie öffnen.")},
    {DBResult::MoreRecordsThanLimit,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Tabelle hat laut ihrem Kopf mehr als 2.147.483.647 Datensätze; so viele kann Orvella im "
                       "Fenster nicht zeigen. Sie wird nicht geöffnet (orvella-tool kann sie lesen).")},
    {DBResult::NoFields,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Datei beschreibt keine Felder; sie ist beschädigt oder keine dBase-Tabelle.")},
    {DBResult::DescriptorsShort,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Feldbeschreibungen sind abgeschnitten; die Datei wurde wohl nicht "
                       "vollständig kopiert.")},
    {DBResult::NoTerminator,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Das Ende der Feldbeschreibungen fehlt; die Datei ist beschädigt.")},
    {DBResult::BadTerminator,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Das Ende der Feldbeschreibungen ist nicht dort, wo der Kopf es angibt; die Datei "
                       "ist beschädigt oder keine dBase-III-Tabelle.")},
    {DBResult::FieldsExceedRecord,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Felder sind zusammen länger als ein Datensatz; die Datei ist beschädigt "
                       "und wird nicht geöffnet, damit nichts falsch gelesen wird.")},
    {DBResult::BadRecordNumber,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Diesen Datensatz gibt es nicht. Bitte die Ansicht aktualisieren und erneut "
                       "versuchen.")},
    {DBResult::RecordsShort,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Datei enthält weniger Datensätze, als ihr Kopf angibt; sie wurde wohl nicht "
                       "vollständig kopiert.")},
    {DBResult::FileNotFound,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Datei wurde nicht gefunden; vielleicht wurde sie inzwischen verschoben oder "
                       "gelöscht.")},
    {DBResult::NoTable,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Es ist keine Tabelle geladen, die gespeichert werden könnte. Bitte eine Tabelle "
                       "öffnen oder neu anlegen.")},
    {DBResult::FileExists,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Unter diesem Namen ist inzwischen eine Datei entstanden; sie bleibt unverändert. "
                       "Bitte unter einem anderen Namen speichern.")},
    {DBResult::HeaderNotWritten, kNotWritten},
    {DBResult::DescriptorsNotWritten, kNotWritten},
    {DBResult::TerminatorNotWritten, kNotWritten},
    {DBResult::RecordsNotWritten, kNotWritten},
    {DBResult::EofNotWritten, kNotWritten},
    {DBResult::TooManyFields,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Tabelle hat schon so viele Felder, wie ihr Tabellenkopf beschreiben kann (2046, bei "
                       "Visual FoxPro 2038). "
                       "Bitte erst ein Feld löschen oder eine zweite Tabelle anlegen.")},
    {DBResult::RecordTooLong,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Ein Datensatz darf höchstens 65535 Bytes lang sein. Bitte ein kürzeres Feld "
                       "anlegen oder ein anderes löschen.")},
    {DBResult::HeaderTooLong,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Der Tabellenkopf würde länger als 65535 Bytes. Bitte ein Feld löschen, bevor "
                       "ein neues hinzukommt.")},
    {DBResult::TableHasNoField,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Tabelle hat keine Felder. Bitte zuerst ein Feld hinzufügen.")},
    {DBResult::BadDeleteFieldNumber,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Dieses Feld gibt es nicht (mehr). Bitte eine Zelle des Feldes wählen, das "
                       "gelöscht werden soll.")},
    {DBResult::SidecarNotWritten,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die .cpg-Datei mit der Codepage der Tabelle konnte nicht vollständig geschrieben werden; "
                       "deshalb wurde nichts gespeichert. Bitte Platz und Rechte im Ordner prüfen.")},
    {DBResult::TableLocked,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Ein anderes Programm (ein zweites Orvella-Fenster oder orvella-tool) speichert diese Tabelle "
                       "gerade. Es wurde nichts geändert; bitte gleich noch einmal versuchen.")},
    {DBResult::SaveIncomplete,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Das Speichern brach ab, nachdem ein Teil der Dateien (Tabelle, Memodatei, .cpg-Datei) ersetzt "
                       "war, und der alte Stand ließ sich nicht sofort zurückholen. Beim nächsten Öffnen der Tabelle "
                       "stellt Orvella den alten Stand aller Dateien wieder her. Die Änderungen hier sind nicht "
                       "gespeichert; bitte woanders speichern.")},
    {DBResult::SaveUnsettled,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Ein früheres Speichern dieser Tabelle wurde unterbrochen. Orvella kann es weder abschließen "
                       "noch zurücknehmen, weil es im Ordner nicht schreiben darf. Bitte die Rechte des Ordners "
                       "prüfen und die Tabelle erneut öffnen; es wurde nichts geändert.")},
    {DBResult::IsAFolder,
     QT_TRANSLATE_NOOP("CommandMessages", "Das ist ein Ordner, keine Tabelle.")},
    {DBResult::NotARegularFile,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Das ist keine gewöhnliche Datei, sondern ein Gerät, eine benannte Pipe oder ein Socket; "
                       "daraus liest Orvella keine Tabelle, und dorthin speichert es keine.")},
    {DBResult::ForeignLink,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Der Name ist ein Verweis (symbolischer Link), den ein anderer Benutzer in einem Ordner "
                       "angelegt hat, in den alle schreiben dürfen. Orvella folgt ihm nicht; bitte einen anderen "
                       "Namen wählen.")},
    {DBResult::SortFieldTooLarge,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Tabelle ist nach einem Feld sortiert, das inzwischen gelöscht ist, und "
                       "ein neuer Datensatz wird in diese Sortierung eingeordnet. Bitte erst nach "
                       "einem vorhandenen Feld sortieren (\"Sortieren nach Feld Nr.\"), dann "
                       "einfügen.")},
    {DBResult::BadInsertPosition,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "An dieser Stelle kann kein Datensatz eingefügt werden. Bitte eine Zelle "
                       "eines vorhandenen Datensatzes wählen.")},
    {DBResult::MemoFieldNotDeletable,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Ein Memofeld kann Orvella nicht löschen, weil dafür die Memodatei neu geschrieben werden müsste. "
                       "Die Tabelle bleibt unverändert.")},
    {DBResult::SystemFieldNotDeletable,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Dieses Feld verwaltet Visual FoxPro selbst (z. B. _NullFlags); es wird nicht gelöscht. Die "
                       "Tabelle bleibt unverändert.")},
    {DBResult::MemoNotWritten,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Memodatei neben der Tabelle konnte nicht vollständig geschrieben werden; deshalb wurde "
                       "nichts gespeichert. Bitte Platz und Rechte im Ordner prüfen.")},
    {DBResult::TooManyRecords,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Tabelle hat so viele Datensätze, wie ihr Kopf zählen kann. Bitte eine "
                       "zweite Tabelle anlegen.")},
    {DBResult::FieldNotChangeable,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Nur Felder der Typen C, N, F, L und D lassen sich in diese Typen ändern; Memo- und Systemfelder "
                       "bleiben, wie sie sind. Die Tabelle bleibt unverändert.")},
    {DBResult::BadLengthForType,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Ein Datumsfeld (D) ist 8 Zeichen lang, ein logisches Feld (L) 1 Zeichen. Die Tabelle bleibt "
                       "unverändert.")},
    {DBResult::ValuesRefused,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Einige Werte lassen sich nicht in den neuen Typ oder die neue Länge umwandeln; die Datensätze "
                       "werden genannt. Die Tabelle bleibt unverändert.")},
    {DBResult::BadFieldPosition,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "An diese Stelle kann das Feld nicht rücken; _NullFlags bleibt das letzte Feld. Die Tabelle "
                       "bleibt unverändert.")},
    {DBResult::NotATextMemo,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Dieses Feld enthält keinen Memotext (kein M-Feld oder ein binäres Memo).")},
    {DBResult::MemoReadOnly,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Memodatei fehlt, ist nicht lesbar oder beschädigt; sie bleibt unverändert und wird nur "
                       "gelesen.")},
    {DBResult::MemoFileFull,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Memodatei hat so viele Blöcke, wie das Memofeld zählen kann. Bitte die Tabelle packen.")},
    {DBResult::NotNullable,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Dieses Feld kann nicht NULL sein (nur Visual-FoxPro-Felder, die NULL erlauben).")},
    {DBResult::AutoIncrementField,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Dieses Feld zählt selbst weiter (Autoinkrement); ein neuer Datensatz erhält seinen Wert.")},
    {DBResult::NotAMemoField,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Dieses Feld ist kein Memofeld; es hat keinen Wert in der Memodatei.")},
    {DBResult::MemoValueUnreadable,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Der Memowert lässt sich nicht lesen: Die Memodatei fehlt oder ist nicht lesbar, oder der Wert ist "
                       "beschädigt.")},
    {DBResult::NotABinaryMemo,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Dieses Feld enthält keinen Binärwert (nur G-, P- und binäre Memofelder); Memotext wird im "
                       "Memo-Editor geändert.")},
    {DBResult::BinaryTooLarge,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Der Binärwert ist zu groß: Orvella nimmt höchstens 256 MB auf, in dBase-Memodateien höchstens "
                       "16 MB. Der Wert bleibt, wie er ist.")},
    {DBResult::BinaryHoldsEndMark,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Eine dBase-III-Memodatei beendet einen Wert mit den Bytes 1A 1A; Daten, die diese Folge enthalten "
                       "oder auf 1A enden, kann sie nicht aufnehmen. Der Wert bleibt, wie er ist.")},
    {DBResult::MemoFileDamaged,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Die Memodatei ist beschädigt (eine Blockgröße, die kein Programm schreibt, ein Memo ohne "
                       "Endezeichen oder hinter dem Dateiende); sie bleibt unverändert, damit sich retten lässt, was "
                       "sie noch hält. Die Werte, die sich lesen lassen, bleiben lesbar.")},
    {DBResult::ValuesCut,
     QT_TRANSLATE_NOOP("CommandMessages",
                       "Das Feld wurde geändert; die Werte der genannten Datensätze wurden auf die neue Länge "
                       "gekürzt.")},
};

// Byte is compared as an int with the VersionByte passed to ResultCodeHelp. A caller passing the
// byte through a signed char would turn 0x8E into a negative number, which matches no row and is
// also skipped by the check there for 0 or more.
struct VersionName {
  int Byte;
  const char* Name;
};

// Version bytes of the dBase family that the engine does not open.
constexpr VersionName kVersionNames[] = {
    {0x02, QT_TRANSLATE_NOOP("CommandMessages", "FoxBASE")},
    {0x7B, QT_TRANSLATE_NOOP("CommandMessages", "dBase IV mit Memo-Datei")},
    {0x8E, QT_TRANSLATE_NOOP("CommandMessages", "dBase IV mit SQL-Tabelle")},
};

}  // namespace

// A linear search over the short table. For any byte not listed it returns an empty QString, and
// that empty result is what makes ResultCodeHelp fall back to the general text.
QString VersionByteName(int Byte) {
  for (const VersionName& row : kVersionNames)
    if (row.Byte == Byte) return QCoreApplication::translate("CommandMessages", row.Name);
  return QString();
}

QString ResultCodeHelp(int32_t Code, int VersionByte) {
  // The version-specific text is tried only for BadVersion with a byte of 0 or more; a negative
  // VersionByte means no byte is known. If that check fails, or the byte has no name, control
  // falls through to the general table, so an unnamed byte still gets the generic BadVersion help.
  if (Code == DBResult::BadVersion && VersionByte >= 0) {
    const QString name = VersionByteName(VersionByte);
    // Worked example: VersionByte 0x7B gives "7b" from the base-16 arg, padded to at least two
    // digits ("02" for 2). It is uppercased to "7B" and then prefixed, giving "0x7B". The "0x"
    // stays lower case because toUpper applies only to the digits.
    const QString byte =
        QStringLiteral("0x") + QStringLiteral("%1").arg(VersionByte, 2, 16, QLatin1Char('0')).toUpper();
    // The byte text is built before the name check but used only when a name was found. In
    // practice, then, only the three bytes listed in kVersionNames are ever formatted, and %1 is
    // the byte while %2 is the translated family name.
    if (!name.isEmpty())
      return QCoreApplication::translate(
                 "CommandMessages",
                 "Orvella kann diese Tabelle nicht lesen: ihr Versionsbyte %1 steht für %2. Bitte "
                 "dort als dBase III speichern.")
          .arg(byte, name);
  }
  // The first matching row wins, so if a code were listed twice, only its first text would ever
  // show. A code that is in neither table yields an empty string, which WithResultHelp treats as
  // having no help.
  for (const CodeHelp& row : kCodeHelp)
    if (row.Code == Code) return QCoreApplication::translate("CommandMessages", row.Help);
  return QString();
}

// When there is no help for Code, the message comes back unchanged, with no trailing empty line.
// Otherwise "\r\r" leaves exactly one empty line between the message and the help paragraph.
QString WithResultHelp(const QString& Message, int32_t Code, int VersionByte) {
  const QString help = ResultCodeHelp(Code, VersionByte);
  return help.isEmpty() ? Message : Message + QStringLiteral("\r\r") + help;
}

// Result 5 gets no help paragraph because its message already advises saving under another name or
// folder, and the table's text for 5 would repeat similar advice. Every other result gets the
// DBwriteFile failure line plus the table's help, so 28 adds the full-disk advice. Here no version
// byte is passed.
QString SaveFailureWithHelp(const char* Handler, int32_t Result, const QString& FileName) {
  const QString message = SaveFailureMessage(Handler, Result, FileName);
  return Result == 5 ? message : WithResultHelp(message, Result);
}
