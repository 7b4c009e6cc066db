// What the engine reports besides success: the exceptions it raises and the
// result codes its operations return. DbaseSimpleAccess.h includes this, so
// code built against the engine's one header sees these names too.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Raised by DBreadData and DBwriteData; the message is shown to the user.
class EDBreadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failure while positioning in or closing a table file. These are not
// result codes; they travel up to the window's exception handler.
class EInOutError : public std::runtime_error {
 public:
  EInOutError(int errorCode, const std::string& message)
      : std::runtime_error(message), ErrorCode(errorCode) {}
  int ErrorCode;
};

// Result codes besides 0 (success) and operating-system error numbers
// (1..65535: 2 file not found, 3 path not found, 5 access denied, others as
// errno reports them).
namespace DBResult {
constexpr int32_t Ok = 0;
constexpr int32_t FileEmpty = -33011;
constexpr int32_t HeaderShort = -33012;
constexpr int32_t BadVersion = -33013;
constexpr int32_t BadHeaderLength = -33014;
constexpr int32_t BadFieldCount = -33015;
constexpr int32_t FileTooShort = -33016;
// Orvella's own: the header counts more records than TSimpleDBase::RecordLimit.
constexpr int32_t MoreRecordsThanLimit = -33017;
// Orvella's own: the fields of a dBase 7 table (48-byte descriptors behind
// a 68-byte header) are not added, deleted, renamed, changed or moved.
constexpr int32_t DBase7Table = -33018;
constexpr int32_t NoFields = -33021;
constexpr int32_t DescriptorsShort = -33023;
constexpr int32_t NoTerminator = -33024;
constexpr int32_t BadTerminator = -33025;
// Orvella's own: the descriptors claim more bytes than a record holds, so
// field values would lie outside their record.
constexpr int32_t FieldsExceedRecord = -33026;
constexpr int32_t BadRecordNumber = -33031;
constexpr int32_t RecordsShort = -33033;
constexpr int32_t FileNotFound = -33051;
constexpr int32_t NoTable = -33061;
constexpr int32_t FileExists = -33062;
constexpr int32_t HeaderNotWritten = -33063;
constexpr int32_t DescriptorsNotWritten = -33064;
constexpr int32_t TerminatorNotWritten = -33065;
constexpr int32_t RecordsNotWritten = -33066;
constexpr int32_t EofNotWritten = -33067;
constexpr int32_t EmptyFieldName = -33071;  // also a name of blanks only
constexpr int32_t BadFieldType = -33072;
constexpr int32_t ZeroFieldLength = -33073;
constexpr int32_t DecimalsTooLarge = -33074;    // N or F: more than length - 2, or more than 15
constexpr int32_t DecimalsNotAllowed = -33075;  // decimals for a type other than N and F
// Orvella's own: more fields than the header can describe (MaxFields), or a
// record longer than 65535 bytes.
constexpr int32_t TooManyFields = -33076;
constexpr int32_t RecordTooLong = -33077;
// Orvella's own: field names as every dBase reader takes them.
constexpr int32_t FieldNameTaken = -33078;    // a field of that name (any letter case) is already there
constexpr int32_t BadFieldName = -33079;      // not a letter first, then only A-Z, a-z, 0-9 and "_"
constexpr int32_t FieldNameTooLong = -33080;  // a field name has at most 10 characters
constexpr int32_t HeaderTooLong = -33081;     // the header would grow beyond 65535 bytes
constexpr int32_t TableHasNoField = -33091;
constexpr int32_t EmptyDeleteName = -33101;
// Orvella's own: a field number of 0 or above the field count.
constexpr int32_t BadDeleteFieldNumber = -33102;
// Orvella's own: a memo field is not deleted (its memo file would need
// rewriting), nor a system field such as Visual FoxPro's _NullFlags.
constexpr int32_t MemoFieldNotDeletable = -33103;
constexpr int32_t SystemFieldNotDeletable = -33104;
// Orvella's own: a code page the engine does not convert.
constexpr int32_t UnknownCodePage = -33111;
// Orvella's own: the .cpg file beside a saved table was not written whole.
constexpr int32_t SidecarNotWritten = -33112;
// Orvella's own: the memo file beside a table saved under a new name was
// not written whole; the table was not saved.
constexpr int32_t MemoNotWritten = -33113;
// Orvella's own, for changing the structure and the values beyond the
// record: a memo, system or binary field keeps its type and length, and
// only C, N, F, L and D are targets.
constexpr int32_t FieldNotChangeable = -33121;
// Orvella's own: a D field has 8 bytes, an L field 1.
constexpr int32_t BadLengthForType = -33122;
// Orvella's own: some values do not convert to the new type or length;
// the records are listed and nothing changed.
constexpr int32_t ValuesRefused = -33123;
// Orvella's own: a field moves only among the fields the user sees
// (Visual FoxPro's _NullFlags stays last).
constexpr int32_t BadFieldPosition = -33124;
// Orvella's own: the value is not text in a memo field (no M field, or a
// binary memo).
constexpr int32_t NotATextMemo = -33125;
// Orvella's own: the memo file is missing, unreadable or damaged, or the
// value points to a damaged block; it stays as it is and is only read.
constexpr int32_t MemoReadOnly = -33126;
// Orvella's own: the memo file would hold more blocks than the field's
// pointer can name.
constexpr int32_t MemoFileFull = -33127;
// Orvella's own: null is set only in a Visual FoxPro field that may hold it.
constexpr int32_t NotNullable = -33128;
// Orvella's own: a field that counts by itself (Visual FoxPro
// autoincrement) takes no value.
constexpr int32_t AutoIncrementField = -33129;
// An order given for the records that is not one of them each exactly once.
constexpr int32_t BadRecordOrder = -33130;
// Orvella's own: the field holds no memo.
constexpr int32_t NotAMemoField = -33131;
// Orvella's own: the memo value cannot be read (no memo file, or the file
// or the value is damaged).
constexpr int32_t MemoValueUnreadable = -33132;
// Orvella's own: bytes go only into a binary memo (G, P, binary M).
constexpr int32_t NotABinaryMemo = -33133;
// Orvella's own: a binary value larger than 256 MB (16 MB in the dBase
// layouts, whose text reading stops there).
constexpr int32_t BinaryTooLarge = -33134;
// Orvella's own: a dBase III memo ends a value at 0x1A 0x1A, so bytes
// holding that (or ending in 0x1A) cannot be stored there.
constexpr int32_t BinaryHoldsEndMark = -33135;
// Orvella's own: the memo file is damaged (a block size no writer uses, a
// value without its end mark or beyond the file's end) and is kept as it
// is; MemoWriteRefusal() names it.
constexpr int32_t MemoFileDamaged = -33136;
// Orvella's own, for saving several files as one (table, memo file, .cpg):
// another process is saving the table and did not finish within the wait.
constexpr int32_t TableLocked = -33151;
// A save stopped between putting its files in place and could not put the
// old ones back (FailedFilePath names the file); the next open of the table
// completes or undoes it from the record kept beside the table.
constexpr int32_t SaveIncomplete = -33152;
// At loading: a save of this table stopped midway, and its record beside
// the table could be acted on neither way (no write permission in the
// folder, say). Nothing was opened and nothing changed.
constexpr int32_t SaveUnsettled = -33153;
// Orvella's own: the name gives a folder, or a device, FIFO or socket, not
// a file a table can be read from or saved to.
constexpr int32_t IsAFolder = -33154;
constexpr int32_t NotARegularFile = -33155;
// Orvella's own: a symbolic link in a folder that everyone may write to
// (sticky, like /tmp), owned by another user; it is not followed, as the
// kernel's protected-links rule does not follow it.
constexpr int32_t ForeignLink = -33156;
constexpr int32_t IllegalFieldType = -1;
constexpr int32_t TempRecEmpty = 2300;
constexpr int32_t TempRecFieldMismatch = 2301;
constexpr int32_t TempRecLengthMismatch = 2303;
constexpr int32_t SortFieldTooLarge = 2305;
// Orvella's own: a position outside 0..RecordCount, and a table that
// already holds the most records a 32-bit count can name.
constexpr int32_t BadInsertPosition = 2306;
constexpr int32_t TooManyRecords = 2307;
// Orvella's own: not a refusal. The field was changed, and the values of
// the records listed were cut to the shorter C field (between characters).
constexpr int32_t ValuesCut = 2308;
}  // namespace DBResult
