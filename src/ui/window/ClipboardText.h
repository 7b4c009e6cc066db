// Cells as other programs give them to the clipboard and take them from
// it: tab-separated text (TAB between cells, LF between rows, a cell holding
// a tab, a line break or a leading quote in quotes with its quotes doubled,
// as spreadsheets write it) and an HTML table for spreadsheets.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

QString HtmlTable(const QList<QStringList>& Rows);
// The rows and cells of tab-separated text; CR LF and a last line break
// are taken as spreadsheets write them.
QList<QStringList> ParseTabSeparated(const QString& Text);
