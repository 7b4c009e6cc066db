// The table engine: one dBase III table (version byte 3, no memo file) held
// completely in memory. No Qt here; the window talks to it through result
// codes, EDBreadError and the small TEngineDialogs callback interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DbaseErrors.h"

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

using TDynamicStringArray = std::vector<std::string>;
using TDynamicDwordArray = std::vector<uint32_t>;

// Where one field's bytes lie inside a record.
struct TFieldSpan {
  uint32_t Offset = 0;  // from the record's first byte; the deletion byte is byte 0
  uint32_t Length = 0;  // cut to what lies inside the record; 0 for a field wholly outside it
};

// Owning record block; nullptr means "no block" (a table without records).
using TRecordBlock = std::unique_ptr<uint8_t[]>;

// Where a table's code page came from: its header's language-driver byte
// (0x57, 0x58 and 0x59, "ANSI", read as 1252), a .cpg file beside it, its
// text (detected, or only ASCII so nothing to decide; 1252 is used then),
// or the user's choice.
enum class TCodePageSource : uint8_t { None, Header, Sidecar, Detected, AsciiOnly, Chosen };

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
  uint8_t CodePageIndex = 0;  // row 1..29 of the language-driver table for CodePage; 0 for none
  std::string CodePageText;   // that row's text, or the number and name of a page without a row
  TCodePageSource CodePageSource = TCodePageSource::None;
  // The text of the .cpg file the page came from, or that the next save
  // writes beside the table; empty when there is none.
  std::string SidecarText;
  // Set when the user agreed to record a chosen page in a .cpg file: the
  // next save writes it.
  bool WriteSidecar = false;

  std::vector<DBField> Fields;  // exactly FieldCount entries
  uint8_t FieldCount = 0;
  // Bytes some writers put between the descriptors' terminator and the
  // first record; HeaderLength counts them, and saving writes them back.
  std::string HeaderExtra;

  TRecordBlock RecordData;      // RecordCount * RecordLength bytes, or none
  uint64_t RecordDataSize = 0;  // 64-bit so that it never wraps

  bool Modified = false;
  int32_t SortField = 0;
  bool DeleteFlagWarningAccepted = false;
};

// The engine shows a message in three places (adding a record with an empty
// template, staging an illegal field type, the sort warning). The window
// installs an implementation; with none installed nothing is shown and the
// sort warning counts as Cancel.
class TEngineDialogs {
 public:
  virtual ~TEngineDialogs() = default;
  virtual void ShowMessage(const std::string& Text) = 0;
  // A warning with OK and Cancel; true only for OK.
  virtual bool ConfirmWarning(const std::string& Text) = 0;
};

// One row of the language-driver table.
struct TLanguageDriver {
  uint8_t Driver;
  uint16_t CodePage;
  const char* Text;
};
constexpr int LanguageDriverCount = 29;
extern const TLanguageDriver LanguageDriverTable[LanguageDriverCount];

class TSimpleDBase {
 public:
  TSimpleDBase() = default;
  TSimpleDBase(const TSimpleDBase&) = delete;
  TSimpleDBase& operator=(const TSimpleDBase&) = delete;

  // Name of the file last loaded completely; empty after a load whose last
  // step failed.
  std::string FileName;
  TDynamicStringArray TempRec;
  std::string NewFieldName;
  char NewFieldType = 0;
  uint8_t NewFieldLength = 0;
  uint8_t NewFieldDecimals = 0;
  DBFile Table;

  // Not owned; may be nullptr.
  TEngineDialogs* Dialogs = nullptr;

  // Loads a table file, opened for reading only. 0, an engine code or an OS
  // error number. -33051 leaves the table held untouched; any later failure
  // leaves a table reset and partly filled, which DBwriteFile refuses to
  // save (-33061). Throws EInOutError when seeking or closing fails and
  // std::bad_alloc when the record block cannot be allocated. Also loaded:
  // a file without its end byte 0x1A, a descriptor terminator 0x0A, 0x20 or
  // 0x00 where the header length fits the field count, bytes between the
  // terminator and the records (kept in HeaderExtra), a table of no field.
  int32_t DBreadFile(const std::string& Name);

  // Value of field FieldNum (0 = the deletion byte) of record RecordNum
  // (1-based), converted to UTF-8, padding kept. Empty when the table has no
  // field; otherwise throws EDBreadError on a bad number or a missing block.
  void DBreadData(uint32_t FieldNum, uint32_t RecordNum, std::string& Value) const;
  // Stores a UTF-8 value, fitted to the field by its type (D: YYYY-MM-DD in).
  // N and F take a number ("-12.5", "+3", ".5"; blanks around it are
  // ignored) and store it right-aligned with exactly the field's decimals,
  // rounded half away from zero; blank text stores a blank field. Always 0;
  // throws EDBreadError (table unchanged) on bad input, with a message for
  // the user when a number does not fit its field or the text is no number.
  int32_t DBwriteData(const std::string& Value, uint32_t FieldNum, uint32_t RecordNum);
  // True exactly when the deletion byte is "*"; false for a table without
  // fields. Throws like DBreadData.
  bool IsRecordDeleted(uint32_t RecordNum) const;

  // Where field FieldNum lies in a record: 0 is the deletion byte {0, 1},
  // 1..FieldCount the fields in descriptor order. Throws EDBreadError for a
  // number above FieldCount.
  TFieldSpan FieldSpan(uint32_t FieldNum) const;
  // The spans of fields 1..FieldCount in one pass, index k-1 for field k.
  std::vector<TFieldSpan> FieldSpans() const;

