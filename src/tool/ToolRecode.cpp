// recode's conversion: every text of the table, its memo text included,
// worked out in the new page before anything changes.
#include "CodePages.h"
#include "DbaseSimpleAccess.h"
#include "ToolCommands.h"

namespace {

// Records are counted to the progress line in steps of this many.
constexpr uint32_t kProgressStep = 4096;

// A memo text that goes into the memo file anew, in the target page.
struct MemoRewrite {
  uint32_t Field;
  uint32_t Record;
  std::string Text;
};

// How the table's code page stands, to be put back when a memo cannot be
// written after the page has been changed.
struct PageState {
  explicit PageState(const DBFile& T)
      : CodePage(T.CodePage),
        CodePageIndex(T.CodePageIndex),
        CodePageText(T.CodePageText),
        Source(T.CodePageSource),
        SidecarText(T.SidecarText),
        WriteSidecar(T.WriteSidecar),
        LanguageDriver(T.LanguageDriver) {}
  void Restore(DBFile& T) const {
    T.CodePage = CodePage;
    T.CodePageIndex = CodePageIndex;
    T.CodePageText = CodePageText;
    T.CodePageSource = Source;
    T.SidecarText = SidecarText;
    T.WriteSidecar = WriteSidecar;
    T.LanguageDriver = LanguageDriver;
  }
  uint16_t CodePage;
  uint8_t CodePageIndex;
  std::string CodePageText;
  CodePageOrigin Source;
  std::string SidecarText;
  bool WriteSidecar;
  uint8_t LanguageDriver;
};

std::string Where(const TSimpleDBase& T, uint32_t Record, uint32_t Field) {
  return " in Datensatz " + std::to_string(Record) + ", Feld " + T.FieldName(Field);
}

// Text in page Target; false with Refusal naming the first character the
// page does not have.
bool Encode(uint16_t Target, const std::string& Text, const std::string& Where, std::string& Bytes,
            std::string& Refusal) {
  CodePages::Encoded encoded = CodePages::Encode(Target, Text);
  if (!encoded.Refused.empty()) {
    Refusal = "Das Zeichen \"" + encoded.Refused.front() + "\"" + Where + " gibt es in der Codepage " +
              TSimpleDBase::CodePageDescription(Target) + " nicht.";
    return false;
  }
  Bytes = std::move(encoded.Bytes);
  return true;
}

// True when some M field of some record has a value: its text would have to
// be converted.
bool AnyMemoValue(const TSimpleDBase& Table, const std::vector<uint32_t>& MemoFields) {
  std::string text;
  for (uint32_t r = 1; r <= Table.Table.RecordCount; ++r)
    for (const uint32_t f : MemoFields) {
      Table.DBreadText(f, r, text);
      if (!text.empty()) return true;
    }
  return false;
}

// Writes the memo texts in the page the table now has; false with Refusal
// set at the first one the memo file does not take.
bool WriteMemos(TSimpleDBase& Table, const std::vector<MemoRewrite>& Memos, std::string& Refusal) {
  for (const MemoRewrite& memo : Memos) {
    int32_t rc = 0;
    try {
      rc = Table.DBwriteMemo(memo.Field, memo.Record, memo.Text);
    } catch (const EDBreadError& e) {
      Refusal = e.what();
      return false;
    }
    if (rc == 0) continue;
    Refusal =
        "Das Memo" + Where(Table, memo.Record, memo.Field) +
        (rc == DBResult::MemoFileFull ? " passt nicht mehr in die Memodatei: ihre Blocknummern reichen "
                                        "nicht."
                                      : " lässt sich nicht schreiben (Code " + std::to_string(rc) + ").");
    return false;
  }
  return true;
}

}  // namespace

