// The commands of orvella-tool. Each takes the words after its name, writes
// its report or output to Out and every refusal, named with its file, to
// Err, and returns the exit code (see ToolArguments.h). A command given
// many tables does each one; the failure of one does not stop the others.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class TSimpleDBase;

using ToolWords = std::vector<std::string>;

int InfoCommand(const ToolWords& Arguments, std::ostream& Out, std::ostream& Err);
int ExportCommand(const ToolWords& Arguments, std::ostream& Out, std::ostream& Err);
int ImportCommand(const ToolWords& Arguments, std::ostream& Out, std::ostream& Err);
int PackCommand(const ToolWords& Arguments, std::ostream& Out, std::ostream& Err);
int CheckCommand(const ToolWords& Arguments, std::ostream& Out, std::ostream& Err);
int RecodeCommand(const ToolWords& Arguments, std::ostream& Out, std::ostream& Err);

// The help of a command ("" for the whole program); empty for an unknown
// command.
std::string ToolHelp(const std::string& Command);

// Loads the table at Path; nullptr after writing why to Err ("orvella-tool:
// Path: reason"), in the words of the window's messages.
std::unique_ptr<TSimpleDBase> LoadTable(const std::string& Path, std::ostream& Err);
// Why a load of Path failed with result code Code, in one German sentence.
std::string LoadFailureText(int32_t Code, const TSimpleDBase& Table, const std::string& Path);
// Why a save to Path failed with result code Code.
std::string SaveFailureText(int32_t Code, const std::string& Path);
// Converts the text of every C field and every text memo of Table from
// its code page to Target and records Target (the header's language-driver
// byte where it has a row, else a .cpg file at the save); binary memos and
// G and P fields keep their bytes. False with Refusal set, and the table
// unchanged, when a character does not exist in Target or a value no longer
// fits its field (naming the character, record and field), when memo text
// cannot be read or the memo file takes no more, or when the table's page
// is unknown. Progress, when given, hears how many records are done.
using RecodeProgress = std::function<void(uint64_t Done, uint64_t Total)>;
bool RecodeTable(TSimpleDBase& Table, uint16_t Target, std::string& Refusal,
                 const RecodeProgress& Progress = RecodeProgress());
// "orvella-tool: File: Text" on Err.
void Complain(std::ostream& Err, const std::string& File, const std::string& Text);
// Path as it is printed: control characters and backslashes escaped.
std::string Shown(const std::string& Path);
// A usage error: the text and where to find the help, on Err; kExitUsage.
int UsageError(std::ostream& Err, const std::string& Command, const std::string& Text);
