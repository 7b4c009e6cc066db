#include "CsvImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "CodePages.h"
#include "CsvReader.h"
#include "CsvImportParts.h"
#include "CsvValues.h"
#include "DbaseSimpleAccess.h"
#include "TextUtils.h"

using namespace CsvValues;
using namespace CsvImportParts;

namespace {

// In UTF-8 a character takes at most 4 bytes, and in any table page at
// least 1: a value of more bytes in the file never fits a text field.
constexpr std::size_t kMaxFileBytes = 4 * kMaxText;
// The start of a file looked at for zero bytes and a line end: a text file
// has a line end long before this, and no zero byte at all.
constexpr qint64 kSniffBytes = 4 * 1024 * 1024;


// Rows whose values need nothing done ahead.
struct NoWork {};

void AddIssue(CsvAnalysis& Analysis, uint64_t Line, const QString& Text) {
  ++Analysis.BadLines;
  if (Analysis.Issues.size() < CsvAnalysis::MaxListedIssues) Analysis.Issues.push_back({Line, Text});
}

CsvReader::Options ReaderOptions(const CsvImportOptions& Options) {
  CsvReader::Options reading;
  reading.Separator = Options.Separator;
  reading.CodePage = Options.SourceCodePage;
  reading.MaxValueBytes = kMaxFileBytes;
  return reading;
}

// Checks one row's values against the table's code page and the longest
// text a field holds: Bytes gets each value's length in that page, and the
// first issue comes back as its text (empty when there is none).
QString RowUnfit(const CsvRecord& Row, uint16_t TargetCodePage, const std::vector<CsvColumn>& Columns,
                 std::vector<std::size_t>& Bytes) {
  Bytes.assign(Row.Values.size(), 0);
  for (std::size_t i = 0; i < Row.Values.size(); ++i) {
    const std::string value = CsvTrimmedRight(Row.Values[i]);
    std::size_t size = value.size();
    if (!AsciiOnly(value)) {
      const CodePages::Encoded encoded = CodePages::Encode(TargetCodePage, value);
      if (!encoded.Refused.empty())
        return QCoreApplication::translate("CsvImport", "Die Codepage %1 kann diese Zeichen nicht speichern: %2")
            .arg(TargetCodePage)
            .arg(RefusedText(encoded.Refused));
      size = encoded.Bytes.size();
    }
    if (size > kMaxText)
      return QCoreApplication::translate("CsvImport", "Der Wert in Spalte %1 (%2) ist länger als 254 Bytes.")
          .arg(i + 1)
          .arg(Utf8(Columns[i].Name));
    Bytes[i] = size;
  }
  return QString();
}

}  // namespace

QStringList CsvAnalysis::IssueTexts() const {
  QStringList texts;
  for (const CsvIssue& issue : Issues)
    texts << (issue.Line == 0
                  ? issue.Text
                  : QCoreApplication::translate("CsvImport", "Zeile %1: %2").arg(issue.Line).arg(issue.Text));
  if (BadLines > Issues.size())
    texts << QCoreApplication::translate("CsvImport", "... und %1 weitere Fehler.")
                 .arg(BadLines - Issues.size());
  return texts;
}

namespace {

// Width rounded up the way a person sizing a field would: text to the next
// ten (a column of one character stays so), numbers to the next five.
uint8_t RoundedUp(std::size_t Width, std::size_t Step, std::size_t Max) {
  if (Width <= 1) return static_cast<uint8_t>(Width);
  return static_cast<uint8_t>(std::min((Width + Step - 1) / Step * Step, Max));
}

// The column's type and widths from its values and its header's claim.
void Settle(CsvColumn& Column, const CsvTypeGuess& Guess) {
  const CsvColumn exact = Guess.Column();
  Column.Needs = Guess.Needs();
  Column.Type = exact.Type;
  Column.Decimals = exact.Decimals;
  if (exact.Type == 'C')
    Column.Length = RoundedUp(exact.Length, 10, kMaxText);
  else if (exact.Type == 'N')
    Column.Length = std::max<uint8_t>(exact.Length, RoundedUp(exact.Length, 5, kMaxNumberWidth));
  else
    Column.Length = exact.Length;
  if (Column.ClaimedType == 0) return;
  CsvColumn claimed = Column;
  claimed.Type = Column.ClaimedType;
  claimed.Decimals = std::max(Column.ClaimedDecimals, Column.Needs.Decimals);
  const int numberWidth = Column.Needs.Whole + (claimed.Decimals > 0 ? claimed.Decimals + 1 : 0);
  claimed.Length = std::max<uint8_t>(
      Column.ClaimedLength, claimed.Type == 'C' ? Column.Needs.Text : static_cast<uint8_t>(numberWidth));
  if (claimed.Type == 'D') claimed.Length = 8;
  if (claimed.Type == 'L') claimed.Length = 1;
  if (claimed.Type == 'C' || claimed.Type == 'D' || claimed.Type == 'L') claimed.Decimals = 0;
  if (CsvColumnProblem(claimed).isEmpty())
    Column = claimed;
  else if (Column.Type == 'C')
    Column.Length = std::max(Column.Length, Column.ClaimedLength);
}

// A header "NAME,C,30", "PREIS,N,10,2", "TAG,D": the name, and the claim put
// on Column; false for a plain header.
bool TypedHeader(const std::string& Header, std::string& Name, CsvColumn& Column) {
  static const QRegularExpression typed(QStringLiteral(
      "^\\s*([^,]+?)\\s*,\\s*([CNFLDcnfld])\\s*(?:,\\s*(\\d{1,3})\\s*(?:,\\s*(\\d{1,2})\\s*)?)?$"));
  const QRegularExpressionMatch match = typed.match(Utf8(Header));
  if (!match.hasMatch()) return false;
  Name = match.captured(1).toStdString();
  Column.ClaimedType = static_cast<char>(match.captured(2).toUpper().at(0).unicode());
  Column.ClaimedLength = static_cast<uint8_t>(std::min(match.captured(3).toInt(), 254));
  Column.ClaimedDecimals = static_cast<uint8_t>(std::min(match.captured(4).toInt(), 15));
  return true;
}


// True when the start of Source shows that it holds no text; the issue is
// recorded then.
bool NoText(QIODevice& Source, CsvAnalysis& Analysis) {
  const QByteArray start = Source.peek(kSniffBytes);
  if (start.contains('\0'))
    AddIssue(Analysis, 0,
             QCoreApplication::translate(
                 "CsvImport",
                 "Die Datei enthält Nullbytes: Sie ist keine Textdatei, sondern binär (oder "
                 "UTF-16, das nicht gelesen wird)."));
  else if (start.size() == kSniffBytes && !start.contains('\n') && !start.contains('\r'))
    AddIssue(
        Analysis, 0,
        QCoreApplication::translate(
            "CsvImport", "In den ersten 4 MB der Datei endet keine Zeile: Sie enthält keine Textzeilen."));
  else
    return false;
  Analysis.Binary = true;
  return true;
}

}  // namespace

