// The storing passes of the CSV import: the rows of a file analysed before
// written into the open table or into a new one.
#include <QCoreApplication>
#include <QFile>

#include "CodePages.h"
#include "CsvImport.h"
#include "CsvImportParts.h"
#include "CsvReader.h"
#include "CsvValues.h"
#include "DbaseSimpleAccess.h"
#include "TextUtils.h"

using namespace CsvValues;
using namespace CsvImportParts;

namespace {

// A table of the analysed fields in the chosen page, without records.
std::unique_ptr<TSimpleDBase> EmptyTable(const CsvImportOptions& Options, const CsvAnalysis& Analysis,
                                         QString& Error) {
  auto table = std::make_unique<TSimpleDBase>();
  table->ResetTable(1252);
  // A fresh table names no page yet, so the chosen one can be recorded: in
  // the header where a language-driver byte exists for it, else in a .cpg
  // file at the first save.
  if (Options.TargetCodePage != 1252 && table->DBrecordCodePage(Options.TargetCodePage) != 0) {
    Error = QCoreApplication::translate("CsvImport", "Die Codepage %1 wird nicht unterstützt.")
                .arg(Options.TargetCodePage);
    return nullptr;
  }
  for (const CsvColumn& column : Analysis.Columns) {
    int32_t rc = table->DBsetNewFieldData(column.Name, column.Type, column.Length);
    if (rc == 0) {
      table->SetNewFieldDecimals(column.Decimals);
      rc = table->AddField(column.Name, column.Type, column.Length);
    }
    if (rc != 0) {
      Error = QCoreApplication::translate("CsvImport",
                                          "Das Feld %1 (%2 %3,%4) kann nicht angelegt werden (Ergebnis %5).")
                  .arg(Utf8(column.Name))
                  .arg(QLatin1Char(column.Type))
                  .arg(column.Length)
                  .arg(column.Decimals)
                  .arg(rc);
      return nullptr;
    }
  }
  return table;
}

}  // namespace

bool FillCsvRecords(QIODevice& Source, const CsvImportOptions& Options, const CsvAnalysis& Analysis,
                    TSimpleDBase& Table, uint32_t First, const std::vector<uint32_t>& FieldOf,
                    const CsvProgress& Progress, QString& Error) {
  Error.clear();
  const QString changed = QCoreApplication::translate(
      "CsvImport", "Die Datei hat sich seit der Vorschau geändert; bitte erneut importieren.");
  if (Source.size() != Analysis.FileBytes) {
    Error = changed;
    return false;
  }
  CsvImportOptions again = Options;
  again.Separator = Analysis.Separator;
  CsvReader reader(Source, ReaderOptionsFor(again));
  CsvRecord header;
  reader.Next(header);
  const qint64 total = Source.size();
  uint64_t done = 0;
  // Each row is brought to the columns and its values to the text the
  // fields store while it is read ahead; here only the storing is left.
  // The reading side only reads the table's field definitions and page,
  // which storing values never changes.
  struct Prepared {
    RowFate Fate = RowFate::Keep;
    int Column = -1;  // the first value StoredValue refused, or -1
    QString Why;
  };
  std::string stored;  // the reading side's alone
  RowFeed<Prepared> feed(reader, [&](CsvRecord& Row) {
    Prepared prepared;
    if (Row.Bad() || Row.LongValue != 0) {
      prepared.Fate = RowFate::Bad;
      return prepared;
    }
    prepared.Fate = FitRagged(Row, Analysis.Columns.size(), Options.Ragged, prepared.Why);
    if (prepared.Fate == RowFate::Bad || prepared.Fate == RowFate::Skip) return prepared;
    for (std::size_t i = 0; i < Row.Values.size() && i < FieldOf.size(); ++i) {
      if (FieldOf[i] == 0) continue;
      if (!StoredValue(Row.Values[i], Table, FieldOf[i], stored, prepared.Why)) {
        prepared.Column = static_cast<int>(i);
        return prepared;
      }
      Row.Values[i].swap(stored);
    }
    return prepared;
  });
  while (CsvRecord* next = feed.Next()) {
    const CsvRecord& row = *next;
    const Prepared& prepared = feed.Check();
    if (prepared.Fate == RowFate::Skip) continue;
    if (prepared.Fate == RowFate::Bad || done >= Analysis.Rows) {
      Error = changed;
      return false;
    }
    const uint32_t record = First + static_cast<uint32_t>(done++);
    const auto where = [&](std::size_t Column) {
      return QCoreApplication::translate("CsvImport", "Zeile %1, Spalte %2 (%3): ")
          .arg(row.Line)
          .arg(Column + 1)
          .arg(QString::fromStdString(Table.FieldName(FieldOf[Column])));
    };
    if (prepared.Column >= 0) {
      Error = where(static_cast<std::size_t>(prepared.Column)) + prepared.Why;
      return false;
    }
    for (std::size_t i = 0; i < row.Values.size() && i < FieldOf.size(); ++i) {
      if (FieldOf[i] == 0) continue;
      try {
        Table.DBwriteData(row.Values[i], FieldOf[i], record);
      } catch (const EDBreadError& e) {
        Error = where(i) + QString::fromUtf8(e.what());
        return false;
      }
    }
    if (done % kProgressStep == 0 && Progress && !Progress(static_cast<uint64_t>(feed.Consumed()), total))
      return false;
  }
  feed.Stop();
  // The same number of rows from different bytes is another file too.
  if (done != Analysis.Rows || reader.Fingerprint() != Analysis.Fingerprint) {
    Error = changed;
    return false;
  }
  return true;
}

