// Undo and redo for the table held by the engine, back to the last save.
//
// Every step holds exactly what it takes to turn the table back, and taking
// it back turns the step into the one that redoes it: changed bytes swap
// with the bytes kept, an inserted record is cut out (and kept), a removed
// record is put back, records put in another order are put back in the
// order they had (which a sort keeps as four bytes a record), and a change
// of the fields or the number of records swaps the whole record block with
// the copy taken before it. Only those copies are large; they count against
// a budget, and the oldest steps are dropped when the budget is exceeded.
//
// Steps must be taken back in order: each relies on the table being as the
// step after it left it.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"

class UndoHistory {
 public:
  struct Step {
    enum class Kind { Bytes, RecordInserted, RecordRemoved, Reordered, Layout };
    Kind What = Kind::Bytes;
    std::string Name;  // shown in the menu: "Rückgängig: <Name>"
    // Bytes: places in the record block and the bytes to swap in.
    std::vector<std::pair<uint64_t, std::string>> Spans;
    // RecordInserted / RecordRemoved: the record's number and its bytes.
    uint32_t Record = 0;
    std::string RecordBytes;
    // Reordered: the order that turns the records back (Order[k] is the
    // number of the record that comes k-th), as DBreorderRecords takes it.
    std::vector<uint32_t> Order;
    // Layout: the table's shape and records as they were, with the memo
    // file (packing rewrites it).
    TableLayout Layout;

    uint64_t Size() const;
  };

  explicit UndoHistory(uint64_t Limit = kDefaultBudget) : Budget(Limit) {}
  static constexpr uint64_t kDefaultBudget = uint64_t{768} << 20;

  // Steps, captured before the change they undo. A cell keeps its field's
  // bytes and, in Visual FoxPro, the byte of _NullFlags with its null bit.
  static Step CellBytes(const TSimpleDBase& Engine, uint32_t Field, uint32_t Record, const std::string& Name);
  static Step MarkBytes(const TSimpleDBase& Engine, const std::vector<uint32_t>& Records,
                        const std::string& Name);
  // Whole records, for a change of several cells of each (a paste).
  static Step RecordsBytes(const TSimpleDBase& Engine, const std::vector<uint32_t>& Records,
                           const std::string& Name);
  // The whole record: for changes that touch a value and its null bit, or
  // a memo pointer (a memo written only appends to the memo file, so the
  // old pointer stays valid).
  static Step WholeRecord(const TSimpleDBase& Engine, uint32_t Record, const std::string& Name);
  static Step InsertedRecord(uint32_t Record, const std::string& Name);
  static Step RemovedRecord(const TSimpleDBase& Engine, uint32_t Record, const std::string& Name);
  // For putting the records in Order (as DBreorderRecords takes it).
  static Step Reordered(const std::vector<uint32_t>& Order, const std::string& Name);
  // Copies the record block; throws std::bad_alloc when it cannot.
  static Step WholeTable(const TSimpleDBase& Engine, const std::string& Name);
  // What WholeTable would keep, so a caller can skip a copy that could
  // never fit the budget.
  static uint64_t WholeTableSize(const TSimpleDBase& Engine);
  // True when Before, taken before a change, would leave the table as it
  // is now: the change changed nothing (the same value stored again, marks
  // already set, a sort that found the records in order), and the step is
  // not worth keeping. An inserted or removed record always changed it.
  static bool ChangedNothing(const TSimpleDBase& Engine, const Step& Before);

  // Adds a step done just now; the redo steps are gone. True when older
  // steps had to be dropped to stay within the budget.
  bool Add(Step Done);
  // Takes the newest step back (or redoes the newest undone step). False
  // when there is none. Throws what the engine throws; the step stays then.
  bool Undo(TSimpleDBase& Engine);
  bool Redo(TSimpleDBase& Engine);

  bool CanUndo() const { return !Done.empty(); }
  bool CanRedo() const { return !Undone.empty(); }
  std::string UndoName() const { return Done.empty() ? std::string() : Done.back().Name; }
  std::string RedoName() const { return Undone.empty() ? std::string() : Undone.back().Name; }
  // Forgets every step: after opening, saving or a new table.
  void Clear();
  // The table as it is now is the one saved.
  void MarkSaved();
  // The table held has never been saved: no state is the saved one.
  void ForgetSavePoint() { SavePointKnown = false; }
  // True when undo and redo have brought the table back to the saved state.
  bool AtSavePoint() const { return SavePointKnown && SavePoint == Done.size(); }
  // What the undo and redo steps keep, kept up to date as they change.
  uint64_t BytesHeld() const { return Held; }
  uint64_t BudgetBytes() const { return Budget; }

 private:
  // The first Length bytes of each of Records.
  static Step RecordSpans(const TSimpleDBase& Engine, const std::vector<uint32_t>& Records, uint64_t Length,
                          const std::string& Name);
  // Takes Step back on Engine and leaves in it what redoes it.
  static void Apply(TSimpleDBase& Engine, Step& Change);
  // Applies the newest step of From and moves it to To.
  template <typename From, typename To>
  bool Move(TSimpleDBase& Engine, From& Steps, To& Target);

  uint64_t Budget;
  uint64_t Held = 0;
  std::deque<Step> Done;
  std::vector<Step> Undone;
  std::size_t SavePoint = 0;
  bool SavePointKnown = true;
};
