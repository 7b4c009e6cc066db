// Which code page a table's text is in, the user's choice of another one,
// recording that choice, and the conversion step of writing a value.
//
// Order of the sources when a table is loaded: a language-driver byte of
// the language-driver table; else a .cpg file beside the table
// (also over the "ANSI" bytes 0x57..0x59, which say no more than "some
// Windows page", as GIS programs keep the real one in the .cpg); else 1252
// for those ANSI bytes; else the text itself, memo texts included
// (CodePageDetect.h).
#include <algorithm>
#include <cstring>
#include <string>

#include "CodePageDetect.h"
#include "CodePages.h"
#include "DbaseFileAccess.h"
#include "SaveSet.h"
#include "DbaseMemo.h"
#include "DbaseSimpleAccess.h"
#include "FieldMessages.h"
#include "FieldRules.h"
#include "FilePaths.h"

namespace {

constexpr uint16_t kAnsiPage = 1252;

bool AnsiDriver(uint8_t Driver) {
  return Driver == 0x57 || Driver == 0x58 || Driver == 0x59;
}

// The row of a language-driver byte; the row of 0x00 (no mark) is no row
// of a page.
const LanguageDriverRow* RowOfDriver(uint8_t Driver) {
  for (int i = 0; i < LanguageDriverCount; ++i)
    if (i != NoCodePageRow && LanguageDriverTable[i].Driver == Driver) return &LanguageDriverTable[i];
  return nullptr;
}

// The first row of a page: where several bytes name one page, the earlier
// row's byte is the one recorded.
const LanguageDriverRow* RowOfPage(uint16_t CodePage) {
  for (int i = 0; i < LanguageDriverCount; ++i)
    if (i != NoCodePageRow && LanguageDriverTable[i].CodePage == CodePage) return &LanguageDriverTable[i];
  return nullptr;
}

// A byte of the language-driver table names the table's page: the header
// is explicit, and the user may still choose another page to read the text
// in.
bool NamesPage(uint8_t Driver) {
  return RowOfDriver(Driver) != nullptr;
}

// Field types whose bytes are text in the table's code page; numbers, dates,
// logicals and memo block numbers are ASCII by definition, and binary values
// (I, B, Y, T, O, Q, _NullFlags, Visual FoxPro memo pointers) say nothing
// about the page.
bool TextField(char Type) {
  return std::string("NFDLMGPWBIYTOQ0").find(Type) == std::string::npos;
}

constexpr uint64_t kMemoBytesForDetection = 4u << 20;

}  // namespace

std::string TSimpleDBase::MemoBytes(const uint8_t* Record, const FieldRange& Span) const {
  uint64_t block = 0;
  const bool binaryPointer = FieldRules::VisualFoxPro(Table.Version) && Span.Length == 4;
  if (!DbaseMemo::ParsePointer(Record + Span.Offset, Span.Length, binaryPointer, block) || block == 0)
    return std::string();
  DbaseMemo::MemoValue value = DbaseMemo::Read(Table.MemoLayout, Table.MemoBytes, block);
  return value.Kind == DbaseMemo::ValueKind::Text ? std::move(value.Bytes) : std::string();
}

namespace {

}  // namespace

std::string TSimpleDBase::CodePageDescription(uint16_t CodePage) {
  if (CodePage == 0) return LanguageDriverTable[NoCodePageRow].Text;
  if (const LanguageDriverRow* row = RowOfPage(CodePage)) return row->Text;
  const std::string name = CodePages::Name(CodePage);
  return std::to_string(CodePage) + (name.empty() ? std::string() : " " + name);
}

void TSimpleDBase::SetCodePage(uint16_t CodePage, CodePageOrigin Source) {
  const LanguageDriverRow* row =
      CodePage == 0 ? &LanguageDriverTable[NoCodePageRow] : RowOfPage(CodePage);
  Table.CodePage = CodePage;
  Table.CodePageIndex = row ? static_cast<uint8_t>(row - LanguageDriverTable + 1) : 0;
  Table.CodePageText = CodePageDescription(CodePage);
  Table.CodePageSource = Source;
}

