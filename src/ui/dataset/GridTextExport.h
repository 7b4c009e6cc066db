// Writes what a data-aware grid shows as a paged plain-text listing: one line
// per record, a title line before every page, a form feed in front of every
// title line but the first, UTF-8 with CR LF after every line.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>

class TDBGrid;

// A listing that could not be written; the message names the file.
class EFCreateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Lines of 80 records per page, with form feeds, saved to FileName (created
// or replaced; an old file survives a failed write). Throws EDatabaseError
// when the grid's dataset is closed (nothing is written then) and
// EFCreateError when the file cannot be written.
void SaveDBGridAsText(TDBGrid& Grid, const QString& FileName);

// The listing's lines, without line ends. RowsPerPage below 1 gives a single
// title line. The dataset returns to its current record afterwards and the
// grid does not follow the walk. Errors of the dataset pass on.
QStringList DBGridToTextLines(TDBGrid& Grid, int32_t RowsPerPage, bool UseFormFeed);

// Characters of a column Width pixels wide: Width / 7, truncated toward zero.
int32_t PixelsToChars(int32_t Width);
