<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutForm</name>
    <message>
        <source>Donate</source>
        <translation>Spenden</translation>
    </message>
</context>
<context>
    <name>AddFieldDialog</name>
    <message>
        <source>Error:  TOrvellaForm.AddField()<byte value="xd"/>
<byte value="xd"/>
Result = %1</source>
        <translation>Fehler:  TOrvellaForm.AddField()<byte value="xd"/>
<byte value="xd"/>
Ergebnis = %1</translation>
    </message>
    <message>
        <source>Length( aFieldName) = 0: the new field needs a name, and blanks alone are none.</source>
        <translation>Length( aFieldName) = 0: Das neue Feld braucht einen Namen, und Leerzeichen allein sind keiner.</translation>
    </message>
    <message>
        <source>FieldType is not valid</source>
        <translation>Der Feldtyp ist ungültig</translation>
    </message>
    <message>
        <source>FieldLength &lt; 1</source>
        <translation>Feldlänge &lt; 1</translation>
    </message>
    <message>
        <source>FieldType N:  NumDigitsAfter too large</source>
        <translation>Feldtyp N:  zu viele Nachkommastellen</translation>
    </message>
    <message>
        <source>FieldType N:  NumDigitsAfter &gt; 0</source>
        <translation>Feldtyp N:  Nachkommastellen &gt; 0</translation>
    </message>
    <message>
        <source>The table already has a field of this name (upper and lower case count alike).</source>
        <translation>Die Tabelle hat schon ein Feld dieses Namens (Groß- und Kleinschreibung zählen gleich).</translation>
    </message>
    <message>
        <source>A field name starts with a letter and holds only the letters A-Z, the digits 0-9 and _.</source>
        <translation>Ein Feldname beginnt mit einem Buchstaben und enthält nur die Buchstaben A-Z, die Ziffern 0-9 und _.</translation>
    </message>
    <message>
        <source>A field name has at most 10 characters.</source>
        <translation>Ein Feldname hat höchstens 10 Zeichen.</translation>
    </message>
    <message>
        <source>The table&apos;s header has no room for another field.</source>
        <translation>Im Tabellenkopf ist kein Platz für ein weiteres Feld.</translation>
    </message>
    <message>
        <source>AddField = %1</source>
        <translation>AddField = %1</translation>
    </message>
    <message>
        <source>Error in TOrvellaForm.EditAddFieldActionExecute:<byte value="xd"/>in main line 727<byte value="xd"/><byte value="xd"/></source>
        <translation>Fehler in TOrvellaForm.EditAddFieldActionExecute:<byte value="xd"/>in Hauptzeile 727<byte value="xd"/><byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>CellDelegate</name>
    <message>
        <source>JJJJ-MM-TT</source>
        <translation>JJJJ-MM-TT</translation>
    </message>
</context>
<context>
    <name>CellEditor</name>
    <message>
        <source>Eingabefeld</source>
        <translation>Eingabefeld</translation>
    </message>
    <message>
        <source>übernehmen</source>
        <translation>übernehmen</translation>
    </message>
    <message>
        <source>abbrechen</source>
        <translation>abbrechen</translation>
    </message>
    <message>
        <source>Felder vom Typ %1 zeigt Orvella nur an; sie lassen sich hier nicht ändern.</source>
        <translation>Felder vom Typ %1 zeigt Orvella nur an; sie lassen sich hier nicht ändern.</translation>
    </message>
</context>
<context>
    <name>CloseSaveName</name>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Alle nummerierten Namen sind vergeben; Sie wählen gleich selbst, wohin gespeichert wird.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Alle nummerierten Namen sind vergeben; Sie wählen gleich selbst, wohin gespeichert wird.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Gespeichert wird in: </source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Gespeichert wird in: </translation>
    </message>
    <message>
        <source> (die geöffnete Datei bleibt unverändert)</source>
        <translation> (die geöffnete Datei bleibt unverändert)</translation>
    </message>
</context>
<context>
    <name>CodePageDialog</name>
    <message>
        <source>Tabellenkopf</source>
        <translation>Tabellenkopf</translation>
    </message>
    <message>
        <source>.cpg-Datei</source>
        <translation>.cpg-Datei</translation>
    </message>
    <message>
        <source>erkannt</source>
        <translation>erkannt</translation>
    </message>
    <message>
        <source>nur ASCII-Text</source>
        <translation>nur ASCII-Text</translation>
    </message>
    <message>
        <source>gewählt</source>
        <translation>gewählt</translation>
    </message>
    <message>
        <source>Codepage wählen</source>
        <translation>Codepage wählen</translation>
    </message>
    <message>
        <source>Text der Tabelle lesen und schreiben in:</source>
        <translation>Text der Tabelle lesen und schreiben in:</translation>
    </message>
</context>
<context>
    <name>ColumnLayout</name>
    <message>
        <source>Alle Spalten zeigen</source>
        <translation>Alle Spalten zeigen</translation>
    </message>
    <message>
        <source>Bis hier fixieren</source>
        <translation>Bis hier fixieren</translation>
    </message>
    <message>
        <source>Fixierung aufheben</source>
        <translation>Fixierung aufheben</translation>
    </message>
    <message>
        <source>Spaltenlayout zurücksetzen</source>
        <translation>Spaltenlayout zurücksetzen</translation>
    </message>
