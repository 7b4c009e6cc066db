// TableDocument, values: the one way a value goes into the table. Typed,
// pasted and edited text meets the same rule (ReadFieldInput) before
// anything is written, and each change is one undo step.
#include <QCoreApplication>
#include <algorithm>

#include "TableDocument.h"

FieldInput TableDocument::SetValue(uint32_t Field, uint32_t Record, const std::string& Typed) {
  TSimpleDBase& engine = *Table;
  FieldInput input = ReadFieldInput(engine, Field, Typed);
  if (!input.Ok()) return input;
  if (Record == 0 || Record > engine.Table.RecordCount) {
    input.Result = FieldInput::Outcome::Refused;
    input.Reason = "Datensatz " + std::to_string(Record) + " gibt es nicht.";
    return input;
  }
  try {
    Run(UndoHistory::CellBytes(engine, Field, Record, QT_TRANSLATE_NOOP("UndoStep", "Wert ändern")),
        [&](TSimpleDBase& Changed) { return Changed.DBwriteData(input.Value, Field, Record); });
  } catch (const EDBreadError& Refused) {
    // The rule let it pass, yet the engine refused it: nothing was stored.
    input.Result = FieldInput::Outcome::Refused;
    input.Reason = Refused.what();
    return input;
  }
  emit ValuesChanged(Record, Record);
  return input;
}

int32_t TableDocument::SetMemo(uint32_t Field, uint32_t Record, const std::string& Edited) {
  TSimpleDBase& engine = *Table;
  std::string before;
  engine.DBreadText(Field, Record, before);
  // KeepLineEnds takes any break the editor hands back as a plain one.
  const std::string text = KeepLineEnds(before, Edited);
  // Writing the same text again would still take new memo blocks.
  if (text == before) return 0;
  const int32_t result =
      Run(UndoHistory::WholeRecord(engine, Record, QT_TRANSLATE_NOOP("UndoStep", "Memo ändern")),
          [&](TSimpleDBase& Changed) { return Changed.DBwriteMemo(Field, Record, text); });
  if (result == 0) emit ValuesChanged(Record, Record);
  return result;
}

int32_t TableDocument::SetNull(uint32_t Field, uint32_t Record, bool Null) {
  TSimpleDBase& engine = *Table;
  const int32_t result = Run(
      UndoHistory::WholeRecord(engine, Record,
                               Null ? QT_TRANSLATE_NOOP("UndoStep", "Auf NULL setzen")
                                    : QT_TRANSLATE_NOOP("UndoStep", "NULL aufheben")),
      [&](TSimpleDBase& Changed) { return Changed.DBsetNull(Field, Record, Null); });
  emit ValuesChanged(Record, Record);
  return result;
}

std::vector<TableDocument::Refusal> TableDocument::ReadCells(
    const std::vector<uint32_t>& Records, uint32_t FirstField, const std::vector<std::vector<std::string>>& Values,
    std::vector<std::vector<std::string>>& Stored) const {
  std::vector<Refusal> refused;
  Stored.assign(Values.size(), {});
  for (std::size_t row = 0; row < Values.size(); ++row) {
    const uint32_t record = row < Records.size() ? Records[row] : 0;
    for (std::size_t col = 0; col < Values[row].size(); ++col) {
      const uint32_t field = FirstField + static_cast<uint32_t>(col);
      FieldInput input = ReadFieldInput(*Table, field, Values[row][col]);
      // What goes in when the block is stored: the value, or what a value
      // too long for its field is cut to, should the user allow cuts.
      Stored[row].push_back(input.Ok() ? std::move(input.Value) : input.Cut);
      if (input.Ok()) continue;
      Refusal why;
      why.Record = record;
      why.Field = field;
      why.Reason = std::move(input.Reason);
      why.TooLong = input.Result == FieldInput::Outcome::TooLong;
      why.Typed = Values[row][col];
      why.Cut = std::move(input.Cut);
      refused.push_back(std::move(why));
    }
  }
  return refused;
}

int64_t TableDocument::PasteCells(const std::vector<uint32_t>& Records, uint32_t FirstField,
                                  const std::vector<std::vector<std::string>>& Values, bool AllowCuts,
                                  std::vector<Refusal>& Refused) {
  std::vector<std::vector<std::string>> stored;
  Refused = ReadCells(Records, FirstField, Values, stored);
  bool onlyCuts = true;
  for (const Refusal& why : Refused)
    onlyCuts = onlyCuts && why.TooLong;
  if (!Refused.empty() && !(AllowCuts && onlyCuts)) return -1;
  Refused.clear();

  TSimpleDBase& engine = *Table;
  const uint32_t before = engine.Table.RecordCount;
  const bool wasModified = engine.IsModified();
  const uint64_t appended = Values.size() > Records.size() ? Values.size() - Records.size() : 0;
  if (appended > UINT32_MAX - before) return -1;
  // Records appended change the block's size: only a copy of the whole
  // table takes that back. Otherwise the touched records suffice.
  const bool whole = appended > 0 && UndoHistory::WholeTableSize(engine) <= Steps.BudgetBytes();
  UndoHistory::Step step = whole ? UndoHistory::WholeTable(engine, "Einfügen")
                                 : UndoHistory::RecordsBytes(engine, Records, "Einfügen");
  if (appended > 0 && engine.DBappendBlankRecords(static_cast<uint32_t>(appended)) != 0) return -1;
  for (std::size_t row = 0; row < Values.size(); ++row) {
    const uint32_t record =
        row < Records.size() ? Records[row] : before + static_cast<uint32_t>(row - Records.size()) + 1;
    for (std::size_t col = 0; col < Values[row].size(); ++col) {
      const uint32_t field = FirstField + static_cast<uint32_t>(col);
      try {
        engine.DBwriteData(stored[row][col], field, record);
      } catch (const EDBreadError& Error) {
        Refused.push_back({record, field, Error.what(), false, Values[row][col], {}});
      }
    }
  }
  if (!Refused.empty()) {
    // Nothing of a refused paste stays: what was stored goes back.
    TakeBack(engine, std::move(step), wasModified);
    if (!whole)
      for (uint64_t k = 0; k < appended; ++k)
        engine.DBdeleteRecord(engine.Table.RecordCount);
    engine.SetModified(wasModified);
    return -1;
  }
  if (appended == 0 && UndoHistory::ChangedNothing(engine, step)) {
    // The same values again: nothing to take back, nothing changed.
    engine.SetModified(wasModified);
    return 0;
  }
  if (whole || appended == 0) {
    const uint32_t first = Records.empty() ? before + 1 : Records.front();
    Keep(std::move(step), {first, FirstField});
  } else {
    ClearSteps();
    emit Note(tr("Die Tabelle ist zu groß, um „Einfügen“ rückgängig machen zu können."));
    emit UndoStateChanged();
  }
  SetModified(true);
  if (appended > 0) emit RecordsAppended(static_cast<uint32_t>(appended));
  if (appended == 0 && !Records.empty()) {
    uint32_t low = Records.front(), high = Records.front();
    for (uint32_t r : Records) {
      low = std::min(low, r);
      high = std::max(high, r);
    }
    emit ValuesChanged(low, high);
  }
  return static_cast<int64_t>(appended);
}
