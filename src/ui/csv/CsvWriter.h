// Writing a table as CSV: RFC 4180 quoting, CR LF line ends, UTF-8 with an
// optional byte-order mark, a header row of field names, then one line per
// record (deletion marks are not exported; a marked record is written like
// any other).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TSimpleDBase;

struct CsvExportOptions {
  char Separator = ',';  // ',' or ';'
  bool ByteOrderMark = false;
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
// memo without trailing blanks, every other type without blanks around it,
// dates as YYYY-MM-DD (a blank date empty). Field 1..FieldCount, record
// 1..RecordCount; throws EDBreadError like DBreadData.
std::string CsvFieldText(const TSimpleDBase& Table, uint32_t Field, uint32_t Record);

// Values joined by Separator and ended by CR LF; a value holding the
// separator, a quote, CR or LF is quoted, its quotes doubled.
std::string CsvLine(const std::vector<std::string>& Values, char Separator);

// Writes the table to Path: every field but the system fields, every
// record or the records numbered in Rows (1-based, in that order). The file is written beside Path and
// renamed into place only when complete, so a cancelled or failed export leaves Path as it was and no other
// file behind. Error gets the reason on Failed.
CsvWriteResult WriteCsvFile(const QString& Path, const TSimpleDBase& Table, const std::vector<uint32_t>* Rows,
                            const CsvExportOptions& Options, const CsvProgress& Progress, QString& Error);
