// The command line of orvella-tool: a command, its files and its options
// ("--name value", "--name=value", "-o value"); "--" ends the options.
#pragma once

#include <map>
#include <string>
#include <vector>

// Exit codes: done, a table refused or a problem found, a usage error.
constexpr int kExitOk = 0;
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

struct ToolOption {
  const char* Name;  // "--separator", "-o"
  bool TakesValue;
};

struct ToolCall {
  std::vector<std::string> Files;
  // Each option given, with its values in order ("" for a flag).
  std::map<std::string, std::vector<std::string>> Given;

  bool Has(const std::string& Name) const { return Given.count(Name) > 0; }
  // The last value given for Name, or Default.
  std::string Value(const std::string& Name, const std::string& Default = std::string()) const;
};

// Reads Arguments (the words after the command) against the options the
// command knows; "--help" is known to every command. False with Error set
// for an unknown option, a missing value or a value given to a flag.
bool ParseToolCall(const std::vector<std::string>& Arguments, const std::vector<ToolOption>& Known,
                   ToolCall& Call, std::string& Error);

// Reads the whole command line (the words after the program's name) up to
// the command: "--help", "-h" and "--version" before it; Files then holds
// the command and every word after it, which are the command's own.
bool ParseToolStart(const std::vector<std::string>& Words, ToolCall& Call, std::string& Error);
