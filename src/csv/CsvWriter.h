// Writing a table as CSV: RFC 4180 quoting, CR LF line ends, UTF-8 with an
// optional byte-order mark, a header row of field names, then one line per
// record. Records marked deleted are left out unless asked for; then a
// first column _DELETED carries each record's mark.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TSimpleDBase;

struct CsvExportOptions {
  char Separator = ',';  // ',', ';' or '\t'
  bool ByteOrderMark = false;
  // Numbers (N, F, B, O and Y fields) with "," as the decimal point, as a
  // spreadsheet set to German reads them; natural with ';' as separator.
  bool DecimalComma = false;
  // Records marked deleted go out too, behind a first column _DELETED that
  // holds "*" for a marked record and nothing for the others.
  bool IncludeDeleted = false;
  // A value a spreadsheet would run as a formula (see CsvFormulaRisk) gets
  // an apostrophe in front, so it is shown as text; false writes it raw.
  bool GuardFormulas = true;
  // The header row names each C, N, F, L and D field with its type and
  // widths ("NAME,C,30", "PREIS,N,10,2"), as LibreOffice names the columns
  // of a dBase sheet: an import into a new table takes them over.
  bool FieldTypes = false;
};

// The name of the mark column an export with IncludeDeleted starts with.
inline constexpr const char* kCsvDeletedColumn = "_DELETED";

// What an export wrote, for the message afterwards.
struct CsvExportSummary {
  uint64_t Records = 0;         // lines below the header row
  uint64_t SkippedDeleted = 0;  // marked records left out
  uint64_t Guarded = 0;         // values given an apostrophe
  uint64_t Overflows = 0;       // N and F values filled with "*", written empty
};

// How far a run is, Done of Total (records for the export, bytes read for
// the import); false stops the run. The window hands in its progress bar.
using CsvProgress = std::function<bool(uint64_t Done, uint64_t Total)>;

enum class CsvWriteResult { Written, Cancelled, Failed };

// Text without the blanks (space, tab, zero byte) at its end, or at both
// ends.
std::string CsvTrimmedRight(const std::string& Text);
std::string CsvTrimmed(const std::string& Text);

// One value as it goes into the file: the text the grid shows, text and
// memo without trailing blanks (memo text whole, line breaks included),
// every other type without blanks around it, dates as YYYY-MM-DD (a blank
// date and 00000000 empty). Field 1..FieldCount, record 1..RecordCount; throws
// EDBreadError like DBreadData.
std::string CsvFieldText(const TSimpleDBase& Table, uint32_t Field, uint32_t Record);

// True when a spreadsheet opening the file would take Value as a formula:
// it starts with "=", "+", "-", "@", a tab or a CR and is not a plain number
// ("-12.5", "+3", "-1e+20" stay as they are, in any field).
bool CsvFormulaRisk(const std::string& Value);

// Field Field's name in the header row: with its type and widths when
// FieldTypes is set and the import can take them (C, N, F, L, D).
std::string CsvHeaderName(const TSimpleDBase& Table, uint32_t Field, bool FieldTypes);

// Values joined by Separator and ended by CR LF; a value holding the
// separator, a quote, CR or LF is quoted, its quotes doubled.
std::string CsvLine(const std::vector<std::string>& Values, char Separator);

// Writes the table to Path: every field but the system fields, every
// record or the records numbered in Rows (1-based, in that order), marked
// ones only with Options.IncludeDeleted. The file is written beside Path and
// renamed into place only when complete, so a cancelled or failed export
// leaves Path as it was and no other file behind. Error gets the reason on
// Failed, in German (see CsvWriteErrorText); Summary, when given, what was
// written.
CsvWriteResult WriteCsvFile(const QString& Path, const TSimpleDBase& Table, const std::vector<uint32_t>* Rows,
                            const CsvExportOptions& Options, const CsvProgress& Progress, QString& Error,
                            CsvExportSummary* Summary = nullptr);

// The same CSV handed to Sink piece by piece (for standard output); false
// from Sink stops with Failed, and Error stays empty.
using CsvSink = std::function<bool(const char* Bytes, std::size_t Count)>;
CsvWriteResult WriteCsv(const CsvSink& Sink, const TSimpleDBase& Table, const std::vector<uint32_t>* Rows,
                        const CsvExportOptions& Options, const CsvProgress& Progress, QString& Error,
                        CsvExportSummary* Summary = nullptr);

// Why writing Path failed, in plain German: Errno as the failing call left
// it (ENOSPC, EDQUOT: no room; EACCES, EPERM, EROFS: no permission for the
// file, or for its folder when the file does not exist yet); Fallback (the
// system's own text) for anything else.
QString CsvWriteErrorText(int Errno, const QString& Path, const QString& Fallback);
