// Loading a table and reading and writing single values.
#include "DbaseSimpleAccess.h"

#include <algorithm>
#include <cstring>

#include "CodePages.h"
#include "DbaseFileAccess.h"
#include "FieldMessages.h"
#include "NumberText.h"
#include "TextUtils.h"
#include "SaveSet.h"

const LanguageDriverRow LanguageDriverTable[LanguageDriverCount] = {
    {0x01, 437, "437 MS-DOS, U.S.A."},
    {0x02, 850, "850 MS-DOS, International"},
    {0x03, 1252, "1252 Windows ANSI, U.S.A & West European"},
    {0x04, 10000, "10000 Macintosh, U.S.A."},
    {0x64, 852, "852 MS-DOS, East European"},
    {0x65, 866, "866 MS-DOS, Russian"},
    {0x66, 865, "865 MS-DOS, Nordic"},
    {0x67, 861, "861 MS-DOS, Iceland"},
    {0x68, 895, "895 MS-DOS, Kamenicky (Czech)"},
    {0x69, 620, "620 MS-DOS, Mazovia (Polish)"},
    {0x6A, 737, "737 MS-DOS, Greek (437G)"},
    {0x6B, 857, "857 MS-DOS, Turkey"},
    {0x6C, 863, "863 MS-DOS, Canada"},
    {0x78, 950, "950 Windows, Traditional Chinese (Hong Kong SAR, Taiwan)"},
    {0x79, 949, "949 Windows, Korean (Hangul)"},
    {0x7A, 936, "936 Windows, Simplified Chinese (PRC, Singapore)"},
    {0x7B, 932, "932 Windows, Japanese (Shift-jis)"},
    {0x7C, 874, "874 Windows, Thai"},
    {0x96, 10007, "10007 Macintosh, Russian"},
    {0x97, 10029, "10029 Macintosh, East European"},
    {0x98, 10006, "10006 Macintosh, Greek"},
    {0xC8, 1250, "1250 Windows, East European"},
    {0xC9, 1251, "1251 Windows, Russian"},
    {0xCB, 1253, "1253 Windows, Greek"},
    {0xCA, 1254, "1254 Windows, Turkish"},
    {0x7D, 1255, "1255 Windows, Hebrew (Only supported on Hebrew OS)"},
    {0x7E, 1256, "1256 Windows, Arabic (Only supported on Arabic OS)"},
    {0xCC, 1257, "1257 Windows, Baltic"},
    {0x00, 0, "0 No codepage mark."},
    // The bytes dBase, FoxPro and GIS writers use besides those above. A
    // page named by an earlier row keeps that row's text.
    {0x08, 865, "865 MS-DOS, Danish"},
    {0x09, 437, "437 MS-DOS, Dutch"},
    {0x0A, 850, "850 MS-DOS, Dutch"},
    {0x0B, 437, "437 MS-DOS, Finnish"},
    {0x0D, 437, "437 MS-DOS, French"},
    {0x0E, 850, "850 MS-DOS, French"},
    {0x0F, 437, "437 MS-DOS, German"},
    {0x10, 850, "850 MS-DOS, German"},
    {0x11, 437, "437 MS-DOS, Italian"},
    {0x12, 850, "850 MS-DOS, Italian"},
    {0x13, 932, "932 Japanese (Shift-jis)"},
    {0x14, 850, "850 MS-DOS, Spanish"},
    {0x15, 437, "437 MS-DOS, Swedish"},
    {0x16, 850, "850 MS-DOS, Swedish"},
    {0x17, 865, "865 MS-DOS, Norwegian"},
    {0x18, 437, "437 MS-DOS, Spanish"},
    {0x19, 437, "437 MS-DOS, English (Great Britain)"},
    {0x1A, 850, "850 MS-DOS, English (Great Britain)"},
    {0x1B, 437, "437 MS-DOS, English (U.S.A.)"},
    {0x1C, 863, "863 MS-DOS, French (Canada)"},
    {0x1D, 850, "850 MS-DOS, French (Canada)"},
    {0x1F, 852, "852 MS-DOS, Czech"},
    {0x22, 852, "852 MS-DOS, Hungarian"},
    {0x23, 852, "852 MS-DOS, Polish"},
    {0x24, 860, "860 MS-DOS, Portuguese"},
    {0x25, 850, "850 MS-DOS, Portuguese"},
    {0x26, 866, "866 MS-DOS, Russian (OEM)"},
    {0x37, 850, "850 MS-DOS, English (U.S.A.)"},
    {0x40, 852, "852 MS-DOS, Romanian"},
    {0x4D, 936, "936 Chinese GBK (PRC)"},
    {0x4E, 949, "949 Korean"},
    {0x4F, 950, "950 Chinese Big5 (Taiwan)"},
    {0x50, 874, "874 Thai"},
    {0x86, 737, "737 MS-DOS, Greek"},
    {0x87, 852, "852 MS-DOS, Slovenian"},
    {0x88, 857, "857 MS-DOS, Turkish"},
};