void TSimpleDBase::ApplyLanguageDriver() {
  const LanguageDriverRow* row = RowOfDriver(Table.LanguageDriver);
  if (row) {
    Table.CodePage = row->CodePage;
    Table.CodePageIndex = static_cast<uint8_t>(row - LanguageDriverTable + 1);
    Table.CodePageText = row->Text;
    Table.CodePageSource = CodePageOrigin::Header;
  } else if (AnsiDriver(Table.LanguageDriver)) {
    SetCodePage(kAnsiPage, CodePageOrigin::Header);
  } else {
    SetCodePage(0, CodePageOrigin::None);
  }
}

void TSimpleDBase::SettleCodePage() {
  Table.SidecarText.clear();
  Table.WriteSidecar = false;
  if (NamesPage(Table.LanguageDriver)) return;
  std::string text;
  if (DbaseFile::ReadSidecar(TableFileName, text)) {
    if (const uint16_t page = CodePages::FromName(text)) {
      SetCodePage(page, CodePageOrigin::Sidecar);
      Table.SidecarText = text;
      return;
    }
  }
  if (AnsiDriver(Table.LanguageDriver)) return;

  CodePageDetect::Detector detector;
  const std::vector<FieldRange> spans = FieldSpans();
  const bool memos = Table.MemoState == MemoStatus::Loaded;
  // Memo texts can be long and many: a few megabytes of them tell enough.
  uint64_t memoBudget = kMemoBytesForDetection;
  if (Table.RecordData) {
    for (uint32_t r = 1; r <= Table.RecordCount && !detector.Decided(); ++r) {
      const uint8_t* record = RecordAt(r);
      for (std::size_t f = 0; f < spans.size(); ++f) {
        const char type = Table.Fields[f].FieldType;
        if (spans[f].Length == 0) continue;
        if (TextField(type)) {
          detector.Add(reinterpret_cast<const char*>(record + spans[f].Offset), spans[f].Length);
        } else if (type == 'M' && memos && memoBudget > 0) {
          const std::string memo = MemoBytes(record, spans[f]);
          detector.Add(memo.data(), memo.size());
          memoBudget -= std::min<uint64_t>(memoBudget, memo.size());
        }
      }
    }
  }
  const CodePageDetect::Detection result = detector.Result();
  SetCodePage(result.CodePage, result.Verdict == CodePageDetect::TextKind::AsciiOnly
                                   ? CodePageOrigin::AsciiOnly
                                   : CodePageOrigin::Detected);
}

int32_t TSimpleDBase::ChooseCodePage(uint16_t CodePage) {
  if (!CodePages::IsConverted(CodePage)) return DBResult::UnknownCodePage;
  SetCodePage(CodePage, CodePageOrigin::Chosen);
  Table.WriteSidecar = false;
  return 0;
}

bool TSimpleDBase::CodePageRecordable() const {
  return Table.CodePageSource == CodePageOrigin::Chosen && !NamesPage(Table.LanguageDriver);
}

int32_t TSimpleDBase::RecordChosenCodePage() {
  if (!CodePageRecordable()) return DBResult::UnknownCodePage;
  if (const LanguageDriverRow* row = RowOfPage(Table.CodePage)) {
    Table.LanguageDriver = row->Driver;
    Table.CodePageSource = CodePageOrigin::Header;
  } else {
    Table.SidecarText = CodePages::Name(Table.CodePage);
    Table.WriteSidecar = true;
    Table.CodePageSource = CodePageOrigin::Sidecar;
  }
  Table.Modified = true;
  return 0;
}

