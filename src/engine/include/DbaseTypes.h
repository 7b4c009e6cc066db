// What the table engine holds and hands out, apart from the engine itself:
// the field descriptor and the table's record as they stand in the file,
// the memo file's state, the language-driver table and the callbacks for
// the engine's three message boxes. Included through DbaseSimpleAccess.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DbaseErrors.h"
#include "MemoStore.h"

// One field descriptor, byte for byte as it stands in the file.
struct DBField {
  char FieldName[11];
  char FieldType;
  uint8_t FieldReserved1[4];
  uint8_t FieldLength;
  uint8_t FieldDecimals;
  uint8_t FieldReserved2[14];
};
static_assert(sizeof(DBField) == 32, "a field descriptor is 32 bytes in the file");

// The name as readers take it: the bytes up to the first zero byte, without
// leading and trailing bytes of code 0..32.
std::string FieldNameText(const DBField& Field);

// The field's width in bytes. FoxPro and Clipper write a C field longer
// than 255 with the length's high byte in the decimals byte; LongChars says
// the table is read that way (its record length fits only that reading).
inline uint32_t FieldWidth(const DBField& Field, bool LongChars) {
  if (LongChars && Field.FieldType == 'C') return Field.FieldLength | (uint32_t{Field.FieldDecimals} << 8);
  return Field.FieldLength;
}

using TDynamicStringArray = std::vector<std::string>;
using TDynamicDwordArray = std::vector<uint32_t>;

// Where one field's bytes lie inside a record.
struct FieldRange {
  uint32_t Offset = 0;  // from the record's first byte; the deletion byte is byte 0
  uint32_t Length = 0;  // cut to what lies inside the record; 0 for a field wholly outside it
};

// The record block; nullptr means "no block" (a table without records).
// Shared, so a viewer can keep the block it shows without a copy: a value
// written into the block is seen by every holder at once. A change of the
// table's shape puts a new block in place and leaves the old one to
// whoever still holds it. Inserting, removing and reordering records move
// the records inside the block where it has room (it may hold spare bytes
// beyond RecordDataSize): a holder then still reads memory of its own, as
// many records as it took, but not the records it took until it takes the
// block again. A block is never made smaller while anyone holds it.
using RecordBlock = std::shared_ptr<uint8_t[]>;

// How the memo file beside a table lays out its blocks: dBase III (.dbt,
// 512-byte blocks ended by 0x1A), dBase IV (.dbt, block size in its header,
// blocks with a length) or FoxPro (.fpt, typed blocks, big-endian).
enum class MemoFormat : uint8_t { None, DBase3, DBase4, FoxPro };

// What became of the memo file at loading: the table needs none, it was
// read, there is none beside the table, or it could not be read.
enum class MemoStatus : uint8_t { NotNeeded, Loaded, Missing, Unreadable };

// The table's shape and its records as a whole: what a change of the
// fields, the order or the number of records replaces, kept to put back.
struct TableLayout {
  uint32_t RecordCount = 0;
  uint16_t HeaderLength = 0;
  uint16_t RecordLength = 0;
  std::vector<DBField> Fields;
  uint16_t FieldCount = 0;
  std::string HeaderExtra;
  RecordBlock RecordData;
  uint64_t RecordDataSize = 0;
  int32_t SortField = 0;
  // The memo file held and what says the table has one (the version byte
  // and header byte 28): packing rewrites the memo file, and the first
  // memo written makes one.
  uint8_t Version = 0;
  uint8_t HeaderFlags = 0;
  MemoStatus MemoState = MemoStatus::NotNeeded;
  MemoStore MemoBytes;
};

// Where a table's code page came from: its header's language-driver byte
// (0x57, 0x58 and 0x59, "ANSI", read as 1252), a .cpg file beside it, its
// text (detected, or only ASCII so nothing to decide; 1252 is used then),
// or the user's choice.
enum class CodePageOrigin : uint8_t { None, Header, Sidecar, Detected, AsciiOnly, Chosen };

