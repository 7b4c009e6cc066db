// Importing a CSV file into a new table, in two passes over the file so that
// a file of any size needs memory only for the table: the first finds the
// fields (names from the header row, types from every value) and every bad
// line, the second fills the table. A file with any bad line gives no table
// at all.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CsvWriter.h"

class QIODevice;
class TSimpleDBase;

struct CsvImportOptions {
  char Separator = 0;               // ',', ';' or '\t'; 0: detected
  uint16_t SourceCodePage = 65001;  // the file's encoding: 65001 UTF-8, else a single-byte page
  uint16_t TargetCodePage = 1252;   // the new table's code page
};

// One field of the new table.
struct CsvColumn {
  std::string Header;  // as the header row names it, UTF-8
  std::string Name;    // the field name made of it
  char Type = 'C';
  uint8_t Length = 1;
  uint8_t Decimals = 0;
};

// The type a column's values allow, given one value after the other:
// N when every value is a number ("-12.5", "+3", ".5"; with a decimal comma
// instead when DecimalComma is set, never both points in one column), no
// leading zero before another digit, at most 20 characters and 15 decimals
// once written with the most decimals seen; else D when every value is a
// date YYYY-MM-DD or DD.MM.YYYY that exists; else L when every value is one
// of T, F, J, N, Y and ? in either case; else C as long as the longest
// value, counted in the table's code page, at least 1. Blanks around a value
// do not count, blank values not at all; a column of blank values is C 1.
class CsvTypeGuess {
 public:
  explicit CsvTypeGuess(bool DecimalComma) : CommaAllowed(DecimalComma) {}
  // Value as read; Bytes its length in the table's code page, without
  // trailing blanks.
  void Add(const std::string& Value, std::size_t Bytes);
  // Type, length and decimals; Length of C at most 254.
  CsvColumn Column() const;

 private:
  bool CommaAllowed;
  bool Seen = false;
  bool Number = true, Date = true, Logical = true;
  bool SawPoint = false, SawComma = false;
  std::size_t WholeWidth = 1;
  std::size_t Decimals = 0;
  std::size_t Longest = 1;
};

// The field name for a header: letters with umlauts and accents written in
// ASCII (ä as AE, ß as SS, é as E), upper-cased; every run of other
// characters one "_", none at either end; "F" in front when it does not
// start with a letter, "FELD<n>" (n = Column, 1-based) when nothing is
// left; at most 10 characters. A name Taken already (letter case not
// counted) gets "_2", "_3" ... in place of its last characters.
std::string CsvFieldName(const QString& Header, int Column, const std::vector<std::string>& Taken);

struct CsvIssue {
  uint64_t Line = 0;  // 0 when the issue is not one line's
  QString Text;
};

struct CsvAnalysis {
  char Separator = ',';  // the one used, detected or given
  std::vector<CsvColumn> Columns;
  std::vector<std::vector<std::string>> Preview;  // the first good rows, UTF-8
  uint64_t Rows = 0;                              // good rows below the header row
  std::vector<CsvIssue> Issues;                   // the first MaxListedIssues
  uint64_t BadLines = 0;                          // all issues found
  static constexpr std::size_t MaxListedIssues = 10;

  bool Usable() const { return BadLines == 0 && !Columns.empty(); }
  // "Zeile 7: ..." per issue, and a last line for those not listed.
  QStringList IssueTexts() const;
};

// The first pass: fields, preview rows and issues. Source is read from its
// current position to its end.
CsvAnalysis AnalyseCsv(QIODevice& Source, const CsvImportOptions& Options, std::size_t PreviewRows = 20);

// The second pass over the same file (from its current position): the new
// table, not yet saved anywhere, marked as changed. nullptr when the file
// no longer matches the analysis, a value is refused, memory runs out (Error
// says why) or Progress (bytes read, file size) returned false (Error empty).
std::unique_ptr<TSimpleDBase> BuildCsvTable(QIODevice& Source, const CsvImportOptions& Options,
                                            const CsvAnalysis& Analysis, const CsvProgress& Progress,
                                            QString& Error);

// Both passes over the file at Path; nullptr with the reasons in Errors.
std::unique_ptr<TSimpleDBase> ImportCsvFile(const QString& Path, const CsvImportOptions& Options,
                                            QStringList& Errors);
