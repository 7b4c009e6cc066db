#include "ToolCommands.h"

std::string ToolHelp(const std::string& Command) {
  if (Command.empty())
    return "Aufruf: orvella-tool BEFEHL [OPTIONEN] DATEI...\n"
           "dBase-Tabellen (.dbf) ohne Fenster: für Skripte und Stapelverarbeitung.\n"
           "\n"
           "Befehle:\n"
           "  info TABELLE...     Version, Codepage, Datensätze, Felder, Memo- und Indexdateien\n"
           "  export TABELLE      als CSV (UTF-8) auf die Standardausgabe oder in eine Datei\n"
           "  import CSV -o TAB   eine CSV-Datei als neue Tabelle speichern\n"
           "  pack TABELLE...     als gelöscht markierte Datensätze entfernen\n"
           "  check TABELLE...    Tabellen prüfen und jedes Problem nennen\n"
           "  recode TABELLE --to CODEPAGE   Text in eine andere Codepage umwandeln\n"
           "\n"
           "  --help              diese Hilfe; orvella-tool BEFEHL --help die eines Befehls\n"
           "  --version           die Version\n"
           "\n"
           "Rückgabewert: 0 erledigt, 1 eine Tabelle abgelehnt oder ein Problem gefunden,\n"
           "2 falscher Aufruf. Meldungen gehen auf die Standardfehlerausgabe; ist sie ein\n"
           "Terminal, zeigt dort eine Zeile, wie weit ein langer Lauf ist.\n";
  if (Command == "info")
    return "Aufruf: orvella-tool info TABELLE...\n"
           "Zeigt je Tabelle die Version, die Codepage und woher sie stammt, die Zahl der\n"
           "Datensätze (und der als gelöscht markierten), die Felder (Name, Typ, Länge,\n"
           "Dezimalen), die Memodatei und die Indexdateien.\n";
  if (Command == "export")
    return "Aufruf: orvella-tool export TABELLE [-o AUS.csv] [--separator comma|semicolon|tab]\n"
           "       [--decimal-comma] [--bom] [--deleted skip|include] [--raw-formulas]\n"
           "       [--field-types]\n"
           "Schreibt die Tabelle als CSV in UTF-8, wie das Fenster es tut: ohne -o auf die\n"
           "Standardausgabe, mit -o in die Datei (erst vollständig geschrieben, dann an\n"
           "ihren Platz gesetzt; ein Fehler lässt eine alte Datei, wie sie war).\n"
           "  --separator       Trennzeichen (comma vorgegeben)\n"
           "  --decimal-comma   Zahlen mit Dezimalkomma\n"
           "  --bom             mit Byte-Order-Mark\n"
           "  --deleted         markierte Datensätze auslassen (skip, vorgegeben) oder mit\n"
           "                    einer ersten Spalte _DELETED (\"*\" oder leer) mitnehmen\n"
           "  --raw-formulas    Werte, die mit =, +, -, @ beginnen, ohne Apostroph davor\n"
           "  --field-types     Kopfzeile mit Typ und Länge (NAME,C,30; PREIS,N,10,2), die\n"
           "                    ein Import wieder anlegt\n";
  if (Command == "import")
    return "Aufruf: orvella-tool import CSV -o TABELLE.dbf [--separator comma|semicolon|tab]\n"
           "       [--encoding utf-8|cp1252|...] [--codepage N] [--field NAME:TYP:LÄNGE[:DEZ]]...\n"
           "       [--ragged refuse|pad|skip] [--force]\n"
           "Liest die CSV-Datei nach den Regeln des Fensters (Kopfzeile mit den Feldnamen,\n"
           "Typen aus den Werten) und speichert sie als neue Tabelle. Jede schlechte Zeile\n"
           "wird genannt, und dann entsteht keine Tabelle.\n"
           "  --separator   Trennzeichen (sonst erkannt)\n"
           "  --encoding    Kodierung der CSV-Datei (sonst UTF-8 oder 1252, erkannt)\n"
           "  --codepage    Codepage der neuen Tabelle (1252 vorgegeben), im Kopf oder\n"
           "                in einer .cpg-Datei vermerkt\n"
           "  --field       Typ (C, N, F, L, D), Länge und Dezimalen einer Spalte statt der\n"
           "                erkannten; NAME ist der Feldname oder die Überschrift\n"
           "  --ragged      Zeilen mit anderer Spaltenzahl: ablehnen (vorgegeben), mit\n"
           "                leeren Werten auffüllen (pad) oder überspringen (skip)\n"
           "  --force       eine vorhandene Tabelle ersetzen\n";
  if (Command == "pack")
    return "Aufruf: orvella-tool pack TABELLE...\n"
           "Entfernt die als gelöscht markierten Datensätze und speichert jede Tabelle an\n"
           "ihrem Platz (erst daneben geschrieben, dann ersetzt). Indexdateien bleiben, wie\n"
           "sie sind; das Programm, dem sie gehören, muss sie neu aufbauen. Eine Tabelle mit\n"
           "beschädigter Memodatei bleibt, wie sie ist; die Memodatei wird genannt.\n";
  if (Command == "check")
    return "Aufruf: orvella-tool check TABELLE...\n"
           "Prüft jede Tabelle und nennt, was nicht stimmt: Dateigröße gegen die Angabe im\n"
           "Kopf, fehlendes Endezeichen, ein anderer Abschluss der Feldbeschreibungen,\n"
           "Probleme der Memodatei, eine unbekannte Codepage, markierte Datensätze.\n"
           "Rückgabewert 1, sobald bei einer Tabelle etwas gefunden wurde.\n";
  if (Command == "recode")
    return "Aufruf: orvella-tool recode TABELLE --to CODEPAGE [-o AUS.dbf] [--force]\n"
           "Wandelt den Text aller Zeichenfelder (C) in die Codepage um und vermerkt sie\n"
           "(im Kopf, wo es ein Sprachtreiber-Byte für sie gibt, sonst in einer .cpg-Datei).\n"
           "Gibt es ein Zeichen in der Codepage nicht, wird nichts geschrieben und das\n"
           "Zeichen mit Datensatz und Feld genannt. Memotext wird mit umgewandelt, binäre\n"
           "Memos sowie G- und P-Felder bleiben Byte für Byte. Ohne -o wird die Tabelle an\n"
           "ihrem Platz ersetzt.\n";
  return std::string();
}
