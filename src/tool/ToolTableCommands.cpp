// info, pack, check and recode: the commands that work on tables alone.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <ostream>

#include "CodePages.h"
#include "DbaseCheck.h"
#include "DbaseMarks.h"
#include "DbaseSimpleAccess.h"
#include "TableLock.h"
#include "ToolArguments.h"
#include "ToolCommands.h"
#include "ToolProgress.h"

namespace {

std::string OriginText(CodePageOrigin Origin) {
  switch (Origin) {
    case CodePageOrigin::Header:
      return "Tabellenkopf";
    case CodePageOrigin::Sidecar:
      return ".cpg-Datei";
    case CodePageOrigin::Detected:
      return "erkannt";
    case CodePageOrigin::AsciiOnly:
      return "nur ASCII-Text";
    case CodePageOrigin::Chosen:
      return "gewählt";
    case CodePageOrigin::None:
      break;
  }
  return "keine";
}

std::string CodePageLine(const TSimpleDBase& Table) {
  const DBFile& t = Table.Table;
  if (t.CodePage == 0) return "keine (Bytes unverändert)";
  return TSimpleDBase::CodePageDescription(t.CodePage) + " (" + OriginText(t.CodePageSource) + ")";
}

std::string FieldLine(const TSimpleDBase& Table, uint32_t Field) {
  std::string line = Table.FieldName(Field);
  // Padded by characters, so that a name beyond ASCII keeps the column.
  std::size_t characters = 0;
  for (unsigned char c : line)
    characters += (c & 0xC0) != 0x80;
  // A longer name (dBase 7 takes 31 characters) keeps a blank before the type.
  line += std::string(characters < 11 ? 11 - characters : 1, ' ');
  const char type = Table.Table.Fields[Field - 1].FieldType;
  const uint8_t decimals = Table.FieldDecimalsOf(Field);
  line += std::string(1, type) + " " + std::to_string(Table.FieldWidth(Field));
  if (type == 'N' || type == 'F' || decimals > 0) line += "," + std::to_string(decimals);
  return line;
}

std::string Plural(std::size_t Count, const char* One, const char* Many) {
  return std::to_string(Count) + " " + (Count == 1 ? One : Many);
}

// Saves Table in place, through the engine's save beside the old file;
// false after saying why.
bool SaveTable(TSimpleDBase& Table, const std::string& Path, std::ostream& Err) {
  int32_t rc = 0;
  try {
    rc = Table.DBwriteFile(Path, true);
  } catch (const std::exception& e) {
    Complain(Err, Path, std::string("nicht gespeichert: ") + e.what());
    return false;
  }
  if (rc == 0) return true;
  Complain(Err, Path, SaveFailureText(rc, Table.FailedFilePath().empty() ? Path : Table.FailedFilePath()));
  return false;
}

// What info, pack and check do with one table that loaded, writing to Out
// and Err: false when the table was refused or a problem was found in it.
using TableStep = bool (*)(const std::string& Path, TSimpleDBase& Table, std::ostream& Out,
                           std::ostream& Err);

// The frame info, pack and check share: no option of their own, --help, at
// least one table, and every table named done in turn, one that does not
// load counted in the exit code without stopping the others. With
// WithProgress, a terminal sees which table is being done in a long run.
// A step that Writes holds the table's lock from reading to saving, so
// that a second writer works on this one's result, not beside it.
int ForEachTable(const std::string& Command, const ToolWords& Arguments, std::ostream& Out, std::ostream& Err,
                 TableStep Step, bool WithProgress = false, bool Writes = false) {
  ToolCall call;
  std::string error;
  if (!ParseToolCall(Arguments, {}, call, error)) return UsageError(Err, Command, error);
  if (call.Has("--help")) return Out << ToolHelp(Command), kExitOk;
  if (call.Files.empty()) return UsageError(Err, Command, "keine Tabelle genannt");
  const std::size_t count = call.Files.size();
  ToolProgress progress(Err, Out, Command,
                        WithProgress && ToolProgress::Terminal(Err) &&
                            (count > 1 || ToolProgress::FileSize(call.Files[0]) >= kLongRunBytes));
  int exit = kExitOk;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& path = call.Files[i];
    progress.Show(
        count > 1 ? "Tabelle " + std::to_string(i + 1) + " von " + std::to_string(count) + ": " : "", path);
    TableLock lock;
    if (Writes && lock.Take(path) != 0) {
      Complain(progress.Err(), path, SaveFailureText(DBResult::TableLocked, path));
      exit = kExitRefused;
      continue;
    }
    const auto table = LoadTable(path, progress.Err());
    if (!table || !Step(path, *table, progress.Out(), progress.Err())) exit = kExitRefused;
  }
  return exit;
}