CsvAnalysis AnalyseCsv(QIODevice& Source, const CsvImportOptions& Options, std::size_t PreviewRows) {
  CsvAnalysis analysis;
  analysis.FileBytes = Source.size();
  if (NoText(Source, analysis)) return analysis;
  CsvReader reader(Source, ReaderOptionsFor(Options));
  CsvRecord header;
  if (!reader.Next(header)) {
    AddIssue(analysis, 0, QCoreApplication::translate("CsvImport", "Die Datei ist leer."));
    return analysis;
  }
  analysis.Separator = reader.Separator();
  if (header.Bad()) AddIssue(analysis, header.ErrorLine, header.Error);
  if (header.Binary) {
    analysis.Binary = true;
    return analysis;
  }
  // A new table is a dBase III table, which holds as many fields as its
  // header can describe.
  const uint32_t maxFields = TSimpleDBase::MaxFields(0x03);
  if (header.Count > maxFields) {
    AddIssue(analysis, header.Line,
             QCoreApplication::translate("CsvImport",
                                         "Die Kopfzeile nennt %1 Spalten; eine Tabelle hat höchstens %2 Felder.")
                 .arg(header.Count)
                 .arg(maxFields));
    return analysis;
  }
  std::vector<std::string> names;
  for (std::size_t i = 0; i < header.Values.size(); ++i) {
    CsvColumn column;
    column.Header = header.Values[i];
    std::string named = header.Values[i];
    TypedHeader(header.Values[i], named, column);
    column.Name = CsvFieldName(Utf8(named), static_cast<int>(i + 1), names);
    names.push_back(column.Name);
    analysis.Columns.push_back(column);
  }
  std::vector<CsvTypeGuess> guesses(analysis.Columns.size(), CsvTypeGuess(reader.Separator() != ','));
  // Each row is brought to the columns and its values measured in the
  // table's page while it is read ahead; the guesses and the issues are
  // kept here. The columns are only read until the reading has ended.
  struct Measured {
    RowFate Fate = RowFate::Keep;
    QString Why;    // why the row is ragged
    QString Unfit;  // why a value does not fit the table
    std::vector<std::size_t> Bytes;
  };
  const std::size_t columns = analysis.Columns.size();
  RowFeed<Measured> feed(reader, [&](CsvRecord& Row) {
    Measured measured;
    // Binary and bad rows, and rows with a value too long to keep, are
    // the caller's to report as they are.
    if (Row.Binary || Row.Bad()) return measured;
    measured.Fate = FitRagged(Row, columns, Options.Ragged, measured.Why);
    if (measured.Fate == RowFate::Bad || measured.Fate == RowFate::Skip) return measured;
    if (Row.LongValue != 0 && Row.LongValue <= columns) return measured;
    measured.Unfit = RowUnfit(Row, Options.TargetCodePage, analysis.Columns, measured.Bytes);
    return measured;
  });
  while (CsvRecord* next = feed.Next()) {
    CsvRecord& row = *next;
    const Measured& measured = feed.Check();
    if (row.Binary) {
      AddIssue(analysis, row.ErrorLine, row.Error);
      analysis.Binary = true;
      return analysis;
    }
    if (row.Bad()) {
      AddIssue(analysis, row.ErrorLine, row.Error);
      continue;
    }
    const RowFate fate = measured.Fate;
    if (fate == RowFate::Bad) {
      AddIssue(analysis, row.Line, measured.Why);
      continue;
    }
    if (fate == RowFate::Skip) {
      ++analysis.Skipped;
      continue;
    }
    if (row.LongValue != 0 && row.LongValue <= columns) {
      AddIssue(
          analysis, row.LongValueLine,
          QCoreApplication::translate("CsvImport", "Der Wert in Spalte %1 (%2) ist länger als 254 Bytes.")
              .arg(row.LongValue)
              .arg(Utf8(analysis.Columns[row.LongValue - 1].Name)));
      continue;
    }
    if (!measured.Unfit.isEmpty()) {
      AddIssue(analysis, row.Line, measured.Unfit);
      continue;
    }
    const std::vector<std::size_t>& bytes = measured.Bytes;
    if (fate == RowFate::Padded) ++analysis.Padded;
    for (std::size_t i = 0; i < row.Values.size(); ++i)
      guesses[i].Add(row.Values[i], bytes[i]);
    ++analysis.Rows;
    if (analysis.Preview.size() < PreviewRows) analysis.Preview.push_back(std::move(row.Values));
  }
  feed.Stop();
  for (std::size_t i = 0; i < guesses.size(); ++i)
    Settle(analysis.Columns[i], guesses[i]);
  analysis.Fingerprint = reader.Fingerprint();
  return analysis;
}