namespace {

constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kDescriptorSize = 32;

uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Characters 'From'..'To' (1-based, inclusive) of Text; empty beyond its end.
std::string Chars(const std::string& Text, std::size_t From, std::size_t To) {
  if (From > Text.size()) return std::string();
  return Text.substr(From - 1, To - From + 1);
}

}  // namespace

// ---------------------------------------------------------------- loading

void TSimpleDBase::DiscardTable() {
  Table = DBFile();
}

int32_t TSimpleDBase::DBreadFile(const std::string& Name) {
  FailedPath = Name;
  if (int32_t kind = DbaseFile::TableFileKind(Name)) return kind;
  // A save of this table that stopped midway is completed or undone first,
  // so that the table is read with the memo file it was saved with.
  DbaseFile::Settled settled = DbaseFile::Settled::Nothing;
  if (int32_t rc = DbaseFile::SettleInterruptedSave(Name, FailedPath, &settled)) return rc;
  SettledSave = settled == DbaseFile::Settled::Completed ? 1 : settled == DbaseFile::Settled::Undone ? -1 : 0;
  FailedPath.clear();
  DiscardTable();
  TableFileName = Name;
  LoadIncomplete = true;
  int32_t rc = ReadHeader();
  if (rc == 0) rc = ReadFieldDescriptors();
  if (rc == 0) rc = ReadRecords();
  if (rc == 0 && Table.TerminatorAdded) Table.HeaderLength = static_cast<uint16_t>(Table.HeaderLength + 1);
  if (rc != 0) {
    // Keep what the completed steps read, but one descriptor per counted
    // field, so that every later operation stays inside its arrays.
    Table.Fields.resize(Table.FieldCount, DBField{});
    return rc;
  }
  ReadMemoFile();
  SettleCodePage();
  // A table of no field loads too; it has no record template.
  if (Table.FieldCount == 0)
    TempRec.clear();
  else
    rc = PrepareTempRecordBuffer();
  FileName = rc == 0 ? Name : std::string();
  LoadIncomplete = rc != 0;
  return rc;
}

// Each reading step opens the file afresh and closes it when done.

int32_t TSimpleDBase::ReadHeader() {
  return DbaseFile::WithOpenFile(TableFileName, [&](DbaseFile::FileHandle& File) {
    const uint64_t fileSize = File.Size();
    if (fileSize == 0) return DBResult::FileEmpty;
    uint8_t raw[kHeaderSize];
    if (int32_t rc = File.ReadAll(raw, kHeaderSize, DBResult::HeaderShort)) return rc;
    Table.Version = raw[0];
    std::memcpy(Table.LastUpdate, raw + 1, 3);
    Table.RecordCount = Le32(raw + 4);
    Table.HeaderLength = Le16(raw + 8);
    Table.RecordLength = Le16(raw + 10);
    std::memcpy(Table.HeaderReserved1, raw + 12, 17);
    Table.LanguageDriver = raw[29];
    std::memcpy(Table.HeaderReserved2, raw + 30, 2);

    if (!VersionSupported(Table.Version)) return DBResult::BadVersion;
    if (Table.RecordCount > RecordLimit) return DBResult::MoreRecordsThanLimit;
    if (Table.HeaderLength > fileSize) return DBResult::BadHeaderLength;
    if (Table.HeaderLength % 32 == 1) {
      // Computed signed, so that a header length of 1 (giving -1) is seen;
      // the 16-bit header length allows no more than 2046 fields.
      const int32_t fieldCount = static_cast<int32_t>(Table.HeaderLength / 32) - 1;
      if (fieldCount < 0) return DBResult::BadFieldCount;
      Table.FieldCount = static_cast<uint16_t>(fieldCount);
    } else if (Table.HeaderLength < kHeaderSize + 1) {
      return DBResult::BadHeaderLength;
    }
    // Any other header length has bytes behind the terminator; the
    // descriptor step finds the terminator and so the field count.
    ApplyLanguageDriver();
    // At most 65535 * 4294967295 + 65535: no overflow in 64 bits. The end
    // byte 0x1A is not required: many writers leave it out.
    const uint64_t needed = static_cast<uint64_t>(Table.HeaderLength) +
                            static_cast<uint64_t>(Table.RecordLength) * Table.RecordCount;
    return fileSize < needed ? DBResult::FileTooShort : DBResult::Ok;
  });
}

