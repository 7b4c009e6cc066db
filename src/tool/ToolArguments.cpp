#include "ToolArguments.h"

std::string ToolCall::Value(const std::string& Name, const std::string& Default) const {
  const auto found = Given.find(Name);
  return found == Given.end() || found->second.empty() ? Default : found->second.back();
}

bool ParseToolCall(const std::vector<std::string>& Arguments, const std::vector<ToolOption>& Known,
                   ToolCall& Call, std::string& Error) {
  Call = ToolCall();
  bool optionsEnded = false;
  for (std::size_t i = 0; i < Arguments.size(); ++i) {
    const std::string& word = Arguments[i];
    // A lone "-" is a file name as any other.
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      Call.Files.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    if (word == "--help") {
      Call.Given["--help"].push_back(std::string());
      continue;
    }
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const ToolOption* option = nullptr;
    for (const ToolOption& k : Known)
      if (name == k.Name) option = &k;
    if (!option) {
      Error = "unbekannte Option " + name;
      return false;
    }
    if (!option->TakesValue) {
      if (equals != std::string::npos) {
        Error = "die Option " + name + " nimmt keinen Wert";
        return false;
      }
      Call.Given[name].push_back(std::string());
      continue;
    }
    if (equals != std::string::npos) {
      Call.Given[name].push_back(word.substr(equals + 1));
    } else if (i + 1 < Arguments.size()) {
      Call.Given[name].push_back(Arguments[++i]);
    } else {
      Error = "der Option " + name + " fehlt ihr Wert";
      return false;
    }
  }
  return true;
}
