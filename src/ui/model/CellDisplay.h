// What a grid cell shows of a value, apart from the value itself: the grid
// is for reading across many records, so a cell shows one line of a
// reasonable length without the blanks that pad a value to its field, and
// the tool tip holds the whole of a value the cell cannot show.
// TablePage::Cells and TableModel::CellText keep handing out the value
// as read; only the view's display and tool-tip roles go through here.
#pragma once

#include <QString>

namespace CellDisplay {

// A cell shows at most this many characters of its first line.
constexpr int kShownLength = 300;
// Values longer than this (the widest a text column is made) and values the
// cell shows only partly get the whole text as tool tip.
constexpr int kTipFrom = 40;
// Even a tool tip stops somewhere: a memo of megabytes would stall the view.
constexpr int kTipLength = 4000;

// The text of a value of a field of Type (the field's type letter) in its
// cell: trailing blanks dropped, a blank date empty, the first line only,
// cut to kShownLength characters with "…" where something was left out.
QString Shown(char Type, const QString& Value);

// The tool tip of that cell: the whole value (up to kTipLength characters,
// trailing blanks dropped) when it is long or the cell shows only part of
// it; empty otherwise.
QString Tip(const QString& Value);

}  // namespace CellDisplay