bool InfoStep(const std::string& Path, TSimpleDBase& Table, std::ostream& Out, std::ostream&) {
  const DBFile& t = Table.Table;
  char version[8];
  std::snprintf(version, sizeof version, "0x%02X", t.Version);
  Out << Shown(Path) << "\n";
  Out << "  Version:      " << Table.VersionName() << " (" << version << ")\n";
  Out << "  Codepage:     " << CodePageLine(Table) << "\n";
  Out << "  Datensätze:   " << t.RecordCount << " (davon " << MarkedRecords(Table).size()
      << " als gelöscht markiert)\n";
  Out << "  Felder:       " << static_cast<unsigned>(t.FieldCount) << "\n";
  for (uint32_t f = 1; f <= t.Fields.size(); ++f)
    Out << "    " << FieldLine(Table, f) << "\n";
  if (!Table.MemoFilePath().empty()) {
    Out << "  Memodatei:    " << Table.MemoFilePath() << "\n";
    const std::string problem = Table.MemoFileProblem();
    if (!problem.empty()) Out << "                " << problem << "\n";
  }
  Out << "  Indexdateien: ";
  if (Table.IndexFiles().empty()) Out << (Table.HasIndex() ? "im Kopf vermerkt, keine gefunden" : "keine");
  for (std::size_t i = 0; i < Table.IndexFiles().size(); ++i)
    Out << (i ? ", " : "") << Table.IndexFiles()[i];
  Out << "\n";
  return true;
}

bool PackStep(const std::string& Path, TSimpleDBase& Table, std::ostream& Out, std::ostream& Err) {
  // Packing compacts the memo file, which a damaged one must be spared.
  const std::string refusal = Table.MemoWriteRefusal();
  if (!refusal.empty() && !MarkedRecords(Table).empty()) {
    Complain(Err, Path, refusal);
    return false;
  }
  uint32_t removed = 0;
  try {
    removed = PackRecords(Table);
  } catch (const std::bad_alloc&) {
    Complain(Err, Path, "Für das Packen reicht der Speicher nicht; nichts geändert.");
    return false;
  }
  // A table without marks stays as it is, date of its last change included.
  if (removed > 0 && !SaveTable(Table, Path, Err)) return false;
  Out << Shown(Path) << ": " << Plural(removed, "Datensatz", "Datensätze") << " entfernt, "
      << Table.Table.RecordCount << " bleiben.\n";
  return true;
}

bool CheckStep(const std::string& Path, TSimpleDBase& Table, std::ostream& Out, std::ostream&) {
  TableFileFacts facts;
  std::vector<std::string> problems;
  if (const int32_t rc = ReadTableFileFacts(Table, Path, facts))
    problems.push_back(LoadFailureText(rc, Table, Path));
  else
    problems = TableProblems(Table, facts);
  if (problems.empty()) Out << Shown(Path) << ": in Ordnung\n";
  for (const std::string& problem : problems)
    Out << Shown(Path) << ": " << problem << "\n";
  return problems.empty();
}

}  // namespace

