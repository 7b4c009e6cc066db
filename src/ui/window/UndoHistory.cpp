#include "UndoHistory.h"

#include <cstring>
#include <utility>

namespace {

uint8_t* RecordStart(DBFile& Table, uint32_t Record) {
  return Table.RecordData.get() + static_cast<uint64_t>(Record - 1) * Table.RecordLength;
}

}  // namespace

uint64_t UndoHistory::Step::Size() const {
  uint64_t size = RecordBytes.size() + RecordDataSize + HeaderExtra.size() + Fields.size() * sizeof(DBField);
  for (const auto& span : Spans)
    size += span.second.size() + sizeof(span);
  return size;
}

UndoHistory::Step UndoHistory::CellBytes(const TSimpleDBase& Engine, uint32_t Field, uint32_t Record,
                                         const std::string& Name) {
  Step change;
  change.What = Step::Kind::Bytes;
  change.Name = Name;
  const DBFile& table = Engine.Table;
  const TFieldSpan span = Engine.FieldSpan(Field);
  if (!table.RecordData || Record == 0 || Record > table.RecordCount || span.Length == 0) return change;
  const uint64_t at = static_cast<uint64_t>(Record - 1) * table.RecordLength + span.Offset;
  change.Spans.emplace_back(
      at, std::string(reinterpret_cast<const char*>(table.RecordData.get() + at), span.Length));
  return change;
}

UndoHistory::Step UndoHistory::MarkBytes(const TSimpleDBase& Engine, const std::vector<uint32_t>& Records,
                                         const std::string& Name) {
  Step change;
  change.What = Step::Kind::Bytes;
  change.Name = Name;
  const DBFile& table = Engine.Table;
  if (!table.RecordData) return change;
  for (uint32_t r : Records) {
    if (r == 0 || r > table.RecordCount) continue;
    const uint64_t at = static_cast<uint64_t>(r - 1) * table.RecordLength;
    change.Spans.emplace_back(at, std::string(1, static_cast<char>(table.RecordData[at])));
  }
  return change;
}

UndoHistory::Step UndoHistory::InsertedRecord(uint32_t Record, const std::string& Name) {
  Step change;
  change.What = Step::Kind::RecordInserted;
  change.Name = Name;
  change.Record = Record;
  return change;
}

UndoHistory::Step UndoHistory::RemovedRecord(const TSimpleDBase& Engine, uint32_t Record,
                                             const std::string& Name) {
  Step change;
  change.What = Step::Kind::RecordRemoved;
  change.Name = Name;
  change.Record = Record;
  const DBFile& table = Engine.Table;
  if (table.RecordData && Record >= 1 && Record <= table.RecordCount)
    change.RecordBytes.assign(reinterpret_cast<const char*>(table.RecordData.get()) +
                                  static_cast<uint64_t>(Record - 1) * table.RecordLength,
                              table.RecordLength);
  return change;
}

uint64_t UndoHistory::WholeTableSize(const TSimpleDBase& Engine) {
  return Engine.Table.RecordDataSize + Engine.Table.Fields.size() * sizeof(DBField) +
         Engine.Table.HeaderExtra.size();
}

UndoHistory::Step UndoHistory::WholeTable(const TSimpleDBase& Engine, const std::string& Name) {
  const DBFile& table = Engine.Table;
  Step change;
  change.What = Step::Kind::Layout;
  change.Name = Name;
  change.RecordCount = table.RecordCount;
  change.HeaderLength = table.HeaderLength;
  change.RecordLength = table.RecordLength;
  change.Fields = table.Fields;
  change.FieldCount = table.FieldCount;
  change.HeaderExtra = table.HeaderExtra;
  change.SortField = table.SortField;
  change.RecordDataSize = table.RecordDataSize;
  if (table.RecordData && table.RecordDataSize > 0) {
    change.RecordData.reset(new uint8_t[table.RecordDataSize]);
    std::memcpy(change.RecordData.get(), table.RecordData.get(), table.RecordDataSize);
  }
  return change;
}

