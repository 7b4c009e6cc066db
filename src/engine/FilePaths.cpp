#include "FilePaths.h"

#include "DbaseFileAccess.h"

namespace DbaseFile {

std::string DirectoryOf(const std::string& Path) {
  std::size_t slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return Path.substr(0, slash);
}

std::string BesidePath(const std::string& TablePath, const std::string& Extension, bool& Exists) {
  auto lower = [](std::string Text) {
    for (char& c : Text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return Text;
  };
  auto upperCase = [](std::string Text) {
    for (char& c : Text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return Text;
  };
  const std::size_t slash = TablePath.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = TablePath.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && dot > nameStart;
  const std::string stem = TablePath.substr(0, hasExtension ? dot : TablePath.size());
  bool upper = hasExtension && dot + 1 < TablePath.size();
  for (std::size_t i = hasExtension ? dot + 1 : TablePath.size(); i < TablePath.size(); ++i)
    upper = upper && !(TablePath[i] >= 'a' && TablePath[i] <= 'z');
  const std::string lowerName = stem + "." + lower(Extension);
  const std::string upperName = stem + "." + upperCase(Extension);
  const std::string natural = upper ? upperName : lowerName;
  const std::string other = upper ? lowerName : upperName;
  Exists = true;
  if (RegularFileExists(natural)) return natural;
  if (RegularFileExists(other)) return other;
  // Any other letter case of the whole name.
  const std::string wanted = lower(natural.substr(nameStart));
  const std::string dir = nameStart == 0 ? std::string(".") : TablePath.substr(0, nameStart);
  const std::string folder = TablePath.substr(0, nameStart);
  const std::string found = FindEntry(dir, [&](const std::string& Entry) {
    return lower(Entry) == wanted && RegularFileExists(folder + Entry);
  });
  if (!found.empty()) return folder + found;
  Exists = false;
  return natural;
}

std::string SidecarPath(const std::string& TablePath, bool& Exists) {
  return BesidePath(TablePath, "cpg", Exists);
}

}  // namespace DbaseFile
