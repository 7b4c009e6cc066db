// The words the window's commands show when the engine refuses them.
#pragma once

#include <QString>
#include <cstdint>

// The reason for load result Code: the three operating-system codes that
// have a name (2, 3, 5) in words, any other as "IO error code " and the
// number.
QString LoadFailureReason(int32_t Code);

// The message for engine call Call (e.g. "DBwriteFile") that returned Result
// inside handler Handler: "Error in TOrvellaForm.<Handler>:", an empty
// line, then "<Call>(...) = <Result>", lines broken by CR.
QString CommandFailureMessage(const char* Handler, const char* Call, int32_t Result);

// The message for a save inside Handler that returned Result: for 5 (a file
// the user may not write, or a folder without room for the new file) that
// FileName is read-only and "Speichern als" the way out; any other result as
// CommandFailureMessage gives it for DBwriteFile.
QString SaveFailureMessage(const char* Handler, int32_t Result, const QString& FileName);