bool TSimpleDBase::TextBeyondAscii() const {
  if (!Table.RecordData) return false;
  const std::vector<FieldRange> spans = FieldSpans();
  const bool memos = Table.MemoState == MemoStatus::Loaded;
  for (uint32_t r = 1; r <= Table.RecordCount; ++r) {
    const uint8_t* record = RecordAt(r);
    for (std::size_t f = 0; f < spans.size(); ++f) {
      const char type = Table.Fields[f].FieldType;
      if (TextField(type)) {
        for (uint32_t k = 0; k < spans[f].Length; ++k)
          if (record[spans[f].Offset + k] >= 0x80) return true;
      } else if (type == 'M' && memos && spans[f].Length > 0) {
        for (const char c : MemoBytes(record, spans[f]))
          if (static_cast<uint8_t>(c) >= 0x80) return true;
      }
    }
  }
  return false;
}

bool TSimpleDBase::GuessedPageKept() const {
  // A page chosen over the one a .cpg file names is only a way to look: the
  // file goes on naming its page, as the header byte would.
  if (Table.CodePage == 0 || NamesPage(Table.LanguageDriver) || CodePages::FromName(Table.SidecarText) != 0)
    return false;
  switch (Table.CodePageSource) {
    case CodePageOrigin::Detected:
    case CodePageOrigin::AsciiOnly:
    case CodePageOrigin::Chosen:
      break;
    default:
      return false;
  }
  return !CodePages::Name(Table.CodePage).empty() && TextBeyondAscii();
}

int32_t TSimpleDBase::SaveSidecar(const std::string& Name, DbaseFile::SaveSet& Set, bool& Kept) {
  // Text read or written in a page that neither the header nor a .cpg
  // file names would be guessed anew at the next open, from other text,
  // and could read differently then: a .cpg file names the page from now
  // on (other programs read it too).
  const bool keep = GuessedPageKept();
  Kept = false;
  if (keep) {
    Table.SidecarText = CodePages::Name(Table.CodePage);
    Table.WriteSidecar = true;
  }
  if (Table.SidecarText.empty()) return 0;
  bool exists = false;
  DbaseFile::SidecarPath(Name, exists);
  // A .cpg file already there stays as it is, unless the user has just
  // chosen what it is to say. Saved under a new name without one, the table
  // takes its own along, so that it reads the same there.
  if (exists && !Table.WriteSidecar) return 0;
  // Written with the table, or not at all; the page's source is the .cpg
  // file once the save is through (Kept).
  DbaseFile::Replacement* file = nullptr;
  if (int32_t rc = Set.Add(DbaseFile::SidecarPath(Name, exists), file)) return rc;
  Kept = keep;
  return file->WriteAll(Table.SidecarText.data(), Table.SidecarText.size(), DBResult::SidecarNotWritten);
}

std::string TSimpleDBase::EncodeForField(const std::string& Value, const DBField& field) const {
  CodePages::Encoded encoded = CodePages::Encode(Table.CodePage, Value);
  if (!encoded.Refused.empty())
    throw EDBreadError(FieldMessages::CharactersRefused(Table.CodePageText, encoded.Refused));
  std::string& text = encoded.Bytes;
  const uint32_t width = ::FieldWidth(field, Table.LongChars);
  if (field.FieldType != 'D' && text.size() > width)
    text.resize(CodePages::FitPrefix(Table.CodePage, text, width));
  return text;
}

void TSimpleDBase::PutFieldBytes(uint8_t* To, const std::string& Text, std::size_t Count) const {
  // Where a page has two byte forms of one character (932 has several),
  // writing back what was read keeps the form the file had. Single-byte
  // pages read every byte as a character of its own: other bytes are
  // always other text there.
  const char* old = reinterpret_cast<const char*>(To);
  if (CodePages::IsMultiByte(Table.CodePage) &&
      CodePages::ToUtf8(Table.CodePage, old, Count) == CodePages::ToUtf8(Table.CodePage, Text.data(), Count))
    return;
  std::memcpy(To, Text.data(), Count);
}
