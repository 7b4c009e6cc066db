// export and import: the CSV library's rules, the same the window follows.
#include <QFile>
#include <QString>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "CodePages.h"
#include "CsvImport.h"
#include "CsvReader.h"
#include "CsvWriter.h"
#include "DbaseSimpleAccess.h"
#include "ToolArguments.h"
#include "ToolCommands.h"
#include "ToolProgress.h"

namespace {

// The separator a word names; 0 for none.
char SeparatorOf(const std::string& Word) {
  if (Word == "comma" || Word == ",") return ',';
  if (Word == "semicolon" || Word == ";") return ';';
  if (Word == "tab") return '\t';
  return 0;
}

std::string Text(const QString& Value) {
  return Value.toStdString();
}

bool Exists(const std::string& Path) {
  return std::ifstream(Path).good() || QFile::exists(QString::fromStdString(Path));
}

// A --field NAME:TYPE:LEN[:DEC] override put on the analysed column of that
// name (the field name made or the header, letter case not counted).
bool ApplyField(const std::string& Wanted, CsvAnalysis& Analysis, std::string& Error) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (std::size_t colon; (colon = Wanted.find(':', from)) != std::string::npos; from = colon + 1)
    pieces.push_back(Wanted.substr(from, colon - from));
  pieces.push_back(Wanted.substr(from));
  if (pieces.size() < 3 || pieces.size() > 4 || pieces[1].size() != 1) {
    Error = "--field erwartet NAME:TYP:LÄNGE[:DEZIMALEN], nicht \"" + Wanted + "\"";
    return false;
  }
  const char type = static_cast<char>(std::toupper(static_cast<unsigned char>(pieces[1][0])));
  if (std::string("CNFLD").find(type) == std::string::npos) {
    Error = "--field " + Wanted + ": Typ C, N, F, L oder D";
    return false;
  }
  int length = 0, decimals = 0;
  try {
    std::size_t used = 0;
    length = std::stoi(pieces[2], &used);
    if (used != pieces[2].size()) throw std::invalid_argument(pieces[2]);
    if (pieces.size() == 4) {
      decimals = std::stoi(pieces[3], &used);
      if (used != pieces[3].size()) throw std::invalid_argument(pieces[3]);
    }
  } catch (const std::exception&) {
    Error = "--field " + Wanted + ": Länge und Dezimalen sind Zahlen";
    return false;
  }
  if (length < 1 || length > 254 || decimals < 0 || decimals > 15) {
    Error = "--field " + Wanted + ": Länge 1 bis 254, Dezimalen 0 bis 15";
    return false;
  }
  const QString name = QString::fromStdString(pieces[0]);
  for (CsvColumn& column : Analysis.Columns) {
    if (name.compare(QString::fromStdString(column.Name), Qt::CaseInsensitive) != 0 &&
        name.compare(QString::fromStdString(column.Header), Qt::CaseInsensitive) != 0)
      continue;
    column.Type = type;
    column.Length = static_cast<uint8_t>(length);
    column.Decimals = static_cast<uint8_t>(decimals);
    return true;
  }
  Error = "--field " + Wanted + ": die CSV-Datei hat keine Spalte " + pieces[0];
  return false;
}

}  // namespace

