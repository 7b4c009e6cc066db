// Runs the built orvella-tool (its path comes in as ORVELLA_TOOL) through
// the shell and gives back its exit code, standard output and standard
// error, for the tool's tests.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "TempDir.h"

struct ToolResult {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

// Single quotes for the shell.
inline std::string ShellQuoted(const std::string& Text) {
  std::string out = "'";
  for (char c : Text)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Arguments are given as the shell reads them; run in Dir, without any
// display, so that the tool shows it needs none.
inline ToolResult RunTool(const TempDir& Dir, const std::string& Arguments) {
  ToolResult result;
  const std::string err = Dir.Path(".stderr");
  const std::string command = "cd " + ShellQuoted(Dir.Dir()) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                              ShellQuoted(ORVELLA_TOOL) + " " + Arguments + " 2>" + ShellQuoted(err);
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    result.Out.append(buffer, n);
  const int raw = ::pclose(pipe);
  result.Exit = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.Err = TempDir::Read(err);
  std::remove(err.c_str());
  return result;
}