CsvAnalysis AnalyseCsvFile(const QString& Path, const CsvImportOptions& Options, std::size_t PreviewRows) {
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly)) {
    CsvAnalysis refused;
    AddIssue(refused, 0,
             QCoreApplication::translate("CsvImport", "Die Datei kann nicht gelesen werden: %1")
                 .arg(file.errorString()));
    return refused;
  }
  const QDateTime modified = QFileInfo(file).lastModified();
  CsvAnalysis analysis = AnalyseCsv(file, Options, PreviewRows);
  analysis.Modified = modified;
  return analysis;
}

QString CsvFileChanged(const QString& Path, const CsvAnalysis& Analysis) {
  const QFileInfo now(Path);
  if (!now.exists()) return QCoreApplication::translate("CsvImport", "Die Datei gibt es nicht mehr.");
  if (now.size() != Analysis.FileBytes ||
      (Analysis.Modified.isValid() && now.lastModified() != Analysis.Modified))
    return QCoreApplication::translate(
        "CsvImport", "Die Datei hat sich seit der Vorschau geändert; bitte erneut importieren.");
  return QString();
}

std::vector<uint32_t> CsvFieldsByName(const CsvAnalysis& Analysis, const TSimpleDBase& Table) {
  std::vector<uint32_t> fieldOf(Analysis.Columns.size(), 0);
  std::vector<bool> taken(Table.Table.Fields.size() + 1, false);
  for (std::size_t i = 0; i < Analysis.Columns.size(); ++i) {
    const CsvColumn& column = Analysis.Columns[i];
    std::string named = column.Header;
    CsvColumn claim;
    TypedHeader(column.Header, named, claim);
    for (uint32_t f = 1; f <= Table.Table.Fields.size(); ++f) {
      const QString field = QString::fromStdString(Table.FieldName(f));
      const bool same = field.compare(Utf8(named).trimmed(), Qt::CaseInsensitive) == 0 ||
                        field.compare(Utf8(column.Name), Qt::CaseInsensitive) == 0;
      if (same && !taken[f] && Table.FieldEditable(f)) {
        fieldOf[i] = f;
        taken[f] = true;
        break;
      }
    }
  }
  return fieldOf;
}

namespace CsvImportParts {

RowFate FitRagged(CsvRecord& Row, std::size_t Columns, CsvRagged Ragged, QString& Why) {
  if (Row.Count == Columns) return RowFate::Keep;
  Why = QCoreApplication::translate("CsvImport", "%1 Werte statt %2 wie in der ersten Zeile.")
            .arg(Row.Count)
            .arg(Columns);
  switch (Ragged) {
    case CsvRagged::Refuse:
      return RowFate::Bad;
    case CsvRagged::Skip:
      return RowFate::Skip;
    case CsvRagged::Pad:
      break;
  }
  if (Row.Count < Columns) {
    Row.Values.resize(Columns);
    return RowFate::Padded;
  }
  for (std::size_t i = Columns; i < Row.Values.size(); ++i)
    if (!CsvTrimmed(Row.Values[i]).empty() || Row.Count > Row.Values.size()) {
      Why += QCoreApplication::translate("CsvImport", " Die überzähligen Werte sind nicht leer.");
      return RowFate::Bad;
    }
  Row.Values.resize(Columns);
  return RowFate::Padded;
}

CsvReader::Options ReaderOptionsFor(const CsvImportOptions& Options) {
  CsvReader::Options reading = ::ReaderOptions(Options);
  reading.Ragged = Options.Ragged != CsvRagged::Refuse;
  return reading;
}

}  // namespace CsvImportParts
