// orvella-tool: the engine and the CSV library for scripts and batches, no
// window and no display.
#include <iostream>
#include <string>
#include <vector>

#include "ToolArguments.h"
#include "ToolCommands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) return UsageError(std::cerr, std::string(), "kein Befehl genannt");
  const std::string& command = words[0];
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << ToolHelp(std::string());
    return kExitOk;
  }
  if (command == "--version") {
    std::cout << "orvella-tool " ORVELLA_VERSION "\n";
    return kExitOk;
  }
  using Command = int (*)(const ToolWords&, std::ostream&, std::ostream&);
  const struct {
    const char* Name;
    Command Run;
  } commands[] = {{"info", InfoCommand}, {"export", ExportCommand}, {"import", ImportCommand},
                  {"pack", PackCommand}, {"check", CheckCommand},   {"recode", RecodeCommand}};
  const ToolWords rest(words.begin() + 1, words.end());
  for (const auto& c : commands)
    if (command == c.Name) {
      std::ios::sync_with_stdio(false);
      const int exit = c.Run(rest, std::cout, std::cerr);
      std::cout.flush();
      return exit;
    }
  return UsageError(std::cerr, std::string(), "unbekannter Befehl " + command);
}
