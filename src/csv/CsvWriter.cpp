#include "CsvWriter.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

#include "SaveTarget.h"
#include "CodePages.h"
#include "DbaseSimpleAccess.h"
#include "CsvWriterParts.h"
#include "SideBySide.h"

using namespace CsvWriterParts;

namespace {

bool NeedsQuotes(const std::string& Value, char Separator) {
  for (char c : Value)
    if (c == Separator || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

void AppendValue(std::string& Out, const std::string& Value, char Separator) {
  if (!NeedsQuotes(Value, Separator)) {
    Out += Value;
    return;
  }
  Out += '"';
  for (char c : Value) {
    if (c == '"') Out += '"';
    Out += c;
  }
  Out += '"';
}

// The field types whose values are numbers with a decimal point.
bool DecimalType(const TSimpleDBase& Table, uint32_t Field) {
  switch (Table.Table.Fields[Field - 1].FieldType) {
    case 'N':
    case 'F':
    case 'O':
    case 'Y':
    case 'B':  // dBase's binary memo shows as a marker, never as a number
      return true;
    default:
      return false;
  }
}

// The blanks cut off in place: a million values then cost no copies.
void TrimRight(std::string& Text) {
  std::size_t end = Text.size();
  while (end > 0 && Blank(Text[end - 1]))
    --end;
  Text.resize(end);
}

void Trim(std::string& Text) {
  TrimRight(Text);
  std::size_t begin = 0;
  while (begin < Text.size() && Blank(Text[begin]))
    ++begin;
  Text.erase(0, begin);
}

// The text the grid shows of a value of field type Type, as it goes out.
void ShapeValue(std::string& Value, char Type) {
  switch (Type) {
    case 'C':
    case 'M':
    case 'V':
      TrimRight(Value);
      break;
    case 'D':
      Trim(Value);
      // A blank date shows as its bare dashes, and 00000000 is what some
      // writers leave for no date: readers take neither as a day.
      if (Value.find_first_of("123456789") == std::string::npos) Value.clear();
      break;
    default:
      Trim(Value);
      break;
  }
}

// A number some writers could not fit leaves its field filled with "*"
// (blanks around it allowed): it has no value a reader could take.
bool OverflowNumber(const uint8_t* Bytes, uint32_t Length) {
  bool star = false;
  for (uint32_t i = 0; i < Length; ++i) {
    if (Bytes[i] == '*')
      star = true;
    else if (!Blank(static_cast<char>(Bytes[i])))
      return false;
  }
  return star;
}

struct Column {
  uint32_t Field;
  bool Decimal;
  char Type;
  bool Direct;  // read through ByteReadings
  FieldRange Span;
};

void AppendRecord(std::string& Out, std::string& Value, const TSimpleDBase& Table, const ByteReadings& Bytes,
                  const std::vector<Column>& Columns, uint32_t Record, const CsvExportOptions& Options,
                  CsvExportSummary& Summary) {
  const std::size_t start = Out.size();
  const DBFile& table = Table.Table;
  // A record outside the table goes the engine's way, which says so.
  const uint8_t* record = Record >= 1 && Record <= table.RecordCount && table.RecordData
                              ? table.RecordData.get() + uint64_t{table.RecordLength} * (Record - 1)
                              : nullptr;
  if (Options.IncludeDeleted) {
    if (Table.IsRecordDeleted(Record)) Out += '*';
    if (!Columns.empty()) Out += Options.Separator;
  }
  for (std::size_t i = 0; i < Columns.size(); ++i) {
    if (i > 0) Out += Options.Separator;
    const Column& column = Columns[i];
    if (record && (column.Type == 'N' || column.Type == 'F') &&
        OverflowNumber(record + column.Span.Offset, column.Span.Length)) {
      ++Summary.Overflows;
      continue;
    }
    if (column.Direct && record &&
        Bytes.AppendPlain(record + column.Span.Offset, column.Span.Length, column.Type, column.Decimal, Out))
      continue;
    Value = CsvFieldText(Table, column.Field, Record);
    if (Options.GuardFormulas && CsvFormulaRisk(Value)) {
      Value.insert(0, 1, '\'');
      ++Summary.Guarded;
    } else if (Options.DecimalComma && column.Decimal && PlainNumber(Value)) {
      const std::size_t point = Value.find('.');
      if (point != std::string::npos) Value[point] = ',';
    }
    AppendValue(Out, Value, Options.Separator);
  }
  // An empty line is no record to CSV readers (Orvella's own included): the
  // one empty value of a one-column record is quoted.
  if (Out.size() == start) Out += "\"\"";
  Out += "\r\n";
}

}  // namespace

std::string CsvTrimmedRight(const std::string& Text) {
  std::string trimmed = Text;
  TrimRight(trimmed);
  return trimmed;
}

std::string CsvTrimmed(const std::string& Text) {
  std::string trimmed = Text;
  Trim(trimmed);
  return trimmed;
}

std::string CsvFieldText(const TSimpleDBase& Table, uint32_t Field, uint32_t Record) {
  std::string value;
  Table.DBreadText(Field, Record, value);
  ShapeValue(value, Table.Table.Fields[Field - 1].FieldType);
  return value;
}

bool CsvFormulaRisk(const std::string& Value) {
  if (Value.empty()) return false;
  switch (Value[0]) {
    case '=':
    case '@':
    case '\t':
    case '\r':
      return true;
    case '+':
    case '-':
      return !PlainNumber(Value);
    default:
      return false;
  }
}

std::string CsvHeaderName(const TSimpleDBase& Table, uint32_t Field, bool FieldTypes) {
  const DBField& field = Table.Table.Fields[Field - 1];
  std::string name = Table.FieldName(Field);
  if (!FieldTypes || std::string("CNFLD").find(field.FieldType) == std::string::npos) return name;
  name += std::string(",") + field.FieldType + "," + std::to_string(Table.FieldWidth(Field));
  if (field.FieldType == 'N' || field.FieldType == 'F') name += "," + std::to_string(field.FieldDecimals);
  return name;
}

std::string CsvLine(const std::vector<std::string>& Values, char Separator) {
  std::string line;
  for (std::size_t i = 0; i < Values.size(); ++i) {
    if (i > 0) line += Separator;
    AppendValue(line, Values[i], Separator);
  }
  line += "\r\n";
  return line;
}

namespace {

// The header row. A typed name ("PREIS,N,10,2") is quoted whatever the
// separator, so a reader detecting the separator never counts its commas.
std::string HeaderLine(const std::vector<std::string>& Names, char Separator) {
  std::string line;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (i > 0) line += Separator;
    if (Separator != ',' && Names[i].find(',') != std::string::npos)
      line += '"' + Names[i] + '"';
    else
      AppendValue(line, Names[i], Separator);
  }
  return line + "\r\n";
}

}  // namespace

namespace {

// Records go out in batches of about this many bytes of the table (fewer
// records for long ones); the batches of a round are built side by side when
// the processors allow and no memo file is read (its data is left to one
// reader at a time), then handed to the sink in their order. Read alone, a
// batch ends once its text has grown this large, however long memos are.
constexpr uint64_t kBatchBytes = uint64_t{2} << 20;

struct Batch {
  std::string Text;
  CsvExportSummary Counts;
  uint64_t End = 0;  // the row after the batch's last
  std::exception_ptr Failure;
};

}  // namespace

CsvWriteResult WriteCsv(const CsvSink& Sink, const TSimpleDBase& Table, const std::vector<uint32_t>* Rows,
                        const CsvExportOptions& Options, const CsvProgress& Progress, QString& Error,
                        CsvExportSummary* Summary) {
  CsvExportSummary counts;
  const uint64_t total = Rows ? Rows->size() : Table.Table.RecordCount;
  std::string head;
  if (Options.ByteOrderMark) head += "\xEF\xBB\xBF";
  // A system field (the null flags of Visual FoxPro) is bookkeeping, no value.
  const ByteReadings bytes(Table, Options);
  std::vector<Column> columns;
  std::vector<std::string> names;
  if (Options.IncludeDeleted) names.push_back(kCsvDeletedColumn);
  for (uint32_t f = 1; f <= Table.Table.FieldCount; ++f) {
    if (Table.FieldIsSystem(f)) continue;
    columns.push_back({f, DecimalType(Table, f), Table.Table.Fields[f - 1].FieldType, bytes.Reads(Table, f),
                       Table.FieldSpan(f)});
    names.push_back(CsvHeaderName(Table, f, Options.FieldTypes));
  }
  head += HeaderLine(names, Options.Separator);
  if (!Sink(head.data(), head.size())) return CsvWriteResult::Failed;

  const bool memoRead = Table.Table.MemoState == MemoStatus::Loaded;
  const std::size_t lanes =
      memoRead ? 1 : SideBySideParts(4);
  const uint64_t batchRows = std::max<uint64_t>(1, kBatchBytes / std::max<uint32_t>(1, Table.Table.RecordLength));
  std::vector<Batch> batches(lanes);
  const auto build = [&](std::size_t Lane, uint64_t First, uint64_t End) {
    Batch& batch = batches[Lane];
    batch.Text.clear();
    batch.Counts = CsvExportSummary();
    batch.End = End;
    std::string value;  // one value after the other, its memory kept
    try {
      for (uint64_t i = First; i < End; ++i) {
        const uint32_t record = Rows ? (*Rows)[i] : static_cast<uint32_t>(i + 1);
        if (!Options.IncludeDeleted && Table.IsRecordDeleted(record)) {
          ++batch.Counts.SkippedDeleted;
        } else {
          AppendRecord(batch.Text, value, Table, bytes, columns, record, Options, batch.Counts);
          ++batch.Counts.Records;
        }
        if (lanes == 1 && batch.Text.size() >= kBatchBytes) {
          batch.End = i + 1;
          break;
        }
      }
    } catch (...) {
      batch.Failure = std::current_exception();
    }
  };
  for (uint64_t next = 0; next < total;) {
    // A round: one batch per lane, built side by side.
    std::vector<std::pair<uint64_t, uint64_t>> spans;
    for (uint64_t first = next; spans.size() < lanes && first < total;) {
      const uint64_t end = std::min(total, first + batchRows);
      spans.emplace_back(first, end);
      first = end;
    }
    RunSideBySide(spans.size(), [&](std::size_t Lane) { build(Lane, spans[Lane].first, spans[Lane].second); });
    for (std::size_t lane = 0; lane < spans.size(); ++lane) {
      Batch& batch = batches[lane];
      if (batch.Failure) {
        try {
          std::rethrow_exception(batch.Failure);
        } catch (const EDBreadError& e) {
          Error = QString::fromStdString(e.what());
          return CsvWriteResult::Failed;
        }
      }
      counts.Records += batch.Counts.Records;
      counts.SkippedDeleted += batch.Counts.SkippedDeleted;
      counts.Guarded += batch.Counts.Guarded;
      counts.Overflows += batch.Counts.Overflows;
      if (!batch.Text.empty() && !Sink(batch.Text.data(), batch.Text.size())) return CsvWriteResult::Failed;
      if (Progress && !Progress(batch.End, total)) return CsvWriteResult::Cancelled;
      next = batch.End;
    }
  }
  if (Progress && !Progress(total, total)) return CsvWriteResult::Cancelled;
  if (Summary) *Summary = counts;
  return CsvWriteResult::Written;
}

CsvWriteResult WriteCsvFile(const QString& Path, const TSimpleDBase& Table, const std::vector<uint32_t>* Rows,
                            const CsvExportOptions& Options, const CsvProgress& Progress, QString& Error,
                            CsvExportSummary* Summary) {
  // QSaveFile follows links and writes beside whatever it finds; a name
  // that is no place for a file is refused before anything is written.
  switch (SaveTargetProblem(QFile::encodeName(Path).toStdString())) {
    case DBResult::ForeignLink:
      Error = QCoreApplication::translate(
                  "CsvWriter",
                  "\"%1\" ist ein Verweis eines anderen Benutzers in einem Ordner, in den alle schreiben dürfen; "
                  "ihm wird nicht gefolgt.")
                  .arg(QDir::toNativeSeparators(Path));
      return CsvWriteResult::Failed;
    case DBResult::IsAFolder:
      Error = QCoreApplication::translate("CsvWriter", "\"%1\" ist ein Ordner.").arg(QDir::toNativeSeparators(Path));
      return CsvWriteResult::Failed;
    case DBResult::NotARegularFile:
      Error = QCoreApplication::translate(
                  "CsvWriter", "\"%1\" ist keine gewöhnliche Datei (ein Gerät, eine benannte Pipe oder ein Socket).")
                  .arg(QDir::toNativeSeparators(Path));
      return CsvWriteResult::Failed;
    default:
      break;
  }
  QSaveFile file(Path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) {
    Error = CsvWriteErrorText(errno, Path, file.errorString());
    return CsvWriteResult::Failed;
  }
  // errno is taken right after the call that failed, before anything
  // else can change it; a full disk is also what Qt calls a resource error.
  int failure = 0;
  const auto failed = [&] {
    return CsvWriteErrorText(file.error() == QFileDevice::ResourceError ? ENOSPC : failure, Path,
                             file.errorString());
  };
  const CsvSink sink = [&](const char* Bytes, std::size_t Count) {
    errno = 0;
    const qint64 size = static_cast<qint64>(Count);
    if (file.write(Bytes, size) == size) return true;
    failure = errno;
    return false;
  };
  const CsvWriteResult result = WriteCsv(sink, Table, Rows, Options, Progress, Error, Summary);
  if (result != CsvWriteResult::Written) {
    if (result == CsvWriteResult::Failed && Error.isEmpty()) Error = failed();
    file.cancelWriting();
    return result;
  }
  errno = 0;
  if (!file.commit()) {
    failure = errno;
    Error = failed();
    return CsvWriteResult::Failed;
  }
  return CsvWriteResult::Written;
}

QString CsvWriteErrorText(int Errno, const QString& Path, const QString& Fallback) {
  const QFileInfo target(Path);
  switch (Errno) {
    case ENOSPC:
    case EDQUOT:
      return QCoreApplication::translate("CsvWriter", "Kein Platz mehr auf dem Datenträger.");
    case EFBIG:
      return QCoreApplication::translate("CsvWriter", "Die Datei wird zu groß für den Datenträger.");
    case EROFS:
      return QCoreApplication::translate("CsvWriter", "Der Datenträger ist schreibgeschützt.");
    case EACCES:
    case EPERM:
      // The file is written beside its target first, so a folder that may
      // not be written stops even the export to a new file.
      if (target.exists() && ::access(QFile::encodeName(Path).constData(), W_OK) != 0)
        return QCoreApplication::translate("CsvWriter", "Keine Schreibberechtigung für die Datei \"%1\".")
            .arg(target.fileName());
      return QCoreApplication::translate("CsvWriter", "Keine Schreibberechtigung für den Ordner \"%1\".")
          .arg(QDir::toNativeSeparators(target.absolutePath()));
    case ENOENT:
    case ENOTDIR:
      return QCoreApplication::translate("CsvWriter", "Den Ordner \"%1\" gibt es nicht.")
          .arg(QDir::toNativeSeparators(target.absolutePath()));
    default:
      return Fallback.isEmpty() ? QCoreApplication::translate("CsvWriter", "Unbekannter Schreibfehler.")
                                : Fallback;
  }
}