std::string Shown(const std::string& Path) {
  // A name may hold any byte but "/" and NUL; a line break or an escape
  // sequence in it must not break or recolour the line it is named in.
  std::string out;
  for (unsigned char c : Path) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7F) {
      static const char hex[] = "0123456789abcdef";
      switch (c) {
        case '\n':
          out += "\\n";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\r':
          out += "\\r";
          break;
        default:
          out += "\\x";
          out += hex[c >> 4];
          out += hex[c & 15];
      }
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void Complain(std::ostream& Err, const std::string& File, const std::string& Text) {
  Err << "orvella-tool: " << (File.empty() ? std::string() : Shown(File) + ": ") << Text << "\n";
}

int UsageError(std::ostream& Err, const std::string& Command, const std::string& Text) {
  Complain(Err, std::string(), Text);
  Err << "Hilfe: orvella-tool " << (Command.empty() ? std::string() : Command + " ") << "--help\n";
  return kExitUsage;
}

std::string LoadFailureText(int32_t Code, const TSimpleDBase& Table, const std::string& Path) {
  const DBFile& t = Table.Table;
  switch (Code) {
    case DBResult::FileNotFound:
    case 2:
      return "Die Datei gibt es nicht.";
    case DBResult::IsAFolder:
      return "Das ist ein Ordner, keine Tabelle.";
    case DBResult::NotARegularFile:
      return "Das ist keine gewöhnliche Datei (ein Gerät, eine benannte Pipe oder ein Socket), keine Tabelle.";
    case DBResult::TableLocked:
      return "Die Tabelle wird gerade von einem anderen Programm gespeichert; bitte später erneut versuchen.";
    case DBResult::SaveUnsettled:
      return "Ein früheres Speichern der Tabelle wurde unterbrochen und lässt sich weder abschließen noch "
             "zurücknehmen (\"" + Shown(Table.FailedFilePath()) + "\"); bitte die Rechte im Ordner prüfen. "
             "Es wurde nichts geändert.";
    case 3:
      return "Den Ordner der Datei gibt es nicht.";
    case 5:
      return "Keine Leseberechtigung für die Datei.";
    case DBResult::FileEmpty:
      return "Die Datei ist leer.";
    case DBResult::HeaderShort:
      return "Die Datei ist kürzer als ein Tabellenkopf (32 Bytes).";
    case DBResult::BadVersion: {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", t.Version);
      return std::string("Das Versionsbyte ") + hex + " nennt keine Tabelle, die Orvella öffnet.";
    }
    case DBResult::DBase7Table:
      return "Die Felder einer dBase-7-Tabelle ändert Orvella nicht.";
    case DBResult::BadHeaderLength:
    case DBResult::BadFieldCount:
      return "Die Kopflänge " + std::to_string(t.HeaderLength) + " im Tabellenkopf passt zu keiner Feldzahl.";
    case DBResult::FileTooShort: {
      TableFileFacts facts;
      ReadTableFileFacts(Table, Path, facts);
      return "Die Datei ist " + std::to_string(facts.FileSize) + " Bytes lang, der Tabellenkopf verspricht " +
             std::to_string(facts.ClaimedSize) + " Bytes (" + std::to_string(t.RecordCount) +
             " Datensätze zu je " + std::to_string(t.RecordLength) + " Bytes).";
    }
    case DBResult::DescriptorsShort:
      return "Die Feldbeschreibungen sind unvollständig.";
    case DBResult::NoTerminator:
    case DBResult::BadTerminator:
      return "Die Feldbeschreibungen haben keinen Abschluss.";
    case DBResult::FieldsExceedRecord:
      return "Die Felder beanspruchen mehr Bytes, als ein Datensatz hat.";
    case DBResult::RecordsShort:
      return "Die Datensätze sind unvollständig.";
    default:
      break;
  }
  if (Code > 0 && Code < 65536)
    return std::string("Die Datei kann nicht gelesen werden: ") + std::strerror(Code);
  return "Die Datei kann nicht geöffnet werden (Code " + std::to_string(Code) + ").";
}

std::string SaveFailureText(int32_t Code, const std::string& Path) {
  // Every save puts its files in place all together or not at all, so a
  // failure before the end has changed nothing; only SaveIncomplete and
  // TableLocked say otherwise.
  const std::string name = "\"" + Shown(Path) + "\"";
  switch (Code) {
    case 5:
    case EACCES:
    case EPERM:
      return "Keine Schreibberechtigung für " + name + "; nichts geändert.";
    case ENOSPC:
    case EDQUOT:
      return "Kein Platz mehr auf dem Datenträger (" + name + "); nichts geändert.";
    case EROFS:
      return "Der Datenträger ist schreibgeschützt (" + name + "); nichts geändert.";
    case DBResult::SidecarNotWritten:
      return "Die .cpg-Datei " + name + " konnte nicht vollständig geschrieben werden; nichts geändert.";
    case DBResult::MemoNotWritten:
      return "Die Memodatei " + name + " konnte nicht vollständig geschrieben werden; nichts geändert.";
    case DBResult::TableLocked:
      return "Die Tabelle " + name +
             " wird gerade von einem anderen Programm gespeichert; nichts geändert. Bitte später erneut versuchen.";
    case DBResult::SaveIncomplete:
      return "Das Speichern brach ab, nachdem ein Teil der Dateien ersetzt war, und " + name +
             " ließ sich nicht zurücksetzen. Beim nächsten Öffnen der Tabelle wird der alte Stand aller Dateien "
             "wiederhergestellt.";
    case DBResult::SaveUnsettled:
      return "Ein früheres Speichern der Tabelle wurde unterbrochen und lässt sich weder abschließen noch "
             "zurücknehmen (" + name + "); nichts geändert.";
    case DBResult::IsAFolder:
      return name + " ist ein Ordner; nichts gespeichert.";
    case DBResult::NotARegularFile:
      return name + " ist keine gewöhnliche Datei (ein Gerät, eine benannte Pipe oder ein Socket); nichts gespeichert.";
    case DBResult::ForeignLink:
      return name + " ist ein Verweis eines anderen Benutzers in einem gemeinsamen Ordner; ihm wird nicht gefolgt. "
             "Nichts geändert.";
    default:
      break;
  }
  if (Code == 2 || Code == 3) return "Den Ordner für " + name + " gibt es nicht; nichts gespeichert.";
  if (Code > 0 && Code < 65536)
    return name + " konnte nicht geschrieben werden: " + std::strerror(Code) + "; nichts geändert.";
  return name + " konnte nicht geschrieben werden (Code " + std::to_string(Code) + "); nichts geändert.";
}

std::unique_ptr<TSimpleDBase> LoadTable(const std::string& Path, std::ostream& Err) {
  auto table = std::make_unique<TSimpleDBase>();
  int32_t rc = 0;
  try {
    rc = table->DBreadFile(Path);
  } catch (const std::bad_alloc&) {
    Complain(Err, Path, "Für die Datensätze reicht der Speicher nicht.");
    return nullptr;
  } catch (const std::exception& e) {
    Complain(Err, Path, std::string("Die Datei kann nicht gelesen werden: ") + e.what());
    return nullptr;
  }
  if (table->SettledAtLoad() > 0)
    Complain(Err, Path, "Hinweis: Ein unterbrochenes Speichern der Tabelle wurde beim Öffnen abgeschlossen.");
  else if (table->SettledAtLoad() < 0)
    Complain(Err, Path, "Hinweis: Ein unterbrochenes Speichern der Tabelle wurde beim Öffnen zurückgenommen.");
  if (rc == 0) return table;
  Complain(Err, Path, LoadFailureText(rc, *table, Path));
  return nullptr;
}

int InfoCommand(const ToolWords& Arguments, std::ostream& Out, std::ostream& Err) {
  return ForEachTable("info", Arguments, Out, Err, InfoStep);
}

int PackCommand(const ToolWords& Arguments, std::ostream& Out, std::ostream& Err) {
  return ForEachTable("pack", Arguments, Out, Err, PackStep, true, true);
}

int CheckCommand(const ToolWords& Arguments, std::ostream& Out, std::ostream& Err) {
  return ForEachTable("check", Arguments, Out, Err, CheckStep);
}

int RecodeCommand(const ToolWords& Arguments, std::ostream& Out, std::ostream& Err) {
  ToolCall call;
  std::string error;
  if (!ParseToolCall(Arguments, {{"--to", true}, {"-o", true}, {"--force", false}}, call, error))
    return UsageError(Err, "recode", error);
  if (call.Has("--help")) return Out << ToolHelp("recode"), kExitOk;
  if (call.Files.size() != 1) return UsageError(Err, "recode", "genau eine Tabelle nennen");
  if (!call.Has("--to")) return UsageError(Err, "recode", "--to CODEPAGE fehlt");
  const uint16_t target = CodePages::FromName(call.Value("--to"));
  if (target == 0) return UsageError(Err, "recode", "unbekannte Codepage " + call.Value("--to"));
  const std::string& path = call.Files[0];
  const std::string out = call.Value("-o", path);
  if (out != path && !call.Has("--force") && std::ifstream(out).good()) {
    Complain(Err, out, "Die Datei gibt es schon; --force ersetzt sie.");
    return kExitRefused;
  }
  ToolProgress progress(Err, Out, "recode",
                        ToolProgress::Terminal(Err) && ToolProgress::FileSize(path) >= kLongRunBytes);
  progress.Show("", path);
  TableLock lock;
  if (lock.Take(out) != 0) {
    Complain(progress.Err(), out, SaveFailureText(DBResult::TableLocked, out));
    return kExitRefused;
  }
  const auto table = LoadTable(path, progress.Err());
  if (!table) return kExitRefused;
  std::string refusal;
  bool recoded = false;
  try {
    recoded = RecodeTable(*table, target, refusal,
                          [&progress](uint64_t Done, uint64_t Total) { progress.Percent(Done, Total); });
  } catch (const std::bad_alloc&) {
    refusal = "Für das Umwandeln reicht der Speicher nicht.";
  }
  if (!recoded) {
    Complain(progress.Err(), path, refusal + " Nichts geschrieben.");
    return kExitRefused;
  }
  progress.Show("", out);
  if (!SaveTable(*table, out, progress.Err())) return kExitRefused;
  progress.Out() << Shown(out) << ": Text in " << TSimpleDBase::CodePageDescription(target) << " umgewandelt.\n";
  return kExitOk;
}
