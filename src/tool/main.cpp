// orvella-tool: the engine and the CSV library for scripts and batches, no
// window and no display.
#include <iostream>
#include <string>
#include <vector>

#include "ToolArguments.h"
#include "ToolCommands.h"

int main(int argc, char** argv) {
  ToolCall start;
  std::string error;
  if (!ParseToolStart(std::vector<std::string>(argv + 1, argv + argc), start, error))
    return UsageError(std::cerr, std::string(), error);
  if (start.Has("--help") || start.Has("-h") || (!start.Files.empty() && start.Files[0] == "help")) {
    std::cout << ToolHelp(std::string());
    return kExitOk;
  }
  if (start.Has("--version")) {
    std::cout << "orvella-tool " ORVELLA_VERSION "\n";
    return kExitOk;
  }
  if (start.Files.empty()) return UsageError(std::cerr, std::string(), "kein Befehl genannt");
  const std::string& command = start.Files[0];
  using Command = int (*)(const ToolWords&, std::ostream&, std::ostream&);
  const struct {
    const char* Name;
    Command Run;
  } commands[] = {{"info", InfoCommand}, {"export", ExportCommand}, {"import", ImportCommand},
                  {"pack", PackCommand}, {"check", CheckCommand},   {"recode", RecodeCommand}};
  const ToolWords rest(start.Files.begin() + 1, start.Files.end());
  for (const auto& c : commands)
    if (command == c.Name) {
      std::ios::sync_with_stdio(false);
      const int exit = c.Run(rest, std::cout, std::cerr);
      std::cout.flush();
      return exit;
    }
  return UsageError(std::cerr, std::string(), "unbekannter Befehl " + command);
}
