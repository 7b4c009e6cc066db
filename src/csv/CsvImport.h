// Importing a CSV file into a new table or behind the records of an open
// one, in two passes over the file so that a file of any size needs memory
// only for the table: the first finds the fields (names from the header
// row, types from every value) and every bad line, the second fills the
// table. A file with any bad line gives no table at all, and a file that
// changed between the passes is refused.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CsvWriter.h"

class QIODevice;
class TSimpleDBase;

// What becomes of a line with another number of values than the header
// row: it refuses the file, it is filled up with empty values (a longer
// one loses only empty values, else it refuses the file), or it is left out.
enum class CsvRagged : uint8_t { Refuse, Pad, Skip };

struct CsvImportOptions {
  char Separator = 0;               // ',', ';' or '\t'; 0: detected
  uint16_t SourceCodePage = 65001;  // the file's encoding: 65001 UTF-8, else a single-byte page
  uint16_t TargetCodePage = 1252;   // the new table's code page
  CsvRagged Ragged = CsvRagged::Refuse;
  uint32_t MaxRecords = UINT32_MAX;  // a file of more rows is refused
};

// What a column's values need: the types they allow and the widths.
struct CsvNeeds {
  bool Number = true, Date = true, Logical = true;
  uint8_t Text = 1;      // the longest value's bytes in the table's page
  uint8_t Whole = 1;     // a number's sign and digits before the point
  uint8_t Decimals = 0;  // a number's most decimals
};

// One field of the new table.
struct CsvColumn {
  std::string Header;  // as the header row names it, UTF-8
  std::string Name;    // the field name made of it
  char Type = 'C';
  uint8_t Length = 1;
  uint8_t Decimals = 0;
  CsvNeeds Needs;
  // What a header of the form "NAME,C,30" or "PREIS,N,10,2" claims (as
  // LibreOffice writes a dBase sheet's first row); Type 0 for none.
  char ClaimedType = 0;
  uint8_t ClaimedLength = 0;
  uint8_t ClaimedDecimals = 0;
};

// Why Column's type, length and decimals cannot hold its values (or are no
// dBase field); empty when they can.
QString CsvColumnProblem(const CsvColumn& Column);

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
  // Type, length and decimals the values need at least; Length of C at
  // most 254.
  CsvColumn Column() const;
  CsvNeeds Needs() const;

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
  // The file as the analysis read it: a file that differs at the import
  // has changed since.
  qint64 FileBytes = 0;
  QDateTime Modified;      // set by AnalyseCsvFile
  QByteArray Fingerprint;  // a hash of every byte read
  bool Binary = false;     // no text: zero bytes, or no line end
  std::vector<CsvColumn> Columns;
  std::vector<std::vector<std::string>> Preview;  // the first good rows, UTF-8
  uint64_t Rows = 0;                              // good rows below the header row
  std::vector<CsvIssue> Issues;                   // the first MaxListedIssues
  uint64_t BadLines = 0;                          // all issues found
  uint64_t Padded = 0;                            // short lines filled up (CsvRagged::Pad)
  uint64_t Skipped = 0;                           // ragged lines left out (CsvRagged::Skip)
  static constexpr std::size_t MaxListedIssues = 10;

  bool Usable() const { return BadLines == 0 && !Columns.empty(); }
  // "Zeile 7: ..." per issue, and a last line for those not listed.
  QStringList IssueTexts() const;
};

// The first pass: fields, preview rows and issues. Source is read from its
// current position to its end. Every field's width starts at what its
// values need, rounded up (text to tens, numbers to fives), and never
// below what a typed header claims.
CsvAnalysis AnalyseCsv(QIODevice& Source, const CsvImportOptions& Options, std::size_t PreviewRows = 20);
// The same for the file at Path, its modification time noted.
CsvAnalysis AnalyseCsvFile(const QString& Path, const CsvImportOptions& Options, std::size_t PreviewRows = 20);
// Why the file at Path is no longer the one Analysis read (size or time);
// empty when it still is. The content is compared again as it is read.
QString CsvFileChanged(const QString& Path, const CsvAnalysis& Analysis);

// For each column of Analysis, the field of Table that takes its values:
// the one named as its header or its field name (letter case not counted)
// that Orvella can write, each field once; 0 for none.
std::vector<uint32_t> CsvFieldsByName(const CsvAnalysis& Analysis, const TSimpleDBase& Table);

// Writes the rows of Source (from its current position, header row and all)
// into the records First, First + 1, ... of Table: value k into field
// FieldOf[k], none where that is 0. Every value must fit its field as it
// stands (no cut, no rounding). False with Error when one does not, when the
// file differs from the analysis, or when Progress cancels (Error empty);
// the records may then be partly written.
bool FillCsvRecords(QIODevice& Source, const CsvImportOptions& Options, const CsvAnalysis& Analysis,
                    TSimpleDBase& Table, uint32_t First, const std::vector<uint32_t>& FieldOf,
                    const CsvProgress& Progress, QString& Error);

// The second pass over the same file (from its current position): the new
// table of Analysis.Columns (as the user may have changed them), not yet
// saved anywhere, marked as changed. nullptr when a column cannot hold its
// values, the file no longer matches the analysis, a value is refused,
// memory runs out (Error says why) or Progress (bytes read, file size)
// returned false (Error empty).
std::unique_ptr<TSimpleDBase> BuildCsvTable(QIODevice& Source, const CsvImportOptions& Options,
                                            const CsvAnalysis& Analysis, const CsvProgress& Progress,
                                            QString& Error);

// Both passes over the file at Path; nullptr with the reasons in Errors.
std::unique_ptr<TSimpleDBase> ImportCsvFile(const QString& Path, const CsvImportOptions& Options,
                                            QStringList& Errors);
