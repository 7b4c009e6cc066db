<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AboutForm</name>
    <message>
        <source>Donate</source>
        <translation>Donate</translation>
    </message>
</context>
<context>
    <name>AddFieldDialog</name>
    <message>
        <source>Error:  TOrvellaForm.AddField()<byte value="xd"/>
<byte value="xd"/>
Result = %1</source>
        <translation>Error:  TOrvellaForm.AddField()<byte value="xd"/>
<byte value="xd"/>
Result = %1</translation>
    </message>
    <message>
        <source>Length( aFieldName) = 0: the new field needs a name, and blanks alone are none.</source>
        <translation>Length( aFieldName) = 0: the new field needs a name, and blanks alone are none.</translation>
    </message>
    <message>
        <source>FieldType is not valid</source>
        <translation>FieldType is not valid</translation>
    </message>
    <message>
        <source>FieldLength &lt; 1</source>
        <translation>FieldLength &lt; 1</translation>
    </message>
    <message>
        <source>FieldType N:  NumDigitsAfter too large</source>
        <translation>FieldType N:  NumDigitsAfter too large</translation>
    </message>
    <message>
        <source>FieldType N:  NumDigitsAfter &gt; 0</source>
        <translation>FieldType N:  NumDigitsAfter &gt; 0</translation>
    </message>
    <message>
        <source>The table already has a field of this name (upper and lower case count alike).</source>
        <translation>The table already has a field of this name (upper and lower case count alike).</translation>
    </message>
    <message>
        <source>A field name starts with a letter and holds only the letters A-Z, the digits 0-9 and _.</source>
        <translation>A field name starts with a letter and holds only the letters A-Z, the digits 0-9 and _.</translation>
    </message>
    <message>
        <source>A field name has at most 10 characters.</source>
        <translation>A field name has at most 10 characters.</translation>
    </message>
    <message>
        <source>The table&apos;s header has no room for another field.</source>
        <translation>The table&apos;s header has no room for another field.</translation>
    </message>
    <message>
        <source>AddField = %1</source>
        <translation>AddField = %1</translation>
    </message>
    <message>
        <source>Error in TOrvellaForm.EditAddFieldActionExecute:<byte value="xd"/>in main line 727<byte value="xd"/><byte value="xd"/></source>
        <translation>Error in TOrvellaForm.EditAddFieldActionExecute:<byte value="xd"/>in main line 727<byte value="xd"/><byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>CellDelegate</name>
    <message>
        <source>JJJJ-MM-TT</source>
        <translation>YYYY-MM-DD</translation>
    </message>
</context>
<context>
    <name>CellEditor</name>
    <message>
        <source>Eingabefeld</source>
        <translation>Input field</translation>
    </message>
    <message>
        <source>übernehmen</source>
        <translation>apply</translation>
    </message>
    <message>
        <source>abbrechen</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>Felder vom Typ %1 zeigt Orvella nur an; sie lassen sich hier nicht ändern.</source>
        <translation>Orvella only shows fields of type %1; they cannot be changed here.</translation>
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
All numbered names are taken; you will choose yourself where to save.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Gespeichert wird in: </source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Saving to: </translation>
    </message>
    <message>
        <source> (die geöffnete Datei bleibt unverändert)</source>
        <translation> (the opened file stays unchanged)</translation>
    </message>
</context>
<context>
    <name>CodePageDialog</name>
    <message>
        <source>Tabellenkopf</source>
        <translation>table header</translation>
    </message>
    <message>
        <source>.cpg-Datei</source>
        <translation>.cpg file</translation>
    </message>
    <message>
        <source>erkannt</source>
        <translation>detected</translation>
    </message>
    <message>
        <source>nur ASCII-Text</source>
        <translation>ASCII text only</translation>
    </message>
    <message>
        <source>gewählt</source>
        <translation>chosen</translation>
    </message>
    <message>
        <source>Codepage wählen</source>
        <translation>Choose code page</translation>
    </message>
    <message>
        <source>Text der Tabelle lesen und schreiben in:</source>
        <translation>Read and write the table&apos;s text in:</translation>
    </message>
</context>
<context>
    <name>ColumnLayout</name>
    <message>
        <source>Alle Spalten zeigen</source>
        <translation>Show all columns</translation>
    </message>
    <message>
        <source>Bis hier fixieren</source>
        <translation>Freeze up to here</translation>
    </message>
    <message>
        <source>Fixierung aufheben</source>
        <translation>Unfreeze</translation>
    </message>
    <message>
        <source>Spaltenlayout zurücksetzen</source>
        <translation>Reset column layout</translation>
    </message>