</context>
<context>
    <name>CommandMessages</name>
    <message>
        <source>file not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>path not found</source>
        <translation>Pfad nicht gefunden</translation>
    </message>
    <message>
        <source>access denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>IO error code </source>
        <translation>E/A-Fehlercode </translation>
    </message>
    <message>
        <source><byte value="xd"/>Datei: </source>
        <translation><byte value="xd"/>Datei: </translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist ein Ordner, keine Tabelle. Bitte eine .dbf-Datei darin öffnen.</source>
        <translation>&quot;%1&quot; ist ein Ordner, keine Tabelle. Bitte eine .dbf-Datei darin öffnen.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist schreibgeschützt und wurde nicht gespeichert.<byte value="xd"/>Bitte mit &quot;Speichern als&quot; unter einem anderen Namen oder in einem anderen Ordner speichern.</source>
        <translation>Die Datei &quot;%1&quot; ist schreibgeschützt und wurde nicht gespeichert.<byte value="xd"/>Bitte mit &quot;Speichern als&quot; unter einem anderen Namen oder in einem anderen Ordner speichern.</translation>
    </message>
    <message>
        <source>Error in TOrvellaForm.%1:<byte value="xd"/><byte value="xd"/>%2(...) = %3</source>
        <translation>Fehler in TOrvellaForm.%1:<byte value="xd"/><byte value="xd"/>%2(...) = %3</translation>
    </message>
    <message>
        <source>Die Datei wurde nicht vollständig geschrieben (Datenträger voll oder entfernt?). Die bisherige Datei ist unverändert; bitte woanders speichern.</source>
        <translation>Die Datei wurde nicht vollständig geschrieben (Datenträger voll oder entfernt?). Die bisherige Datei ist unverändert; bitte woanders speichern.</translation>
    </message>
    <message>
        <source>Die Datei gibt es nicht (mehr). Bitte Namen und Ordner prüfen.</source>
        <translation>Die Datei gibt es nicht (mehr). Bitte Namen und Ordner prüfen.</translation>
    </message>
    <message>
        <source>Den Ordner gibt es nicht. Bitte einen vorhandenen Ordner wählen.</source>
        <translation>Den Ordner gibt es nicht. Bitte einen vorhandenen Ordner wählen.</translation>
    </message>
    <message>
        <source>Das System verweigert den Zugriff. Bitte die Rechte der Datei und des Ordners prüfen oder in einen anderen Ordner speichern.</source>
        <translation>Das System verweigert den Zugriff. Bitte die Rechte der Datei und des Ordners prüfen oder in einen anderen Ordner speichern.</translation>
    </message>
    <message>
        <source>Der Datenträger ist voll. Bitte Platz schaffen oder auf einem anderen Datenträger speichern.</source>
        <translation>Der Datenträger ist voll. Bitte Platz schaffen oder auf einem anderen Datenträger speichern.</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt. Bitte mit &quot;Speichern als&quot; auf einen anderen speichern.</source>
        <translation>Der Datenträger ist schreibgeschützt. Bitte mit &quot;Speichern als&quot; auf einen anderen speichern.</translation>
    </message>
    <message>
        <source>Die Datei ist leer; sie enthält keine Tabelle.</source>
        <translation>Die Datei ist leer; sie enthält keine Tabelle.</translation>
    </message>
    <message>
        <source>Die Datei ist kürzer als ein dBase-Tabellenkopf; sie ist abgeschnitten oder keine dBase-Tabelle.</source>
        <translation>Die Datei ist kürzer als ein dBase-Tabellenkopf; sie ist abgeschnitten oder keine dBase-Tabelle.</translation>
    </message>
    <message>
        <source>Die Datei ist keine Tabelle, die Orvella lesen kann (ihr Versionsbyte ist keins von dBase III, dBase IV, FoxPro oder Visual FoxPro). Bitte im Programm, das sie geschrieben hat, als dBase III speichern.</source>
        <translation>Die Datei ist keine Tabelle, die Orvella lesen kann (ihr Versionsbyte ist keins von dBase III, dBase IV, FoxPro oder Visual FoxPro). Bitte im Programm, das sie geschrieben hat, als dBase III speichern.</translation>
    </message>
    <message>
        <source>Der Tabellenkopf nennt eine unmögliche Länge; die Datei ist beschädigt oder keine dBase-Tabelle.</source>
        <translation>Der Tabellenkopf nennt eine unmögliche Länge; die Datei ist beschädigt oder keine dBase-Tabelle.</translation>
    </message>
    <message>
        <source>Der Tabellenkopf passt nicht zu den Feldbeschreibungen; die Datei ist beschädigt.</source>
        <translation>Der Tabellenkopf passt nicht zu den Feldbeschreibungen; die Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>Die Datei ist kürzer, als ihr Kopf angibt; sie wurde wohl nicht vollständig kopiert. Bitte eine vollständige Kopie öffnen.</source>
        <translation>Die Datei ist kürzer, als ihr Kopf angibt; sie wurde wohl nicht vollständig kopiert. Bitte eine vollständige Kopie öffnen.</translation>
    </message>
    <message>
        <source>Die Datei beschreibt keine Felder; sie ist beschädigt oder keine dBase-Tabelle.</source>
        <translation>Die Datei beschreibt keine Felder; sie ist beschädigt oder keine dBase-Tabelle.</translation>
    </message>
    <message>
        <source>Die Feldbeschreibungen sind abgeschnitten; die Datei wurde wohl nicht vollständig kopiert.</source>
        <translation>Die Feldbeschreibungen sind abgeschnitten; die Datei wurde wohl nicht vollständig kopiert.</translation>
    </message>
    <message>
        <source>Das Ende der Feldbeschreibungen fehlt; die Datei ist beschädigt.</source>
        <translation>Das Ende der Feldbeschreibungen fehlt; die Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>Das Ende der Feldbeschreibungen ist nicht dort, wo der Kopf es angibt; die Datei ist beschädigt oder keine dBase-III-Tabelle.</source>
        <translation>Das Ende der Feldbeschreibungen ist nicht dort, wo der Kopf es angibt; die Datei ist beschädigt oder keine dBase-III-Tabelle.</translation>
    </message>
    <message>
        <source>Die Felder sind zusammen länger als ein Datensatz; die Datei ist beschädigt und wird nicht geöffnet, damit nichts falsch gelesen wird.</source>
        <translation>Die Felder sind zusammen länger als ein Datensatz; die Datei ist beschädigt und wird nicht geöffnet, damit nichts falsch gelesen wird.</translation>
    </message>
    <message>
        <source>Diesen Datensatz gibt es nicht. Bitte die Ansicht aktualisieren und erneut versuchen.</source>
        <translation>Diesen Datensatz gibt es nicht. Bitte die Ansicht aktualisieren und erneut versuchen.</translation>
    </message>
    <message>
        <source>Die Datei enthält weniger Datensätze, als ihr Kopf angibt; sie wurde wohl nicht vollständig kopiert.</source>
        <translation>Die Datei enthält weniger Datensätze, als ihr Kopf angibt; sie wurde wohl nicht vollständig kopiert.</translation>
    </message>
    <message>
        <source>Die Datei wurde nicht gefunden; vielleicht wurde sie inzwischen verschoben oder gelöscht.</source>
        <translation>Die Datei wurde nicht gefunden; vielleicht wurde sie inzwischen verschoben oder gelöscht.</translation>
    </message>
    <message>
        <source>Es ist keine Tabelle geladen, die gespeichert werden könnte. Bitte eine Tabelle öffnen oder neu anlegen.</source>
        <translation>Es ist keine Tabelle geladen, die gespeichert werden könnte. Bitte eine Tabelle öffnen oder neu anlegen.</translation>
    </message>
    <message>
        <source>Unter diesem Namen ist inzwischen eine Datei entstanden; sie bleibt unverändert. Bitte unter einem anderen Namen speichern.</source>
        <translation>Unter diesem Namen ist inzwischen eine Datei entstanden; sie bleibt unverändert. Bitte unter einem anderen Namen speichern.</translation>
    </message>
    <message>
        <source>Ein Datensatz darf höchstens 65535 Bytes lang sein. Bitte ein kürzeres Feld anlegen oder ein anderes löschen.</source>
        <translation>Ein Datensatz darf höchstens 65535 Bytes lang sein. Bitte ein kürzeres Feld anlegen oder ein anderes löschen.</translation>
    </message>
    <message>
        <source>Der Tabellenkopf würde länger als 65535 Bytes. Bitte ein Feld löschen, bevor ein neues hinzukommt.</source>
        <translation>Der Tabellenkopf würde länger als 65535 Bytes. Bitte ein Feld löschen, bevor ein neues hinzukommt.</translation>
    </message>
    <message>
        <source>Die Tabelle hat keine Felder. Bitte zuerst ein Feld hinzufügen.</source>
        <translation>Die Tabelle hat keine Felder. Bitte zuerst ein Feld hinzufügen.</translation>
    </message>
    <message>
        <source>Dieses Feld gibt es nicht (mehr). Bitte eine Zelle des Feldes wählen, das gelöscht werden soll.</source>
        <translation>Dieses Feld gibt es nicht (mehr). Bitte eine Zelle des Feldes wählen, das gelöscht werden soll.</translation>
    </message>
    <message>
        <source>Die Tabelle ist nach einem Feld sortiert, das inzwischen gelöscht ist, und ein neuer Datensatz wird in diese Sortierung eingeordnet. Bitte erst nach einem vorhandenen Feld sortieren (&quot;Sortieren nach Feld Nr.&quot;), dann einfügen.</source>
        <translation>Die Tabelle ist nach einem Feld sortiert, das inzwischen gelöscht ist, und ein neuer Datensatz wird in diese Sortierung eingeordnet. Bitte erst nach einem vorhandenen Feld sortieren (&quot;Sortieren nach Feld Nr.&quot;), dann einfügen.</translation>
    </message>
    <message>
        <source>An dieser Stelle kann kein Datensatz eingefügt werden. Bitte eine Zelle eines vorhandenen Datensatzes wählen.</source>
        <translation>An dieser Stelle kann kein Datensatz eingefügt werden. Bitte eine Zelle eines vorhandenen Datensatzes wählen.</translation>
    </message>
    <message>
        <source>Ein Memofeld kann Orvella nicht löschen, weil dafür die Memodatei neu geschrieben werden müsste. Die Tabelle bleibt unverändert.</source>
        <translation>Ein Memofeld kann Orvella nicht löschen, weil dafür die Memodatei neu geschrieben werden müsste. Die Tabelle bleibt unverändert.</translation>
    </message>
    <message>
        <source>Dieses Feld verwaltet Visual FoxPro selbst (z. B. _NullFlags); es wird nicht gelöscht. Die Tabelle bleibt unverändert.</source>
        <translation>Dieses Feld verwaltet Visual FoxPro selbst (z. B. _NullFlags); es wird nicht gelöscht. Die Tabelle bleibt unverändert.</translation>
    </message>
    <message>
        <source>Die Tabelle hat so viele Datensätze, wie ihr Kopf zählen kann. Bitte eine zweite Tabelle anlegen.</source>
        <translation>Die Tabelle hat so viele Datensätze, wie ihr Kopf zählen kann. Bitte eine zweite Tabelle anlegen.</translation>
    </message>
    <message>
        <source>Nur Felder der Typen C, N, F, L und D lassen sich in diese Typen ändern; Memo- und Systemfelder bleiben, wie sie sind. Die Tabelle bleibt unverändert.</source>
        <translation>Nur Felder der Typen C, N, F, L und D lassen sich in diese Typen ändern; Memo- und Systemfelder bleiben, wie sie sind. Die Tabelle bleibt unverändert.</translation>
    </message>
    <message>
        <source>Ein Datumsfeld (D) ist 8 Zeichen lang, ein logisches Feld (L) 1 Zeichen. Die Tabelle bleibt unverändert.</source>
        <translation>Ein Datumsfeld (D) ist 8 Zeichen lang, ein logisches Feld (L) 1 Zeichen. Die Tabelle bleibt unverändert.</translation>
    </message>
    <message>
        <source>Einige Werte lassen sich nicht in den neuen Typ oder die neue Länge umwandeln; die Datensätze werden genannt. Die Tabelle bleibt unverändert.</source>
        <translation>Einige Werte lassen sich nicht in den neuen Typ oder die neue Länge umwandeln; die Datensätze werden genannt. Die Tabelle bleibt unverändert.</translation>
    </message>
    <message>
        <source>An diese Stelle kann das Feld nicht rücken; _NullFlags bleibt das letzte Feld. Die Tabelle bleibt unverändert.</source>
        <translation>An diese Stelle kann das Feld nicht rücken; _NullFlags bleibt das letzte Feld. Die Tabelle bleibt unverändert.</translation>
    </message>
    <message>
        <source>Dieses Feld enthält keinen Memotext (kein M-Feld oder ein binäres Memo).</source>
        <translation>Dieses Feld enthält keinen Memotext (kein M-Feld oder ein binäres Memo).</translation>
    </message>
    <message>
        <source>Die Memodatei fehlt, ist nicht lesbar oder beschädigt; sie bleibt unverändert und wird nur gelesen.</source>
        <translation>Die Memodatei fehlt, ist nicht lesbar oder beschädigt; sie bleibt unverändert und wird nur gelesen.</translation>
    </message>
    <message>
        <source>Die Memodatei hat so viele Blöcke, wie das Memofeld zählen kann. Bitte die Tabelle packen.</source>
        <translation>Die Memodatei hat so viele Blöcke, wie das Memofeld zählen kann. Bitte die Tabelle packen.</translation>
    </message>
    <message>
        <source>Dieses Feld kann nicht NULL sein (nur Visual-FoxPro-Felder, die NULL erlauben).</source>
        <translation>Dieses Feld kann nicht NULL sein (nur Visual-FoxPro-Felder, die NULL erlauben).</translation>
    </message>
    <message>
        <source>Dieses Feld zählt selbst weiter (Autoinkrement); ein neuer Datensatz erhält seinen Wert.</source>
        <translation>Dieses Feld zählt selbst weiter (Autoinkrement); ein neuer Datensatz erhält seinen Wert.</translation>
    </message>
    <message>
        <source>Das Feld wurde geändert; die Werte der genannten Datensätze wurden auf die neue Länge gekürzt.</source>
        <translation>Das Feld wurde geändert; die Werte der genannten Datensätze wurden auf die neue Länge gekürzt.</translation>
    </message>
    <message>
        <source>FoxBASE</source>
        <translation>FoxBASE</translation>
    </message>
    <message>
        <source>dBase IV mit Memo-Datei</source>
        <translation>dBase IV mit Memo-Datei</translation>
    </message>
    <message>
        <source>dBase IV mit SQL-Tabelle</source>
        <translation>dBase IV mit SQL-Tabelle</translation>
    </message>
    <message>
        <source>Orvella kann diese Tabelle nicht lesen: ihr Versionsbyte %1 steht für %2. Bitte dort als dBase III speichern.</source>
        <translation>Orvella kann diese Tabelle nicht lesen: ihr Versionsbyte %1 steht für %2. Bitte dort als dBase III speichern.</translation>
    </message>
    <message>
        <source>Die Tabelle hat laut ihrem Kopf mehr als 2.147.483.647 Datensätze; so viele kann Orvella im Fenster nicht zeigen. Sie wird nicht geöffnet (orvella-tool kann sie lesen).</source>
        <translation>Die Tabelle hat laut ihrem Kopf mehr als 2.147.483.647 Datensätze; so viele kann Orvella im Fenster nicht zeigen. Sie wird nicht geöffnet (orvella-tool kann sie lesen).</translation>
    </message>
    <message>
        <source>Die Tabelle hat schon so viele Felder, wie ihr Tabellenkopf beschreiben kann (2046, bei Visual FoxPro 2038). Bitte erst ein Feld löschen oder eine zweite Tabelle anlegen.</source>
        <translation>Die Tabelle hat schon so viele Felder, wie ihr Tabellenkopf beschreiben kann (2046, bei Visual FoxPro 2038). Bitte erst ein Feld löschen oder eine zweite Tabelle anlegen.</translation>
    </message>
    <message>
        <source>Dieses Feld ist kein Memofeld; es hat keinen Wert in der Memodatei.</source>
        <translation>Dieses Feld ist kein Memofeld; es hat keinen Wert in der Memodatei.</translation>
    </message>
    <message>
        <source>Der Memowert lässt sich nicht lesen: Die Memodatei fehlt oder ist nicht lesbar, oder der Wert ist beschädigt.</source>
        <translation>Der Memowert lässt sich nicht lesen: Die Memodatei fehlt oder ist nicht lesbar, oder der Wert ist beschädigt.</translation>
    </message>
    <message>
        <source>Dieses Feld enthält keinen Binärwert (nur G-, P- und binäre Memofelder); Memotext wird im Memo-Editor geändert.</source>
        <translation>Dieses Feld enthält keinen Binärwert (nur G-, P- und binäre Memofelder); Memotext wird im Memo-Editor geändert.</translation>
    </message>
    <message>
        <source>Der Binärwert ist zu groß: Orvella nimmt höchstens 256 MB auf, in dBase-Memodateien höchstens 16 MB. Der Wert bleibt, wie er ist.</source>
        <translation>Der Binärwert ist zu groß: Orvella nimmt höchstens 256 MB auf, in dBase-Memodateien höchstens 16 MB. Der Wert bleibt, wie er ist.</translation>
    </message>
    <message>
        <source>Eine dBase-III-Memodatei beendet einen Wert mit den Bytes 1A 1A; Daten, die diese Folge enthalten oder auf 1A enden, kann sie nicht aufnehmen. Der Wert bleibt, wie er ist.</source>
        <translation>Eine dBase-III-Memodatei beendet einen Wert mit den Bytes 1A 1A; Daten, die diese Folge enthalten oder auf 1A enden, kann sie nicht aufnehmen. Der Wert bleibt, wie er ist.</translation>
    </message>
    <message>
        <source>Die .cpg-Datei mit der Codepage der Tabelle konnte nicht vollständig geschrieben werden; deshalb wurde nichts gespeichert. Bitte Platz und Rechte im Ordner prüfen.</source>
        <translation>Die .cpg-Datei mit der Codepage der Tabelle konnte nicht vollständig geschrieben werden; deshalb wurde nichts gespeichert. Bitte Platz und Rechte im Ordner prüfen.</translation>
    </message>
    <message>
        <source>Ein anderes Programm (ein zweites Orvella-Fenster oder orvella-tool) speichert diese Tabelle gerade. Es wurde nichts geändert; bitte gleich noch einmal versuchen.</source>
        <translation>Ein anderes Programm (ein zweites Orvella-Fenster oder orvella-tool) speichert diese Tabelle gerade. Es wurde nichts geändert; bitte gleich noch einmal versuchen.</translation>
    </message>
    <message>
        <source>Das Speichern brach ab, nachdem ein Teil der Dateien (Tabelle, Memodatei, .cpg-Datei) ersetzt war, und der alte Stand ließ sich nicht sofort zurückholen. Beim nächsten Öffnen der Tabelle stellt Orvella den alten Stand aller Dateien wieder her. Die Änderungen hier sind nicht gespeichert; bitte woanders speichern.</source>
        <translation>Das Speichern brach ab, nachdem ein Teil der Dateien (Tabelle, Memodatei, .cpg-Datei) ersetzt war, und der alte Stand ließ sich nicht sofort zurückholen. Beim nächsten Öffnen der Tabelle stellt Orvella den alten Stand aller Dateien wieder her. Die Änderungen hier sind nicht gespeichert; bitte woanders speichern.</translation>
    </message>
    <message>
        <source>Ein früheres Speichern dieser Tabelle wurde unterbrochen. Orvella kann es weder abschließen noch zurücknehmen, weil es im Ordner nicht schreiben darf. Bitte die Rechte des Ordners prüfen und die Tabelle erneut öffnen; es wurde nichts geändert.</source>
        <translation>Ein früheres Speichern dieser Tabelle wurde unterbrochen. Orvella kann es weder abschließen noch zurücknehmen, weil es im Ordner nicht schreiben darf. Bitte die Rechte des Ordners prüfen und die Tabelle erneut öffnen; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Das ist ein Ordner, keine Tabelle.</source>
        <translation>Das ist ein Ordner, keine Tabelle.</translation>
    </message>
    <message>
        <source>Das ist keine gewöhnliche Datei, sondern ein Gerät, eine benannte Pipe oder ein Socket; daraus liest Orvella keine Tabelle, und dorthin speichert es keine.</source>
        <translation>Das ist keine gewöhnliche Datei, sondern ein Gerät, eine benannte Pipe oder ein Socket; daraus liest Orvella keine Tabelle, und dorthin speichert es keine.</translation>
    </message>
    <message>
        <source>Der Name ist ein Verweis (symbolischer Link), den ein anderer Benutzer in einem Ordner angelegt hat, in den alle schreiben dürfen. Orvella folgt ihm nicht; bitte einen anderen Namen wählen.</source>
        <translation>Der Name ist ein Verweis (symbolischer Link), den ein anderer Benutzer in einem Ordner angelegt hat, in den alle schreiben dürfen. Orvella folgt ihm nicht; bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>Die Memodatei ist beschädigt (eine Blockgröße, die kein Programm schreibt, ein Memo ohne Endezeichen oder hinter dem Dateiende); sie bleibt unverändert, damit sich retten lässt, was sie noch hält. Die Werte, die sich lesen lassen, bleiben lesbar.</source>
        <translation>Die Memodatei ist beschädigt (eine Blockgröße, die kein Programm schreibt, ein Memo ohne Endezeichen oder hinter dem Dateiende); sie bleibt unverändert, damit sich retten lässt, was sie noch hält. Die Werte, die sich lesen lassen, bleiben lesbar.</translation>
    </message>
    <message>
        <source>Die Tabelle ist eine dBase-7-Tabelle: Orvella zeigt und ändert ihre Werte und Datensätze, fügt aber keine Felder hinzu und löscht, benennt, ändert oder verschiebt keine. Die Tabelle bleibt unverändert.</source>
        <translation>Die Tabelle ist eine dBase-7-Tabelle: Orvella zeigt und ändert ihre Werte und Datensätze, fügt aber keine Felder hinzu und löscht, benennt, ändert oder verschiebt keine. Die Tabelle bleibt unverändert.</translation>
    </message>
    <message>
        <source>Die Memodatei neben der Tabelle konnte nicht vollständig geschrieben werden; deshalb wurde nichts gespeichert. Bitte Platz und Rechte im Ordner prüfen.</source>
        <translation>Die Memodatei neben der Tabelle konnte nicht vollständig geschrieben werden; deshalb wurde nichts gespeichert. Bitte Platz und Rechte im Ordner prüfen.</translation>
    </message>
