// Times the CSV export and import on a generated table against a plain
// read of the same file into a reused buffer (the warm read). Usage:
// orvella_csv_bench [records] [directory]
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchTiming.h"
#include "CsvImport.h"
#include "CsvWriter.h"
#include "DbaseSimpleAccess.h"
#include "GenerateTable.h"

namespace {

constexpr double kExportGoal = 2;            // x warm read
constexpr double kImportGoalPerMillion = 2;  // seconds per million rows

}  // namespace

int main(int argc, char** argv) {
  BenchTable bench;
  if (!MakeBenchTable(argc, argv, "orvella-csv-bench.dbf", bench)) return 1;
  const double warm = WarmReadSeconds(bench);
  std::printf("%-36s %9.3f s\n", "plain read into a reused buffer", warm);

  TSimpleDBase db;
  if (db.DBreadFile(bench.Path) != 0) return 1;
  const QString csvPath = QString::fromStdString(bench.Dir + "/orvella-csv-bench.csv");
  // Marked records go out too, so that every record is written.
  CsvExportOptions options;
  options.IncludeDeleted = true;
  const double exported = Time(3, [&] {
    QString error;
    if (WriteCsvFile(csvPath, db, nullptr, options, CsvProgress(), error) != CsvWriteResult::Written)
      std::abort();
  });
  std::printf("%-36s %9.3f s  (%5.2f x warm read, goal %g x, %s)\n", "CSV export", exported, exported / warm,
              kExportGoal, exported <= kExportGoal * warm ? "met" : "MISSED");

  // The same CSV handed to a sink that keeps nothing: the export's own
  // work, without the file system's.
  const double built = Time(3, [&] {
    QString error;
    const CsvSink discard = [](const char*, std::size_t) { return true; };
    if (WriteCsv(discard, db, nullptr, options, CsvProgress(), error) != CsvWriteResult::Written)
      std::abort();
  });
  std::printf("%-36s %9.3f s  (%5.2f x warm read)\n", "  the CSV text alone", built, built / warm);
  // The floor of the file side: as many bytes written the way the export
  // writes them (beside the target, synced, renamed into place).
  {
    QFile csv(csvPath);
    const qint64 size = csv.size();
    const QByteArray bytes(static_cast<qsizetype>(size), 'x');
    const QString copyPath = csvPath + QStringLiteral(".copy");
    const double saved = Time(3, [&] {
      QSaveFile out(copyPath);
      if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != size || !out.commit()) std::abort();
    });
    std::printf("%-36s %9.3f s  (%5.2f x warm read)\n", "  the same bytes saved, no CSV", saved, saved / warm);
    QFile::remove(copyPath);
  }

  // Each pass on its own, then both as the menu command runs them.
  {
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    CsvAnalysis analysis;
    const double analyse = Time(1, [&] { analysis = AnalyseCsv(file, CsvImportOptions()); });
    std::printf("%-36s %9.3f s\n", "  first pass (fields, types, issues)", analyse);
    std::unique_ptr<TSimpleDBase> table;
    const double fill = Time(1, [&] {
      file.seek(0);
      QString error;
      table = BuildCsvTable(file, CsvImportOptions(), analysis, nullptr, error);
      if (!table) std::abort();
    });
    std::printf("%-36s %9.3f s\n", "  second pass (the records filled)", fill);
  }

  std::unique_ptr<TSimpleDBase> imported;
  const double import = Time(1, [&] {
    QStringList errors;
    imported = ImportCsvFile(csvPath, CsvImportOptions(), errors);
    if (!imported) {
      for (const QString& e : errors)
        std::fprintf(stderr, "%s\n", qPrintable(e));
      std::abort();
    }
  });
  const double goal = kImportGoalPerMillion * bench.Records / 1e6;
  std::printf("%-36s %9.3f s  (%u rows, goal < %g s, %s)\n", "CSV import (both passes)", import,
              imported->Table.RecordCount, goal, import < goal ? "met" : "MISSED");
  std::remove(qPrintable(csvPath));
  std::remove(bench.Path.c_str());
  return 0;
}