</context>
<context>
    <name>CommandMessages</name>
    <message>
        <source>file not found</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>path not found</source>
        <translation>path not found</translation>
    </message>
    <message>
        <source>access denied</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>IO error code </source>
        <translation>IO error code </translation>
    </message>
    <message>
        <source><byte value="xd"/>Datei: </source>
        <translation><byte value="xd"/>File: </translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist ein Ordner, keine Tabelle. Bitte eine .dbf-Datei darin öffnen.</source>
        <translation>&quot;%1&quot; is a folder, not a table. Please open a .dbf file inside it.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist schreibgeschützt und wurde nicht gespeichert.<byte value="xd"/>Bitte mit &quot;Speichern als&quot; unter einem anderen Namen oder in einem anderen Ordner speichern.</source>
        <translation>The file &quot;%1&quot; is write-protected and was not saved.<byte value="xd"/>Please use &quot;Save as&quot; to save it under another name or in another folder.</translation>
    </message>
    <message>
        <source>Error in TOrvellaForm.%1:<byte value="xd"/><byte value="xd"/>%2(...) = %3</source>
        <translation>Error in TOrvellaForm.%1:<byte value="xd"/><byte value="xd"/>%2(...) = %3</translation>
    </message>
    <message>
        <source>Die Datei wurde nicht vollständig geschrieben (Datenträger voll oder entfernt?). Die bisherige Datei ist unverändert; bitte woanders speichern.</source>
        <translation>The file was not written completely (disk full or removed?). The previous file is unchanged; please save elsewhere.</translation>
    </message>
    <message>
        <source>Die Datei gibt es nicht (mehr). Bitte Namen und Ordner prüfen.</source>
        <translation>The file does not exist (any more). Please check the name and folder.</translation>
    </message>
    <message>
        <source>Den Ordner gibt es nicht. Bitte einen vorhandenen Ordner wählen.</source>
        <translation>The folder does not exist. Please choose an existing folder.</translation>
    </message>
    <message>
        <source>Das System verweigert den Zugriff. Bitte die Rechte der Datei und des Ordners prüfen oder in einen anderen Ordner speichern.</source>
        <translation>The system denies access. Please check the permissions of the file and the folder, or save to another folder.</translation>
    </message>
    <message>
        <source>Der Datenträger ist voll. Bitte Platz schaffen oder auf einem anderen Datenträger speichern.</source>
        <translation>The disk is full. Please free some space or save to another disk.</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt. Bitte mit &quot;Speichern als&quot; auf einen anderen speichern.</source>
        <translation>The disk is write-protected. Please use &quot;Save as&quot; to save to another one.</translation>
    </message>
    <message>
        <source>Die Datei ist leer; sie enthält keine Tabelle.</source>
        <translation>The file is empty; it holds no table.</translation>
    </message>
    <message>
        <source>Die Datei ist kürzer als ein dBase-Tabellenkopf; sie ist abgeschnitten oder keine dBase-Tabelle.</source>
        <translation>The file is shorter than a dBase table header; it is cut off or not a dBase table.</translation>
    </message>
    <message>
        <source>Die Datei ist keine Tabelle, die Orvella lesen kann (ihr Versionsbyte ist keins von dBase III, dBase IV, FoxPro oder Visual FoxPro). Bitte im Programm, das sie geschrieben hat, als dBase III speichern.</source>
        <translation>The file is not a table Orvella can read (its version byte is none of dBase III, dBase IV, FoxPro or Visual FoxPro). Please save it as dBase III in the program that wrote it.</translation>
    </message>
    <message>
        <source>Der Tabellenkopf nennt eine unmögliche Länge; die Datei ist beschädigt oder keine dBase-Tabelle.</source>
        <translation>The table header states an impossible length; the file is damaged or not a dBase table.</translation>
    </message>
    <message>
        <source>Der Tabellenkopf passt nicht zu den Feldbeschreibungen; die Datei ist beschädigt.</source>
        <translation>The table header does not match the field descriptions; the file is damaged.</translation>
    </message>
    <message>
        <source>Die Datei ist kürzer, als ihr Kopf angibt; sie wurde wohl nicht vollständig kopiert. Bitte eine vollständige Kopie öffnen.</source>
        <translation>The file is shorter than its header states; it was probably not copied completely. Please open a complete copy.</translation>
    </message>
    <message>
        <source>Die Datei beschreibt keine Felder; sie ist beschädigt oder keine dBase-Tabelle.</source>
        <translation>The file describes no fields; it is damaged or not a dBase table.</translation>
    </message>
    <message>
        <source>Die Feldbeschreibungen sind abgeschnitten; die Datei wurde wohl nicht vollständig kopiert.</source>
        <translation>The field descriptions are cut off; the file was probably not copied completely.</translation>
    </message>
    <message>
        <source>Das Ende der Feldbeschreibungen fehlt; die Datei ist beschädigt.</source>
        <translation>The end of the field descriptions is missing; the file is damaged.</translation>
    </message>
    <message>
        <source>Das Ende der Feldbeschreibungen ist nicht dort, wo der Kopf es angibt; die Datei ist beschädigt oder keine dBase-III-Tabelle.</source>
        <translation>The end of the field descriptions is not where the header says; the file is damaged or not a dBase III table.</translation>
    </message>
    <message>
        <source>Die Felder sind zusammen länger als ein Datensatz; die Datei ist beschädigt und wird nicht geöffnet, damit nichts falsch gelesen wird.</source>
        <translation>The fields together are longer than a record; the file is damaged and is not opened, so that nothing is read wrongly.</translation>
    </message>
    <message>
        <source>Diesen Datensatz gibt es nicht. Bitte die Ansicht aktualisieren und erneut versuchen.</source>
        <translation>This record does not exist. Please refresh the view and try again.</translation>
    </message>
    <message>
        <source>Die Datei enthält weniger Datensätze, als ihr Kopf angibt; sie wurde wohl nicht vollständig kopiert.</source>
        <translation>The file holds fewer records than its header states; it was probably not copied completely.</translation>
    </message>
    <message>
        <source>Die Datei wurde nicht gefunden; vielleicht wurde sie inzwischen verschoben oder gelöscht.</source>
        <translation>The file was not found; perhaps it has been moved or deleted in the meantime.</translation>
    </message>
    <message>
        <source>Es ist keine Tabelle geladen, die gespeichert werden könnte. Bitte eine Tabelle öffnen oder neu anlegen.</source>
        <translation>No table is loaded that could be saved. Please open a table or create a new one.</translation>
    </message>
    <message>
        <source>Unter diesem Namen ist inzwischen eine Datei entstanden; sie bleibt unverändert. Bitte unter einem anderen Namen speichern.</source>
        <translation>A file with this name has appeared in the meantime; it stays unchanged. Please save under another name.</translation>
    </message>
    <message>
        <source>Ein Datensatz darf höchstens 65535 Bytes lang sein. Bitte ein kürzeres Feld anlegen oder ein anderes löschen.</source>
        <translation>A record may be at most 65535 bytes long. Please add a shorter field or delete another one.</translation>
    </message>
    <message>
        <source>Der Tabellenkopf würde länger als 65535 Bytes. Bitte ein Feld löschen, bevor ein neues hinzukommt.</source>
        <translation>The table header would grow beyond 65535 bytes. Please delete a field before adding a new one.</translation>
    </message>
    <message>
        <source>Die Tabelle hat keine Felder. Bitte zuerst ein Feld hinzufügen.</source>
        <translation>The table has no fields. Please add a field first.</translation>
    </message>
    <message>
        <source>Dieses Feld gibt es nicht (mehr). Bitte eine Zelle des Feldes wählen, das gelöscht werden soll.</source>
        <translation>This field does not exist (any more). Please choose a cell of the field to delete.</translation>
    </message>
    <message>
        <source>Die Tabelle ist nach einem Feld sortiert, das inzwischen gelöscht ist, und ein neuer Datensatz wird in diese Sortierung eingeordnet. Bitte erst nach einem vorhandenen Feld sortieren (&quot;Sortieren nach Feld Nr.&quot;), dann einfügen.</source>
        <translation>The table is sorted by a field that has since been deleted, and a new record would be placed into this order. Please first sort by an existing field (&quot;Sortieren nach Feld Nr.&quot;), then insert.</translation>
    </message>
    <message>
        <source>An dieser Stelle kann kein Datensatz eingefügt werden. Bitte eine Zelle eines vorhandenen Datensatzes wählen.</source>
        <translation>No record can be inserted at this position. Please choose a cell of an existing record.</translation>
    </message>
    <message>
        <source>Ein Memofeld kann Orvella nicht löschen, weil dafür die Memodatei neu geschrieben werden müsste. Die Tabelle bleibt unverändert.</source>
        <translation>Orvella cannot delete a memo field, because the memo file would have to be rewritten. The table stays unchanged.</translation>
    </message>
    <message>
        <source>Dieses Feld verwaltet Visual FoxPro selbst (z. B. _NullFlags); es wird nicht gelöscht. Die Tabelle bleibt unverändert.</source>
        <translation>Visual FoxPro manages this field itself (e.g. _NullFlags); it is not deleted. The table stays unchanged.</translation>
    </message>
    <message>
        <source>Die Tabelle hat so viele Datensätze, wie ihr Kopf zählen kann. Bitte eine zweite Tabelle anlegen.</source>
        <translation>The table has as many records as its header can count. Please create a second table.</translation>
    </message>
    <message>
        <source>Nur Felder der Typen C, N, F, L und D lassen sich in diese Typen ändern; Memo- und Systemfelder bleiben, wie sie sind. Die Tabelle bleibt unverändert.</source>
        <translation>Only fields of the types C, N, F, L and D can be changed into these types; memo and system fields stay as they are. The table stays unchanged.</translation>
    </message>
    <message>
        <source>Ein Datumsfeld (D) ist 8 Zeichen lang, ein logisches Feld (L) 1 Zeichen. Die Tabelle bleibt unverändert.</source>
        <translation>A date field (D) is 8 characters long, a logical field (L) 1 character. The table stays unchanged.</translation>
    </message>
    <message>
        <source>Einige Werte lassen sich nicht in den neuen Typ oder die neue Länge umwandeln; die Datensätze werden genannt. Die Tabelle bleibt unverändert.</source>
        <translation>Some values cannot be converted to the new type or the new length; the records are listed. The table stays unchanged.</translation>
    </message>
    <message>
        <source>An diese Stelle kann das Feld nicht rücken; _NullFlags bleibt das letzte Feld. Die Tabelle bleibt unverändert.</source>
        <translation>The field cannot move to this position; _NullFlags stays the last field. The table stays unchanged.</translation>
    </message>
    <message>
        <source>Dieses Feld enthält keinen Memotext (kein M-Feld oder ein binäres Memo).</source>
        <translation>This field holds no memo text (not an M field, or a binary memo).</translation>
    </message>
    <message>
        <source>Die Memodatei fehlt, ist nicht lesbar oder beschädigt; sie bleibt unverändert und wird nur gelesen.</source>
        <translation>The memo file is missing, unreadable or damaged; it stays unchanged and is only read.</translation>
    </message>
    <message>
        <source>Die Memodatei hat so viele Blöcke, wie das Memofeld zählen kann. Bitte die Tabelle packen.</source>
        <translation>The memo file has as many blocks as the memo field can count. Please pack the table.</translation>
    </message>
    <message>
        <source>Dieses Feld kann nicht NULL sein (nur Visual-FoxPro-Felder, die NULL erlauben).</source>
        <translation>This field cannot be NULL (only Visual FoxPro fields that allow NULL).</translation>
    </message>
    <message>
        <source>Dieses Feld zählt selbst weiter (Autoinkrement); ein neuer Datensatz erhält seinen Wert.</source>
        <translation>This field counts on by itself (autoincrement); a new record receives its value.</translation>
    </message>
    <message>
        <source>Das Feld wurde geändert; die Werte der genannten Datensätze wurden auf die neue Länge gekürzt.</source>
        <translation>The field was changed; the values of the listed records were cut to the new length.</translation>
    </message>
    <message>
        <source>FoxBASE</source>
        <translation>FoxBASE</translation>
    </message>
    <message>
        <source>dBase IV mit Memo-Datei</source>
        <translation>dBase IV with memo file</translation>
    </message>
    <message>
        <source>dBase IV mit SQL-Tabelle</source>
        <translation>dBase IV with SQL table</translation>
    </message>
    <message>
        <source>Orvella kann diese Tabelle nicht lesen: ihr Versionsbyte %1 steht für %2. Bitte dort als dBase III speichern.</source>
        <translation>Orvella cannot read this table: its version byte %1 stands for %2. Please save it there as dBase III.</translation>
    </message>
    <message>
        <source>Die Tabelle hat laut ihrem Kopf mehr als 2.147.483.647 Datensätze; so viele kann Orvella im Fenster nicht zeigen. Sie wird nicht geöffnet (orvella-tool kann sie lesen).</source>
        <translation>According to its header the table has more than 2,147,483,647 records; Orvella cannot show that many in the window. It is not opened (orvella-tool can read it).</translation>
    </message>
    <message>
        <source>Die Tabelle hat schon so viele Felder, wie ihr Tabellenkopf beschreiben kann (2046, bei Visual FoxPro 2038). Bitte erst ein Feld löschen oder eine zweite Tabelle anlegen.</source>
        <translation>The table already has as many fields as its header can describe (2046, 2038 in Visual FoxPro). Please delete a field first or create a second table.</translation>
    </message>
    <message>
        <source>Dieses Feld ist kein Memofeld; es hat keinen Wert in der Memodatei.</source>
        <translation>This field is not a memo field; it has no value in the memo file.</translation>
    </message>
    <message>
        <source>Der Memowert lässt sich nicht lesen: Die Memodatei fehlt oder ist nicht lesbar, oder der Wert ist beschädigt.</source>
        <translation>The memo value cannot be read: the memo file is missing or unreadable, or the value is damaged.</translation>
    </message>
    <message>
        <source>Dieses Feld enthält keinen Binärwert (nur G-, P- und binäre Memofelder); Memotext wird im Memo-Editor geändert.</source>
        <translation>This field holds no binary value (only G, P and binary memo fields); memo text is changed in the memo editor.</translation>
    </message>
    <message>
        <source>Der Binärwert ist zu groß: Orvella nimmt höchstens 256 MB auf, in dBase-Memodateien höchstens 16 MB. Der Wert bleibt, wie er ist.</source>
        <translation>The binary value is too large: Orvella takes at most 256 MB, in dBase memo files at most 16 MB. The value stays as it is.</translation>
    </message>
    <message>
        <source>Eine dBase-III-Memodatei beendet einen Wert mit den Bytes 1A 1A; Daten, die diese Folge enthalten oder auf 1A enden, kann sie nicht aufnehmen. Der Wert bleibt, wie er ist.</source>
        <translation>A dBase III memo file ends a value with the bytes 1A 1A; it cannot hold data that contains this sequence or ends in 1A. The value stays as it is.</translation>
    </message>
    <message>
        <source>Die .cpg-Datei mit der Codepage der Tabelle konnte nicht vollständig geschrieben werden; deshalb wurde nichts gespeichert. Bitte Platz und Rechte im Ordner prüfen.</source>
        <translation>The .cpg file naming the table&apos;s code page could not be written completely, so nothing was saved. Please check the space and the permissions in the folder.</translation>
    </message>
    <message>
        <source>Ein anderes Programm (ein zweites Orvella-Fenster oder orvella-tool) speichert diese Tabelle gerade. Es wurde nichts geändert; bitte gleich noch einmal versuchen.</source>
        <translation>Another program (a second Orvella window or orvella-tool) is saving this table right now. Nothing was changed; please try again in a moment.</translation>
    </message>
    <message>
        <source>Das Speichern brach ab, nachdem ein Teil der Dateien (Tabelle, Memodatei, .cpg-Datei) ersetzt war, und der alte Stand ließ sich nicht sofort zurückholen. Beim nächsten Öffnen der Tabelle stellt Orvella den alten Stand aller Dateien wieder her. Die Änderungen hier sind nicht gespeichert; bitte woanders speichern.</source>
        <translation>The save stopped after some of the files (table, memo file, .cpg file) had been replaced, and the old state could not be restored at once. The next time the table is opened, Orvella restores the old state of all files. The changes here are not saved; please save elsewhere.</translation>
    </message>
    <message>
        <source>Ein früheres Speichern dieser Tabelle wurde unterbrochen. Orvella kann es weder abschließen noch zurücknehmen, weil es im Ordner nicht schreiben darf. Bitte die Rechte des Ordners prüfen und die Tabelle erneut öffnen; es wurde nichts geändert.</source>
        <translation>An earlier save of this table was interrupted. Orvella can neither complete it nor undo it, because it may not write in the folder. Please check the folder&apos;s permissions and open the table again; nothing was changed.</translation>
    </message>
    <message>
        <source>Das ist ein Ordner, keine Tabelle.</source>
        <translation>This is a folder, not a table.</translation>
    </message>
    <message>
        <source>Das ist keine gewöhnliche Datei, sondern ein Gerät, eine benannte Pipe oder ein Socket; daraus liest Orvella keine Tabelle, und dorthin speichert es keine.</source>
        <translation>This is not a regular file but a device, a named pipe or a socket; Orvella reads no table from it and saves none to it.</translation>
    </message>
    <message>
        <source>Der Name ist ein Verweis (symbolischer Link), den ein anderer Benutzer in einem Ordner angelegt hat, in den alle schreiben dürfen. Orvella folgt ihm nicht; bitte einen anderen Namen wählen.</source>
        <translation>The name is a symbolic link that another user created in a folder everyone may write to. Orvella does not follow it; please choose another name.</translation>
    </message>
    <message>
        <source>Die Memodatei ist beschädigt (eine Blockgröße, die kein Programm schreibt, ein Memo ohne Endezeichen oder hinter dem Dateiende); sie bleibt unverändert, damit sich retten lässt, was sie noch hält. Die Werte, die sich lesen lassen, bleiben lesbar.</source>
        <translation>The memo file is damaged (a block size no program writes, a memo without its end mark or beyond the end of the file); it stays unchanged so that what it still holds can be recovered. The values that can be read stay readable.</translation>
    </message>
    <message>
        <source>Die Tabelle ist eine dBase-7-Tabelle: Orvella zeigt und ändert ihre Werte und Datensätze, fügt aber keine Felder hinzu und löscht, benennt, ändert oder verschiebt keine. Die Tabelle bleibt unverändert.</source>
        <translation>The table is a dBase 7 table: Orvella shows and changes its values and records, but does not add, delete, rename, change or move its fields. The table is unchanged.</translation>
    </message>
    <message>
        <source>Die Memodatei neben der Tabelle konnte nicht vollständig geschrieben werden; deshalb wurde nichts gespeichert. Bitte Platz und Rechte im Ordner prüfen.</source>
        <translation>The memo file beside the table could not be written completely, so nothing was saved. Please check the space and the permissions in the folder.</translation>
    </message>
