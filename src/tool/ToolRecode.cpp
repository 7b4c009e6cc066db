#include "CodePages.h"
#include "DbaseSimpleAccess.h"
#include "ToolCommands.h"

bool RecodeTable(TSimpleDBase& Table, uint16_t Target, std::string& Refusal) {
  DBFile& t = Table.Table;
  const uint16_t source = t.CodePage;
  const std::string targetName = TSimpleDBase::CodePageDescription(Target);
  if (source == 0 || !CodePages::IsConverted(source)) {
    Refusal = "Die Codepage der Tabelle ist unbekannt; ihr Text lässt sich nicht umwandeln.";
    return false;
  }
  std::vector<uint32_t> fields;
  for (uint32_t f = 1; f <= t.FieldCount; ++f) {
    const char type = t.Fields[f - 1].FieldType;
    // The memo file is never rewritten, so its text would stay in the old
    // page while the table says the new one.
    if (type == 'M') {
      Refusal = "Die Tabelle hat Memofelder (" + FieldNameText(t.Fields[f - 1]) +
                "); deren Text wandelt orvella-tool nicht um.";
      return false;
    }
    if (type == 'C' && !Table.FieldIsSystem(f)) fields.push_back(f);
  }
  const std::vector<FieldRange> spans = Table.FieldSpans();
  std::string block = Table.BlockBytes(0, t.RecordDataSize);
  for (uint32_t r = 1; r <= t.RecordCount; ++r) {
    const uint64_t start = static_cast<uint64_t>(r - 1) * t.RecordLength;
    const uint8_t* record = reinterpret_cast<const uint8_t*>(block.data()) + start;
    for (const uint32_t f : fields) {
      const FieldRange& span = spans[f - 1];
      if (span.Length == 0 || Table.FieldIsNull(f, record)) continue;
      std::string text = CodePages::ToUtf8(source, block.data() + start + span.Offset, span.Length);
      text.erase(text.find_last_not_of(' ') + 1);
      CodePages::Encoded encoded = CodePages::Encode(Target, text);
      const std::string where =
          " in Datensatz " + std::to_string(r) + ", Feld " + FieldNameText(t.Fields[f - 1]);
      if (!encoded.Refused.empty()) {
        Refusal = "Das Zeichen \"" + encoded.Refused.front() + "\"" + where + " gibt es in der Codepage " +
                  targetName + " nicht.";
        return false;
      }
      if (encoded.Bytes.size() > span.Length) {
        Refusal = "Der Wert" + where + " braucht in der Codepage " + targetName + " " +
                  std::to_string(encoded.Bytes.size()) + " Bytes, das Feld hat nur " +
                  std::to_string(span.Length) + ".";
        return false;
      }
      encoded.Bytes.resize(span.Length, ' ');
      block.replace(start + span.Offset, span.Length, encoded.Bytes);
    }
  }
  if (!block.empty() && !Table.SwapBlockBytes(0, block)) {
    Refusal = "Die Datensätze ließen sich nicht ersetzen.";
    return false;
  }
  // The page is recorded as a choice for a table that names none; a .cpg
  // file the table came with is written anew so it says the same.
  const bool hadSidecar = !t.SidecarText.empty();
  t.LanguageDriver = 0;
  if (Table.ChooseCodePage(Target) != 0 || Table.RecordChosenCodePage() != 0) {
    Refusal = "Die Codepage " + std::to_string(Target) + " kann Orvella nicht schreiben.";
    return false;
  }
  if (hadSidecar && !t.WriteSidecar) {
    t.SidecarText = CodePages::Name(Target);
    t.WriteSidecar = true;
  }
  t.Modified = true;
  return true;
}
