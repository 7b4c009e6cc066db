// The rules that name the files belonging to a table: the folder it lies
// in, and the memo and .cpg files beside it, found in any letter case the
// way other programs write them. The file calls themselves are in
// DbaseFileAccess.cpp.
#pragma once

#include <string>

namespace DbaseFile {

// Directory part of Path without the trailing delimiter ("." when none).
std::string DirectoryOf(const std::string& Path);

// The file beside the table file TablePath with the table's name and
// extension Extension (given in lower case, without the dot): an existing
// one whose name matches in any letter case (Exists true), else the name to
// create, in upper case behind an upper-case table extension.
std::string BesidePath(const std::string& TablePath, const std::string& Extension, bool& Exists);

// The .cpg file beside the table file TablePath, which names the table's
// code page: an existing one whose name matches in any letter case (Exists
// true), else the name to create, the table's name with ".cpg" in place of
// its extension (".CPG" behind an upper-case extension).
std::string SidecarPath(const std::string& TablePath, bool& Exists);

}  // namespace DbaseFile