int ExportCommand(const ToolWords& Arguments, std::ostream& Out, std::ostream& Err) {
  ToolCall call;
  std::string error;
  if (!ParseToolCall(Arguments,
                     {{"-o", true},
                      {"--separator", true},
                      {"--decimal-comma", false},
                      {"--bom", false},
                      {"--deleted", true},
                      {"--raw-formulas", false},
                      {"--field-types", false}},
                     call, error))
    return UsageError(Err, "export", error);
  if (call.Has("--help")) return Out << ToolHelp("export"), kExitOk;
  if (call.Files.size() != 1) return UsageError(Err, "export", "genau eine Tabelle nennen");
  CsvExportOptions options;
  options.Separator = SeparatorOf(call.Value("--separator", "comma"));
  if (options.Separator == 0) return UsageError(Err, "export", "--separator nimmt comma, semicolon oder tab");
  const std::string deleted = call.Value("--deleted", "skip");
  if (deleted != "skip" && deleted != "include")
    return UsageError(Err, "export", "--deleted nimmt skip oder include");
  options.IncludeDeleted = deleted == "include";
  options.DecimalComma = call.Has("--decimal-comma");
  options.ByteOrderMark = call.Has("--bom");
  options.GuardFormulas = !call.Has("--raw-formulas");
  options.FieldTypes = call.Has("--field-types");

  const std::string& path = call.Files[0];
  const std::string target = call.Value("-o");
  // CSV on a terminal leaves no room for a progress line between its lines.
  ToolProgress progress(Err, Out, "export",
                        ToolProgress::Terminal(Err) && !(target.empty() && ToolProgress::Terminal(Out)) &&
                            ToolProgress::FileSize(path) >= kLongRunBytes);
  progress.Show("", path);
  const auto table = LoadTable(path, progress.Err());
  if (!table) return kExitRefused;
  CsvExportSummary summary;
  CsvWriteResult result;
  QString reason;
  const CsvProgress onProgress = [&progress](uint64_t Done, uint64_t Total) {
    progress.Percent(Done, Total);
    return true;
  };
  if (!target.empty()) {
    result =
        WriteCsvFile(QString::fromStdString(target), *table, nullptr, options, onProgress, reason, &summary);
  } else {
    Out.flush();
    const CsvSink sink = [&Out](const char* Bytes, std::size_t Count) {
      Out.write(Bytes, static_cast<std::streamsize>(Count));
      return static_cast<bool>(Out);
    };
    result = WriteCsv(sink, *table, nullptr, options, onProgress, reason, &summary);
    Out.flush();
    if (result == CsvWriteResult::Written && !Out) result = CsvWriteResult::Failed;
  }
  progress.Clear();
  if (result != CsvWriteResult::Written) {
    Complain(Err, target.empty() ? path : target,
             "CSV nicht geschrieben: " +
                 (reason.isEmpty() ? std::string("Die Ausgabe nimmt nichts mehr an.") : Text(reason)));
    return kExitRefused;
  }
  if (summary.SkippedDeleted > 0)
    Complain(Err, path,
             std::to_string(summary.SkippedDeleted) + " als gelöscht markierte Datensätze nicht exportiert.");
  if (summary.Overflows > 0)
    Complain(Err, path,
             std::to_string(summary.Overflows) +
                 " mit \"*\" gefüllte Zahlen (übergelaufen) als leere Werte exportiert.");
  if (summary.Guarded > 0)
    Complain(Err, path,
             std::to_string(summary.Guarded) +
                 " Werte, die eine Tabellenkalkulation als Formel ausführen "
                 "würde, beginnen mit einem Apostroph (').");
  return kExitOk;
}