</context>
<context>
    <name>CsvColumns</name>
    <message>
        <source>%1 hat mehr Nachkommastellen, als das Feld hält (%2).</source>
        <translation>%1 has more decimal places than the field holds (%2).</translation>
    </message>
    <message>
        <source>%1 ist kein Datum (JJJJ-MM-TT oder TT.MM.JJJJ).</source>
        <translation>%1 is not a date (YYYY-MM-DD or DD.MM.YYYY).</translation>
    </message>
    <message>
        <source>%1 ist kein Wahrheitswert (T, F, J, N, Y oder ?).</source>
        <translation>%1 is not a logical value (T, F, J, N, Y or ?).</translation>
    </message>
    <message>
        <source>Die Codepage %1 kann diese Zeichen nicht speichern: %2</source>
        <translation>The code page %1 cannot store these characters: %2</translation>
    </message>
    <message>
        <source>Der Wert ist %1 Bytes lang, das Feld nur %2.</source>
        <translation>The value is %1 bytes long, the field only %2.</translation>
    </message>
    <message>
        <source>%1: Ein Textfeld ist 1 bis 254 Zeichen lang.</source>
        <translation>%1: A text field is 1 to 254 characters long.</translation>
    </message>
    <message>
        <source>%1: Ein Textfeld hat keine Dezimalen.</source>
        <translation>%1: A text field has no decimals.</translation>
    </message>
    <message>
        <source>%1: Der längste Wert braucht %2 Zeichen; Länge %3 würde Werte abschneiden.</source>
        <translation>%1: The longest value needs %2 characters; length %3 would cut values.</translation>
    </message>
    <message>
        <source>%1: Nicht jeder Wert ist eine Zahl.</source>
        <translation>%1: Not every value is a number.</translation>
    </message>
    <message>
        <source>%1: Eine Zahl hat höchstens 20 Stellen und 15 Dezimalen, zwei Stellen mehr als Dezimalen.</source>
        <translation>%1: A number has at most 20 digits and 15 decimals, two digits more than decimals.</translation>
    </message>
    <message>
        <source>%1: Werte haben %2 Dezimalen; weniger würden sie runden.</source>
        <translation>%1: Values have %2 decimals; fewer would round them.</translation>
    </message>
    <message>
        <source>%1: Die Zahlen brauchen %2 Stellen.</source>
        <translation>%1: The numbers need %2 digits.</translation>
    </message>
    <message>
        <source>%1: Nicht jeder Wert ist ein Datum.</source>
        <translation>%1: Not every value is a date.</translation>
    </message>
    <message>
        <source>%1: Ein Datumsfeld ist 8 lang, ohne Dezimalen.</source>
        <translation>%1: A date field is 8 long, without decimals.</translation>
    </message>
    <message>
        <source>%1: Nicht jeder Wert ist ein Wahrheitswert.</source>
        <translation>%1: Not every value is a logical value.</translation>
    </message>
    <message>
        <source>%1: Ein logisches Feld ist 1 lang, ohne Dezimalen.</source>
        <translation>%1: A logical field is 1 long, without decimals.</translation>
    </message>
    <message>
        <source>%1: Der Typ ist C, N, F, L oder D.</source>
        <translation>%1: The type is C, N, F, L or D.</translation>
    </message>
