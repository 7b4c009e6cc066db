// Stands in for the window's message boxes wherever the engine runs without
// a window (engine tests, the fuzz target): it keeps every text the engine
// shows and answers warnings from a script. No test framework needed, so a
// test checks the logs afterwards against exactly what it expects.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"

class FakeEngineDialogs : public EngineDialogs {
 public:
  // Answers for the coming warnings, first one first (true = OK). A warning
  // beyond the script is answered with Cancel and counted in Unscripted.
  std::deque<bool> Answers;

  std::vector<std::string> Messages;  // every ShowMessage text, in order
  std::vector<std::string> Warnings;  // every ConfirmWarning text, in order
  int Unscripted = 0;

  void ShowMessage(const std::string& Text) override { Messages.push_back(Text); }
  bool ConfirmWarning(const std::string& Text) override {
    Warnings.push_back(Text);
    if (Answers.empty()) {
      ++Unscripted;
      return false;
    }
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
};
