#include "UndoHistory.h"

#include <cstring>
#include <utility>

namespace {

uint64_t RecordOffset(const TSimpleDBase& Engine, uint32_t Record) {
  return static_cast<uint64_t>(Record - 1) * Engine.Table.RecordLength;
}

}  // namespace

namespace {

// The order that undoes Order: where Order puts record r at place k, it
// puts record k back at place r. Numbers outside the order are left out;
// such an order is refused by the engine anyway.
std::vector<uint32_t> Inverse(const std::vector<uint32_t>& Order) {
  std::vector<uint32_t> back(Order.size(), 0);
  for (std::size_t k = 0; k < Order.size(); ++k)
    if (Order[k] >= 1 && Order[k] <= Order.size()) back[Order[k] - 1] = static_cast<uint32_t>(k + 1);
  return back;
}

bool Unmoved(const std::vector<uint32_t>& Order) {
  for (std::size_t k = 0; k < Order.size(); ++k)
    if (Order[k] != k + 1) return false;
  return true;
}

}  // namespace

uint64_t UndoHistory::Step::Size() const {
  uint64_t size = RecordBytes.size() + Layout.RecordDataSize + Layout.HeaderExtra.size() +
                  Layout.Fields.size() * sizeof(DBField) + Layout.MemoBytes.HeldBytes();
  for (const auto& span : Spans)
    size += span.second.size() + sizeof(span);
  return size + Order.size() * sizeof(uint32_t);
}

UndoHistory::Step UndoHistory::CellBytes(const TSimpleDBase& Engine, uint32_t Field, uint32_t Record,
                                         const std::string& Name) {
  Step change;
  change.What = Step::Kind::Bytes;
  change.Name = Name;
  const FieldRange span = Engine.FieldSpan(Field);
  if (Record == 0 || Record > Engine.Table.RecordCount || span.Length == 0) return change;
  const uint64_t at = RecordOffset(Engine, Record) + span.Offset;
  std::string bytes = Engine.BlockBytes(at, span.Length);
  if (bytes.size() == span.Length) change.Spans.emplace_back(at, std::move(bytes));
  // Writing a value clears its null bit; the byte holding it comes back
  // too, or a null value would come back as blanks.
  const FieldRange flags = Engine.NullFlagsSpan(Field);
  if (flags.Length > 0 && !change.Spans.empty()) {
    const uint64_t flagsAt = RecordOffset(Engine, Record) + flags.Offset;
    std::string flagBytes = Engine.BlockBytes(flagsAt, flags.Length);
    if (flagBytes.size() == flags.Length) change.Spans.emplace_back(flagsAt, std::move(flagBytes));
  }
  return change;
}

UndoHistory::Step UndoHistory::RecordSpans(const TSimpleDBase& Engine, const std::vector<uint32_t>& Records,
                                           uint64_t Length, const std::string& Name) {
  Step change;
  change.What = Step::Kind::Bytes;
  change.Name = Name;
  for (uint32_t r : Records) {
    if (r == 0 || r > Engine.Table.RecordCount) continue;
    const uint64_t at = RecordOffset(Engine, r);
    std::string bytes = Engine.BlockBytes(at, Length);
    if (bytes.size() == Length) change.Spans.emplace_back(at, std::move(bytes));
  }
  return change;
}

UndoHistory::Step UndoHistory::MarkBytes(const TSimpleDBase& Engine, const std::vector<uint32_t>& Records,
                                         const std::string& Name) {
  return RecordSpans(Engine, Records, 1, Name);
}

UndoHistory::Step UndoHistory::RecordsBytes(const TSimpleDBase& Engine, const std::vector<uint32_t>& Records,
                                            const std::string& Name) {
  return RecordSpans(Engine, Records, Engine.Table.RecordLength, Name);
}

UndoHistory::Step UndoHistory::WholeRecord(const TSimpleDBase& Engine, uint32_t Record, const std::string& Name) {
  return RecordsBytes(Engine, {Record}, Name);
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
  if (Record >= 1 && Record <= Engine.Table.RecordCount)
    change.RecordBytes = Engine.BlockBytes(RecordOffset(Engine, Record), Engine.Table.RecordLength);
  return change;
}

