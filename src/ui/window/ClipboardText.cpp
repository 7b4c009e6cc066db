#include "ClipboardText.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "SideBySide.h"

QString HtmlTable(const QList<QStringList>& Rows) {
  QString html = QStringLiteral("<table>");
  for (const QStringList& row : Rows) {
    html += QStringLiteral("<tr>");
    for (const QString& cell : row)
      html += QStringLiteral("<td>") +
              cell.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
              QStringLiteral("</td>");
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

QList<QStringList> ParseTabSeparated(const QString& Text) {
  QList<QStringList> rows;
  QStringList row;
  QString cell;
  bool quoted = false;
  bool cellStarted = false;
  for (int i = 0; i < Text.size(); ++i) {
    const QChar c = Text.at(i);
    if (quoted) {
      if (c == QLatin1Char('"')) {
        if (i + 1 < Text.size() && Text.at(i + 1) == QLatin1Char('"')) {
          cell += c;
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cell += c;
      }
      continue;
    }
    if (c == QLatin1Char('"') && !cellStarted) {
      quoted = true;
      cellStarted = true;
    } else if (c == QLatin1Char('\t')) {
      row << cell;
      cell.clear();
      cellStarted = false;
    } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
      if (c == QLatin1Char('\r') && i + 1 < Text.size() && Text.at(i + 1) == QLatin1Char('\n')) ++i;
      row << cell;
      rows << row;
      row.clear();
      cell.clear();
      cellStarted = false;
    } else {
      cell += c;
      cellStarted = true;
    }
  }
  if (cellStarted || !row.isEmpty() || !cell.isEmpty()) {
    row << cell;
    rows << row;
  }
  return rows;
}

void AppendCopiedValue(const TSimpleDBase& Table, uint32_t Field, uint32_t Record, std::string& Value,
                       std::string& To) {
  // Read straight into To and trimmed there: a copy of a whole table reads
  // millions of values, and a string of their own would cost seconds.
  const std::size_t start = To.size();
  Table.DBappendText(Field, Record, To);
  const char type = Table.Table.Fields[Field - 1].FieldType;
  // Padding is the file's, not the value's: spreadsheets would keep it.
  std::size_t end = To.size();
  while (end > start && To[end - 1] == ' ')
    --end;
  std::size_t first = start;
  if (type == 'N' || type == 'F' || type == 'I' || type == 'B' || type == 'Y' || type == 'O')
    while (first < end && To[first] == ' ')
      ++first;
  if (type == 'D' && To.find_first_of("0123456789", first) >= end) end = first;
  bool quote = first < end && To[first] == '"';
  for (std::size_t i = first; i < end && !quote; ++i)
    quote = To[i] == '\t' || To[i] == '\n' || To[i] == '\r';
  if (!quote) {
    To.erase(end);
    To.erase(start, first - start);
    return;
  }
  Value.assign(To, first, end - first);
  To.resize(start);
  To += '"';
  for (const char c : Value) {
    if (c == '"') To += '"';
    To += c;
  }
  To += '"';
}

namespace {

// Rows Begin..End of the block as UTF-8 text, one line per row.
std::string CopiedLines(const TSimpleDBase& Table, const std::vector<uint32_t>& Records, std::size_t Begin,
                        std::size_t End, uint32_t FirstField, uint32_t LastField) {
  std::string text;
  std::string value;
  const uint64_t cells = static_cast<uint64_t>(End - Begin) * (LastField - FirstField + 1);
  text.reserve(static_cast<std::size_t>(std::min<uint64_t>(cells * 12, uint64_t{1} << 30)));
  for (std::size_t row = Begin; row < End; ++row) {
    for (uint32_t field = FirstField; field <= LastField; ++field) {
      if (field > FirstField) text += '\t';
      AppendCopiedValue(Table, field, Records[row], value, text);
    }
    text += '\n';
  }
  return text;
}

}  // namespace

QString CopiedText(const TSimpleDBase& Table, const std::vector<uint32_t>& Records, uint32_t FirstField,
                   uint32_t LastField) {
  // A whole table of a million records is tens of megabytes of text: its
  // parts are built side by side, each in one buffer, since reading values
  // changes nothing in the table.
  // Memo text is read from the memo file's data, which is left to one
  // reader at a time.
  constexpr std::size_t kRowsPerPart = 50000;
  const bool memoRead = Table.Table.MemoState == MemoStatus::Loaded;
  const std::size_t parts =
      memoRead ? 1 : std::max<std::size_t>(1, std::min(SideBySideParts(4), Records.size() / kRowsPerPart));
  std::vector<QString> texts(parts);
  std::vector<std::exception_ptr> failures(parts);
  RunSideBySide(parts, [&](std::size_t Part) {
    try {
      const std::size_t begin = Records.size() * Part / parts;
      const std::size_t end = Records.size() * (Part + 1) / parts;
      const std::string lines = CopiedLines(Table, Records, begin, end, FirstField, LastField);
      texts[Part] = QString::fromUtf8(lines.data(), static_cast<qsizetype>(lines.size()));
    } catch (...) {
      failures[Part] = std::current_exception();
    }
  });
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  if (parts == 1) return texts[0];
  qsizetype size = 0;
  for (const QString& text : texts)
    size += text.size();
  QString whole;
  whole.reserve(size);
  for (QString& text : texts) {
    whole += text;
    text.clear();
  }
  return whole;
}