int ImportCommand(const ToolWords& Arguments, std::ostream& Out, std::ostream& Err) {
  ToolCall call;
  std::string error;
  if (!ParseToolCall(Arguments,
                     {{"-o", true},
                      {"--separator", true},
                      {"--encoding", true},
                      {"--codepage", true},
                      {"--field", true},
                      {"--ragged", true},
                      {"--force", false}},
                     call, error))
    return UsageError(Err, "import", error);
  if (call.Has("--help")) return Out << ToolHelp("import"), kExitOk;
  if (call.Files.size() != 1) return UsageError(Err, "import", "genau eine CSV-Datei nennen");
  const std::string target = call.Value("-o");
  if (target.empty()) return UsageError(Err, "import", "-o TABELLE.dbf fehlt");
  CsvImportOptions options;
  if (call.Has("--separator")) {
    options.Separator = SeparatorOf(call.Value("--separator"));
    if (options.Separator == 0)
      return UsageError(Err, "import", "--separator nimmt comma, semicolon oder tab");
  }
  if (call.Has("--encoding")) {
    options.SourceCodePage = CodePages::FromName(call.Value("--encoding"));
    if (options.SourceCodePage == 0 ||
        (CodePages::IsMultiByte(options.SourceCodePage) && options.SourceCodePage != CodePages::Utf8))
      return UsageError(Err, "import",
                        "unbekannte oder nicht unterstützte Kodierung " + call.Value("--encoding"));
  }
  if (call.Has("--codepage")) {
    options.TargetCodePage = CodePages::FromName(call.Value("--codepage"));
    if (options.TargetCodePage == 0)
      return UsageError(Err, "import", "unbekannte Codepage " + call.Value("--codepage"));
  }

  const std::string ragged = call.Value("--ragged", "refuse");
  if (ragged != "refuse" && ragged != "pad" && ragged != "skip")
    return UsageError(Err, "import", "--ragged nimmt refuse, pad oder skip");
  options.Ragged = ragged == "pad" ? CsvRagged::Pad : ragged == "skip" ? CsvRagged::Skip : CsvRagged::Refuse;

  const std::string& path = call.Files[0];
  if (Exists(target) && !call.Has("--force")) {
    Complain(Err, target, "Die Datei gibt es schon; --force ersetzt sie.");
    return kExitRefused;
  }
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    Complain(Err, path, "Die Datei kann nicht gelesen werden: " + Text(file.errorString()));
    return kExitRefused;
  }
  ToolProgress progress(Err, Out, "import",
                        ToolProgress::Terminal(Err) && ToolProgress::FileSize(path) >= kLongRunBytes);
  // The encoding is guessed from the file's start when none is given, as
  // the window's import dialog does.
  if (!call.Has("--encoding")) {
    options.SourceCodePage = CsvReader::GuessEncoding(file.peek(1 << 16));
  }
  progress.Show("", path);
  CsvAnalysis analysis = AnalyseCsv(file, options);
  if (!analysis.Usable()) {
    Complain(progress.Err(), path, "nicht importiert:");
    for (const QString& line : analysis.IssueTexts())
      progress.Err() << "  " << Text(line) << "\n";
    if (analysis.IssueTexts().isEmpty()) progress.Err() << "  Die Datei hat keine Spalten.\n";
    return kExitRefused;
  }
  for (const std::string& wanted : call.Given["--field"])
    if (!ApplyField(wanted, analysis, error)) return UsageError(progress.Err(), "import", error);
  options.Separator = analysis.Separator;
  if (!file.seek(0)) {
    Complain(progress.Err(), path, "Die Datei kann nicht erneut gelesen werden.");
    return kExitRefused;
  }
  QString reason;
  const CsvProgress onProgress = [&progress](uint64_t Done, uint64_t Total) {
    progress.Percent(Done, Total);
    return true;
  };
  std::unique_ptr<TSimpleDBase> table = BuildCsvTable(file, options, analysis, onProgress, reason);
  if (!table) {
    Complain(progress.Err(), path, "nicht importiert: " + Text(reason));
    return kExitRefused;
  }
  progress.Show("", target);
  int32_t rc = 0;
  try {
    rc = table->DBwriteFile(target, true);
  } catch (const std::exception& e) {
    Complain(progress.Err(), target, std::string("nicht gespeichert: ") + e.what());
    return kExitRefused;
  }
  if (rc != 0) {
    Complain(progress.Err(), target,
             SaveFailureText(rc, table->FailedFilePath().empty() ? target : table->FailedFilePath()));
    return kExitRefused;
  }
  progress.Out() << Shown(target) << ": " << table->Table.RecordCount << " Datensätze, "
                 << static_cast<unsigned>(table->Table.FieldCount) << " Felder, Codepage "
                 << TSimpleDBase::CodePageDescription(table->Table.CodePage) << ".\n";
  return kExitOk;
}