struct DBFile {
  // The 32 header bytes, in file order.
  uint8_t Version = 0;
  uint8_t LastUpdate[3] = {0, 0, 0};
  uint32_t RecordCount = 0;
  uint16_t HeaderLength = 0;
  uint16_t RecordLength = 0;
  uint8_t HeaderReserved1[17] = {};
  uint8_t LanguageDriver = 0;
  uint8_t HeaderReserved2[2] = {0, 0};

  uint16_t CodePage = 0;      // the page text is read and written in; 0 = bytes pass through
  uint8_t CodePageIndex = 0;  // row 1..65 of the language-driver table for CodePage; 0 for none
  std::string CodePageText;   // that row's text, or the number and name of a page without a row
  CodePageOrigin CodePageSource = CodePageOrigin::None;
  // The text of the .cpg file the page came from, or that the next save
  // writes beside the table; empty when there is none.
  std::string SidecarText;
  // Set when the user agreed to record a chosen page in a .cpg file, or a
  // save is to name a guessed page there: the next save writes it.
  bool WriteSidecar = false;

  std::vector<DBField> Fields;  // exactly FieldCount entries
  uint16_t FieldCount = 0;
  // C fields take their decimals byte as the high byte of their length
  // (FoxPro, Clipper): set at loading when the header's record length fits
  // that reading and not the plain one. The descriptors keep their bytes.
  bool LongChars = false;
  // The file's descriptors had no terminator (its header length was 32 a
  // descriptor): HeaderLength counts the terminator saving writes, one
  // more than the file held.
  bool TerminatorAdded = false;
  // A dBase 7 table (48-byte descriptors behind a 68-byte header): the
  // header's bytes 32..67 and each field's whole name (32 bytes as the
  // file holds them), written back so on save. Fields holds the rest of
  // each descriptor. Its structure is not changed.
  bool Level7 = false;
  std::string Level7Head;
  std::vector<std::string> Level7Names;
  // Bytes some writers put between the descriptors' terminator and the
  // first record; HeaderLength counts them, and saving writes them back.
  std::string HeaderExtra;

  RecordBlock RecordData;       // RecordCount * RecordLength bytes, or none
  uint64_t RecordDataSize = 0;  // 64-bit so that it never wraps

  // The memo file (see MemoStore: a large one is read on demand). A memo
  // written goes to new blocks
  // appended here (MemoChanged is set then), so every block the saved table
  // points to stays as it was until the next save; packing keeps only the
  // blocks still pointed to. Saving writes these bytes first, then the
  // table. MemoPath is the file found, or the name it was looked for under
  // when it is missing.
  MemoFormat MemoLayout = MemoFormat::None;
  MemoStatus MemoState = MemoStatus::NotNeeded;
  std::string MemoPath;
  MemoStore MemoBytes;
  bool MemoChanged = false;
  // Index files beside the table (.ndx, .ntx, .mdx, .cdx with its name).
  std::vector<std::string> IndexFiles;

  bool Modified = false;
  // The field of the last DBsortByField, 0 for none. It follows its field
  // when fields are added, deleted or moved, and is 0 once its field is
  // gone, so it never names a field beyond the last.
  int32_t SortField = 0;
  bool DeleteFlagWarningAccepted = false;
};

// The engine shows a message in three places (adding a record with an empty
// template, staging an illegal field type, the sort warning). The window
// installs an implementation; with none installed nothing is shown and the
// sort warning counts as Cancel.
class EngineDialogs {
 public:
  virtual ~EngineDialogs() = default;
  virtual void ShowMessage(const std::string& Text) = 0;
  // A warning with OK and Cancel; true only for OK.
  virtual bool ConfirmWarning(const std::string& Text) = 0;
};

// One row of the language-driver table.
struct LanguageDriverRow {
  uint8_t Driver;
  uint16_t CodePage;
  const char* Text;
};
// Rows 1..29 are the table as it has always been, row 29 the byte 0x00
// ("0 No codepage mark."); the rows behind it name the other bytes that
// dBase, FoxPro and GIS writers use. The bytes 0x57..0x59 ("ANSI") have no
// row: a .cpg file beside the table comes before them.
constexpr int LanguageDriverCount = 65;
constexpr int NoCodePageRow = 28;  // index of the byte 0x00 row
extern const LanguageDriverRow LanguageDriverTable[LanguageDriverCount];