std::unique_ptr<TSimpleDBase> BuildCsvTable(QIODevice& Source, const CsvImportOptions& Options,
                                            const CsvAnalysis& Analysis, const CsvProgress& Progress,
                                            QString& Error) {
  Error.clear();
  if (!Analysis.Usable()) {
    Error = Analysis.IssueTexts().join(QStringLiteral("\r\n"));
    return nullptr;
  }
  QStringList problems;
  for (const CsvColumn& column : Analysis.Columns)
    if (const QString problem = CsvColumnProblem(column); !problem.isEmpty()) problems << problem;
  if (!problems.isEmpty()) {
    Error = problems.join(QStringLiteral("\r\n"));
    return nullptr;
  }
  if (Analysis.Rows > Options.MaxRecords) {
    Error = QCoreApplication::translate(
                "CsvImport", "Die Datei hat %1 Zeilen; eine Tabelle hält hier höchstens %2 Datensätze.")
                .arg(Analysis.Rows)
                .arg(Options.MaxRecords);
    return nullptr;
  }
  std::unique_ptr<TSimpleDBase> table = EmptyTable(Options, Analysis, Error);
  if (!table) return nullptr;
  // All records at once, filled in place afterwards: adding them one by one
  // would copy the whole block for every record.
  try {
    const int32_t rc = table->DBappendBlankRecords(static_cast<uint32_t>(Analysis.Rows));
    if (rc != 0) {
      Error = QCoreApplication::translate("CsvImport",
                                          "Die %1 Datensätze können nicht angelegt werden (Ergebnis %2).")
                  .arg(Analysis.Rows)
                  .arg(rc);
      return nullptr;
    }
  } catch (const std::bad_alloc&) {
    Error = QCoreApplication::translate("CsvImport", "Für %1 Datensätze reicht der Speicher nicht.")
                .arg(Analysis.Rows);
    return nullptr;
  }
  std::vector<uint32_t> fieldOf(Analysis.Columns.size());
  for (std::size_t i = 0; i < fieldOf.size(); ++i)
    fieldOf[i] = static_cast<uint32_t>(i + 1);
  if (!FillCsvRecords(Source, Options, Analysis, *table, 1, fieldOf, Progress, Error)) return nullptr;
  table->SetModified(true);
  return table;
}

std::unique_ptr<TSimpleDBase> ImportCsvFile(const QString& Path, const CsvImportOptions& Options,
                                            QStringList& Errors) {
  Errors.clear();
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly)) {
    Errors << QCoreApplication::translate("CsvImport", "Die Datei \"%1\" kann nicht gelesen werden: %2")
                  .arg(Path, file.errorString());
    return nullptr;
  }
  const CsvAnalysis analysis = AnalyseCsv(file, Options);
  if (!analysis.Usable()) {
    Errors = analysis.IssueTexts();
    return nullptr;
  }
  file.seek(0);
  QString error;
  std::unique_ptr<TSimpleDBase> table = BuildCsvTable(file, Options, analysis, nullptr, error);
  if (!table) Errors << error;
  return table;
}