int32_t TSimpleDBase::ReadFieldDescriptors() {
  return DbaseFile::WithOpenFile(TableFileName, [&](DbaseFile::FileHandle& File) {
    // Everything between the header and the records, at most 65503 bytes
    // and, as the header step has shown, no more than the file holds.
    const uint32_t areaSize = Table.HeaderLength - kHeaderSize;
    const bool lengthFitsCount = Table.HeaderLength % 32 == 1;
    std::string area(areaSize, '\0');
    File.Seek(kHeaderSize);
    uint64_t got = 0;
    if (int32_t rc = File.ReadAll(area.data(), areaSize, DBResult::DescriptorsShort, got)) {
      // Only a file shortened since the header step ends here.
      return rc == DBResult::DescriptorsShort && lengthFitsCount && got + 1 == areaSize
                 ? DBResult::NoTerminator
                 : rc;
    }
    // The fields are the descriptors up to the first one that begins with
    // the terminator 0x0D; whatever follows it up to the records is kept.
    uint32_t count = 0;
    while (kDescriptorSize * count < areaSize && area[kDescriptorSize * count] != '\x0D')
      ++count;
    // dBase 7 shares the version byte 4 with dBase IV, but its descriptors
    // are 48 bytes long behind a 68-byte header; the byte 0x8C is its own
    // (with a memo file) and means nothing else.
    if ((Table.Version == 0x04 || Table.Version == 0x8C) && Level7Layout(area)) {
      ReadLevel7Descriptors(area);
      if (ClaimedRecordLength() > Table.RecordLength) return DBResult::FieldsExceedRecord;
      return DBResult::Ok;
    }
    if (Table.Version == 0x8C) return DBResult::BadVersion;
    if (kDescriptorSize * count >= areaSize) {
      // No 0x0D. Some writers end the descriptors with another byte; that
      // is taken where the header length leaves room for exactly it.
      if (!lengthFitsCount) return HeaderWithoutTerminator(area);
      const char last = area.back();
      if (last != '\x0A' && last != ' ' && last != '\0') return DBResult::BadTerminator;
      count = areaSize / kDescriptorSize;
    }
    Table.FieldCount = static_cast<uint16_t>(count);
    Table.Fields.assign(count, DBField{});
    if (count > 0) std::memcpy(Table.Fields.data(), area.data(), kDescriptorSize * count);
    Table.HeaderExtra = area.substr(std::min<std::size_t>(kDescriptorSize * count + 1, areaSize));
    ChooseCharReading();
    // Every value must lie inside its record; a table whose descriptors
    // claim more is refused rather than shown with values cut short. Only
    // a table of no field and no record may have records of no byte.
    if (ClaimedRecordLength() > Table.RecordLength && (count > 0 || Table.RecordCount > 0))
      return DBResult::FieldsExceedRecord;
    return DBResult::Ok;
  });
}

int32_t TSimpleDBase::HeaderWithoutTerminator(const std::string& Area) {
  // Some writers leave the terminator out: the header length is then 32
  // bytes a descriptor and nothing more. Taken only when those descriptors
  // fill the record exactly; the header length is mended to count the
  // terminator saving writes, the records still read from where they lie.
  if (Area.empty() || Area.size() % kDescriptorSize != 0) return DBResult::BadHeaderLength;
  const std::size_t count = Area.size() / kDescriptorSize;
  Table.Fields.assign(count, DBField{});
  std::memcpy(Table.Fields.data(), Area.data(), Area.size());
  for (const DBField& field : Table.Fields)
    if (field.FieldName[0] == '\0' || field.FieldType == '\0') {
      Table.Fields.clear();
      return DBResult::BadHeaderLength;
    }
  if (!ChooseCharReading()) {
    Table.Fields.clear();
    Table.LongChars = false;
    return DBResult::BadHeaderLength;
  }
  Table.FieldCount = static_cast<uint16_t>(count);
  Table.HeaderExtra.clear();
  Table.TerminatorAdded = true;
  return DBResult::Ok;
}