bool RecodeTable(TSimpleDBase& Table, uint16_t Target, std::string& Refusal, const RecodeProgress& Progress) {
  DBFile& t = Table.Table;
  const uint16_t source = t.CodePage;
  if (source == 0 || !CodePages::IsConverted(source)) {
    Refusal = "Die Codepage der Tabelle ist unbekannt; ihr Text lässt sich nicht umwandeln.";
    return false;
  }
  if (!CodePages::IsConverted(Target)) {
    Refusal = "Die Codepage " + std::to_string(Target) + " kann Orvella nicht schreiben.";
    return false;
  }
  std::vector<uint32_t> fields;
  std::vector<uint32_t> memoFields;
  for (uint32_t f = 1; f <= t.FieldCount; ++f) {
    if (Table.FieldIsSystem(f)) continue;
    const char type = t.Fields[f - 1].FieldType;
    if (type == 'C') fields.push_back(f);
    if (type == 'M') memoFields.push_back(f);
  }
  // Memo text that cannot be read cannot be converted; left as it is, it
  // would be read in the wrong page afterwards.
  const std::string memoProblem = memoFields.empty() ? std::string() : Table.MemoFileProblem();
  if (!memoProblem.empty() && AnyMemoValue(Table, memoFields)) {
    Refusal = memoProblem + " Der Memotext lässt sich so nicht umwandeln.";
    return false;
  }

  const std::vector<FieldRange> spans = Table.FieldSpans();
  std::string block = Table.BlockBytes(0, t.RecordDataSize);
  std::vector<MemoRewrite> memos;
  std::string bytes;
  for (uint32_t r = 1; r <= t.RecordCount; ++r) {
    const uint64_t start = static_cast<uint64_t>(r - 1) * t.RecordLength;
    const uint8_t* record = reinterpret_cast<const uint8_t*>(block.data()) + start;
    for (const uint32_t f : fields) {
      const FieldRange& span = spans[f - 1];
      if (span.Length == 0 || Table.FieldIsNull(f, record)) continue;
      std::string text = CodePages::ToUtf8(source, block.data() + start + span.Offset, span.Length);
      text.erase(text.find_last_not_of(' ') + 1);
      if (!Encode(Target, text, Where(Table, r, f), bytes, Refusal)) return false;
      if (bytes.size() > span.Length) {
        Refusal = "Der Wert" + Where(Table, r, f) + " braucht in der Codepage " +
                  TSimpleDBase::CodePageDescription(Target) + " " + std::to_string(bytes.size()) +
                  " Bytes, das Feld hat nur " + std::to_string(span.Length) + ".";
        return false;
      }
      bytes.resize(span.Length, ' ');
      block.replace(start + span.Offset, span.Length, bytes);
    }
    // Binary memos (and G and P fields, never listed) keep their bytes;
    // MemoWritable names the values that hold text.
    for (const uint32_t f : memoFields) {
      if (Table.FieldIsNull(f, record) || !Table.MemoWritable(f, r)) continue;
      std::string text = Table.FieldText(f, record);
      if (text.empty()) continue;
      if (!Encode(Target, text, " im Memo von" + Where(Table, r, f).substr(3), bytes, Refusal)) return false;
      memos.push_back({f, r, std::move(text)});
    }
    if (Progress && r % kProgressStep == 0) Progress(r, t.RecordCount);
  }

  // From here on nothing is refused but a memo the memo file does not take;
  // the table as it was is kept for that.
  TableLayout before;
  if (!memos.empty()) before = Table.TakeLayout();
  const PageState page(t);
  const bool modified = t.Modified;
  if (!block.empty() && !Table.SwapBlockBytes(0, block)) {
    Refusal = "Die Datensätze ließen sich nicht ersetzen.";
    return false;
  }
  // The page is recorded as a choice for a table that names none; a .cpg
  // file the table came with is written anew so it says the same.
  t.LanguageDriver = 0;
  Table.ChooseCodePage(Target);
  Table.RecordChosenCodePage();
  if (!WriteMemos(Table, memos, Refusal)) {
    Table.SwapLayout(before);
    page.Restore(t);
    t.Modified = modified;
    return false;
  }
  // The old texts' blocks are no longer pointed to.
  if (!memos.empty()) Table.CompactMemoFile();
  if (!page.SidecarText.empty() && !t.WriteSidecar) {
    t.SidecarText = CodePages::Name(Target);
    t.WriteSidecar = true;
  }
  if (Progress) Progress(t.RecordCount, t.RecordCount);
  t.Modified = true;
  return true;
}
