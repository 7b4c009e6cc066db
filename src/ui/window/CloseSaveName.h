// The name a changed table is saved under when the window closes. The file
// the user opened is never overwritten then: a table whose file exists goes
// to its bare name with a number from 0 to 99 behind it (kunden37.dbf beside
// kunden.dbf), one that is still free.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The names to choose from for FileName, in the table's directory. Exists
// tells whether a name is taken there. FileName alone when it is free;
// otherwise every free numbered name, in ascending number; empty when all
// 100 are taken (the user must then name the file).
QStringList CloseSaveNames(const QString& FileName, const std::function<bool(const QString& Name)>& Exists);

// The line the closing question ends with, naming where the changes go:
// Target (a full path) and, when it is not Opened, that the opened file
// stays as it is; an empty Target says that the user names the file next.
// Starts with the line break that separates it from the question.
QString CloseSaveLine(const QString& Target, const QString& Opened);