int32_t TSimpleDBase::ReadRecords() {
  return DbaseFile::WithOpenFile(TableFileName, [&](DbaseFile::FileHandle& File) {
    int32_t result = DBResult::Ok;
    // The header step has shown that the file holds this many bytes, so the
    // allocation is never larger than the file itself.
    ReplaceRecordBlock(Table.RecordCount, Table.RecordLength, [&](uint8_t* To, const uint8_t*) {
      const uint64_t size = static_cast<uint64_t>(Table.RecordLength) * Table.RecordCount;
      uint64_t got = 0;
      // (A header without terminator is mended only after this step.)
      result = File.ReadAllAt(Table.HeaderLength, To, size, DBResult::RecordsShort, got);
      // Whatever did not arrive reads as blanks, never as stale memory.
      if (got < size) std::memset(To + got, ' ', size - got);
    });
    return result;
  });
}

// ----------------------------------------------------------------- values

void TSimpleDBase::DBreadData(uint32_t FieldNum, uint32_t RecordNum, std::string& Value) const {
  Value.clear();
  if (Table.FieldCount == 0) return;
  if (FieldNum > Table.FieldCount) throw EDBreadError("DBreadData: FieldNum out of range!");
  if (RecordNum == 0 || RecordNum > Table.RecordCount)
    throw EDBreadError("DBreadData: RecordNum out of range! (" + std::to_string(RecordNum) + ")");
  if (!Table.RecordData) throw EDBreadError("DBreadData: no data in file!");

  const uint8_t* record = RecordAt(RecordNum);
  if (FieldNum == 0) {
    Value.assign(1, static_cast<char>(record[FieldSpan(0).Offset]));
    return;
  }
  // Converted straight into Value, whose memory a caller reading value
  // after value keeps.
  const FieldRange span = FieldSpan(FieldNum);
  if (span.Length > 0)
    CodePages::AppendUtf8(Table.CodePage, reinterpret_cast<const char*>(record + span.Offset), span.Length,
                          Value);
}

std::string TSimpleDBase::ValueAt(const uint8_t* Record, const FieldRange& Span) const {
  if (Span.Length == 0) return std::string();
  // Unconverted code pages come back byte for byte.
  return CodePages::ToUtf8(Table.CodePage, reinterpret_cast<const char*>(Record + Span.Offset), Span.Length);
}

int32_t TSimpleDBase::DBwriteData(const std::string& Value, uint32_t FieldNum, uint32_t RecordNum) {
  if (Table.FieldCount == 0) return 0;
  if (FieldNum > Table.FieldCount) throw EDBreadError("DBwriteData: FieldNum out of range!");
  if (RecordNum == 0 || RecordNum > Table.RecordCount)
    throw EDBreadError("DBwriteData: RecordNum out of range!");
  if (!Table.RecordData) throw EDBreadError("DBwriteData: no data in file!");

  uint8_t* record = RecordAt(RecordNum);
  if (FieldNum == 0) {
    if (Value.size() != 1) throw EDBreadError("DBwriteData: length of DELETED-marker <> 0");
    record[FieldSpan(0).Offset] = static_cast<uint8_t>(Value[0]);
    Table.Modified = true;
    return 0;
  }

  const DBField& field = Table.Fields[FieldNum - 1];
  if (FieldAutoIncrement(FieldNum)) throw EDBreadError(FieldMessages::AutoIncrement(*this, field));
  if (!FieldEditable(FieldNum)) throw EDBreadError(FieldMessages::ReadOnly(*this, field));
  NullBits bits;
  uint32_t flags = 0;
  const bool nullable = NullBitsOf(FieldNum, bits, flags) && bits.Null >= 0;
  // Empty text is what a null value shows; taking it over changes nothing.
  if (nullable && FlagBit(record, flags, bits.Null) && Value.empty()) return 0;
  const std::string text = FitToField(Value, field);
  if (text.size() > FieldWidth(FieldNum)) throw EDBreadError("DBwriteData:  length of String > FieldLength ");

  const FieldRange span = FieldSpan(FieldNum);
  PutFieldBytes(record + span.Offset, text, text.size() < span.Length ? text.size() : span.Length);
  if (nullable) SetFlagBit(record, flags, bits.Null, false);
  Table.Modified = true;
  return 0;
}

