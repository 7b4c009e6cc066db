// The words the window's commands show when the engine refuses them.
#pragma once

#include <QString>
#include <cstdint>

// The reason for load result Code: the three operating-system codes that
// have a name (2, 3, 5) in words, any other as "IO error code " and the
// number.
QString LoadFailureReason(int32_t Code);
// The line naming the file a load refused, CR first.
QString NamedFileLine(const QString& Path);
// What opening the folder Path as a table says.
QString FolderNotTableMessage(const QString& Path);

// The message for engine call Call (e.g. "DBwriteFile") that returned Result
// inside handler Handler: "Error in TOrvellaForm.<Handler>:", an empty
// line, then "<Call>(...) = <Result>", lines broken by CR.
QString CommandFailureMessage(const char* Handler, const char* Call, int32_t Result);

// The message for a save inside Handler that returned Result: for 5 (a file
// the user may not write, or a folder without room for the new file) that
// FileName is read-only and "Speichern als" the way out; any other result as
// CommandFailureMessage gives it for DBwriteFile.
QString SaveFailureMessage(const char* Handler, int32_t Result, const QString& FileName);

// One plain line for result Code: what happened and what to do; empty for a
// code without one. VersionByte is the first byte of the file a load
// refused (-1 when unknown); it names the program that wrote the file.
QString ResultCodeHelp(int32_t Code, int VersionByte = -1);

// Message, then an empty line and the help line for Code when there is one.
QString WithResultHelp(const QString& Message, int32_t Code, int VersionByte = -1);

// The kind of table version byte Byte marks ("Visual FoxPro" for 0x30);
// empty for a byte no known program writes.
QString VersionByteName(int Byte);

// SaveFailureMessage with the help line for Result; the read-only message
// already says what to do.
QString SaveFailureWithHelp(const char* Handler, int32_t Result, const QString& FileName);