  // Converters chosen by Table.CodePage; never throw, never stop early.
  std::string TableCodePageToUtf8(const std::string& Text) const;
  std::string Utf8ToTableCodePage(const std::string& Text) const;

  // Reads and writes text in CodePage from now on (CodePageSource Chosen);
  // no byte of the table changes. 0, or -33111 for a page the engine does
  // not convert (the table stays as it was).
  int32_t ChooseCodePage(uint16_t CodePage);
  // True when the user chose the page of a table whose language-driver
  // byte names none (0x00, 0x57..0x59 "ANSI", or a byte the language-driver
  // table lacks): saving may then record the choice.
  bool CodePageRecordable() const;
  // Records a chosen page: the header's language-driver byte when the
  // language-driver table has a row for the page, else a .cpg file beside
  // the table at the next save. Sets Modified. 0, or -33111 when
  // CodePageRecordable() is false.
  int32_t RecordChosenCodePage();
  // The text shown for a page: its language-driver row's text, else its
  // number and name ("65001 UTF-8").
  static std::string CodePageDescription(uint16_t CodePage);

  // Plain character cuts, no validation; parts beyond the text are empty.
  static std::string DbfDateToIsoDate(const std::string& Text);     // YYYYMMDD -> YYYY-MM-DD
  static std::string DottedDateToIsoDate(const std::string& Text);  // DD.MM.YYYY -> YYYY-MM-DD
  static std::string IsoDateToDbfDate(const std::string& Text);     // YYYY-MM-DD -> YYYYMMDD

  // Writes the table beside Name and renames it into place, so the old
  // file survives any failure; where the file system allows, the new file
  // has no name until it is complete, and leftovers of an earlier killed
  // save of the same table are removed. Deletion marks are kept; today's
  // date becomes the last-update date. -33061 when no complete table is
  // held, 5 when Name is a file the user may not write.
  int32_t DBwriteFile(const std::string& Name, bool Overwrite);
  bool ClearDeleteFlags();

  // Sizes TempRec to one blank text per field; -33091 when there is no field.
  int32_t PrepareTempRecordBuffer();
  int32_t DBaddRecord(int32_t Position);
  int32_t DBdeleteRecord(uint32_t RecordNum);
  bool SetDeleteFlag(uint32_t RecordNum);

  // Stages a field; F gets 2 decimals, every other type 0.
  int32_t DBsetNewFieldData(const std::string& Name, char Type, uint8_t Length);
  // Stages another decimal count after DBsetNewFieldData; AddField checks it.
  void SetNewFieldDecimals(uint8_t Decimals) { NewFieldDecimals = Decimals; }
  // Appends the staged field. The name must be 1..10 characters, a letter
  // first, then ASCII letters, digits and "_", and no field's name (letter
  // case not counted); it is stored upper-cased and padded with zero bytes.
  // N and F take 0..min(length - 2, 15) decimals (0 also for length 1).
  int32_t AddField(const std::string& Name, char Type, uint8_t Length);
  int32_t DBdeleteField(uint8_t FieldNum, const std::string& FieldName);
  void ResetTable(uint16_t CodePage);
  int32_t DBnewTable(uint16_t CodePage);

  bool DBsortByField(int32_t FieldNum, bool AskFirst);

 private:
  // The three reading steps of DBreadFile; each opens and closes the file.
  int32_t ReadHeader();
  int32_t ReadFieldDescriptors();
  int32_t ReadRecords();
  void DiscardTable();
  // The code page from the language-driver byte, and after the records are
  // read, from a .cpg file or the text when the byte names no usable page.
  void ApplyLanguageDriver();
  void SettleCodePage();
  void SetCodePage(uint16_t CodePage, TCodePageSource Source);
  // Value in the table's code page, cut to field FieldNum's length at a
  // character boundary for text types; throws EDBreadError naming the
  // characters the page cannot hold.
  std::string EncodeForField(const std::string& Value, uint32_t FieldNum) const;
  // Copies Count bytes of Text to To unless they read as the same text.
  void PutFieldBytes(uint8_t* To, const std::string& Text, std::size_t Count) const;
  // Writes the .cpg file that belongs beside the table saved as Name.
  int32_t SaveSidecar(const std::string& Name);

  // Bytes the descriptors claim for a record, deletion byte included; more
  // than RecordLength only in a damaged or partly loaded table.
  uint32_t ClaimedRecordLength() const;
  // First byte of record RecordNum (1-based, not checked) in the block.
  uint8_t* RecordAt(uint32_t RecordNum);
  const uint8_t* RecordAt(uint32_t RecordNum) const;
  // Value fitted to N or F field FieldNum; throws EDBreadError with a
  // message for the user when it is no number or does not fit.
  std::string NumberForField(const std::string& Value, uint32_t FieldNum) const;
  // The bytes at Span of Record, converted to UTF-8.
  std::string ValueAt(const uint8_t* Record, const TFieldSpan& Span) const;
  // Puts a block of Count records of Length bytes in place of the record
  // block and sets RecordCount and RecordDataSize to match. Fill gets the new
  // block and the old one (either may be nullptr) and must write every byte
  // of the new one; it is not called for a block of no bytes, which is no
  // block at all. The old block is released afterwards; when the allocation
  // fails (std::bad_alloc) the table stays as it was.
  using TBlockFill = std::function<void(uint8_t* To, const uint8_t* From)>;
  void ReplaceRecordBlock(uint32_t Count, uint32_t Length, const TBlockFill& Fill);

  std::string TableFileName;  // the file the reading steps and saving use
  // Set while a load has failed midway: what is held then is part of a
  // file, which saving must never write over anything.
  bool LoadIncomplete = false;
};