std::string TSimpleDBase::FitToField(const std::string& Value, const DBField& Field) const {
  switch (Field.FieldType) {
    case 'F':
    case 'N':
      // Numbers are checked by their own rule, which names what is wrong.
      return NumberForField(Value, Field);
    case 'D':
      return IsoDateToDbfDate(EncodeForField(Value, Field));
    default:
      return LeftJustify(EncodeForField(Value, Field), ::FieldWidth(Field, Table.LongChars));
  }
}

std::string TSimpleDBase::NumberForField(const std::string& Value, const DBField& field) const {
  const NumberFit fit = FitNumber(Value, field.FieldLength, field.FieldDecimals);
  if (fit.Result == NumberFit::Stored) return fit.Text;
  if (fit.Result == NumberFit::TooLong) throw EDBreadError(FieldMessages::NumberTooLong(*this, Value, field));
  throw EDBreadError(FieldMessages::NotANumber(*this, Value, field));
}

std::string TSimpleDBase::FieldNameShown(const DBField& Field) const {
  // Writers that know no other page write the names in the table's page
  // too (GBK, Big5 tables): read as bytes they would be no UTF-8 at all.
  // A dBase 7 name is longer than the descriptor held here.
  const bool held = !Table.Fields.empty() && &Field >= Table.Fields.data() &&
                    &Field < Table.Fields.data() + Table.Fields.size();
  const std::string name = Table.Level7 && held
                               ? Level7Name(static_cast<std::size_t>(&Field - Table.Fields.data()))
                               : FieldNameText(Field);
  return CodePages::ToUtf8(Table.CodePage, name.data(), name.size());
}

std::string TSimpleDBase::FieldName(uint32_t FieldNum) const {
  if (FieldNum < 1 || FieldNum > Table.Fields.size()) return std::string();
  return FieldNameShown(Table.Fields[FieldNum - 1]);
}

std::string FieldNameText(const DBField& Field) {
  std::size_t end = 0;
  while (end < sizeof Field.FieldName && Field.FieldName[end] != '\0')
    ++end;
  std::size_t begin = 0;
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (begin < end && blank(Field.FieldName[begin]))
    ++begin;
  while (end > begin && blank(Field.FieldName[end - 1]))
    --end;
  return std::string(Field.FieldName + begin, end - begin);
}

bool TSimpleDBase::IsRecordDeleted(uint32_t RecordNum) const {
  // Asked once a record by exports, sorts and counts: the mark byte is read
  // in place, with the same refusals as DBreadData.
  if (Table.FieldCount == 0) return false;
  if (RecordNum == 0 || RecordNum > Table.RecordCount)
    throw EDBreadError("DBreadData: RecordNum out of range! (" + std::to_string(RecordNum) + ")");
  if (!Table.RecordData) throw EDBreadError("DBreadData: no data in file!");
  return RecordAt(RecordNum)[FieldSpan(0).Offset] == '*';
}

std::string TSimpleDBase::TableCodePageToUtf8(const std::string& Text) const {
  return CodePages::ToUtf8(Table.CodePage, Text.data(), Text.size());
}

std::string TSimpleDBase::Utf8ToTableCodePage(const std::string& Text) const {
  return CodePages::FromUtf8(Table.CodePage, Text);
}

std::string TSimpleDBase::DbfDateToIsoDate(const std::string& Text) {
  if (Text.size() >= 8) {
    const char iso[10] = {Text[0], Text[1], Text[2], Text[3], '-', Text[4], Text[5], '-', Text[6], Text[7]};
    return std::string(iso, sizeof iso);
  }
  return Chars(Text, 1, 4) + "-" + Chars(Text, 5, 6) + "-" + Chars(Text, 7, 8);
}

std::string TSimpleDBase::DottedDateToIsoDate(const std::string& Text) {
  return Chars(Text, 7, 10) + "-" + Chars(Text, 4, 5) + "-" + Chars(Text, 1, 2);
}

std::string TSimpleDBase::IsoDateToDbfDate(const std::string& Text) {
  // The usual whole date in one piece; the parts of a shorter text as they come.
  if (Text.size() >= 10) {
    const char dbf[8] = {Text[0], Text[1], Text[2], Text[3], Text[5], Text[6], Text[8], Text[9]};
    return std::string(dbf, sizeof dbf);
  }
  return Chars(Text, 1, 4) + Chars(Text, 6, 7) + Chars(Text, 9, 10);
}