</context>
<context>
    <name>CsvColumns</name>
    <message>
        <source>%1 hat mehr Nachkommastellen, als das Feld hält (%2).</source>
        <translation>%1 hat mehr Nachkommastellen, als das Feld hält (%2).</translation>
    </message>
    <message>
        <source>%1 ist kein Datum (JJJJ-MM-TT oder TT.MM.JJJJ).</source>
        <translation>%1 ist kein Datum (JJJJ-MM-TT oder TT.MM.JJJJ).</translation>
    </message>
    <message>
        <source>%1 ist kein Wahrheitswert (T, F, J, N, Y oder ?).</source>
        <translation>%1 ist kein Wahrheitswert (T, F, J, N, Y oder ?).</translation>
    </message>
    <message>
        <source>Die Codepage %1 kann diese Zeichen nicht speichern: %2</source>
        <translation>Die Codepage %1 kann diese Zeichen nicht speichern: %2</translation>
    </message>
    <message>
        <source>Der Wert ist %1 Bytes lang, das Feld nur %2.</source>
        <translation>Der Wert ist %1 Bytes lang, das Feld nur %2.</translation>
    </message>
    <message>
        <source>%1: Ein Textfeld ist 1 bis 254 Zeichen lang.</source>
        <translation>%1: Ein Textfeld ist 1 bis 254 Zeichen lang.</translation>
    </message>
    <message>
        <source>%1: Ein Textfeld hat keine Dezimalen.</source>
        <translation>%1: Ein Textfeld hat keine Dezimalen.</translation>
    </message>
    <message>
        <source>%1: Der längste Wert braucht %2 Zeichen; Länge %3 würde Werte abschneiden.</source>
        <translation>%1: Der längste Wert braucht %2 Zeichen; Länge %3 würde Werte abschneiden.</translation>
    </message>
    <message>
        <source>%1: Nicht jeder Wert ist eine Zahl.</source>
        <translation>%1: Nicht jeder Wert ist eine Zahl.</translation>
    </message>
    <message>
        <source>%1: Eine Zahl hat höchstens 20 Stellen und 15 Dezimalen, zwei Stellen mehr als Dezimalen.</source>
        <translation>%1: Eine Zahl hat höchstens 20 Stellen und 15 Dezimalen, zwei Stellen mehr als Dezimalen.</translation>
    </message>
    <message>
        <source>%1: Werte haben %2 Dezimalen; weniger würden sie runden.</source>
        <translation>%1: Werte haben %2 Dezimalen; weniger würden sie runden.</translation>
    </message>
    <message>
        <source>%1: Die Zahlen brauchen %2 Stellen.</source>
        <translation>%1: Die Zahlen brauchen %2 Stellen.</translation>
    </message>
    <message>
        <source>%1: Nicht jeder Wert ist ein Datum.</source>
        <translation>%1: Nicht jeder Wert ist ein Datum.</translation>
    </message>
    <message>
        <source>%1: Ein Datumsfeld ist 8 lang, ohne Dezimalen.</source>
        <translation>%1: Ein Datumsfeld ist 8 lang, ohne Dezimalen.</translation>
    </message>
    <message>
        <source>%1: Nicht jeder Wert ist ein Wahrheitswert.</source>
        <translation>%1: Nicht jeder Wert ist ein Wahrheitswert.</translation>
    </message>
    <message>
        <source>%1: Ein logisches Feld ist 1 lang, ohne Dezimalen.</source>
        <translation>%1: Ein logisches Feld ist 1 lang, ohne Dezimalen.</translation>
    </message>
    <message>
        <source>%1: Der Typ ist C, N, F, L oder D.</source>
        <translation>%1: Der Typ ist C, N, F, L oder D.</translation>
    </message>
