#include "ToolArguments.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace {

// Each byte as the character of the same number: file names and values are
// bytes, not necessarily UTF-8, and must come out of the parser as they
// went in. The option names are ASCII, so the parser sees them as ever.
QString Bytes(const std::string& Word) {
  return QString::fromLatin1(Word.data(), static_cast<qsizetype>(Word.size()));
}
std::string Bytes(const QString& Word) {
  return Word.toLatin1().toStdString();
}

// An option word without its "=value", as the messages name it.
std::string WithoutValue(const std::string& Word) {
  return Word.substr(0, Word.find('='));
}

// The option name a word gives (without its dashes and any "=value"); empty
// for a word that is no option.
std::string OptionName(const std::string& Word) {
  if (Word.size() < 2 || Word[0] != '-') return std::string();
  return WithoutValue(Word.substr(Word.compare(0, 2, "--") == 0 ? 2 : 1));
}

const ToolOption* Find(const std::vector<ToolOption>& Known, const std::string& Name) {
  for (const ToolOption& option : Known)
    if (OptionName(option.Name) == Name) return &option;
  return nullptr;
}

// Why the parser refused Words, in the words the tool has always used: the
// first unknown option, else the option that ends the line without its
// value (only the last word can), else a flag given a value.
std::string Problem(const QCommandLineParser& Parser, const std::vector<ToolOption>& Known,
                    const std::vector<std::string>& Words) {
  const QStringList unknown = Parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    const std::string name = Bytes(unknown.first());
    for (const std::string& word : Words) {
      if (word == "--") break;
      if (OptionName(word) == name) return "unbekannte Option " + WithoutValue(word);
    }
    return "unbekannte Option " + name;
  }
  const std::string& last = Words.back();
  const ToolOption* lastOption = Find(Known, OptionName(last));
  if (lastOption && lastOption->TakesValue && last.find('=') == std::string::npos)
    return "der Option " + last + " fehlt ihr Wert";
  for (const std::string& word : Words) {
    if (word == "--") break;
    const ToolOption* option = Find(Known, OptionName(word));
    if (option && !option->TakesValue && word.find('=') != std::string::npos)
      return "die Option " + WithoutValue(word) + " nimmt keinen Wert";
  }
  return "unbekannte Option " + WithoutValue(last);
}

// Reads Words against Known into Parser and Call; Call.Files gets the words
// that are no option.
bool Parse(QCommandLineParser& Parser, const std::vector<std::string>& Words,
           const std::vector<ToolOption>& Known, ToolCall& Call, std::string& Error) {
  Call = ToolCall();
  // "-o" and "--separator" alike name one option each; "-ox" is no bundle
  // of one-letter options.
  Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  std::vector<QCommandLineOption> options;
  for (const ToolOption& known : Known) {
    options.emplace_back(QString::fromStdString(OptionName(known.Name)), QString(),
                         known.TakesValue ? QStringLiteral("value") : QString());
    Parser.addOption(options.back());
  }
  // The parser skips the first word, the program's name.
  QStringList arguments{QStringLiteral("orvella-tool")};
  for (const std::string& word : Words)
    arguments << Bytes(word);
  if (!Parser.parse(arguments)) {
    Error = Problem(Parser, Known, Words);
    return false;
  }
  const QStringList found = Parser.optionNames();
  for (std::size_t i = 0; i < Known.size(); ++i) {
    if (!Parser.isSet(options[i])) continue;
    std::vector<std::string>& given = Call.Given[Known[i].Name];
    if (Known[i].TakesValue) {
      for (const QString& value : Parser.values(options[i]))
        given.push_back(Bytes(value));
    } else {
      given.resize(static_cast<std::size_t>(found.count(options[i].names().first())));
    }
  }
  for (const QString& file : Parser.positionalArguments())
    Call.Files.push_back(Bytes(file));
  return true;
}

}  // namespace

std::string ToolCall::Value(const std::string& Name, const std::string& Default) const {
  const auto found = Given.find(Name);
  return found == Given.end() || found->second.empty() ? Default : found->second.back();
}

bool ParseToolCall(const std::vector<std::string>& Arguments, const std::vector<ToolOption>& Known,
                   ToolCall& Call, std::string& Error) {
  std::vector<ToolOption> known = Known;
  known.push_back({"--help", false});
  QCommandLineParser parser;
  return Parse(parser, Arguments, known, Call, Error);
}

bool ParseToolStart(const std::vector<std::string>& Words, ToolCall& Call, std::string& Error) {
  QCommandLineParser parser;
  // What follows the command is the command's own, options included.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  return Parse(parser, Words, {{"--help", false}, {"-h", false}, {"--version", false}}, Call, Error);
}