</context>
<context>
    <name>CsvCommands</name>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 als gelöscht markierte Datensätze wurden nicht exportiert.</source>
        <translation>%1 records marked as deleted were not exported.</translation>
    </message>
    <message>
        <source>%1 Werte, die eine Tabellenkalkulation als Formel ausführen würde, beginnen mit einem Apostroph (&apos;).</source>
        <translation>%1 values that a spreadsheet would run as a formula begin with an apostrophe (&apos;).</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; gibt es schon.<byte value="xd"/>
Soll sie ersetzt werden?</source>
        <translation>The file &quot;%1&quot; already exists.<byte value="xd"/>
Shall it be replaced?</translation>
    </message>
    <message>
        <source>Als CSV exportieren</source>
        <translation>Export as CSV</translation>
    </message>
    <message>
        <source>Datensätze werden exportiert ...</source>
        <translation>Exporting records ...</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; konnte nicht geschrieben werden.<byte value="xd"/>
%2</source>
        <translation>The CSV file &quot;%1&quot; could not be written.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; wurde geschrieben.<byte value="xd"/>
%2</source>
        <translation>The CSV file &quot;%1&quot; was written.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv *.txt);;Alle Dateien (*)</source>
        <translation>CSV files (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; kann nicht importiert werden.<byte value="xd"/>
%2</source>
        <translation>The CSV file &quot;%1&quot; cannot be imported.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>CSV importieren</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>Datensätze werden importiert ...</source>
        <translation>Importing records ...</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; wurde nicht importiert.<byte value="xd"/>
%2</source>
        <translation>The CSV file &quot;%1&quot; was not imported.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden: %1</source>
        <translation>The file cannot be read: %1</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; hat keine Zeilen unter der Kopfzeile; nichts wurde angehängt.</source>
        <translation>The CSV file &quot;%1&quot; has no lines below the header line; nothing was appended.</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; wurde nicht importiert.<byte value="xd"/>
Mit ihren %2 Zeilen hätte die Tabelle mehr als %3 Datensätze.</source>
        <translation>The CSV file &quot;%1&quot; was not imported.<byte value="xd"/>
With its %2 lines the table would have more than %3 records.</translation>
    </message>
    <message>
        <source>In die geöffnete Tabelle importieren</source>
        <translation>Import into the open table</translation>
    </message>
    <message>
        <source>Datensätze werden angehängt ...</source>
        <translation>Appending records ...</translation>
    </message>
    <message>
        <source>Die CSV-Datei &quot;%1&quot; wurde nicht importiert; die Tabelle ist unverändert.<byte value="xd"/>
%2</source>
        <translation>The CSV file &quot;%1&quot; was not imported; the table is unchanged.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>%1 mit &quot;*&quot; gefüllte Zahlen (übergelaufen) wurden als leere Werte exportiert.</source>
        <translation>%1 numbers filled with &quot;*&quot; (an overflow) were exported as empty values.</translation>
    </message>
</context>
<context>
    <name>CsvExportDialog</name>
    <message>
        <source>Als CSV exportieren</source>
        <translation>Export as CSV</translation>
    </message>
    <message>
        <source>Trennzeichen</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>Komma</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>Semikolon</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>Tabulator</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Byte-Order-Mark (BOM) schreiben</source>
        <translation>Write a byte order mark (BOM)</translation>
    </message>
    <message>
        <source>Dezimalkomma in Zahlen</source>
        <translation>Decimal comma in numbers</translation>
    </message>
    <message>
        <source>Als gelöscht markierte Datensätze mitnehmen (Spalte _DELETED)</source>
        <translation>Include records marked as deleted (column _DELETED)</translation>
    </message>
    <message>
        <source>Formeln entschärfen (&apos; vor =, +, -, @)</source>
        <translation>Defuse formulas (&apos; before =, +, -, @)</translation>
    </message>
    <message>
        <source>Ein Wert, den eine Tabellenkalkulation als Formel ausführen würde, beginnt dann mit einem Apostroph und wird als Text gezeigt. Zahlen bleiben, wie sie sind.</source>
        <translation>A value that a spreadsheet would run as a formula then begins with an apostrophe and is shown as text. Numbers stay as they are.</translation>
    </message>
    <message>
        <source>Nur gefilterte Datensätze</source>
        <translation>Filtered records only</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Feldtypen in der Kopfzeile (NAME,C,30)</source>
        <translation>Field types in the header line (NAME,C,30)</translation>
    </message>
    <message>
        <source>Die Kopfzeile nennt Typ, Länge und Dezimalen jedes Feldes, wie LibreOffice es für dBase tut; ein Import in eine neue Tabelle legt die Felder dann wieder so an.</source>
        <translation>The header line names the type, length and decimals of every field, as LibreOffice does for dBase; an import into a new table then creates the fields the same way again.</translation>
    </message>
</context>
<context>
    <name>CsvImport</name>
    <message>
        <source>Die Codepage %1 kann diese Zeichen nicht speichern: %2</source>
        <translation>The code page %1 cannot store these characters: %2</translation>
    </message>
    <message>
        <source>Der Wert in Spalte %1 (%2) ist länger als 254 Bytes.</source>
        <translation>The value in column %1 (%2) is longer than 254 bytes.</translation>
    </message>
    <message>
        <source>Zeile %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>... und %1 weitere Fehler.</source>
        <translation>... and %1 more errors.</translation>
    </message>
    <message>
        <source>Die Datei ist leer.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>Die Codepage %1 wird nicht unterstützt.</source>
        <translation>The code page %1 is not supported.</translation>
    </message>
    <message>
        <source>Das Feld %1 (%2 %3,%4) kann nicht angelegt werden (Ergebnis %5).</source>
        <translation>The field %1 (%2 %3,%4) cannot be created (result %5).</translation>
    </message>
    <message>
        <source>Die %1 Datensätze können nicht angelegt werden (Ergebnis %2).</source>
        <translation>The %1 records cannot be created (result %2).</translation>
    </message>
    <message>
        <source>Für %1 Datensätze reicht der Speicher nicht.</source>
        <translation>There is not enough memory for %1 records.</translation>
    </message>
    <message>
        <source>Die Datei hat sich seit der Vorschau geändert; bitte erneut importieren.</source>
        <translation>The file has changed since the preview; please import again.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 Werte statt %2 wie in der ersten Zeile.</source>
        <translation>%1 values instead of %2 as in the first line.</translation>
    </message>
    <message>
        <source> Die überzähligen Werte sind nicht leer.</source>
        <translation> The surplus values are not empty.</translation>
    </message>
    <message>
        <source>Die Datei enthält Nullbytes: Sie ist keine Textdatei, sondern binär (oder UTF-16, das nicht gelesen wird).</source>
        <translation>The file contains null bytes: it is not a text file but binary (or UTF-16, which is not read).</translation>
    </message>
    <message>
        <source>In den ersten 4 MB der Datei endet keine Zeile: Sie enthält keine Textzeilen.</source>
        <translation>No line ends in the first 4 MB of the file: it holds no lines of text.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden: %1</source>
        <translation>The file cannot be read: %1</translation>
    </message>
    <message>
        <source>Die Datei gibt es nicht mehr.</source>
        <translation>The file no longer exists.</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2 (%3): </source>
        <translation>Line %1, column %2 (%3): </translation>
    </message>
    <message>
        <source>Die Datei hat %1 Zeilen; eine Tabelle hält hier höchstens %2 Datensätze.</source>
        <translation>The file has %1 lines; a table holds at most %2 records here.</translation>
    </message>
    <message>
        <source>Die Kopfzeile nennt %1 Spalten; eine Tabelle hat höchstens %2 Felder.</source>
        <translation>The header line names %1 columns; a table has at most %2 fields.</translation>
    </message>
</context>
<context>
    <name>CsvImportDialog</name>
    <message>
        <source>Komma</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>Semikolon</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>Tabulator</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Automatisch erkennen</source>
        <translation>Detect automatically</translation>
    </message>
    <message>
        <source>Windows-1252 (Westeuropa)</source>
        <translation>Windows-1252 (Western Europe)</translation>
    </message>
    <message>
        <source>Windows-1250 (Mitteleuropa)</source>
        <translation>Windows-1250 (Central Europe)</translation>
    </message>
    <message>
        <source>Windows-1251 (Kyrillisch)</source>
        <translation>Windows-1251 (Cyrillic)</translation>
    </message>
    <message>
        <source>DOS 850 (Westeuropa)</source>
        <translation>DOS 850 (Western Europe)</translation>
    </message>
    <message>
        <source>DOS 437 (USA)</source>
        <translation>DOS 437 (USA)</translation>
    </message>
    <message>
        <source>DOS 866 (Kyrillisch)</source>
        <translation>DOS 866 (Cyrillic)</translation>
    </message>
    <message>
        <source>CSV importieren - %1</source>
        <translation>Import CSV - %1</translation>
    </message>
    <message>
        <source>Trennzeichen</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>Zeichenkodierung der Datei</source>
        <translation>Character encoding of the file</translation>
    </message>
    <message>
        <source>Codepage der Tabelle</source>
        <translation>Code page of the table</translation>
    </message>
    <message>
        <source>Spalte</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Feldname</source>
        <translation>Field name</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Dezimalen</source>
        <translation>Decimals</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Die ersten Zeilen</source>
        <translation>The first lines</translation>
    </message>
    <message>
        <source>%1 Datensätze, %2 Felder, Trennzeichen: %3</source>
        <translation>%1 records, %2 fields, separator: %3</translation>
    </message>
    <message>
        <source>Nicht importierbar: %1 Fehler</source>
        <translation>Cannot be imported: %1 errors</translation>
    </message>
    <message>
        <source>In die geöffnete Tabelle importieren - %1</source>
        <translation>Import into the open table - %1</translation>
    </message>
    <message>
        <source>Import ablehnen</source>
        <translation>Refuse the import</translation>
    </message>
    <message>
        <source>Mit leeren Werten auffüllen</source>
        <translation>Fill up with empty values</translation>
    </message>
    <message>
        <source>Zeilen überspringen</source>
        <translation>Skip the lines</translation>
    </message>
    <message>
        <source>Zeilen mit anderer Spaltenzahl</source>
        <translation>Lines with another number of columns</translation>
    </message>
    <message>
        <source>Feld der Tabelle</source>
        <translation>Field of the table</translation>
    </message>
    <message>
        <source>Spalten und die Felder, die sie füllen</source>
        <translation>Columns and the fields they fill</translation>
    </message>
    <message>
        <source>Felder der neuen Tabelle (Typ, Länge und Dezimalen lassen sich ändern)</source>
        <translation>Fields of the new table (type, length and decimals can be changed)</translation>
    </message>
    <message>
        <source>; %1 Zeilen aufgefüllt</source>
        <translation>; %1 lines filled up</translation>
    </message>
    <message>
        <source>; %1 Zeilen übersprungen</source>
        <translation>; %1 lines skipped</translation>
    </message>
    <message>
        <source>; ohne passendes Feld, nicht übernommen: %1</source>
        <translation>; without a matching field, not taken over: %1</translation>
    </message>
    <message>
        <source>(nicht übernommen)</source>
        <translation>(not taken over)</translation>
    </message>
</context>
<context>
    <name>CsvReader</name>
    <message>
        <source>Das Anführungszeichen wird bis zum Dateiende nicht geschlossen.</source>
        <translation>The quotation mark is not closed before the end of the file.</translation>
    </message>
    <message>
        <source>Nach dem schließenden Anführungszeichen fehlt das Trennzeichen.</source>
        <translation>The separator is missing after the closing quotation mark.</translation>
    </message>
    <message>
        <source>Kein gültiges UTF-8 (Byte 0x%1).</source>
        <translation>Not valid UTF-8 (byte 0x%1).</translation>
    </message>
    <message>
        <source>%1 Werte statt %2 wie in der ersten Zeile.</source>
        <translation>%1 values instead of %2 as in the first line.</translation>
    </message>
</context>
<context>
    <name>CsvWriter</name>
    <message>
        <source>Kein Platz mehr auf dem Datenträger.</source>
        <translation>No space left on the disk.</translation>
    </message>
    <message>
        <source>Die Datei wird zu groß für den Datenträger.</source>
        <translation>The file becomes too large for the disk.</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt.</source>
        <translation>The disk is write-protected.</translation>
    </message>
    <message>
        <source>Keine Schreibberechtigung für die Datei &quot;%1&quot;.</source>
        <translation>No permission to write the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Keine Schreibberechtigung für den Ordner &quot;%1&quot;.</source>
        <translation>No permission to write to the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Den Ordner &quot;%1&quot; gibt es nicht.</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Unbekannter Schreibfehler.</source>
        <translation>Unknown write error.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist ein Verweis eines anderen Benutzers in einem Ordner, in den alle schreiben dürfen; ihm wird nicht gefolgt.</source>
        <translation>&quot;%1&quot; is a link of another user in a folder everyone may write to; it is not followed.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist ein Ordner.</source>
        <translation>&quot;%1&quot; is a folder.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine gewöhnliche Datei (ein Gerät, eine benannte Pipe oder ein Socket).</source>
        <translation>&quot;%1&quot; is not a regular file (a device, a named pipe or a socket).</translation>
    </message>
</context>
<context>
    <name>DatasetPage</name>
    <message>
        <source>Datei öffnen</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Eingabefeld</source>
        <translation>Input field</translation>
    </message>
    <message>
        <source>übernehmen</source>
        <translation>apply</translation>
    </message>
    <message>
        <source>abbrechen</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>Grid was saved as Text File &quot;%1&quot;</source>
        <translation>Grid was saved as Text File &quot;%1&quot;</translation>
    </message>
    <message>
        <source>MainMenu 2</source>
        <translation>Main menu 2</translation>
    </message>
    <message>
        <source>Untermenü</source>
        <translation>Submenu</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>--------------- WARNING ---------------<byte value="xd"/>---------- If You proceed now ----------<byte value="xd"/><byte value="xd"/><byte value="xd"/>... then Orvella removes the DELETE flag from all records !<byte value="xd"/><byte value="xd"/>Removing the DELETE flag may result in inkonsistent data <byte value="xd"/>in case there already are &quot;deleted&quot; records in Your Database File !</source>
        <translation>--------------- WARNING ---------------<byte value="xd"/>---------- If You proceed now ----------<byte value="xd"/><byte value="xd"/><byte value="xd"/>... then Orvella removes the DELETE flag from all records !<byte value="xd"/><byte value="xd"/>Removing the DELETE flag may result in inkonsistent data <byte value="xd"/>in case there already are &quot;deleted&quot; records in Your Database File !</translation>
    </message>
    <message>
        <source>DebugMessage:  Error in DBsetNewFieldData - illegal FieldType</source>
        <translation>DebugMessage:  Error in DBsetNewFieldData - illegal FieldType</translation>
    </message>
</context>
<context>
    <name>FileInfoBox</name>
    <message>
        <source>keine Memodatei</source>
        <translation>no memo file</translation>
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
Index: production index according to the table header</translation>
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
        <translation>Unable to write file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>MemoEditor</name>
    <message>
        <source>%1, Datensatz %2 (nur lesen)</source>
        <translation>%1, record %2 (read only)</translation>
    </message>
    <message>
        <source>Memo %1, Datensatz %2</source>
        <translation>Memo %1, record %2</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>OrvellaFormFileCommands</name>
    <message>
        <source>File </source>
        <translation>File </translation>
    </message>
    <message>
        <source><byte value="xd"/>
 Shall I save the Unsaved Changes ?</source>
        <translation><byte value="xd"/>
 Shall I save the Unsaved Changes ?</translation>
    </message>
</context>
<context>
    <name>OrvellaFormSupport</name>
    <message>
        <source>ooops ...!  Anwendungsfehler!</source>
        <translation>ooops ...!  Application error!</translation>
    </message>
    <message>
        <source>Dbase File (*.dbf)</source>
        <translation>Dbase File (*.dbf)</translation>
    </message>
</context>
<context>
    <name>QtPrompter</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>SearchBars</name>
    <message>
        <source>Schließen (Esc)</source>
        <translation>Close (Esc)</translation>
    </message>
    <message>
        <source>Suchen:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Groß-/Kleinschreibung</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>◀ Zurück</source>
        <translation>◀ Back</translation>
    </message>
    <message>
        <source>Weiter ▶</source>
        <translation>Next ▶</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>enthält</source>
        <translation>contains</translation>
    </message>
    <message>
        <source>ist gleich</source>
        <translation>equals</translation>
    </message>
    <message>
        <source>ist leer</source>
        <translation>is empty</translation>
    </message>
    <message>
        <source>ist nicht leer</source>
        <translation>is not empty</translation>
    </message>
    <message>
        <source>Filtern</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filter aufheben</source>
        <translation>Clear filter</translation>
    </message>
    <message>
        <source>Alle Felder</source>
        <translation>All fields</translation>
    </message>
</context>
<context>
    <name>SortDialog</name>
    <message>
        <source>Sortieren nach ...</source>
        <translation>Sort by ...</translation>
    </message>
    <message>
        <source>Sortieren nach</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>dann nach</source>
        <translation>then by</translation>
    </message>
    <message>
        <source>(keins)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>aufsteigend</source>
        <translation>ascending</translation>
    </message>
    <message>
        <source>absteigend</source>
        <translation>descending</translation>
    </message>
    <message>
        <source>Text nach Zeichencode sortieren</source>
        <translation>Sort text by character code</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nur die Ansicht sortieren</source>
        <translation>Sort the view only</translation>
    </message>
    <message>
        <source>Die Datensätze der Tabelle umsortieren</source>
        <translation>Reorder the table&apos;s records</translation>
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
        <translation>Usage: orvella [OPTION]... [TABLE.dbf]...
Shows and edits dBase tables (.dbf); every table named opens in a window of
its own; without a table the window starts with the new table
&quot;New.dbf&quot;.

  -h, --help     show this help
      --version  show the version
  --             what follows are tables, even if they begin with &quot;-&quot;

Qt&apos;s options (-platform NAME, -style NAME, ...) apply as well.
For scripts without a window: orvella-tool --help
</translation>
    </message>
</context>
<context>
    <name>StructureDialog</name>
    <message>
        <source> … (%1 insgesamt)</source>
        <translation> … (%1 in all)</translation>
    </message>
    <message>
        <source>Die Struktur bleibt unverändert: nicht alle Werte lassen sich umwandeln.</source>
        <translation>The structure stays unchanged: not all values can be converted.</translation>
    </message>
    <message>
        <source>Feld %1: %2 von %3 Werten lassen sich umwandeln; nicht umwandelbar in Datensatz %4.</source>
        <translation>Field %1: %2 of %3 values can be converted; not convertible in record %4.</translation>
    </message>
    <message>
        <source>Werte werden auf die neue Länge gekürzt. Noch einmal OK ändert die Struktur trotzdem.</source>
        <translation>Values will be cut to the new length. OK once more changes the structure anyway.</translation>
    </message>
    <message>
        <source>Feld %1: gekürzt in Datensatz %2.</source>
        <translation>Field %1: cut in record %2.</translation>
    </message>
    <message>
        <source>Die Struktur bleibt unverändert: Feld %1 (Ergebnis %2).</source>
        <translation>The structure stays unchanged: field %1 (result %2).</translation>
    </message>
    <message>
        <source>Struktur ändern</source>
        <translation>Change structure</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Dezimalen</source>
        <translation>Decimals</translation>
    </message>
    <message>
        <source>Nach oben</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Nach unten</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Feld hinzufügen</source>
        <translation>Add field</translation>
    </message>
    <message>
        <source>Feld löschen</source>
        <translation>Delete field</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Zeile %1: Typ ist ein Buchstabe (C, N, F, L oder D), Länge eine Zahl von 1 bis 255 und Dezimalen eine Zahl ab 0.</source>
        <translation>Row %1: the type is a letter (C, N, F, L or D), the length a number from 1 to 255 and the decimals a number from 0.</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>Software written by</source>
        <translation>Software written by</translation>
    </message>
    <message>
        <source>This software is free so please donate to help support the software and site costs.</source>
        <translation>This software is free so please donate to help support the software and site costs.</translation>
    </message>
    <message>
        <source>For support and questions</source>
        <translation>For support and questions</translation>
    </message>
    <message>
        <source>please write to %1</source>
        <translation>please write to %1</translation>
    </message>
    <message>
        <source>AboutForm</source>
        <translation>About Orvella</translation>
    </message>
</context>
<context>
    <name>TAddFieldDialog</name>
    <message>
        <source>Append Field to Database</source>
        <translation>Append Field to Database</translation>
    </message>
    <message>
        <source>Select Data Type of new Field</source>
        <translation>Select Data Type of new Field</translation>
    </message>
    <message>
        <source>Select Field Length of new Field</source>
        <translation>Select Field Length of new Field</translation>
    </message>
    <message>
        <source>Decimal places (N, F)</source>
        <translation>Decimal places (N, F)</translation>
    </message>
    <message>
        <source>Enter a Name for the new Field</source>
        <translation>Enter a Name for the new Field</translation>
    </message>
    <message>
        <source>[Field has fixed Length]</source>
        <translation>[Field has fixed Length]</translation>
    </message>
    <message>
        <source>C - Text</source>
        <translation>C - Text</translation>
    </message>
    <message>
        <source>N - numerical</source>
        <translation>N - numerical</translation>
    </message>
    <message>
        <source>F -  numerical</source>
        <translation>F -  numerical</translation>
    </message>
    <message>
        <source>L - boolean</source>
        <translation>L - boolean</translation>
    </message>
    <message>
        <source>D - Date</source>
        <translation>D - Date</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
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
        <translation>No table name is set for the dataset</translation>
    </message>
    <message>
        <source>Cannot open table file %1: %2</source>
        <translation>Cannot open table file %1: %2</translation>
    </message>
    <message>
        <source>Cannot read table file %1: %2</source>
        <translation>Cannot read table file %1: %2</translation>
    </message>
    <message>
        <source>Table file %1 is damaged: %2</source>
        <translation>Table file %1 is damaged: %2</translation>
    </message>
    <message>
        <source>it is shorter than a table header</source>
        <translation>it is shorter than a table header</translation>
    </message>
    <message>
        <source>%1 is not a dBase III or dBase IV table (version byte %2h)</source>
        <translation>%1 is not a dBase III or dBase IV table (version byte %2h)</translation>
    </message>
    <message>
        <source>its header length does not fit the file</source>
        <translation>its header length does not fit the file</translation>
    </message>
    <message>
        <source>Field %1 of %2 has the type &quot;%3&quot;, which a dBase III or IV table does not know</source>
        <translation>Field %1 of %2 has the type &quot;%3&quot;, which a dBase III or IV table does not know</translation>
    </message>
    <message>
        <source>field %1 has the length 0</source>
        <translation>field %1 has the length 0</translation>
    </message>
    <message>
        <source>it describes no field</source>
        <translation>it describes no field</translation>
    </message>
    <message>
        <source>its fields need more bytes than a record holds</source>
        <translation>its fields need more bytes than a record holds</translation>
    </message>
    <message>
        <source>Cannot open the memo file %1: %2</source>
        <translation>Cannot open the memo file %1: %2</translation>
    </message>
</context>
<context>
    <name>TFileInfoBox</name>
    <message>
        <source>Dateiname:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Anzahl Felder:</source>
        <translation>Number of fields:</translation>
    </message>
    <message>
        <source>Anzahl Records:</source>
        <translation>Number of records:</translation>
    </message>
    <message>
        <source>Codepage:</source>
        <translation>Code page:</translation>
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
        <translation>File information</translation>
    </message>
</context>
<context>
    <name>TOrvellaForm</name>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Datei öffnen</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Speichern als</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Datei-Informationen</source>
        <translation>File information</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>ausschneiden</source>
        <translation>cut</translation>
    </message>
    <message>
        <source>Datensatz einfügen</source>
        <translation>Insert record</translation>
    </message>
    <message>
        <source>Datensatz löschen</source>
        <translation>Delete record</translation>
    </message>
    <message>
        <source>Feld hinzufügen</source>
        <translation>Add field</translation>
    </message>
    <message>
        <source>Feld löschen</source>
        <translation>Delete field</translation>
    </message>
    <message>
        <source>aktualisieren</source>
        <translation>refresh</translation>
    </message>
    <message>
        <source>Codepage wählen ...</source>
        <translation>Choose code page ...</translation>
    </message>
    <message>
        <source>Über Orvella</source>
        <translation>About Orvella</translation>
    </message>
    <message>
        <source>übernehmen</source>
        <translation>apply</translation>
    </message>
    <message>
        <source>abbrechen</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>Laden</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Als CSV exportieren ...</source>
        <translation>Export as CSV ...</translation>
    </message>
    <message>
        <source>CSV importieren ...</source>
        <translation>Import CSV ...</translation>
    </message>
    <message>
        <source>File </source>
        <translation>File </translation>
    </message>
    <message>
        <source><byte value="xd"/>
 Shall I save the Unsaved Changes ?</source>
        <translation><byte value="xd"/>
 Shall I save the Unsaved Changes ?</translation>
    </message>
    <message>
        <source>Dbase File (*.dbf)</source>
        <translation>Dbase File (*.dbf)</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; (oder ihre Memodatei) wurde von einem anderen Programm geändert, seit sie geöffnet oder zuletzt gespeichert wurde. Speichern würde diese Änderungen überschreiben.<byte value="xd"/>
<byte value="xd"/>
Neu laden: die Datei so zeigen, wie sie jetzt ist; die Änderungen hier gehen verloren.<byte value="xd"/>
Trotzdem speichern: die Datei mit dem Stand hier überschreiben.<byte value="xd"/>
Unter anderem Namen speichern: beide Stände bleiben erhalten.</source>
        <translation>The file &quot;%1&quot; (or its memo file) was changed by another program since it was opened or last saved. Saving would overwrite these changes.<byte value="xd"/>
<byte value="xd"/>
Reload: show the file as it is now; the changes here are lost.<byte value="xd"/>
Save anyway: overwrite the file with the state here.<byte value="xd"/>
Save under another name: both states are kept.</translation>
    </message>
    <message>
        <source>Neu laden</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Trotzdem speichern</source>
        <translation>Save anyway</translation>
    </message>
    <message>
        <source>Unter anderem Namen speichern</source>
        <translation>Save under another name</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>File &quot;</source>
        <translation>File &quot;</translation>
    </message>
    <message>
        <source>&quot;<byte value="xd"/>
Shall I save the Unsaved Changes ?</source>
        <translation>&quot;<byte value="xd"/>
Shall I save the Unsaved Changes ?</translation>
    </message>
    <message>
        <source>Error in TOrvellaForm.OpenFileExecute()<byte value="xd"/><byte value="xd"/></source>
        <translation>Error in TOrvellaForm.OpenFileExecute()<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Do You really want to SAVE all changes<byte value="xd"/>
in file  &quot;</source>
        <translation>Do You really want to SAVE all changes<byte value="xd"/>
in file  &quot;</translation>
    </message>
    <message>
        <source>Datei speichern als ...</source>
        <translation>Save file as ...</translation>
    </message>
    <message>
        <source>Datei existiert bereits. Möchten Sie die Datei überschreiben ?</source>
        <translation>The file already exists. Do you want to overwrite the file?</translation>
    </message>
    <message>
        <source>Datei wurde NICHT überschrieben</source>
        <translation>File was NOT overwritten</translation>
    </message>
    <message>
        <source>Struktur ändern …</source>
        <translation>Change structure …</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Öffnen ...</source>
        <translation>Open ...</translation>
    </message>
    <message>
        <source>Zuletzt geöffnet</source>
        <translation>Recently opened</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>kopieren</source>
        <translation>copy</translation>
    </message>
    <message>
        <source>einfügen</source>
        <translation>paste</translation>
    </message>
    <message>
        <source>Sortieren nach Feld Nr.</source>
        <translation>Sort by field no.</translation>
    </message>
    <message>
        <source>Sortieren nach ...</source>
        <translation>Sort by ...</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>ExportAsText</source>
        <translation>ExportAsText</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Als gelöscht markieren</source>
        <translation>Mark as deleted</translation>
    </message>
    <message>
        <source>Löschmarke entfernen</source>
        <translation>Remove deletion mark</translation>
    </message>
    <message>
        <source>Packen ...</source>
        <translation>Pack ...</translation>
    </message>
    <message>
        <source>Suchen ...</source>
        <translation>Find ...</translation>
    </message>
    <message>
        <source>Weitersuchen</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Rückwärts suchen</source>
        <translation>Find backwards</translation>
    </message>
    <message>
        <source>Filter ...</source>
        <translation>Filter ...</translation>
    </message>
    <message>
        <source>Filter aufheben</source>
        <translation>Clear filter</translation>
    </message>
    <message>
        <source>Gelöschte ausblenden</source>
        <translation>Hide deleted</translation>
    </message>
    <message>
        <source>Text nach Zeichencode sortieren</source>
        <translation>Sort text by character code</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Systemsprache</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>Die gewählte Sprache gilt ab dem nächsten Start von Orvella.</source>
        <translation>The chosen language applies from the next start of Orvella.</translation>
    </message>
    <message>
        <source>Rückgängig: </source>
        <translation>Undo: </translation>
    </message>
    <message>
        <source>Wiederholen: </source>
        <translation>Redo: </translation>
    </message>
    <message>
        <source>Binärwert speichern …</source>
        <translation>Save binary value …</translation>
    </message>
    <message>
        <source>Binärwert aus Datei ersetzen …</source>
        <translation>Replace binary value from file …</translation>
    </message>
    <message>
        <source>Tabelle nach dieser Ansicht umsortieren</source>
        <translation>Reorder table by this view</translation>
    </message>
    <message>
        <source>Die Tabelle &quot;%1&quot; ist noch nicht gespeichert; bitte erst speichern, dann als Text ausgeben.</source>
        <translation>The table &quot;%1&quot; has not been saved yet; please save it first, then list it as text.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
(Die Liste zeigt die Tabelle, wie sie gespeichert ist; die Änderungen seither fehlen.)</source>
        <translation><byte value="xd"/>
(The listing shows the table as saved; the changes since are missing.)</translation>
    </message>
    <message>
        <source>Ein Speichern dieser Tabelle war unterbrochen worden; es wurde beim Öffnen abgeschlossen. Tabelle, Memodatei und .cpg-Datei sind die des letzten Speicherns.</source>
        <translation>A save of this table had been interrupted; it was completed on opening. The table, memo file and .cpg file are those of the last save.</translation>
    </message>
    <message>
        <source>Ein Speichern dieser Tabelle war unterbrochen worden; es wurde beim Öffnen zurückgenommen. Tabelle, Memodatei und .cpg-Datei sind die von vor diesem Speichern.</source>
        <translation>A save of this table had been interrupted; it was undone on opening. The table, memo file and .cpg file are those from before that save.</translation>
    </message>
</context>
<context>
    <name>TableDocument</name>
    <message>
        <source>Die ältesten Schritte können nicht mehr rückgängig gemacht werden (Speichergrenze).</source>
        <translation>The oldest steps can no longer be undone (memory limit).</translation>
    </message>
    <message>
        <source>Die Tabelle ist zu groß, um „%1“ rückgängig machen zu können.</source>
        <translation>The table is too large to undo “%1”.</translation>
    </message>
    <message>
        <source>Die Tabelle ist zu groß, um „Einfügen“ rückgängig machen zu können.</source>
        <translation>The table is too large to undo “Paste”.</translation>
    </message>
    <message>
        <source>Die Tabelle ist zu groß, um „Struktur ändern“ rückgängig machen zu können.</source>
        <translation>The table is too large to undo “Change structure”.</translation>
    </message>
</context>
<context>
    <name>TableModel</name>
    <message>
        <source>NULL (kein Wert)</source>
        <translation>NULL (no value)</translation>
    </message>
    <message>
        <source>&lt;Memo beschädigt&gt;</source>
        <translation>&lt;Memo damaged&gt;</translation>
    </message>
    <message>
        <source>&lt;Memodatei fehlt&gt;</source>
        <translation>&lt;Memo file missing&gt;</translation>
    </message>
    <message>
        <source>&lt;Memodatei nicht lesbar&gt;</source>
        <translation>&lt;Memo file unreadable&gt;</translation>
    </message>
    <message>
        <source>&lt;Binär %1 Bytes&gt;</source>
        <translation>&lt;Binary %1 bytes&gt;</translation>
    </message>
</context>
<context>
    <name>TablePage</name>
    <message>
        <source>doubleclick to edit fields</source>
        <translation>doubleclick to edit fields</translation>
    </message>
    <message>
        <source>Datei extern geändert</source>
        <translation>File changed outside</translation>
    </message>
    <message>
        <source>Ein anderes Programm hat die Datei (oder ihre Memodatei) geändert, seit sie geöffnet oder gespeichert wurde. Gespeichert wird erst nach einer Rückfrage.</source>
        <translation>Another program has changed the file (or its memo file) since it was opened or saved. Saving happens only after a question.</translation>
    </message>
    <message>
        <source>%1 × %2 Zellen kopiert</source>
        <translation>%1 × %2 cells copied</translation>
    </message>
    <message>
        <source>Die eingefügten Zeilen reichen über den letzten Datensatz hinaus.<byte value="xd"/>
%1 neue Datensätze am Ende anhängen?</source>
        <translation>The pasted rows reach beyond the last record.<byte value="xd"/>
Append %1 new records at the end?</translation>
    </message>
    <message>
        <source>%1, Feld %2</source>
        <translation>%1, field %2</translation>
    </message>
    <message>
        <source>Datensatz %1</source>
        <translation>Record %1</translation>
    </message>
    <message>
        <source>Neuer Datensatz</source>
        <translation>New record</translation>
    </message>
    <message>
        <source>… und %1 weitere</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>%1: „%2“ würde zu „%3“</source>
        <translation>%1: “%2” would become “%3”</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Gekürzt einfügen?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Paste them shortened?</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Nichts wurde eingefügt; diese Werte passen nicht:<byte value="xd"/>
</source>
        <translation>Nothing was pasted; these values do not fit:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Spalten hinter dem letzten Feld wurden nicht eingefügt.</source>
        <translation>Columns beyond the last field were not pasted.</translation>
    </message>
    <message>
        <source>FLength = %1  FType = %2  DigitsAfter = %3</source>
        <translation>FLength = %1  FType = %2  DigitsAfter = %3</translation>
    </message>
    <message>
        <source>  (nur lesen)</source>
        <translation>  (read only)</translation>
    </message>
    <message>
        <source>ein Produktionsindex laut Tabellenkopf</source>
        <translation>a production index according to the table header</translation>
    </message>
    <message>
        <source>Zu dieser Tabelle gehört ein Index (%1). Orvella pflegt keine Indexdateien und lässt sie unverändert. Nach Änderungen muss das Programm, dem der Index gehört, ihn neu aufbauen.</source>
        <translation>An index belongs to this table (%1). Orvella does not maintain index files and leaves them unchanged. After changes, the program the index belongs to must rebuild it.</translation>
    </message>
    <message>
        <source>DEBUG - EditAddRecordActionExecute<byte value="xd"/><byte value="xd"/>SimpleDBase.PrepareTempRecordBuffer Error = </source>
        <translation>DEBUG - EditAddRecordActionExecute<byte value="xd"/><byte value="xd"/>SimpleDBase.PrepareTempRecordBuffer Error = </translation>
    </message>
    <message>
        <source>Do You really want to DELETE<byte value="xd"/>
the WHOLE Field (Column)  &quot;</source>
        <translation>Do You really want to DELETE<byte value="xd"/>
the WHOLE Field (Column)  &quot;</translation>
    </message>
    <message>
        <source>geändert</source>
        <translation>modified</translation>
    </message>
    <message>
        <source>Die Tabelle hat ungespeicherte Änderungen.</source>
        <translation>The table has unsaved changes.</translation>
    </message>
    <message>
        <source>Keine ungespeicherten Änderungen.</source>
        <translation>No unsaved changes.</translation>
    </message>
    <message>
        <source>Keine Datensätze</source>
        <translation>No records</translation>
    </message>
    <message>
        <source>%1 Datensätze</source>
        <translation>%1 records</translation>
    </message>
    <message>
        <source>Datensatz %1 von %2</source>
        <translation>Record %1 of %2</translation>
    </message>
    <message>
        <source> (%1 gezeigt)</source>
        <translation> (%1 shown)</translation>
    </message>
    <message>
        <source>%1 von %2 Datensätzen</source>
        <translation>%1 of %2 records</translation>
    </message>
    <message>
        <source>Codepage </source>
        <translation>Code page </translation>
    </message>
    <message>
        <source>im Tabellenkopf (Sprachtreiber-Byte)</source>
        <translation>in the table header (language driver byte)</translation>
    </message>
    <message>
        <source>in einer .cpg-Datei neben der Tabelle</source>
        <translation>in a .cpg file beside the table</translation>
    </message>
    <message>
        <source>Die Tabelle nennt keine Codepage; </source>
        <translation>The table names no code page; </translation>
    </message>
    <message>
        <source>gewählt ist </source>
        <translation>chosen is </translation>
    </message>
    <message>
        <source>gelesen wird sie in </source>
        <translation>it is read in </translation>
    </message>
    <message>
        <source>.<byte value="xd"/>
Soll diese Codepage </source>
        <translation>.<byte value="xd"/>
Shall this code page be recorded </translation>
    </message>
    <message>
        <source> vermerkt werden, damit andere Programme den Text ebenso lesen?</source>
        <translation> so that other programs read the text the same way?</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Binärwert speichern</source>
        <translation>Save binary value</translation>
    </message>
    <message>
        <source>Datei existiert bereits. Möchten Sie die Datei überschreiben ?</source>
        <translation>The file already exists. Do you want to overwrite the file?</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 ist größer als 256 MB; so große Binärwerte nimmt Orvella nicht auf. Der Wert bleibt, wie er ist.</source>
        <translation>The file %1 is larger than 256 MB; Orvella does not take binary values that large. The value stays as it is.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht gelesen werden: %2</source>
        <translation>The file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>Nicht gefunden</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Suche am Ende fortgesetzt</source>
        <translation>Search continued at the end</translation>
    </message>
    <message>
        <source>Suche am Anfang fortgesetzt</source>
        <translation>Search continued at the beginning</translation>
    </message>
    <message>
        <source>Es sind keine Datensätze als gelöscht markiert.</source>
        <translation>No records are marked as deleted.</translation>
    </message>
    <message>
        <source>%1 als gelöscht markierte Datensätze endgültig entfernen?</source>
        <translation>Remove %1 records marked as deleted for good?</translation>
    </message>
    <message>
        <source>Diese Werte sind zu lang für ihr Feld:<byte value="xd"/>
</source>
        <translation>These values are too long for their field:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Sonst wird sie in einer .cpg-Datei neben der Tabelle vermerkt, damit der Text beim nächsten Öffnen ebenso gelesen wird.</source>
        <translation><byte value="xd"/>
Otherwise it is recorded in a .cpg file beside the table, so that the text reads the same when the table is next opened.</translation>
    </message>
</context>
<context>
    <name>UndoStep</name>
    <message>
        <source>Struktur ändern</source>
        <translation>Change structure</translation>
    </message>
    <message>
        <source>Wert ändern</source>
        <translation>Change value</translation>
    </message>
    <message>
        <source>Feld hinzufügen</source>
        <translation>Add field</translation>
    </message>
    <message>
        <source>Memo ändern</source>
        <translation>Change memo</translation>
    </message>
    <message>
        <source>NULL aufheben</source>
        <translation>Clear NULL</translation>
    </message>
    <message>
        <source>Auf NULL setzen</source>
        <translation>Set to NULL</translation>
    </message>
    <message>
        <source>Datensatz einfügen</source>
        <translation>Insert record</translation>
    </message>
    <message>
        <source>Datensätze löschen</source>
        <translation>Delete records</translation>
    </message>
    <message>
        <source>Datensatz löschen</source>
        <translation>Delete record</translation>
    </message>
    <message>
        <source>Feld löschen</source>
        <translation>Delete field</translation>
    </message>
    <message>
        <source>Löschmarke entfernen</source>
        <translation>Remove deletion mark</translation>
    </message>
    <message>
        <source>Löschmarken entfernen</source>
        <translation>Remove deletion marks</translation>
    </message>
    <message>
        <source>Löschmarke</source>
        <translation>Deletion mark</translation>
    </message>
    <message>
        <source>Löschmarken</source>
        <translation>Deletion marks</translation>
    </message>
</context>
</TS>
