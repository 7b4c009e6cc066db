#include "StartOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace {

// The options QGuiApplication and QApplication read themselves; the ones in
// the first list take a value ("-platform NAME" or "-platform=NAME"). The
// parser only has to know them to let them through: the application object
// reads them again from argv.
constexpr const char* kQtValueOptions[] = {"platform",
                                           "platformpluginpath",
                                           "platformtheme",
                                           "plugin",
                                           "qwindowgeometry",
                                           "qwindowicon",
                                           "qwindowtitle",
                                           "display",
                                           "geometry",
                                           "style",
                                           "stylesheet",
                                           "session",
                                           "name",
                                           "title"};
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Each byte as the character of the same number: file names are bytes, not
// necessarily UTF-8, and must come out of the parser as they went in. The
// option names are ASCII, so the parser sees them as ever.
QString Bytes(const std::string& Word) {
  return QString::fromLatin1(Word.data(), static_cast<qsizetype>(Word.size()));
}
std::string Bytes(const QString& Word) {
  return Word.toLatin1().toStdString();
}

template <std::size_t N>
bool Listed(const std::string& Name, const char* const (&Names)[N]) {
  for (const char* known : Names)
    if (Name == known) return true;
  return false;
}

// The option name a word gives (without its dashes and any "=value"); empty
// for a word that is no option.
std::string OptionName(const std::string& Word) {
  if (Word.size() < 2 || Word[0] != '-') return std::string();
  const std::string name = Word.substr(Word.compare(0, 2, "--") == 0 ? 2 : 1);
  return name.substr(0, name.find('='));
}

// The word on the command line that named the option Name, as the user
// wrote it, for a message; the options end at "--".
std::string WordNaming(const std::vector<std::string>& Words, const std::string& Name) {
  for (const std::string& word : Words) {
    if (word == "--") break;
    if (OptionName(word) == Name) return word;
  }
  return Name;
}

StartOptions Only(StartOptions::Action Do, std::string Problem = std::string()) {
  StartOptions only;
  only.Do = Do;
  only.Problem = std::move(Problem);
  return only;
}

// Why the parser refused Words: the first unknown option, else the value
// option that ends the line without its value, else a flag given a value
// (which, as before, counts as an option nobody knows).
std::string Problem(const QCommandLineParser& Parser, const std::vector<std::string>& Words) {
  const QStringList unknown = Parser.unknownOptionNames();
  if (!unknown.isEmpty()) return "unbekannte Option " + WordNaming(Words, Bytes(unknown.first()));
  // Only the last word can miss its value.
  const std::string& last = Words.back();
  if (last.find('=') == std::string::npos && Listed(OptionName(last), kQtValueOptions))
    return "der Option " + last + " fehlt ihr Wert";
  for (const std::string& word : Words) {
    if (word == "--") break;
    if (word.find('=') != std::string::npos && !Listed(OptionName(word), kQtValueOptions))
      return "unbekannte Option " + word;
  }
  return "unbekannte Option " + last;
}

}  // namespace

StartOptions ReadStartOptions(const std::vector<std::string>& Words) {
  QCommandLineParser parser;
  // Qt's options are written with one dash, as "-platform", never as a
  // bundle of one-letter options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringLiteral("version"));
  parser.addOption(help);
  parser.addOption(version);
  for (const char* name : kQtValueOptions)
    parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
  for (const char* name : kQtFlagOptions)
    parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

  // The parser skips the first word, the program's name.
  QStringList arguments{QStringLiteral("orvella")};
  for (const std::string& word : Words)
    arguments << Bytes(word);
  if (!parser.parse(arguments)) return Only(StartOptions::Action::Refuse, Problem(parser, Words));

  // Help and version answer alone, whichever of them comes first.
  for (const QString& name : parser.optionNames()) {
    if (help.names().contains(name)) return Only(StartOptions::Action::ShowHelp);
    if (version.names().contains(name)) return Only(StartOptions::Action::ShowVersion);
  }
  StartOptions options;
  for (const QString& table : parser.positionalArguments())
    options.Tables.push_back(Bytes(table));
  return options;
}

std::string StartHelpText() {
  return QT_TRANSLATE_NOOP(
      "StartOptions",
      "Aufruf: orvella [OPTION]... [TABELLE.dbf]...\n"
      "Zeigt und bearbeitet dBase-Tabellen (.dbf); jede genannte Tabelle öffnet sich in\n"
      "einem eigenen Fenster, ohne Tabelle beginnt das Fenster mit der neuen Tabelle\n"
      "\"New.dbf\".\n"
      "\n"
      "  -h, --help     diese Hilfe zeigen\n"
      "      --version  die Version zeigen\n"
      "  --             was folgt, sind Tabellen, auch wenn sie mit \"-\" beginnen\n"
      "\n"
      "Die Optionen von Qt (-platform NAME, -style NAME, ...) gelten ebenso.\n"
      "Für Skripte ohne Fenster: orvella-tool --help\n");
}

std::string StartVersionText() {
  return "orvella " ORVELLA_VERSION "\n";
}

std::string StartUsageError(const std::string& Problem) {
  return "orvella: " + Problem + "\n" + "Aufruf: orvella [OPTION]... [TABELLE.dbf]...\n" +
         "Mehr mit \"orvella --help\".\n";
}
