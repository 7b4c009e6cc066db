// The table engine: one dBase III, dBase IV, FoxPro or Visual FoxPro table
// held completely in memory, with its memo file if it has one. No Qt here;
// the window talks to it through result codes, EDBreadError and the small
// EngineDialogs callback interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DbaseErrors.h"
#include "DbaseTypes.h"
#include "MemoStore.h"

namespace DbaseFile {
class SaveSet;
}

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
  EngineDialogs* Dialogs = nullptr;

  // The most records the holder can show: a file whose header counts more
  // is refused at loading (-33017, before its size is looked at), and no
  // insert or append goes beyond it (2307). A grid counting rows in an int
  // sets INT32_MAX.
  uint32_t RecordLimit = UINT32_MAX;

  // Loads a table file, opened for reading only. 0, an engine code or an OS
  // error number. -33051 leaves the table held untouched; any later failure
  // leaves a table reset and partly filled, which DBwriteFile refuses to
  // save (-33061). Throws EInOutError when seeking or closing fails and
  // std::bad_alloc when the record block cannot be allocated. Also loaded:
  // a file without its end byte 0x1A, a descriptor terminator 0x0A, 0x20 or
  // 0x00 where the header length fits the field count, bytes between the
  // terminator and the records (kept in HeaderExtra), a table of no field.
  int32_t DBreadFile(const std::string& Name);

  // True for the version bytes the engine opens: 0x03 and 0x83 (dBase III),
  // 0x04, 0x05, 0x43, 0x63, 0x8B and 0xCB (dBase IV and V), 0x30, 0x31 and
  // 0x32 (Visual FoxPro), 0xF5 and 0xFB (FoxPro and FoxBASE), 0x8C (dBase 7
  // with a memo file; 0x04 is dBase 7 too where its descriptors say so).
  static bool VersionSupported(uint8_t Version);
  // The most fields a table of that version can describe within its 16-bit
  // header length: 2046, and 2038 in Visual FoxPro (its backlink area).
  static uint32_t MaxFields(uint8_t Version);
  // The table's kind by name, for the file information: "dBase III",
  // "dBase III mit Memo", "dBase IV", "dBase IV mit Memo", "dBase V",
  // "dBase 7", "dBase 7 mit Memo", "FoxPro", "Visual FoxPro".
  std::string VersionName() const;

  // Value of field Field (0 = the deletion byte) of record Record (1-based)
  // as the grid shows it, in UTF-8: C, N, F and L as stored (padding kept),
  // D as YYYY-MM-DD, memo text from the memo file, I, B, Y, T and O as
  // numbers and date-times, binary values as a marker ("<Binär 12 Bytes>"),
  // _NullFlags as hexadecimal bytes, a null value as empty text. Throws
  // like DBreadData.
  void DBreadText(uint32_t Field, uint32_t Record, std::string& Text) const;
  // The same text appended to To, for callers reading values by the
  // million (copy, export) into one buffer.
  void DBappendText(uint32_t Field, uint32_t Record, std::string& To) const;
  // The same for the record whose first byte (the deletion byte) is at
  // Record, which must hold RecordLength bytes; for callers that keep their
  // own copy of the record block. Field 1..FieldCount, else empty.
  std::string FieldText(uint32_t Field, const uint8_t* Record) const;
  void AppendFieldText(uint32_t Field, const uint8_t* Record, std::string& To) const;
  // The same, a memo's text cut after its first MaxBytes bytes (the last
  // character may come out broken): what a cell shows of a memo of any
  // size, read without reading all of it.
  std::string FieldPreview(uint32_t Field, const uint8_t* Record, std::size_t MaxBytes) const;
  // True when field Field of that record holds null: a nullable Visual
  // FoxPro field whose bit in _NullFlags is set.
  bool FieldIsNull(uint32_t Field, const uint8_t* Record) const;
  // True for the fields DBwriteData changes: C, N, F, L and D that are no
  // system field.
  bool FieldEditable(uint32_t Field) const;
  // True for a Visual FoxPro system field such as _NullFlags.
  bool FieldIsSystem(uint32_t Field) const;
  // True for a Visual FoxPro field that may hold null (descriptor flag).
  bool FieldNullable(uint32_t Field) const;
  // Where the bits of field Field in _NullFlags lie in a record: the byte
  // holding its null bit, or the bytes holding that and its length bit
  // (Visual FoxPro varchar). Length 0 for a field without such bits.
  FieldRange NullFlagsSpan(uint32_t Field) const;
  // The memo file found beside the table (or looked for, when missing);
  // empty for a table that needs none.
  const std::string& MemoFilePath() const { return Table.MemoPath; }
  // What is wrong with the memo file, in German for the file information;
  // empty when nothing is. Names a header no writer makes and counts the
  // memo values that point beyond the file, lack their end mark or are
  // otherwise damaged.
  std::string MemoFileProblem() const;
  // Why the memo file is not written, in German, naming it: a memo file
  // read from the disk with a problem (MemoFileProblem) stays exactly as it
  // is, so that what it still holds can be recovered; empty when it may be
  // written. Editing a memo, packing, a change of the fields and a save
  // that would write it are refused (-33136) while this says something.
  std::string MemoWriteRefusal() const;
  // True when the header's flag says there is a production index, or index
  // files lie beside the table; saving never touches them.
  bool HasIndex() const;
  const std::vector<std::string>& IndexFiles() const { return Table.IndexFiles; }

  // Value of field FieldNum (0 = the deletion byte) of record RecordNum
  // (1-based), converted to UTF-8, padding kept. Empty when the table has no
  // field; otherwise throws EDBreadError on a bad number or a missing block.
  void DBreadData(uint32_t FieldNum, uint32_t RecordNum, std::string& Value) const;
  // Stores a UTF-8 value, fitted to the field by its type (D: YYYY-MM-DD in).
  // Only fields FieldEditable() names take values; any other throws
  // EDBreadError with a message for the user. A value other than empty text
  // makes a null field not null; empty text leaves a null field as it is.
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
  FieldRange FieldSpan(uint32_t FieldNum) const;
  // The spans of fields 1..FieldCount in one pass, index k-1 for field k.
  std::vector<FieldRange> FieldSpans() const;
  // Field FieldNum's width in bytes and decimals as the table reads them: a
  // long C field of FoxPro and Clipper (Table.LongChars) is as wide as its
  // length and decimals bytes say together, and has no decimals. 0 for a
  // field that is not there.
  uint32_t FieldWidth(uint32_t FieldNum) const;
  // Field FieldNum's name (FieldNameText) read in the table's code page, in
  // UTF-8, as every place shows and writes it; empty for no such field.
  std::string FieldName(uint32_t FieldNum) const;
  std::string FieldNameShown(const DBField& Field) const;
  uint8_t FieldDecimalsOf(uint32_t FieldNum) const;
  // Bytes the descriptors claim for a record, deletion byte included; more
  // than RecordLength only in a damaged or partly loaded table.
  uint32_t ClaimedRecordLength() const;
  // The descriptors as the file lays them out, from the header's end up to
  // the terminator; where they start in the file and how long each is.
  std::string DescriptorBytes() const;
  uint32_t DescriptorAreaStart() const;
  uint32_t DescriptorSize() const;
  // True when the fields fill the header's record length exactly; a record
  // longer than its fields (bytes no field reads) loads but is reported.
  bool RecordLengthFits() const {
    return Table.FieldCount == 0 || ClaimedRecordLength() == Table.RecordLength;
  }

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
  // True when the next save writes a .cpg file naming the page text is read
  // in: the header names no page, none was taken from a .cpg file, and the
  // table holds text beyond ASCII (in its text fields or memo texts) that
  // would otherwise be guessed anew, perhaps in another page, at the next
  // open. RecordChosenCodePage before the save puts the page in the header
  // instead, where it has a byte there.
  bool GuessedPageKept() const;
  // The text shown for a page: its language-driver row's text, else its
  // number and name ("65001 UTF-8").
  static std::string CodePageDescription(uint16_t CodePage);

  // Plain character cuts, no validation; parts beyond the text are empty.
  static std::string DbfDateToIsoDate(const std::string& Text);     // YYYYMMDD -> YYYY-MM-DD
  static std::string DottedDateToIsoDate(const std::string& Text);  // DD.MM.YYYY -> YYYY-MM-DD
  static std::string IsoDateToDbfDate(const std::string& Text);     // YYYY-MM-DD -> YYYYMMDD
  // A date-time from its Julian day number and the milliseconds since
  // midnight: "2024-02-29 13:45:30", with ".250" when there are any.
  static std::string DateTimeOfJulianDay(int64_t Day, int64_t Milliseconds);

  // Writes the table beside Name and renames it into place, so the old
  // file survives any failure; where the file system allows, the new file
  // has no name until it is complete. The memo file and the .cpg file that
  // change with it are saved as one with the table: a failure, or a stop
  // at any point, leaves all the old files or all the new ones (then at
  // the next open of the table). Another process saving the same table is
  // waited for (-33151 when it does not finish). Deletion marks are kept;
  // today's date becomes the last-update date. -33061 when no complete
  // table is held, 5 when Name is a file the user may not write; after any
  // failure FailedFilePath() names the file at fault.
  int32_t DBwriteFile(const std::string& Name, bool Overwrite);
  // The file the last failed load or save concerns (the memo file, say,
  // where that was the one the user may not write).
  const std::string& FailedFilePath() const { return FailedPath; }
  // What the last load found of an earlier save of the table that had
  // stopped midway: 0 none, 1 completed (the files of that save are read),
  // -1 undone (the files from before it are read).
  int SettledAtLoad() const { return SettledSave; }
  bool ClearDeleteFlags();

  // Sizes TempRec to one blank value per field: blanks for text, numbers,
  // dates and dBase memo pointers, zero bytes for binary values and Visual
  // FoxPro memo pointers, and _NullFlags with the bit of every nullable
  // field set, so a new record reads as null there. -33091 when there is no
  // field.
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
  // Beyond dBase III (version 3) only C, N, F, L and D are added; in a
  // Visual FoxPro table the field goes before _NullFlags, which stays last.
  int32_t AddField(const std::string& Name, char Type, uint8_t Length);
  // Memo fields and system fields are not deleted (-33103, -33104); the
  // null bits of the fields behind a deleted one move with their fields.
  int32_t DBdeleteField(uint32_t FieldNum, const std::string& FieldName);
  void ResetTable(uint16_t CodePage);
  int32_t DBnewTable(uint16_t CodePage);
  // Appends Count records, each blank as a new record is (see
  // PrepareTempRecordBuffer), in one block: for filling a table in place
  // afterwards. 0, -33091 without fields, 2307 when the count would pass
  // what a table can count; throws std::bad_alloc (table unchanged).
  int32_t DBappendBlankRecords(uint32_t Count);
  // For a fresh table that names no page yet: reads and writes CodePage
  // from now on and records it (header byte, else .cpg file at the save).
  // 0, or -33111 for a page the engine does not convert.
  int32_t DBrecordCodePage(uint16_t CodePage);
  // The unsaved-changes state; every engine change sets it, saving and
  // loading clear it. Undo sets it back when it reaches the saved state.
  bool IsModified() const { return Table.Modified; }
  void SetModified(bool Modified) { Table.Modified = Modified; }

  bool DBsortByField(int32_t FieldNum, bool AskFirst);
  // The question DBsortByField asks with AskFirst, asked on its own so
  // that a caller can ask before it changes anything (an undo step of the
  // whole table, say): true when the sort may go on, because there is
  // nothing to ask (a field out of range, no records, no marked record,
  // the warning accepted already) or the user said OK, which is then
  // remembered as DBsortByField remembers it.
  bool AskSortWarning(int32_t FieldNum);
  // Puts the records in the order Order gives: Order[k] is the number
  // (1-based) of the record that comes k-th. Deletion marks move with their
  // records. 0, or -33130 when Order is no permutation of the records (the
  // table stays as it was).
  int32_t DBreorderRecords(const std::vector<uint32_t>& Order);
  // Removes the records Records names (1-based, any order, repeats
  // ignored) in one pass over the block. 0, or -33031 (BadRecordNumber) for a
  // number outside the table (nothing removed).
  int32_t DBdeleteRecords(const std::vector<uint32_t>& Records);
  // True when at least one record carries the deletion mark "*".
  bool AnyRecordMarked() const;

  // ---- the structure; fields count from 1. On any refusal nothing changes.
  // Gives field FieldNum another name by the rules of AddField (-33071,
  // -33078, -33079, -33080); the name it has, in another letter case,
  // counts as free. -33102 for no such field, -33121 for a system field.
  int32_t DBrenameField(uint32_t FieldNum, const std::string& NewName);
  // Gives a C, N, F, L or D field another type, length or decimals, taking
  // every value along as the grid shows it, stored by DBwriteData's rules:
  // numbers by value, D from and to YYYY-MM-DD text, L from T, J, Y, F, N
  // and ? (anything else is refused), C from the text with the blanks at
  // both ends dropped; a C field kept as C keeps its bytes. A value that
  // does not convert or fit puts its record into Refused (ascending) and
  // gives -33123 with nothing changed. Shortening a C field cuts values
  // only between characters: the change is made, Refused lists the records
  // whose values were cut, and the result is 2308 instead of 0. A null
  // value stays null. Refusals: -33102 no such field, -33121 a memo,
  // system or other type of field or a target other than C, N, F, L, D,
  // -33073 length 0, -33122 D not 8 or L not 1 long, -33074 and -33075
  // decimals as for AddField, -33077 a record beyond 65535 bytes.
  int32_t DBchangeField(uint32_t FieldNum, char Type, uint8_t Length, uint8_t Decimals,
                        std::vector<uint32_t>& Refused);
  // Moves field FieldNum to place NewPosition (1..FieldCount), the fields
  // between moving up or down one place, with the bytes of every record;
  // Visual FoxPro's null bits move with their fields and _NullFlags stays
  // last (-33124 for moving it or moving a field behind it; -33102 for no
  // such field).
  int32_t DBmoveField(uint32_t FieldNum, uint32_t NewPosition);

  // ---- values beyond the record's own bytes
  // Stores UTF-8 Text as the memo of M field FieldNum in record RecordNum,
  // in the table's code page, in new blocks of the memo file held in
  // memory; empty text leaves no memo. A null value becomes not null. A
  // table without a memo file gets one (its version byte or flag says so
  // from then on) when no record points into a memo file yet. 0, or
  // -33102, -33031, -33125 (not a text memo), -33126 (the memo file is
  // missing, unreadable or damaged, or this value is), -33127; throws
  // EDBreadError naming the characters the code page cannot hold.
  int32_t DBwriteMemo(uint32_t FieldNum, uint32_t RecordNum, const std::string& Text);
  // True when DBwriteMemo may write field Field of record Record (1-based,
  // Record 0: of any record): an M field whose memo file is sound, or that
  // may get one.
  bool MemoWritable(uint32_t Field, uint32_t Record = 0) const;
  // The bytes of the memo value of field FieldNum in record RecordNum as
  // stored, text or binary, not converted; empty for no value or null. 0,
  // or -33102, -33031, -33131 (no memo field), -33132 (the memo file is
  // missing or unreadable, or the value damaged), -33134 (larger than a
  // binary value may be).
  int32_t DBreadMemoBytes(uint32_t FieldNum, uint32_t RecordNum, std::string& Bytes) const;
  // Stores Bytes as the binary memo of field FieldNum in record RecordNum,
  // in new blocks as DBwriteMemo does: FoxPro block type 2 (object) for a
  // G field, 0 (picture) for the others; the dBase layouts keep the bytes
  // as they are. Empty Bytes leave no memo. 0, or -33102, -33031, -33133
  // (no binary memo: see MemoBinary), -33126, -33127, -33134 (too large),
  // -33135 (a dBase III memo file cannot hold bytes with 0x1A 0x1A).
  int32_t DBwriteMemoBytes(uint32_t FieldNum, uint32_t RecordNum, const std::string& Bytes);
  // True when field Field of record Record holds a binary memo: a G, P, W
  // or dBase B field, a Visual FoxPro M field marked binary, or an M field
  // whose value is a FoxPro block of another type than text.
  bool MemoBinary(uint32_t Field, uint32_t Record) const;
  // True when field Field of record Record holds a binary memo with a value
  // that is there to be read (not empty, the memo file and value sound).
  bool BinaryMemoReadable(uint32_t Field, uint32_t Record) const;
  // True when DBwriteMemoBytes may write field Field of record Record: a
  // binary memo whose memo file is sound, or that may get one.
  bool BinaryMemoWritable(uint32_t Field, uint32_t Record) const;
  // Sets (true) or clears the null bit of field FieldNum in record
  // RecordNum. A value set to null is blanked, as Visual FoxPro leaves it;
  // cleared, the field holds its blank value. 0, -33102, -33031, or -33128
  // for a field that may not hold null.
  int32_t DBsetNull(uint32_t FieldNum, uint32_t RecordNum, bool Null);
  // True for a Visual FoxPro I field that counts by itself: a new record
  // takes its next value (descriptor bytes 19..22) and the counter moves on
  // by its step (byte 23).
  bool FieldAutoIncrement(uint32_t Field) const;
  // Rewrites the memo file held with only the blocks some record points
  // to, in their records' order, and the pointers with it; for packing.
  // Leaves a memo file that is not sound (or any damaged value) as it is.
  // True when it rewrote the file.
  bool CompactMemoFile();

  // Undo's way in. A copy of the table's layout with its own copy of the
  // record block (throws std::bad_alloc when there is no room for it).
  TableLayout TakeLayout() const;
  // Puts Layout in place of the table's layout, which Layout receives, so
  // a second call puts it back; TempRec follows the fields. Sets Modified.
  void SwapLayout(TableLayout& Layout);
  // The Count bytes at At in the record block (0 is the first record's
  // deletion byte); empty when they do not lie wholly inside it.
  std::string BlockBytes(uint64_t At, uint64_t Count) const;
  // Exchanges Bytes with as many bytes at At in the record block. False,
  // and nothing changes, when they do not lie wholly inside it; else sets
  // Modified.
  bool SwapBlockBytes(uint64_t At, std::string& Bytes);
  // Puts Bytes, a whole record as it was removed, back as record Record
  // (1..RecordCount + 1). Unlike DBaddRecord it makes no new record: no
  // template, no counter moved on, no sort field asked. False, and nothing
  // changes, when Bytes is not a record of the table or Record no place in
  // it; else sets Modified.
  bool PutBackRecord(uint32_t Record, const std::string& Bytes);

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
  void SetCodePage(uint16_t CodePage, CodePageOrigin Source);
  // Value in the table's code page, cut to Field's length at a
  // character boundary for text types; throws EDBreadError naming the
  // characters the page cannot hold.
  std::string EncodeForField(const std::string& Value, const DBField& Field) const;
  // Copies Count bytes of Text to To unless they read as the same text.
  void PutFieldBytes(uint8_t* To, const std::string& Text, std::size_t Count) const;
  // Writes the memo file held beside the table saved as Name, unless that
  // is the file it came from; MemoPath receives its name. 0 or a result
  // code.
  int32_t SaveMemoBeside(const std::string& Name, std::string& MemoPath, DbaseFile::SaveSet& Set) const;
  // Writes the .cpg file that belongs beside the table saved as Name: the
  // one the page came from or was recorded in, or one naming a guessed
  // page (GuessedPageKept; Kept is set then), whose source is the .cpg
  // file once the save is through.
  int32_t SaveSidecar(const std::string& Name, DbaseFile::SaveSet& Set, bool& Kept);
  // Finds and reads the memo file and lists the index files, after the
  // descriptors are read; never fails the load.
  void ReadMemoFile();
  // True when field Field (1-based, checked by the caller) holds a pointer
  // into the memo file.
  bool MemoField(uint32_t Field) const;
  // The bits of field Field in _NullFlags: its null bit and its
  // length bit (Visual FoxPro varchar), -1 for none; false when the table
  // has no _NullFlags field. Flags receives its field number.
  struct NullBits {
    int Null = -1;
    int Length = -1;
  };
  bool NullBitsOf(uint32_t Field, NullBits& Bits, uint32_t& Flags) const;
  bool FlagBit(const uint8_t* Record, uint32_t Flags, int Bit) const;
  void SetFlagBit(uint8_t* Record, uint32_t Flags, int Bit, bool On) const;
  // Writes each field's offset into its descriptor where the format keeps
  // it there (Visual FoxPro).
  void StoreFieldOffsets();
  // The blank bytes of field Field in a new record.
  std::string BlankValue(uint32_t Field) const;
  // Value (UTF-8) fitted to a field described by Field: the bytes
  // DBwriteData stores. Throws EDBreadError with a message for the user.
  std::string FitToField(const std::string& Value, const DBField& Field) const;
  // Gives the autoincrement fields of record RecordNum their next values
  // and moves the counters on.
  void TakeAutoIncrements(uint32_t RecordNum);
  // Makes an empty memo file of the table's layout when it has none; false
  // when it may not (a record points into a memo file that is not there).
  bool EnsureMemoFile();
  // The memo value a pointer field of Record points to, as text for the grid.
  std::string MemoText(uint32_t Field, const uint8_t* Record, uint64_t MaxBytes = UINT64_MAX) const;
  // The bytes of the text memo the pointer at Span of Record points to, as
  // the memo file holds them; empty for none, a binary or a damaged value.
  std::string MemoBytes(const uint8_t* Record, const FieldRange& Span) const;
  // True when a text field or a memo text holds a byte above 0x7F: text
  // that reads differently in another page.
  bool TextBeyondAscii() const;
  // MemoWriteRefusal's answer, worked out once: it reads every value, and
  // a memo file that was damaged stays so, as nothing writes to it. Cleared
  // when another memo file takes its place (a load, a new file, undo).
  mutable bool MemoRefusalKnown = false;
  mutable std::string MemoRefusalText;
  // The block the memo pointer of field Field in record Record names;
  // false when its bytes are no pointer.
  bool MemoBlock(uint32_t Field, uint32_t Record, uint64_t& Block) const;
  // True when a new value of memo field Field may go into the memo file
  // for record Record (0: any): the file is sound and the value there now
  // is not damaged, or a new file may be made. Binary receives whether the
  // value there now is a binary FoxPro block.
  bool MemoFileTakes(uint32_t Field, uint32_t Record, bool& Binary) const;
  // Puts Stored (bytes as the memo file keeps them) as the value of memo
  // field FieldNum in record RecordNum: new blocks of FoxPro type FoxType,
  // none for empty Stored; clears the null bit. 0, -33126 or -33127.
  int32_t StoreMemoValue(uint32_t FieldNum, uint32_t RecordNum, const std::string& Stored, uint32_t FoxType);

  // Sets Table.LongChars by the record length (see there); true when the
  // reading chosen fills the record exactly.
  bool ChooseCharReading();
  // The descriptors of a header without its terminator (Area: the bytes
  // behind the 32-byte header), taken when they fill the record; else
  // -33014.
  int32_t HeaderWithoutTerminator(const std::string& Area);
  // dBase 7 (DbaseLevel7.cpp): whether the bytes behind the 32-byte header
  // hold its descriptors, reading them, and the descriptors as saving
  // writes them (32 bytes each in every other table).
  bool Level7Layout(const std::string& Area) const;
  int32_t ReadLevel7Descriptors(const std::string& Area);
  std::string Level7Name(std::size_t Index) const;
  bool Level7AutoIncrement(uint32_t Field) const;
  void TakeLevel7AutoIncrements(uint32_t RecordNum);
  // Appends the text of a dBase 7 binary value (I, +, O, @); false for any
  // other type, which reads as everywhere else.
  bool AppendLevel7Value(char Type, const uint8_t* Bytes, uint32_t Length, std::string& To) const;
  // First byte of record RecordNum (1-based, not checked) in the block.
  uint8_t* RecordAt(uint32_t RecordNum);
  const uint8_t* RecordAt(uint32_t RecordNum) const;
  // Value fitted to N or F field Field; throws EDBreadError with a
  // message for the user when it is no number or does not fit.
  std::string NumberForField(const std::string& Value, const DBField& Field) const;
  // The bytes at Span of Record, converted to UTF-8.
  std::string ValueAt(const uint8_t* Record, const FieldRange& Span) const;
  // Puts a block of Count records of Length bytes in place of the record
  // block and sets RecordCount and RecordDataSize to match. Fill gets the new
  // block and the old one (either may be nullptr) and must write every byte
  // of the new one; it is not called for a block of no bytes, which is no
  // block at all. Spare bytes beyond the records are kept for records
  // inserted later. The old block is released afterwards; when the
  // allocation fails (std::bad_alloc) the table stays as it was.
  using BlockFill = std::function<void(uint8_t* To, const uint8_t* From)>;
  // Rebuilds the block in Order (0-based record indices, a permutation);
  // sets Modified when a record moved.
  void ApplyOrder(const std::vector<uint32_t>& Order);
  void ReplaceRecordBlock(uint32_t Count, uint32_t Length, const BlockFill& Fill, uint64_t Spare = 0);
  // Inserts the RecordLength bytes at Bytes as record Record (1-based, at
  // most one behind the last; the first record of a table without a
  // block), using spare room in the block where there is some.
  void InsertRecordBytes(uint32_t Record, const char* Bytes);

  std::string TableFileName;  // the file the reading steps and saving use
  std::string FailedPath;
  int SettledSave = 0;
  // Set while a load has failed midway: what is held then is part of a
  // file, which saving must never write over anything.
  bool LoadIncomplete = false;
};