</context>
<context>
    <name>CsvCommands</name>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 als gelöscht markierte Datensätze wurden nicht exportiert.</source>
        <translation>%1 als gelöscht markierte Datensätze wurden nicht exportiert.</translation>
    </message>
    <message>
        <source>%1 Werte, die eine Tabellenkalkulation als Formel ausführen würde, beginnen mit einem Apostroph (&apos;).</source>
        <translation>%1 Werte, die eine Tabellenkalkulation als Formel ausführen würde, beginnen mit einem Apostroph (&apos;).</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; gibt es schon.<byte value="xd"/>
Soll sie ersetzt werden?</source>
        <translation>Die Datei &quot;%1&quot; gibt es schon.<byte value="xd"/>
Soll sie ersetzt werden?</translation>
    </message>
    <message>
        <source>Als CSV exportieren</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <source>Datensätze werden exportiert ...</source>
        <translation>Datensätze werden exportiert ...</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; konnte nicht geschrieben werden.<byte value="xd"/>
%2</source>
        <translation>Die CSV-Datei &quot;%1&quot; konnte nicht geschrieben werden.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; wurde geschrieben.<byte value="xd"/>
%2</source>
        <translation>Die CSV-Datei &quot;%1&quot; wurde geschrieben.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv *.txt);;Alle Dateien (*)</source>
        <translation>CSV-Dateien (*.csv *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; kann nicht importiert werden.<byte value="xd"/>
%2</source>
        <translation>Die CSV-Datei &quot;%1&quot; kann nicht importiert werden.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>CSV importieren</source>
        <translation>CSV importieren</translation>
    </message>
    <message>
        <source>Datensätze werden importiert ...</source>
        <translation>Datensätze werden importiert ...</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; wurde nicht importiert.<byte value="xd"/>
%2</source>
        <translation>Die CSV-Datei &quot;%1&quot; wurde nicht importiert.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; hat keine Zeilen unter der Kopfzeile; nichts wurde angehängt.</source>
        <translation>Die CSV-Datei &quot;%1&quot; hat keine Zeilen unter der Kopfzeile; nichts wurde angehängt.</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; wurde nicht importiert.<byte value="xd"/>
Mit ihren %2 Zeilen hätte die Tabelle mehr als %3 Datensätze.</source>
        <translation>Die CSV-Datei &quot;%1&quot; wurde nicht importiert.<byte value="xd"/>
Mit ihren %2 Zeilen hätte die Tabelle mehr als %3 Datensätze.</translation>
    </message>
    <message>
        <source>In die geöffnete Tabelle importieren</source>
        <translation>In die geöffnete Tabelle importieren</translation>
    </message>
    <message>
        <source>Datensätze werden angehängt ...</source>
        <translation>Datensätze werden angehängt ...</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; wurde nicht importiert; die Tabelle ist unverändert.<byte value="xd"/>
%2</source>
        <translation>Die CSV-Datei &quot;%1&quot; wurde nicht importiert; die Tabelle ist unverändert.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>%1 mit &quot;*&quot; gefüllte Zahlen (übergelaufen) wurden als leere Werte exportiert.</source>
        <translation>%1 mit &quot;*&quot; gefüllte Zahlen (übergelaufen) wurden als leere Werte exportiert.</translation>
    </message>
</context>
<context>
    <name>CsvExportDialog</name>
    <message>
        <source>Als CSV exportieren</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <source>Trennzeichen</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>Komma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Semikolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Tabulator</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Byte-Order-Mark (BOM) schreiben</source>
        <translation>Byte-Order-Mark (BOM) schreiben</translation>
    </message>
    <message>
        <source>Dezimalkomma in Zahlen</source>
        <translation>Dezimalkomma in Zahlen</translation>
    </message>
    <message>
        <source>Als gelöscht markierte Datensätze mitnehmen (Spalte _DELETED)</source>
        <translation>Als gelöscht markierte Datensätze mitnehmen (Spalte _DELETED)</translation>
    </message>
    <message>
        <source>Formeln entschärfen (&apos; vor =, +, -, @)</source>
        <translation>Formeln entschärfen (&apos; vor =, +, -, @)</translation>
    </message>
    <message>
        <source>Ein Wert, den eine Tabellenkalkulation als Formel ausführen würde, beginnt dann mit einem Apostroph und wird als Text gezeigt. Zahlen bleiben, wie sie sind.</source>
        <translation>Ein Wert, den eine Tabellenkalkulation als Formel ausführen würde, beginnt dann mit einem Apostroph und wird als Text gezeigt. Zahlen bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Nur gefilterte Datensätze</source>
        <translation>Nur gefilterte Datensätze</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Feldtypen in der Kopfzeile (NAME,C,30)</source>
        <translation>Feldtypen in der Kopfzeile (NAME,C,30)</translation>
    </message>
    <message>
        <source>Die Kopfzeile nennt Typ, Länge und Dezimalen jedes Feldes, wie LibreOffice es für dBase tut; ein Import in eine neue Tabelle legt die Felder dann wieder so an.</source>
        <translation>Die Kopfzeile nennt Typ, Länge und Dezimalen jedes Feldes, wie LibreOffice es für dBase tut; ein Import in eine neue Tabelle legt die Felder dann wieder so an.</translation>
    </message>
</context>
<context>
    <name>CsvImport</name>
    <message>
        <source>Die Codepage %1 kann diese Zeichen nicht speichern: %2</source>
        <translation>Die Codepage %1 kann diese Zeichen nicht speichern: %2</translation>
    </message>
    <message>
        <source>Der Wert in Spalte %1 (%2) ist länger als 254 Bytes.</source>
        <translation>Der Wert in Spalte %1 (%2) ist länger als 254 Bytes.</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>... und %1 weitere Fehler.</source>
        <translation>... und %1 weitere Fehler.</translation>
    </message>
    <message>
        <source>Die Datei ist leer.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>Die Codepage %1 wird nicht unterstützt.</source>
        <translation>Die Codepage %1 wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Das Feld %1 (%2 %3,%4) kann nicht angelegt werden (Ergebnis %5).</source>
        <translation>Das Feld %1 (%2 %3,%4) kann nicht angelegt werden (Ergebnis %5).</translation>
    </message>
    <message>
        <source>Die %1 Datensätze können nicht angelegt werden (Ergebnis %2).</source>
        <translation>Die %1 Datensätze können nicht angelegt werden (Ergebnis %2).</translation>
    </message>
    <message>
        <source>Für %1 Datensätze reicht der Speicher nicht.</source>
        <translation>Für %1 Datensätze reicht der Speicher nicht.</translation>
    </message>
    <message>
        <source>Die Datei hat sich seit der Vorschau geändert; bitte erneut importieren.</source>
        <translation>Die Datei hat sich seit der Vorschau geändert; bitte erneut importieren.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 Werte statt %2 wie in der ersten Zeile.</source>
        <translation>%1 Werte statt %2 wie in der ersten Zeile.</translation>
    </message>
    <message>
        <source> Die überzähligen Werte sind nicht leer.</source>
        <translation> Die überzähligen Werte sind nicht leer.</translation>
    </message>
    <message>
        <source>Die Datei enthält Nullbytes: Sie ist keine Textdatei, sondern binär (oder UTF-16, das nicht gelesen wird).</source>
        <translation>Die Datei enthält Nullbytes: Sie ist keine Textdatei, sondern binär (oder UTF-16, das nicht gelesen wird).</translation>
    </message>
    <message>
        <source>In den ersten 4 MB der Datei endet keine Zeile: Sie enthält keine Textzeilen.</source>
        <translation>In den ersten 4 MB der Datei endet keine Zeile: Sie enthält keine Textzeilen.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Die Datei gibt es nicht mehr.</source>
        <translation>Die Datei gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2 (%3): </source>
        <translation>Zeile %1, Spalte %2 (%3): </translation>
    </message>
    <message>
        <source>Die Datei hat %1 Zeilen; eine Tabelle hält hier höchstens %2 Datensätze.</source>
        <translation>Die Datei hat %1 Zeilen; eine Tabelle hält hier höchstens %2 Datensätze.</translation>
    </message>
    <message>
        <source>Die Kopfzeile nennt %1 Spalten; eine Tabelle hat höchstens %2 Felder.</source>
        <translation>Die Kopfzeile nennt %1 Spalten; eine Tabelle hat höchstens %2 Felder.</translation>
    </message>
</context>
<context>
    <name>CsvImportDialog</name>
    <message>
        <source>Komma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Semikolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Tabulator</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Automatisch erkennen</source>
        <translation>Automatisch erkennen</translation>
    </message>
    <message>
        <source>Windows-1252 (Westeuropa)</source>
        <translation>Windows-1252 (Westeuropa)</translation>
    </message>
    <message>
        <source>Windows-1250 (Mitteleuropa)</source>
        <translation>Windows-1250 (Mitteleuropa)</translation>
    </message>
    <message>
        <source>Windows-1251 (Kyrillisch)</source>
        <translation>Windows-1251 (Kyrillisch)</translation>
    </message>
    <message>
        <source>DOS 850 (Westeuropa)</source>
        <translation>DOS 850 (Westeuropa)</translation>
    </message>
    <message>
        <source>DOS 437 (USA)</source>
        <translation>DOS 437 (USA)</translation>
    </message>
    <message>
        <source>DOS 866 (Kyrillisch)</source>
        <translation>DOS 866 (Kyrillisch)</translation>
    </message>
    <message>
        <source>CSV importieren - %1</source>
        <translation>CSV importieren - %1</translation>
    </message>
    <message>
        <source>Trennzeichen</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>Zeichenkodierung der Datei</source>
        <translation>Zeichenkodierung der Datei</translation>
    </message>
    <message>
        <source>Codepage der Tabelle</source>
        <translation>Codepage der Tabelle</translation>
    </message>
    <message>
        <source>Spalte</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>Feldname</source>
        <translation>Feldname</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Dezimalen</source>
        <translation>Dezimalen</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Die ersten Zeilen</source>
        <translation>Die ersten Zeilen</translation>
    </message>
    <message>
        <source>%1 Datensätze, %2 Felder, Trennzeichen: %3</source>
        <translation>%1 Datensätze, %2 Felder, Trennzeichen: %3</translation>
    </message>
    <message>
        <source>Nicht importierbar: %1 Fehler</source>
        <translation>Nicht importierbar: %1 Fehler</translation>
    </message>
    <message>
        <source>In die geöffnete Tabelle importieren - %1</source>
        <translation>In die geöffnete Tabelle importieren - %1</translation>
    </message>
    <message>
        <source>Import ablehnen</source>
        <translation>Import ablehnen</translation>
    </message>
    <message>
        <source>Mit leeren Werten auffüllen</source>
        <translation>Mit leeren Werten auffüllen</translation>
    </message>
    <message>
        <source>Zeilen überspringen</source>
        <translation>Zeilen überspringen</translation>
    </message>
    <message>
        <source>Zeilen mit anderer Spaltenzahl</source>
        <translation>Zeilen mit anderer Spaltenzahl</translation>
    </message>
    <message>
        <source>Feld der Tabelle</source>
        <translation>Feld der Tabelle</translation>
    </message>
    <message>
        <source>Spalten und die Felder, die sie füllen</source>
        <translation>Spalten und die Felder, die sie füllen</translation>
    </message>
    <message>
        <source>Felder der neuen Tabelle (Typ, Länge und Dezimalen lassen sich ändern)</source>
        <translation>Felder der neuen Tabelle (Typ, Länge und Dezimalen lassen sich ändern)</translation>
    </message>
    <message>
        <source>; %1 Zeilen aufgefüllt</source>
        <translation>; %1 Zeilen aufgefüllt</translation>
    </message>
    <message>
        <source>; %1 Zeilen übersprungen</source>
        <translation>; %1 Zeilen übersprungen</translation>
    </message>
    <message>
        <source>; ohne passendes Feld, nicht übernommen: %1</source>
        <translation>; ohne passendes Feld, nicht übernommen: %1</translation>
    </message>
    <message>
        <source>(nicht übernommen)</source>
        <translation>(nicht übernommen)</translation>
    </message>
</context>
<context>
    <name>CsvReader</name>
    <message>
        <source>Das Anführungszeichen wird bis zum Dateiende nicht geschlossen.</source>
        <translation>Das Anführungszeichen wird bis zum Dateiende nicht geschlossen.</translation>
    </message>
    <message>
        <source>Nach dem schließenden Anführungszeichen fehlt das Trennzeichen.</source>
        <translation>Nach dem schließenden Anführungszeichen fehlt das Trennzeichen.</translation>
    </message>
    <message>
        <source>Kein gültiges UTF-8 (Byte 0x%1).</source>
        <translation>Kein gültiges UTF-8 (Byte 0x%1).</translation>
    </message>
    <message>
        <source>%1 Werte statt %2 wie in der ersten Zeile.</source>
        <translation>%1 Werte statt %2 wie in der ersten Zeile.</translation>
    </message>
</context>
<context>
    <name>CsvWriter</name>
    <message>
        <source>Kein Platz mehr auf dem Datenträger.</source>
        <translation>Kein Platz mehr auf dem Datenträger.</translation>
    </message>
    <message>
        <source>Die Datei wird zu groß für den Datenträger.</source>
        <translation>Die Datei wird zu groß für den Datenträger.</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt.</source>
        <translation>Der Datenträger ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Keine Schreibberechtigung für die Datei &quot;%1&quot;.</source>
        <translation>Keine Schreibberechtigung für die Datei &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Keine Schreibberechtigung für den Ordner &quot;%1&quot;.</source>
        <translation>Keine Schreibberechtigung für den Ordner &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Den Ordner &quot;%1&quot; gibt es nicht.</source>
        <translation>Den Ordner &quot;%1&quot; gibt es nicht.</translation>
    </message>
    <message>
        <source>Unbekannter Schreibfehler.</source>
        <translation>Unbekannter Schreibfehler.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist ein Verweis eines anderen Benutzers in einem Ordner, in den alle schreiben dürfen; ihm wird nicht gefolgt.</source>
        <translation>&quot;%1&quot; ist ein Verweis eines anderen Benutzers in einem Ordner, in den alle schreiben dürfen; ihm wird nicht gefolgt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist ein Ordner.</source>
        <translation>&quot;%1&quot; ist ein Ordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine gewöhnliche Datei (ein Gerät, eine benannte Pipe oder ein Socket).</source>
        <translation>&quot;%1&quot; ist keine gewöhnliche Datei (ein Gerät, eine benannte Pipe oder ein Socket).</translation>
    </message>
</context>
<context>
    <name>DatasetPage</name>
    <message>
        <source>Datei öffnen</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Eingabefeld</source>
        <translation>Eingabefeld</translation>
    </message>
    <message>
        <source>übernehmen</source>
        <translation>übernehmen</translation>
    </message>
    <message>
        <source>abbrechen</source>
        <translation>abbrechen</translation>
    </message>
    <message>
        <source>Grid was saved as Text File &quot;%1&quot;</source>
        <translation>Das Raster wurde als Textdatei &quot;%1&quot; gespeichert</translation>
    </message>
    <message>
        <source>MainMenu 2</source>
        <translation>MainMenu 2</translation>
    </message>
    <message>
        <source>Untermenü</source>
        <translation>Untermenü</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>--------------- WARNING ---------------<byte value="xd"/>---------- If You proceed now ----------<byte value="xd"/><byte value="xd"/><byte value="xd"/>... then Orvella removes the DELETE flag from all records !<byte value="xd"/><byte value="xd"/>Removing the DELETE flag may result in inkonsistent data <byte value="xd"/>in case there already are &quot;deleted&quot; records in Your Database File !</source>
        <translation>--------------- WARNUNG ---------------<byte value="xd"/>------- Wenn Sie jetzt fortfahren -------<byte value="xd"/><byte value="xd"/><byte value="xd"/>... dann entfernt Orvella die Löschmarke von allen Datensätzen!<byte value="xd"/><byte value="xd"/>Das Entfernen der Löschmarke kann zu widersprüchlichen Daten führen,<byte value="xd"/>falls Ihre Datenbankdatei schon „gelöschte“ Datensätze enthält!</translation>
    </message>
    <message>
        <source>DebugMessage:  Error in DBsetNewFieldData - illegal FieldType</source>
        <translation>Debug-Meldung:  Fehler in DBsetNewFieldData - ungültiger Feldtyp</translation>
    </message>
</context>
<context>
    <name>FileInfoBox</name>
    <message>
        <source>keine Memodatei</source>
        <translation>keine Memodatei</translation>
    </message>
    <message>
        <source>Memo: </source>
        <translation>Memo: </translation>
    </message>
    <message>
        <source>
Index: </source>
        <translation>
Index: </translation>
    </message>
    <message>
        <source>
Index: Produktionsindex laut Tabellenkopf</source>
        <translation>
Index: Produktionsindex laut Tabellenkopf</translation>
    </message>
</context>
<context>
    <name>GridTextExport</name>
    <message>
        <source>(blob)</source>
        <translation>(blob)</translation>
    </message>
    <message>
        <source>Unable to write file &quot;%1&quot;: %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>MemoEditor</name>
    <message>
        <source>%1, Datensatz %2 (nur lesen)</source>
        <translation>%1, Datensatz %2 (nur lesen)</translation>
    </message>
    <message>
        <source>Memo %1, Datensatz %2</source>
        <translation>Memo %1, Datensatz %2</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>OrvellaFormFileCommands</name>
    <message>
        <source>File </source>
        <translation>Datei </translation>
    </message>
    <message>
        <source><byte value="xd"/>
 Shall I save the Unsaved Changes ?</source>
        <translation><byte value="xd"/>
 Sollen die ungespeicherten Änderungen gespeichert werden?</translation>
    </message>
</context>
<context>
    <name>OrvellaFormSupport</name>
    <message>
        <source>ooops ...!  Anwendungsfehler!</source>
        <translation>ooops ...!  Anwendungsfehler!</translation>
    </message>
    <message>
        <source>Dbase File (*.dbf)</source>
        <translation>dBase-Datei (*.dbf)</translation>
    </message>
</context>
<context>
    <name>QtPrompter</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
</context>
<context>
    <name>SearchBars</name>
    <message>
        <source>Schließen (Esc)</source>
        <translation>Schließen (Esc)</translation>
    </message>
    <message>
        <source>Suchen:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Groß-/Kleinschreibung</source>
        <translation>Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>◀ Zurück</source>
        <translation>◀ Zurück</translation>
    </message>
    <message>
        <source>Weiter ▶</source>
        <translation>Weiter ▶</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>enthält</source>
        <translation>enthält</translation>
    </message>
    <message>
        <source>ist gleich</source>
        <translation>ist gleich</translation>
    </message>
    <message>
        <source>ist leer</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>ist nicht leer</source>
        <translation>ist nicht leer</translation>
    </message>
    <message>
        <source>Filtern</source>
        <translation>Filtern</translation>
    </message>
    <message>
        <source>Filter aufheben</source>
        <translation>Filter aufheben</translation>
    </message>
    <message>
        <source>Alle Felder</source>
        <translation>Alle Felder</translation>
    </message>
</context>
<context>
    <name>SortDialog</name>
    <message>
        <source>Sortieren nach ...</source>
        <translation>Sortieren nach ...</translation>
    </message>
    <message>
        <source>Sortieren nach</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>dann nach</source>
        <translation>dann nach</translation>
    </message>
    <message>
        <source>(keins)</source>
        <translation>(keins)</translation>
    </message>
    <message>
        <source>aufsteigend</source>
        <translation>aufsteigend</translation>
    </message>
    <message>
        <source>absteigend</source>
        <translation>absteigend</translation>
    </message>
    <message>
        <source>Text nach Zeichencode sortieren</source>
        <translation>Text nach Zeichencode sortieren</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Nur die Ansicht sortieren</source>
        <translation>Nur die Ansicht sortieren</translation>
    </message>
    <message>
        <source>Die Datensätze der Tabelle umsortieren</source>
        <translation>Die Datensätze der Tabelle umsortieren</translation>
    </message>
</context>
<context>
    <name>StartOptions</name>
    <message>
        <source>Aufruf: orvella [OPTION]... [TABELLE.dbf]...
Zeigt und bearbeitet dBase-Tabellen (.dbf); jede genannte Tabelle öffnet sich in
einem eigenen Fenster, ohne Tabelle beginnt das Fenster mit der neuen Tabelle
&quot;New.dbf&quot;.

  -h, --help     diese Hilfe zeigen
      --version  die Version zeigen
  --             was folgt, sind Tabellen, auch wenn sie mit &quot;-&quot; beginnen

Die Optionen von Qt (-platform NAME, -style NAME, ...) gelten ebenso.
Für Skripte ohne Fenster: orvella-tool --help
</source>
        <translation>Aufruf: orvella [OPTION]... [TABELLE.dbf]...
Zeigt und bearbeitet dBase-Tabellen (.dbf); jede genannte Tabelle öffnet sich in
einem eigenen Fenster, ohne Tabelle beginnt das Fenster mit der neuen Tabelle
&quot;New.dbf&quot;.

  -h, --help     diese Hilfe zeigen
      --version  die Version zeigen
  --             was folgt, sind Tabellen, auch wenn sie mit &quot;-&quot; beginnen

Die Optionen von Qt (-platform NAME, -style NAME, ...) gelten ebenso.
Für Skripte ohne Fenster: orvella-tool --help
</translation>
    </message>
</context>
<context>
    <name>StructureDialog</name>
    <message>
        <source> … (%1 insgesamt)</source>
        <translation> … (%1 insgesamt)</translation>
    </message>
    <message>
        <source>Die Struktur bleibt unverändert: nicht alle Werte lassen sich umwandeln.</source>
        <translation>Die Struktur bleibt unverändert: nicht alle Werte lassen sich umwandeln.</translation>
    </message>
    <message>
        <source>Feld %1: %2 von %3 Werten lassen sich umwandeln; nicht umwandelbar in Datensatz %4.</source>
        <translation>Feld %1: %2 von %3 Werten lassen sich umwandeln; nicht umwandelbar in Datensatz %4.</translation>
    </message>
    <message>
        <source>Werte werden auf die neue Länge gekürzt. Noch einmal OK ändert die Struktur trotzdem.</source>
        <translation>Werte werden auf die neue Länge gekürzt. Noch einmal OK ändert die Struktur trotzdem.</translation>
    </message>
    <message>
        <source>Feld %1: gekürzt in Datensatz %2.</source>
        <translation>Feld %1: gekürzt in Datensatz %2.</translation>
    </message>
    <message>
        <source>Die Struktur bleibt unverändert: Feld %1 (Ergebnis %2).</source>
        <translation>Die Struktur bleibt unverändert: Feld %1 (Ergebnis %2).</translation>
    </message>
    <message>
        <source>Struktur ändern</source>
        <translation>Struktur ändern</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Dezimalen</source>
        <translation>Dezimalen</translation>
    </message>
    <message>
        <source>Nach oben</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Nach unten</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Feld hinzufügen</source>
        <translation>Feld hinzufügen</translation>
    </message>
    <message>
        <source>Feld löschen</source>
        <translation>Feld löschen</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Zeile %1: Typ ist ein Buchstabe (C, N, F, L oder D), Länge eine Zahl von 1 bis 255 und Dezimalen eine Zahl ab 0.</source>
        <translation>Zeile %1: Typ ist ein Buchstabe (C, N, F, L oder D), Länge eine Zahl von 1 bis 255 und Dezimalen eine Zahl ab 0.</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>Software written by</source>
        <translation>Software geschrieben von</translation>
    </message>
    <message>
        <source>This software is free so please donate to help support the software and site costs.</source>
        <translation>Diese Software ist frei; bitte spenden Sie, um die Kosten der Software und der Website zu tragen.</translation>
    </message>
    <message>
        <source>For support and questions</source>
        <translation>Für Unterstützung und Fragen</translation>
    </message>
    <message>
        <source>please write to %1</source>
        <translation>schreiben Sie bitte an %1</translation>
    </message>
    <message>
        <source>AboutForm</source>
        <translation>Über Orvella</translation>
    </message>
</context>
<context>
    <name>TAddFieldDialog</name>
    <message>
        <source>Append Field to Database</source>
        <translation>Feld zur Datenbank hinzufügen</translation>
    </message>
    <message>
        <source>Select Data Type of new Field</source>
        <translation>Datentyp des neuen Feldes wählen</translation>
    </message>
    <message>
        <source>Select Field Length of new Field</source>
        <translation>Feldlänge des neuen Feldes wählen</translation>
    </message>
    <message>
        <source>Decimal places (N, F)</source>
        <translation>Nachkommastellen (N, F)</translation>
    </message>
    <message>
        <source>Enter a Name for the new Field</source>
        <translation>Einen Namen für das neue Feld eingeben</translation>
    </message>
    <message>
        <source>[Field has fixed Length]</source>
        <translation>[Feld hat eine feste Länge]</translation>
    </message>
    <message>
        <source>C - Text</source>
        <translation>C - Text</translation>
    </message>
    <message>
        <source>N - numerical</source>
        <translation>N - numerisch</translation>
    </message>
    <message>
        <source>F -  numerical</source>
        <translation>F -  numerisch</translation>
    </message>
    <message>
        <source>L - boolean</source>
        <translation>L - logisch</translation>
    </message>
    <message>
        <source>D - Date</source>
        <translation>D - Datum</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TDbfDataset</name>
    <message>
        <source>(memo)</source>
        <translation>(memo)</translation>
    </message>
    <message>
        <source>(blob)</source>
        <translation>(blob)</translation>
    </message>
    <message>
        <source>No table name is set for the dataset</source>
        <translation>Für die Datenmenge ist kein Tabellenname gesetzt</translation>
    </message>
    <message>
        <source>Cannot open table file %1: %2</source>
        <translation>Die Tabellendatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read table file %1: %2</source>
        <translation>Die Tabellendatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Table file %1 is damaged: %2</source>
        <translation>Die Tabellendatei %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>it is shorter than a table header</source>
        <translation>sie ist kürzer als ein Tabellenkopf</translation>
    </message>
    <message>
        <source>%1 is not a dBase III or dBase IV table (version byte %2h)</source>
        <translation>%1 ist keine dBase-III- oder dBase-IV-Tabelle (Versionsbyte %2h)</translation>
    </message>
    <message>
        <source>its header length does not fit the file</source>
        <translation>ihre Kopflänge passt nicht zur Datei</translation>
    </message>
    <message>
        <source>Field %1 of %2 has the type &quot;%3&quot;, which a dBase III or IV table does not know</source>
        <translation>Feld %1 von %2 hat den Typ &quot;%3&quot;, den eine dBase-III- oder -IV-Tabelle nicht kennt</translation>
    </message>
    <message>
        <source>field %1 has the length 0</source>
        <translation>Feld %1 hat die Länge 0</translation>
    </message>
    <message>
        <source>it describes no field</source>
        <translation>sie beschreibt kein Feld</translation>
    </message>
    <message>
        <source>its fields need more bytes than a record holds</source>
        <translation>ihre Felder brauchen mehr Bytes, als ein Datensatz fasst</translation>
    </message>
    <message>
        <source>Cannot open the memo file %1: %2</source>
        <translation>Die Memodatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>TFileInfoBox</name>
    <message>
        <source>Dateiname:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Anzahl Felder:</source>
        <translation>Anzahl Felder:</translation>
    </message>
    <message>
        <source>Anzahl Records:</source>
        <translation>Anzahl Records:</translation>
    </message>
    <message>
        <source>Codepage:</source>
        <translation>Codepage:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Memo / Index:</source>
        <translation>Memo / Index:</translation>
    </message>
    <message>
        <source>Datei-Informationen</source>
        <translation>Datei-Informationen</translation>
    </message>
</context>
<context>
    <name>TOrvellaForm</name>
    <message>
        <source>Neu</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Datei öffnen</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Speichern als</source>
        <translation>Speichern als</translation>
    </message>
    <message>
        <source>Datei-Informationen</source>
        <translation>Datei-Informationen</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>ausschneiden</source>
        <translation>ausschneiden</translation>
    </message>
    <message>
        <source>Datensatz einfügen</source>
        <translation>Datensatz einfügen</translation>
    </message>
    <message>
        <source>Datensatz löschen</source>
        <translation>Datensatz löschen</translation>
    </message>
    <message>
        <source>Feld hinzufügen</source>
        <translation>Feld hinzufügen</translation>
    </message>
    <message>
        <source>Feld löschen</source>
        <translation>Feld löschen</translation>
    </message>
    <message>
        <source>aktualisieren</source>
        <translation>aktualisieren</translation>
    </message>
    <message>
        <source>Codepage wählen ...</source>
        <translation>Codepage wählen ...</translation>
    </message>
    <message>
        <source>Über Orvella</source>
        <translation>Über Orvella</translation>
    </message>
    <message>
        <source>übernehmen</source>
        <translation>übernehmen</translation>
    </message>
    <message>
        <source>abbrechen</source>
        <translation>abbrechen</translation>
    </message>
    <message>
        <source>Laden</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Als CSV exportieren ...</source>
        <translation>Als CSV exportieren ...</translation>
    </message>
    <message>
        <source>CSV importieren ...</source>
        <translation>CSV importieren ...</translation>
    </message>
    <message>
        <source>File </source>
        <translation>Datei </translation>
    </message>
    <message>
        <source><byte value="xd"/>
 Shall I save the Unsaved Changes ?</source>
        <translation><byte value="xd"/>
 Sollen die ungespeicherten Änderungen gespeichert werden?</translation>
    </message>
    <message>
        <source>Dbase File (*.dbf)</source>
        <translation>dBase-Datei (*.dbf)</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; (oder ihre Memodatei) wurde von einem anderen Programm geändert, seit sie geöffnet oder zuletzt gespeichert wurde. Speichern würde diese Änderungen überschreiben.<byte value="xd"/>
<byte value="xd"/>
Neu laden: die Datei so zeigen, wie sie jetzt ist; die Änderungen hier gehen verloren.<byte value="xd"/>
Trotzdem speichern: die Datei mit dem Stand hier überschreiben.<byte value="xd"/>
Unter anderem Namen speichern: beide Stände bleiben erhalten.</source>
        <translation>Die Datei &quot;%1&quot; (oder ihre Memodatei) wurde von einem anderen Programm geändert, seit sie geöffnet oder zuletzt gespeichert wurde. Speichern würde diese Änderungen überschreiben.<byte value="xd"/>
<byte value="xd"/>
Neu laden: die Datei so zeigen, wie sie jetzt ist; die Änderungen hier gehen verloren.<byte value="xd"/>
Trotzdem speichern: die Datei mit dem Stand hier überschreiben.<byte value="xd"/>
Unter anderem Namen speichern: beide Stände bleiben erhalten.</translation>
    </message>
    <message>
        <source>Neu laden</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Trotzdem speichern</source>
        <translation>Trotzdem speichern</translation>
    </message>
    <message>
        <source>Unter anderem Namen speichern</source>
        <translation>Unter anderem Namen speichern</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>File &quot;</source>
        <translation>Datei &quot;</translation>
    </message>
    <message>
        <source>&quot;<byte value="xd"/>
Shall I save the Unsaved Changes ?</source>
        <translation>&quot;<byte value="xd"/>
Sollen die ungespeicherten Änderungen gespeichert werden?</translation>
    </message>
    <message>
        <source>Error in TOrvellaForm.OpenFileExecute()<byte value="xd"/><byte value="xd"/></source>
        <translation>Fehler in TOrvellaForm.OpenFileExecute()<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Do You really want to SAVE all changes<byte value="xd"/>
in file  &quot;</source>
        <translation>Wollen Sie wirklich alle Änderungen SPEICHERN<byte value="xd"/>
in der Datei  &quot;</translation>
    </message>
    <message>
        <source>Datei speichern als ...</source>
        <translation>Datei speichern als ...</translation>
    </message>
    <message>
        <source>Datei existiert bereits. Möchten Sie die Datei überschreiben ?</source>
        <translation>Datei existiert bereits. Möchten Sie die Datei überschreiben ?</translation>
    </message>
    <message>
        <source>Datei wurde NICHT überschrieben</source>
        <translation>Datei wurde NICHT überschrieben</translation>
    </message>
    <message>
        <source>Struktur ändern …</source>
        <translation>Struktur ändern …</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Öffnen ...</source>
        <translation>Öffnen ...</translation>
    </message>
    <message>
        <source>Zuletzt geöffnet</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>kopieren</source>
        <translation>kopieren</translation>
    </message>
    <message>
        <source>einfügen</source>
        <translation>einfügen</translation>
    </message>
    <message>
        <source>Sortieren nach Feld Nr.</source>
        <translation>Sortieren nach Feld Nr.</translation>
    </message>
    <message>
        <source>Sortieren nach ...</source>
        <translation>Sortieren nach ...</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>ExportAsText</source>
        <translation>Als Text exportieren</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Als gelöscht markieren</source>
        <translation>Als gelöscht markieren</translation>
    </message>
    <message>
        <source>Löschmarke entfernen</source>
        <translation>Löschmarke entfernen</translation>
    </message>
    <message>
        <source>Packen ...</source>
        <translation>Packen ...</translation>
    </message>
    <message>
        <source>Suchen ...</source>
        <translation>Suchen ...</translation>
    </message>
    <message>
        <source>Weitersuchen</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Rückwärts suchen</source>
        <translation>Rückwärts suchen</translation>
    </message>
    <message>
        <source>Filter ...</source>
        <translation>Filter ...</translation>
    </message>
    <message>
        <source>Filter aufheben</source>
        <translation>Filter aufheben</translation>
    </message>
    <message>
        <source>Gelöschte ausblenden</source>
        <translation>Gelöschte ausblenden</translation>
    </message>
    <message>
        <source>Text nach Zeichencode sortieren</source>
        <translation>Text nach Zeichencode sortieren</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Systemsprache</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>Die gewählte Sprache gilt ab dem nächsten Start von Orvella.</source>
        <translation>Die gewählte Sprache gilt ab dem nächsten Start von Orvella.</translation>
    </message>
    <message>
        <source>Rückgängig: </source>
        <translation>Rückgängig: </translation>
    </message>
    <message>
        <source>Wiederholen: </source>
        <translation>Wiederholen: </translation>
    </message>
    <message>
        <source>Binärwert speichern …</source>
        <translation>Binärwert speichern …</translation>
    </message>
    <message>
        <source>Binärwert aus Datei ersetzen …</source>
        <translation>Binärwert aus Datei ersetzen …</translation>
    </message>
    <message>
        <source>Tabelle nach dieser Ansicht umsortieren</source>
        <translation>Tabelle nach dieser Ansicht umsortieren</translation>
    </message>
    <message>
        <source>Die Tabelle &quot;%1&quot; ist noch nicht gespeichert; bitte erst speichern, dann als Text ausgeben.</source>
        <translation>Die Tabelle &quot;%1&quot; ist noch nicht gespeichert; bitte erst speichern, dann als Text ausgeben.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
(Die Liste zeigt die Tabelle, wie sie gespeichert ist; die Änderungen seither fehlen.)</source>
        <translation><byte value="xd"/>
(Die Liste zeigt die Tabelle, wie sie gespeichert ist; die Änderungen seither fehlen.)</translation>
    </message>
    <message>
        <source>Ein Speichern dieser Tabelle war unterbrochen worden; es wurde beim Öffnen abgeschlossen. Tabelle, Memodatei und .cpg-Datei sind die des letzten Speicherns.</source>
        <translation>Ein Speichern dieser Tabelle war unterbrochen worden; es wurde beim Öffnen abgeschlossen. Tabelle, Memodatei und .cpg-Datei sind die des letzten Speicherns.</translation>
    </message>
    <message>
        <source>Ein Speichern dieser Tabelle war unterbrochen worden; es wurde beim Öffnen zurückgenommen. Tabelle, Memodatei und .cpg-Datei sind die von vor diesem Speichern.</source>
        <translation>Ein Speichern dieser Tabelle war unterbrochen worden; es wurde beim Öffnen zurückgenommen. Tabelle, Memodatei und .cpg-Datei sind die von vor diesem Speichern.</translation>
    </message>
</context>
<context>
    <name>TableDocument</name>
    <message>
        <source>Die ältesten Schritte können nicht mehr rückgängig gemacht werden (Speichergrenze).</source>
        <translation>Die ältesten Schritte können nicht mehr rückgängig gemacht werden (Speichergrenze).</translation>
    </message>
    <message>
        <source>Die Tabelle ist zu groß, um „%1“ rückgängig machen zu können.</source>
        <translation>Die Tabelle ist zu groß, um „%1“ rückgängig machen zu können.</translation>
    </message>
    <message>
        <source>Die Tabelle ist zu groß, um „Einfügen“ rückgängig machen zu können.</source>
        <translation>Die Tabelle ist zu groß, um „Einfügen“ rückgängig machen zu können.</translation>
    </message>
    <message>
        <source>Die Tabelle ist zu groß, um „Struktur ändern“ rückgängig machen zu können.</source>
        <translation>Die Tabelle ist zu groß, um „Struktur ändern“ rückgängig machen zu können.</translation>
    </message>
</context>
<context>
    <name>TableModel</name>
    <message>
        <source>NULL (kein Wert)</source>
        <translation>NULL (kein Wert)</translation>
    </message>
    <message>
        <source>&lt;Memo beschädigt&gt;</source>
        <translation>&lt;Memo beschädigt&gt;</translation>
    </message>
    <message>
        <source>&lt;Memodatei fehlt&gt;</source>
        <translation>&lt;Memodatei fehlt&gt;</translation>
    </message>
    <message>
        <source>&lt;Memodatei nicht lesbar&gt;</source>
        <translation>&lt;Memodatei nicht lesbar&gt;</translation>
    </message>
    <message>
        <source>&lt;Binär %1 Bytes&gt;</source>
        <translation>&lt;Binär %1 Bytes&gt;</translation>
    </message>
</context>
<context>
    <name>TablePage</name>
    <message>
        <source>doubleclick to edit fields</source>
        <translation>Doppelklick bearbeitet Felder</translation>
    </message>
    <message>
        <source>Datei extern geändert</source>
        <translation>Datei extern geändert</translation>
    </message>
    <message>
        <source>Ein anderes Programm hat die Datei (oder ihre Memodatei) geändert, seit sie geöffnet oder gespeichert wurde. Gespeichert wird erst nach einer Rückfrage.</source>
        <translation>Ein anderes Programm hat die Datei (oder ihre Memodatei) geändert, seit sie geöffnet oder gespeichert wurde. Gespeichert wird erst nach einer Rückfrage.</translation>
    </message>
    <message>
        <source>%1 × %2 Zellen kopiert</source>
        <translation>%1 × %2 Zellen kopiert</translation>
    </message>
    <message>
        <source>Die eingefügten Zeilen reichen über den letzten Datensatz hinaus.<byte value="xd"/>
%1 neue Datensätze am Ende anhängen?</source>
        <translation>Die eingefügten Zeilen reichen über den letzten Datensatz hinaus.<byte value="xd"/>
%1 neue Datensätze am Ende anhängen?</translation>
    </message>
    <message>
        <source>%1, Feld %2</source>
        <translation>%1, Feld %2</translation>
    </message>
    <message>
        <source>Datensatz %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <source>Neuer Datensatz</source>
        <translation>Neuer Datensatz</translation>
    </message>
    <message>
        <source>… und %1 weitere</source>
        <translation>… und %1 weitere</translation>
    </message>
    <message>
        <source>%1: „%2“ würde zu „%3“</source>
        <translation>%1: „%2“ würde zu „%3“</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Gekürzt einfügen?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Gekürzt einfügen?</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Nichts wurde eingefügt; diese Werte passen nicht:<byte value="xd"/>
</source>
        <translation>Nichts wurde eingefügt; diese Werte passen nicht:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Spalten hinter dem letzten Feld wurden nicht eingefügt.</source>
        <translation>Spalten hinter dem letzten Feld wurden nicht eingefügt.</translation>
    </message>
    <message>
        <source>FLength = %1  FType = %2  DigitsAfter = %3</source>
        <translation>Feldlänge = %1  Feldtyp = %2  Nachkommastellen = %3</translation>
    </message>
    <message>
        <source>  (nur lesen)</source>
        <translation>  (nur lesen)</translation>
    </message>
    <message>
        <source>ein Produktionsindex laut Tabellenkopf</source>
        <translation>ein Produktionsindex laut Tabellenkopf</translation>
    </message>
    <message>
        <source>Zu dieser Tabelle gehört ein Index (%1). Orvella pflegt keine Indexdateien und lässt sie unverändert. Nach Änderungen muss das Programm, dem der Index gehört, ihn neu aufbauen.</source>
        <translation>Zu dieser Tabelle gehört ein Index (%1). Orvella pflegt keine Indexdateien und lässt sie unverändert. Nach Änderungen muss das Programm, dem der Index gehört, ihn neu aufbauen.</translation>
    </message>
    <message>
        <source>DEBUG - EditAddRecordActionExecute<byte value="xd"/><byte value="xd"/>SimpleDBase.PrepareTempRecordBuffer Error = </source>
        <translation>DEBUG - EditAddRecordActionExecute<byte value="xd"/><byte value="xd"/>SimpleDBase.PrepareTempRecordBuffer Fehler = </translation>
    </message>
    <message>
        <source>Do You really want to DELETE<byte value="xd"/>
the WHOLE Field (Column)  &quot;</source>
        <translation>Wollen Sie wirklich das GANZE Feld (Spalte)<byte value="xd"/>
LÖSCHEN  &quot;</translation>
    </message>
    <message>
        <source>geändert</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>Die Tabelle hat ungespeicherte Änderungen.</source>
        <translation>Die Tabelle hat ungespeicherte Änderungen.</translation>
    </message>
    <message>
        <source>Keine ungespeicherten Änderungen.</source>
        <translation>Keine ungespeicherten Änderungen.</translation>
    </message>
    <message>
        <source>Keine Datensätze</source>
        <translation>Keine Datensätze</translation>
    </message>
    <message>
        <source>%1 Datensätze</source>
        <translation>%1 Datensätze</translation>
    </message>
    <message>
        <source>Datensatz %1 von %2</source>
        <translation>Datensatz %1 von %2</translation>
    </message>
    <message>
        <source> (%1 gezeigt)</source>
        <translation> (%1 gezeigt)</translation>
    </message>
    <message>
        <source>%1 von %2 Datensätzen</source>
        <translation>%1 von %2 Datensätzen</translation>
    </message>
    <message>
        <source>Codepage </source>
        <translation>Codepage </translation>
    </message>
    <message>
        <source>im Tabellenkopf (Sprachtreiber-Byte)</source>
        <translation>im Tabellenkopf (Sprachtreiber-Byte)</translation>
    </message>
    <message>
        <source>in einer .cpg-Datei neben der Tabelle</source>
        <translation>in einer .cpg-Datei neben der Tabelle</translation>
    </message>
    <message>
        <source>Die Tabelle nennt keine Codepage; </source>
        <translation>Die Tabelle nennt keine Codepage; </translation>
    </message>
    <message>
        <source>gewählt ist </source>
        <translation>gewählt ist </translation>
    </message>
    <message>
        <source>gelesen wird sie in </source>
        <translation>gelesen wird sie in </translation>
    </message>
    <message>
        <source>.<byte value="xd"/>
Soll diese Codepage </source>
        <translation>.<byte value="xd"/>
Soll diese Codepage </translation>
    </message>
    <message>
        <source> vermerkt werden, damit andere Programme den Text ebenso lesen?</source>
        <translation> vermerkt werden, damit andere Programme den Text ebenso lesen?</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Binärwert speichern</source>
        <translation>Binärwert speichern</translation>
    </message>
    <message>
        <source>Datei existiert bereits. Möchten Sie die Datei überschreiben ?</source>
        <translation>Datei existiert bereits. Möchten Sie die Datei überschreiben ?</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden: %2</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 ist größer als 256 MB; so große Binärwerte nimmt Orvella nicht auf. Der Wert bleibt, wie er ist.</source>
        <translation>Die Datei %1 ist größer als 256 MB; so große Binärwerte nimmt Orvella nicht auf. Der Wert bleibt, wie er ist.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht gelesen werden: %2</source>
        <translation>Die Datei %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Nicht gefunden</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>Suche am Ende fortgesetzt</source>
        <translation>Suche am Ende fortgesetzt</translation>
    </message>
    <message>
        <source>Suche am Anfang fortgesetzt</source>
        <translation>Suche am Anfang fortgesetzt</translation>
    </message>
    <message>
        <source>Es sind keine Datensätze als gelöscht markiert.</source>
        <translation>Es sind keine Datensätze als gelöscht markiert.</translation>
    </message>
    <message>
        <source>%1 als gelöscht markierte Datensätze endgültig entfernen?</source>
        <translation>%1 als gelöscht markierte Datensätze endgültig entfernen?</translation>
    </message>
    <message>
        <source>Diese Werte sind zu lang für ihr Feld:<byte value="xd"/>
</source>
        <translation>Diese Werte sind zu lang für ihr Feld:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Sonst wird sie in einer .cpg-Datei neben der Tabelle vermerkt, damit der Text beim nächsten Öffnen ebenso gelesen wird.</source>
        <translation><byte value="xd"/>
Sonst wird sie in einer .cpg-Datei neben der Tabelle vermerkt, damit der Text beim nächsten Öffnen ebenso gelesen wird.</translation>
    </message>
</context>
<context>
    <name>UndoStep</name>
    <message>
        <source>Struktur ändern</source>
        <translation>Struktur ändern</translation>
    </message>
    <message>
        <source>Wert ändern</source>
        <translation>Wert ändern</translation>
    </message>
    <message>
        <source>Feld hinzufügen</source>
        <translation>Feld hinzufügen</translation>
    </message>
    <message>
        <source>Memo ändern</source>
        <translation>Memo ändern</translation>
    </message>
    <message>
        <source>NULL aufheben</source>
        <translation>NULL aufheben</translation>
    </message>
    <message>
        <source>Auf NULL setzen</source>
        <translation>Auf NULL setzen</translation>
    </message>
    <message>
        <source>Datensatz einfügen</source>
        <translation>Datensatz einfügen</translation>
    </message>
    <message>
        <source>Datensätze löschen</source>
        <translation>Datensätze löschen</translation>
    </message>
    <message>
        <source>Datensatz löschen</source>
        <translation>Datensatz löschen</translation>
    </message>
    <message>
        <source>Feld löschen</source>
        <translation>Feld löschen</translation>
    </message>
    <message>
        <source>Löschmarke entfernen</source>
        <translation>Löschmarke entfernen</translation>
    </message>
    <message>
        <source>Löschmarken entfernen</source>
        <translation>Löschmarken entfernen</translation>
    </message>
    <message>
        <source>Löschmarke</source>
        <translation>Löschmarke</translation>
    </message>
    <message>
        <source>Löschmarken</source>
        <translation>Löschmarken</translation>
    </message>
</context>
</TS>