uint64_t UndoHistory::WholeTableSize(const TSimpleDBase& Engine) {
  const DBFile& table = Engine.Table;
  return table.RecordDataSize + table.Fields.size() * sizeof(DBField) + table.HeaderExtra.size() +
         table.MemoBytes.HeldBytes();
}

bool UndoHistory::ChangedNothing(const TSimpleDBase& Engine, const Step& Before) {
  const DBFile& now = Engine.Table;
  switch (Before.What) {
    case Step::Kind::Bytes:
      for (const auto& [at, bytes] : Before.Spans)
        if (Engine.BlockBytes(at, bytes.size()) != bytes) return false;
      return true;
    case Step::Kind::Layout: {
      const TableLayout& was = Before.Layout;
      return now.RecordCount == was.RecordCount && now.RecordLength == was.RecordLength &&
             now.HeaderLength == was.HeaderLength && now.FieldCount == was.FieldCount &&
             now.HeaderExtra == was.HeaderExtra && now.Fields.size() == was.Fields.size() &&
             now.RecordDataSize == was.RecordDataSize && now.Version == was.Version &&
             now.MemoState == was.MemoState && now.MemoBytes == was.MemoBytes &&
             std::memcmp(now.Fields.data(), was.Fields.data(), now.Fields.size() * sizeof(DBField)) == 0 &&
             (now.RecordDataSize == 0 ||
              std::memcmp(now.RecordData.get(), was.RecordData.get(), now.RecordDataSize) == 0);
    }
    case Step::Kind::Reordered:
      return Unmoved(Before.Order);
    default:
      return false;
  }
}

UndoHistory::Step UndoHistory::Reordered(const std::vector<uint32_t>& Order, const std::string& Name) {
  Step change;
  change.What = Step::Kind::Reordered;
  change.Name = Name;
  change.Order = Inverse(Order);
  return change;
}

UndoHistory::Step UndoHistory::WholeTable(const TSimpleDBase& Engine, const std::string& Name) {
  Step change;
  change.What = Step::Kind::Layout;
  change.Name = Name;
  change.Layout = Engine.TakeLayout();
  return change;
}

void UndoHistory::Apply(TSimpleDBase& Engine, Step& Change) {
  switch (Change.What) {
    case Step::Kind::Bytes:
      for (auto& span : Change.Spans)
        Engine.SwapBlockBytes(span.first, span.second);
      break;
    case Step::Kind::RecordInserted: {
      Step removed = RemovedRecord(Engine, Change.Record, Change.Name);
      if (int32_t rc = Engine.DBdeleteRecord(Change.Record))
        throw EDBreadError("DBdeleteRecord: " + std::to_string(rc));
      Change = std::move(removed);
      break;
    }
    case Step::Kind::RecordRemoved: {
      // Back byte for byte. DBaddRecord would make a new record instead:
      // its autoincrement counters would move on, and a table sorted by a
      // field since deleted could refuse it.
      if (!Engine.PutBackRecord(Change.Record, Change.RecordBytes))
        throw EDBreadError("PutBackRecord: record " + std::to_string(Change.Record) + " does not fit");
      Change = InsertedRecord(Change.Record, Change.Name);
      break;
    }
    case Step::Kind::Reordered: {
      if (int32_t rc = Engine.DBreorderRecords(Change.Order))
        throw EDBreadError("DBreorderRecords: " + std::to_string(rc));
      Change.Order = Inverse(Change.Order);
      break;
    }
    case Step::Kind::Layout: {
      Engine.SwapLayout(Change.Layout);
      break;
    }
  }
  Engine.SetModified(true);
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

template <typename From, typename To>
bool UndoHistory::Move(TSimpleDBase& Engine, From& Steps, To& Target) {
  if (Steps.empty()) return false;
  const uint64_t before = Steps.back().Size();
  Apply(Engine, Steps.back());
  // The step now holds what redoes (or undoes) it, which may differ in size.
  Held = Held - before + Steps.back().Size();
  Target.push_back(std::move(Steps.back()));
  Steps.pop_back();
  return true;
}

bool UndoHistory::Undo(TSimpleDBase& Engine) {
  return Move(Engine, Done, Undone);
}

bool UndoHistory::Redo(TSimpleDBase& Engine) {
  return Move(Engine, Undone, Done);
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
