/*
 * Checks a loaded dBase table against its file on disk and turns each mismatch into a German
 * message for the user. ReadTableFileFacts first measures the file into TableFileFacts: its size,
 * the byte that should end the field descriptors, what lies past the records, and any .cpg text.
 * TableProblems then weighs those facts against the in-memory header. TableProblems only reads the
 * facts, so ReadTableFileFacts has to run first for them to mean anything.
 */
#include "DbaseCheck.h"

#include <cstdio>

#include "CodePages.h"
#include "DbaseFileAccess.h"
#include "DbaseMarks.h"

namespace {

// Only the low byte is shown, so 13 gives "0x0D".
std::string Hex(int Byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", Byte & 0xFF);
  return text;
}

// Versions 0x30 to 0x32 are taken as Visual FoxPro; TableProblems then accepts extra bytes after
// the descriptors.
bool VisualFoxPro(uint8_t Version) {
  return Version == 0x30 || Version == 0x31 || Version == 0x32;
}

// Byte 0, which means no mark at all, counts as known, as does any byte found in the
// language-driver table.
bool DriverKnown(uint8_t Driver) {
  // 0x57..0x59 stand for the Windows page ("ANSI").
  if (Driver == 0 || (Driver >= 0x57 && Driver <= 0x59)) return true;
  for (const LanguageDriverRow& row : LanguageDriverTable)
    if (row.Driver == Driver) return true;
  return false;
}

}  // namespace

// The header's record length is set against the sum the field descriptors give; TableProblems adds
// this only when RecordLengthFits fails.
std::string RecordLengthProblem(const TSimpleDBase& Table) {
  const uint32_t claimed = Table.ClaimedRecordLength();
  return "Der Tabellenkopf nennt " + std::to_string(Table.Table.RecordLength) +
         " Bytes je Datensatz, die Feldbeschreibungen ergeben " + std::to_string(claimed) +
         "; die übrigen Bytes jedes Datensatzes gehören zu keinem Feld.";
}

// Facts is reset first, so fields left unread keep their defaults; the result is WithOpenFile's,
// and the .cpg file is looked for either way.
int32_t ReadTableFileFacts(const TSimpleDBase& Table, const std::string& Path, TableFileFacts& Facts) {
  Facts = TableFileFacts();
  const DBFile& t = Table.Table;
  // A terminator added in memory at load is not in the file, so it is subtracted: a header of 97
  // with one added means 96 bytes on disk.
  const uint64_t headerLength = t.HeaderLength - (t.TerminatorAdded ? 1 : 0);  // as the file has it
  Facts.ClaimedSize = headerLength + static_cast<uint64_t>(t.RecordLength) * t.RecordCount;
  const int32_t rc = DbaseFile::WithOpenFile(Path, [&](DbaseFile::FileHandle& File) {
    Facts.FileSize = File.Size();
    int err = 0;
    // The terminator follows the last descriptor; it is read only when that offset lies inside
    // both the header and the file.
    const uint64_t terminatorAt =
        Table.DescriptorAreaStart() + uint64_t{Table.DescriptorSize()} * t.FieldCount;
    if (terminatorAt < headerLength && terminatorAt < Facts.FileSize) {
      uint8_t byte = 0;
      File.Seek(terminatorAt);
      if (File.Read(&byte, 1, err) == 1) Facts.Terminator = byte;
    }
    // One 0x1A end byte is expected at the claimed end: with a file of 1000 bytes, a claim of 990
    // and 0x1A at 990, 9 bytes trail.
    if (Facts.FileSize > Facts.ClaimedSize) {
      uint8_t byte = 0;
      File.Seek(Facts.ClaimedSize);
      Facts.EndByte = File.Read(&byte, 1, err) == 1 && byte == 0x1A;
      Facts.TrailingBytes = Facts.FileSize - Facts.ClaimedSize - (Facts.EndByte ? 1 : 0);
    }
    return int32_t{0};
  });
  Facts.SidecarFound = DbaseFile::ReadSidecar(Path, Facts.SidecarText);
  return rc;
}

