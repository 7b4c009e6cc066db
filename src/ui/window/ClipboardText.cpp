#include "ClipboardText.h"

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
  Table.DBreadText(Field, Record, Value);
  const char type = Table.Table.Fields[Field - 1].FieldType;
  // Padding is the file's, not the value's: spreadsheets would keep it.
  std::size_t first = 0;
  std::size_t end = Value.size();
  while (end > 0 && Value[end - 1] == ' ')
    --end;
  if (type == 'N' || type == 'F' || type == 'I' || type == 'B' || type == 'Y' || type == 'O')
    while (first < end && Value[first] == ' ')
      ++first;
  if (type == 'D' && Value.find_first_of("0123456789") == std::string::npos) end = first;
  const bool quote = Value.find_first_of("\t\n\r", first) < end || (end > first && Value[first] == '"');
  if (!quote) {
    To.append(Value, first, end - first);
    return;
  }
  To += '"';
  for (std::size_t i = first; i < end; ++i) {
    if (Value[i] == '"') To += '"';
    To += Value[i];
  }
  To += '"';
}
