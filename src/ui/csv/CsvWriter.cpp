#include "CsvWriter.h"

#include <QSaveFile>

#include "DbaseSimpleAccess.h"

namespace {

// The buffer is handed to the file in pieces of about this size: large
// enough that a million records take few writes, small enough to stay cheap.
constexpr std::size_t kFlushBytes = std::size_t{1} << 20;
// Progress is reported every this many records, and once at the end.
constexpr uint32_t kProgressStep = 4096;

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

void AppendRecord(std::string& Out, const TSimpleDBase& Table, const std::vector<uint32_t>& Fields,
                  uint32_t Record, char Separator) {
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    if (i > 0) Out += Separator;
    AppendValue(Out, CsvFieldText(Table, Fields[i], Record), Separator);
  }
  Out += "\r\n";
}

bool Flush(QSaveFile& File, std::string& Buffer) {
  const qint64 size = static_cast<qint64>(Buffer.size());
  if (size > 0 && File.write(Buffer.data(), size) != size) return false;
  Buffer.clear();
  return true;
}

}  // namespace

namespace {

bool Blank(char C) {
  return C == ' ' || C == '\t' || C == '\0';
}

}  // namespace

std::string CsvTrimmedRight(const std::string& Text) {
  std::size_t end = Text.size();
  while (end > 0 && Blank(Text[end - 1]))
    --end;
  return Text.substr(0, end);
}

std::string CsvTrimmed(const std::string& Text) {
  const std::string right = CsvTrimmedRight(Text);
  std::size_t begin = 0;
  while (begin < right.size() && Blank(right[begin]))
    ++begin;
  return right.substr(begin);
}

std::string CsvFieldText(const TSimpleDBase& Table, uint32_t Field, uint32_t Record) {
  std::string value;
  Table.DBreadText(Field, Record, value);
  switch (Table.Table.Fields[Field - 1].FieldType) {
    case 'C':
    case 'M':
    case 'V':
      return CsvTrimmedRight(value);
    case 'D': {
      // A blank date shows as its bare dashes.
      const std::string date = CsvTrimmed(value);
      return date.find_first_of("0123456789") == std::string::npos ? std::string() : date;
    }
    default:
      return CsvTrimmed(value);
  }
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

CsvWriteResult WriteCsvFile(const QString& Path, const TSimpleDBase& Table, const std::vector<uint32_t>* Rows,
                            const CsvExportOptions& Options, const CsvProgress& Progress, QString& Error) {
  QSaveFile file(Path);
  if (!file.open(QIODevice::WriteOnly)) {
    Error = file.errorString();
    return CsvWriteResult::Failed;
  }
  const uint64_t total = Rows ? Rows->size() : Table.Table.RecordCount;
  std::string buffer;
  buffer.reserve(kFlushBytes + 4096);
  if (Options.ByteOrderMark) buffer += "\xEF\xBB\xBF";
  // A system field (the null flags of Visual FoxPro) is bookkeeping, no value.
  std::vector<uint32_t> fields;
  std::vector<std::string> names;
  for (uint32_t f = 1; f <= Table.Table.FieldCount; ++f) {
    if (Table.FieldIsSystem(f)) continue;
    fields.push_back(f);
    names.push_back(FieldNameText(Table.Table.Fields[f - 1]));
  }
  buffer += CsvLine(names, Options.Separator);

  try {
    for (uint64_t i = 0; i < total; ++i) {
      const uint32_t record = Rows ? (*Rows)[i] : static_cast<uint32_t>(i + 1);
      AppendRecord(buffer, Table, fields, record, Options.Separator);
      if (buffer.size() >= kFlushBytes && !Flush(file, buffer)) {
        Error = file.errorString();
        file.cancelWriting();
        return CsvWriteResult::Failed;
      }
      if ((i + 1) % kProgressStep == 0 && Progress && !Progress(i + 1, total)) {
        file.cancelWriting();
        return CsvWriteResult::Cancelled;
      }
    }
  } catch (const EDBreadError& e) {
    Error = QString::fromStdString(e.what());
    file.cancelWriting();
    return CsvWriteResult::Failed;
  }
  if (Progress && !Progress(total, total)) {
    file.cancelWriting();
    return CsvWriteResult::Cancelled;
  }
  if (!Flush(file, buffer) || !file.commit()) {
    Error = file.errorString();
    file.cancelWriting();
    return CsvWriteResult::Failed;
  }
  return CsvWriteResult::Written;
}