std::vector<std::string> TableProblems(const TSimpleDBase& Table, const TableFileFacts& Facts) {
  std::vector<std::string> problems;
  const DBFile& t = Table.Table;
  const std::string claim = std::to_string(Facts.ClaimedSize) + " Bytes (Kopf " +
                            std::to_string(t.HeaderLength) + " Bytes, " + std::to_string(t.RecordCount) +
                            " Datensätze zu je " + std::to_string(t.RecordLength) + " Bytes)";
  if (Facts.FileSize < Facts.ClaimedSize)
    problems.push_back("Die Datei ist " + std::to_string(Facts.FileSize) +
                       " Bytes lang, der Tabellenkopf verspricht " + claim + ".");
  // Equal sizes leave no room for the 0x1A end byte.
  if (Facts.FileSize == Facts.ClaimedSize)
    problems.push_back("Das Endezeichen 0x1A hinter den Datensätzen fehlt.");
  // With records of 100 bytes, 99 trailing bytes plus the end byte reach 100, so the hint about a
  // header that counts too few records is added.
  if (Facts.TrailingBytes > 0) {
    std::string text = "Hinter den Datensätzen" + std::string(Facts.EndByte ? " und dem Endezeichen" : "") +
                       " liegen noch " + std::to_string(Facts.TrailingBytes) +
                       " Bytes, die zu keinem Datensatz gehören";
    // Whole records there mean the header counts fewer than the file holds.
    if (t.RecordLength > 0 && Facts.TrailingBytes + (Facts.EndByte ? 1 : 0) >= t.RecordLength)
      text += " (der Tabellenkopf zählt womöglich zu wenige Datensätze)";
    problems.push_back(text + ".");
  }
  if (t.TerminatorAdded)
    problems.push_back(
        "Hinter den Feldbeschreibungen fehlt das Abschlussbyte 0x0D; Orvella schreibt es "
        "beim Speichern.");
  if (Facts.Terminator >= 0 && Facts.Terminator != 0x0D)
    problems.push_back("Die Feldbeschreibungen enden mit " + Hex(Facts.Terminator) +
                       " statt mit 0x0D; Orvella schreibt beim Speichern 0x0D.");
  if (!Table.RecordLengthFits()) problems.push_back(RecordLengthProblem(Table));
  // Visual FoxPro keeps its backlink there, dBase 7 its field properties.
  if (!t.HeaderExtra.empty() && !VisualFoxPro(t.Version) && !t.Level7)
    problems.push_back("Zwischen den Feldbeschreibungen und den Datensätzen liegen " +
                       std::to_string(t.HeaderExtra.size()) + " Bytes.");
  const std::string memo = Table.MemoFileProblem();
  if (!memo.empty()) problems.push_back(memo);
  // An unknown driver gets one message; only a known driver whose page CodePages cannot convert
  // gets the second.
  if (!DriverKnown(t.LanguageDriver))
    problems.push_back("Das Sprachtreiber-Byte " + Hex(t.LanguageDriver) +
                       " nennt keine bekannte Codepage; der Text wird als " +
                       (t.CodePage ? TSimpleDBase::CodePageDescription(t.CodePage) : std::string("Bytes")) +
                       " gelesen.");
  else if (t.CodePage != 0 && !CodePages::IsConverted(t.CodePage))
    problems.push_back("Die Codepage " + std::to_string(t.CodePage) +
                       " des Tabellenkopfs kann Orvella nicht umwandeln; Zeichen außerhalb von ASCII "
                       "bleiben Bytes.");
  // FromName gives 0 for any name it cannot map, so an unreadable .cpg file is reported, but a
  // missing one is not.
  if (Facts.SidecarFound && CodePages::FromName(Facts.SidecarText) == 0)
    problems.push_back("Die .cpg-Datei nennt keine bekannte Codepage (\"" + Facts.SidecarText + "\").");
  const std::size_t marked = MarkedRecords(Table).size();
  if (marked > 0)
    problems.push_back(std::to_string(marked) + (marked == 1 ? " Datensatz ist" : " Datensätze sind") +
                       " als gelöscht markiert.");
  return problems;
}