void UndoHistory::Apply(TSimpleDBase& Engine, Step& Change) {
  DBFile& table = Engine.Table;
  switch (Change.What) {
    case Step::Kind::Bytes:
      for (auto& span : Change.Spans) {
        if (!table.RecordData || span.first + span.second.size() > table.RecordDataSize) continue;
        uint8_t* at = table.RecordData.get() + span.first;
        std::string now(reinterpret_cast<const char*>(at), span.second.size());
        std::memcpy(at, span.second.data(), span.second.size());
        span.second = std::move(now);
      }
      break;
    case Step::Kind::RecordInserted: {
      Step removed = RemovedRecord(Engine, Change.Record, Change.Name);
      if (int32_t rc = Engine.DBdeleteRecord(Change.Record))
        throw EDBreadError("DBdeleteRecord: " + std::to_string(rc));
      Change = std::move(removed);
      break;
    }
    case Step::Kind::RecordRemoved: {
      // A blank record goes in first; its bytes are then the kept ones.
      if (Engine.Table.FieldCount > 0) {
        if (int32_t rc = Engine.PrepareTempRecordBuffer())
          throw EDBreadError("PrepareTempRecordBuffer: " + std::to_string(rc));
      }
      if (int32_t rc = Engine.DBaddRecord(static_cast<int32_t>(Change.Record - 1)))
        throw EDBreadError("DBaddRecord: " + std::to_string(rc));
      if (Change.RecordBytes.size() == table.RecordLength)
        std::memcpy(RecordStart(table, Change.Record), Change.RecordBytes.data(), Change.RecordBytes.size());
      Change = InsertedRecord(Change.Record, Change.Name);
      break;
    }
    case Step::Kind::Layout:
      std::swap(table.RecordCount, Change.RecordCount);
      std::swap(table.HeaderLength, Change.HeaderLength);
      std::swap(table.RecordLength, Change.RecordLength);
      std::swap(table.Fields, Change.Fields);
      std::swap(table.FieldCount, Change.FieldCount);
      std::swap(table.HeaderExtra, Change.HeaderExtra);
      std::swap(table.RecordData, Change.RecordData);
      std::swap(table.RecordDataSize, Change.RecordDataSize);
      std::swap(table.SortField, Change.SortField);
      if (table.FieldCount > 0)
        Engine.PrepareTempRecordBuffer();
      else
        Engine.TempRec.clear();
      break;
  }
  table.Modified = true;
}

bool UndoHistory::Add(Step Change) {
  for (const Step& gone : Undone)
    Held -= gone.Size();
  Undone.clear();
  // The saved state lay among the undone steps: no step leads back to it.
  if (SavePointKnown && SavePoint > Done.size()) SavePointKnown = false;
  Held += Change.Size();
  Done.push_back(std::move(Change));
  bool dropped = false;
  while (Held > Budget && Done.size() > 1) {
    Held -= Done.front().Size();
    Done.pop_front();
    dropped = true;
    if (SavePoint == 0)
      SavePointKnown = false;
    else
      --SavePoint;
  }
  return dropped;
}

bool UndoHistory::Undo(TSimpleDBase& Engine) {
  if (Done.empty()) return false;
  const uint64_t before = Done.back().Size();
  Apply(Engine, Done.back());
  // The step now holds what redoes (or undoes) it, which may differ in size.
  Held = Held - before + Done.back().Size();
  Undone.push_back(std::move(Done.back()));
  Done.pop_back();
  return true;
}

bool UndoHistory::Redo(TSimpleDBase& Engine) {
  if (Undone.empty()) return false;
  const uint64_t before = Undone.back().Size();
  Apply(Engine, Undone.back());
  // The step now holds what redoes (or undoes) it, which may differ in size.
  Held = Held - before + Undone.back().Size();
  Done.push_back(std::move(Undone.back()));
  Undone.pop_back();
  return true;
}

void UndoHistory::Clear() {
  Done.clear();
  Undone.clear();
  Held = 0;
  SavePoint = 0;
  SavePointKnown = true;
}

void UndoHistory::MarkSaved() {
  SavePoint = Done.size();
  SavePointKnown = true;
}
