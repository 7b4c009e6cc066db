/*
 * Tests UndoHistory against the table engine: each step kind keeps just enough bytes, taken around
 * a change, that Undo puts the table back byte for byte and Redo makes the change again. Shape
 * snapshots the engine's counts, raw field descriptors, header extra bytes, record block and sort
 * field, so "back as it was" is one comparison. The Undo fixture builds a three-record table in
 * SetUp, and the looping tests call SetUp again so that each case starts from it. Further tests
 * cover newest-first order and menu names, the byte budget that drops the oldest steps, the save
 * point, the engine's layout and block swaps, and Visual FoxPro null bits and autoincrement.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DbaseMarks.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "RowName.h"
#include "TempDir.h"
#include "UndoHistory.h"

namespace {

// Everything a step may change, byte for byte, so that "back as it was"
// is one comparison.
struct Shape {
  uint32_t RecordCount;
  uint16_t HeaderLength;
  uint16_t RecordLength;
  uint16_t FieldCount;
  // Holds the raw bytes of every DBField in order, so a change to any descriptor makes two Shapes
  // differ.
  std::string Fields;
  std::string HeaderExtra;
  std::string Records;
  // Compared too, so undoing a sort must also bring back which field the table counted as sorted
  // by.
  int32_t SortField;

  bool operator==(const Shape& Other) const {
    return RecordCount == Other.RecordCount && HeaderLength == Other.HeaderLength &&
           RecordLength == Other.RecordLength && FieldCount == Other.FieldCount && Fields == Other.Fields &&
           HeaderExtra == Other.HeaderExtra && Records == Other.Records && SortField == Other.SortField;
  }
};

// Used by gtest when a Shape comparison fails; descriptors and header extra bytes are left out of
// the message, so a difference there prints the same on both sides.
void PrintTo(const Shape& S, std::ostream* Out) {
  *Out << S.RecordCount << " records of " << S.RecordLength << " bytes, " << int(S.FieldCount)
       << " fields, header " << S.HeaderLength << ", records \"" << S.Records << "\"";
}

Shape ShapeOf(const TSimpleDBase& Db) {
  const DBFile& t = Db.Table;
  Shape s{t.RecordCount, t.HeaderLength, t.RecordLength, t.FieldCount, {}, t.HeaderExtra, {}, t.SortField};
  for (const DBField& f : t.Fields)
    s.Fields.append(reinterpret_cast<const char*>(&f), sizeof f);
  // Records stays empty when the table has no record block, so an empty table still compares.
  if (t.RecordData) s.Records.assign(reinterpret_cast<const char*>(t.RecordData.get()), t.RecordDataSize);
  return s;
}

class Undo : public ::testing::Test {
 protected:
  // Three records in a C(3) and an N(4,1) field, the last marked deleted,
  // with bytes kept behind the descriptors' terminator.
  void SetUp() override {
    // Two bytes follow the terminator, one of them NUL, and the third row carries the '*' deletion
    // mark, which the mark and packing cases rely on.
    const std::string file = Dir.Write("t.dbf", DbfBytes()
                                                    .Field("NAME", 'C', 3)
                                                    .Field("WERT", 'N', 4, 1)
                                                    .AfterTerminator(std::string("\0x", 2))
                                                    .Row({"ccc", " 3.0"})
                                                    .Row({"aaa", " 1.0"})
                                                    .Row({"bbb", " 2.0"}, '*')
                                                    .Build());
    ASSERT_EQ(Db.DBreadFile(file), 0);
    // Confirms the bytes after the terminator were kept as HeaderExtra, so every Shape comparison
    // covers them.
    ASSERT_EQ(Db.Table.HeaderExtra.size(), 2u);
  }
  // Must be called before the write it stands for, since it copies the cell's bytes as they are at
  // that moment.
  UndoHistory::Step CellStep(uint32_t Field, uint32_t Record) {
    return UndoHistory::CellBytes(Db, Field, Record, "Wert ändern");
  }
  TempDir Dir;
  TSimpleDBase Db;
};

// Each case makes its step and its change, then checks Undo, Redo and Undo again against the
// snapshots taken before and after, and that a second Undo has nothing left to take back.
TEST_F(Undo, EveryStepKindGoesBackAndForthByteForByte) {
  struct Case {
    const char* Name;
    // Takes the step before the change and makes the change.
    std::function<UndoHistory::Step(TSimpleDBase&)> Change;
  };
  const std::vector<Case> cases = {
      {"cell",
       [](TSimpleDBase& Engine) {
         UndoHistory::Step step = UndoHistory::CellBytes(Engine, 1, 2, "Wert ändern");
         EXPECT_EQ(Engine.DBwriteData("xy", 1, 2), 0);
         return step;
       }},
      {"marks",
       [](TSimpleDBase& Engine) {
         // Keeps the marks of records 1 and 3; the first is then set and the last (marked in
         // SetUp) cleared, so both bytes differ.
         UndoHistory::Step step = UndoHistory::MarkBytes(Engine, {1, 3}, "Löschmarken");
         EXPECT_EQ(SetRecordMarks(Engine, {1}, true), 1u);
         EXPECT_EQ(SetRecordMarks(Engine, {3}, false), 1u);
         return step;
       }},
      {"inserted record",
       [](TSimpleDBase& Engine) {
         // An insert has no old bytes to keep, so its step is made afterwards and holds only the
         // new record's position, 2 after inserting behind record 1.
         EXPECT_EQ(Engine.DBaddRecord(1), 0);
         return UndoHistory::InsertedRecord(2, "Datensatz einfügen");
       }},
      {"removed record",
       [](TSimpleDBase& Engine) {
         UndoHistory::Step step = UndoHistory::RemovedRecord(Engine, 2, "Datensatz löschen");
         EXPECT_EQ(Engine.DBdeleteRecord(2), 0);
         return step;
       }},
      {"removed last record",
       [](TSimpleDBase& Engine) {
         // Removing the last record checks that taking it back appends at the end of the block.
         UndoHistory::Step step = UndoHistory::RemovedRecord(Engine, 3, "Datensatz löschen");
         EXPECT_EQ(Engine.DBdeleteRecord(3), 0);
         return step;
       }},
      {"added field",
       [](TSimpleDBase& Engine) {
         UndoHistory::Step step = UndoHistory::WholeTable(Engine, "Feld hinzufügen");
         EXPECT_EQ(Engine.DBsetNewFieldData("NEU", 'C', 5), 0);
         EXPECT_EQ(Engine.AddField("NEU", 'C', 5), 0);
         return step;
       }},
      {"deleted field",
       [](TSimpleDBase& Engine) {
         UndoHistory::Step step = UndoHistory::WholeTable(Engine, "Feld löschen");
         EXPECT_EQ(Engine.DBdeleteField(1, "NAME"), 0);
         return step;
       }},
      {"packing",
       [](TSimpleDBase& Engine) {
         UndoHistory::Step step = UndoHistory::WholeTable(Engine, "Packen");
         // One record goes, the one marked in SetUp.
         EXPECT_EQ(PackRecords(Engine), 1u);
         return step;
       }},
      {"sort",
       [](TSimpleDBase& Engine) {
         UndoHistory::Step step = UndoHistory::WholeTable(Engine, "Sortieren");
         EXPECT_TRUE(Engine.DBsortByField(1, false));
         return step;
       }},
      {"records in another order",
       [](TSimpleDBase& Engine) {
         // A cycle of all three: each record elsewhere, the mark moving along.
         UndoHistory::Step step = UndoHistory::Reordered({3, 1, 2}, "Sortieren");
         // This step keeps only the order, three uint32_t values or 12 bytes, not the records
         // themselves.
         EXPECT_EQ(Engine.DBreorderRecords({3, 1, 2}), 0);
         EXPECT_EQ(step.Size(), 3 * sizeof(uint32_t));
         return step;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Reloads the fixture table, so no case sees what the previous one changed.
    SetUp();
    UndoHistory history;
    const Shape before = ShapeOf(Db);
    history.Add(c.Change(Db));
    const Shape after = ShapeOf(Db);
    // A change that left the Shape as it was would make every later check prove nothing.
    ASSERT_FALSE(after == before);

    // Cleared first so that the next check shows Undo itself marks the table modified.
    Db.SetModified(false);
    ASSERT_TRUE(history.Undo(Db));
    EXPECT_EQ(ShapeOf(Db), before);
    EXPECT_TRUE(Db.IsModified());
    EXPECT_FALSE(history.CanUndo());
    ASSERT_TRUE(history.Redo(Db));
    EXPECT_EQ(ShapeOf(Db), after);
    ASSERT_TRUE(history.Undo(Db));
    EXPECT_EQ(ShapeOf(Db), before);
    EXPECT_FALSE(history.Undo(Db));
  }
}

// Three steps in a row: UndoName names the newest, and RedoName stays empty until something has
// been undone.
TEST_F(Undo, StepsGoBackNewestFirstAndNameTheMenu) {
  UndoHistory history;
  const Shape start = ShapeOf(Db);
  history.Add(CellStep(2, 1));
  ASSERT_EQ(Db.DBwriteData("9.5", 2, 1), 0);
  const Shape edited = ShapeOf(Db);
  history.Add(UndoHistory::WholeTable(Db, "Sortieren"));
  ASSERT_TRUE(Db.DBsortByField(2, false));
  history.Add(UndoHistory::RemovedRecord(Db, 1, "Datensatz löschen"));
  ASSERT_EQ(Db.DBdeleteRecord(1), 0);

  EXPECT_EQ(history.UndoName(), "Datensatz löschen");
  EXPECT_EQ(history.RedoName(), "");
  ASSERT_TRUE(history.Undo(Db));
  // The removal and the sort are taken back, newest first, leaving the table as it was after the
  // edit.
  ASSERT_TRUE(history.Undo(Db));
  EXPECT_EQ(ShapeOf(Db), edited);
  EXPECT_EQ(history.UndoName(), "Wert ändern");
  EXPECT_EQ(history.RedoName(), "Sortieren");
  ASSERT_TRUE(history.Undo(Db));
  EXPECT_EQ(ShapeOf(Db), start);

  // A new step forgets what was undone.
  history.Add(CellStep(1, 3));
  // Adding a step after an undo drops the undone steps, so nothing is left to redo.
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(history.Redo(Db));
}

TEST_F(Undo, CellOutsideTheTableKeepsNothing) {
  // Record 0 and record 4 lie outside the table's records 1 to 3, so no bytes are kept for them.
  for (uint32_t record : {0u, 4u}) {
    SCOPED_TRACE(record);
    const UndoHistory::Step step = CellStep(1, record);
    EXPECT_TRUE(step.Spans.empty());
  }
  EXPECT_TRUE(UndoHistory::RemovedRecord(Db, 4, "x").RecordBytes.empty());
  EXPECT_TRUE(UndoHistory::MarkBytes(Db, {0, 4}, "x").Spans.empty());
}

// A step is kept only when its change changed something.
TEST_F(Undo, ChangedNothingTellsEmptyChangesApart) {
  // Nothing is true where ChangedNothing must see the table as unchanged by the step.
  struct Case {
    const char* Name;
    std::function<UndoHistory::Step(TSimpleDBase&)> Change;
    bool Nothing;
  };
  const std::vector<Case> cases = {
      {"same value",
       [this](TSimpleDBase& D) {
         auto s = CellStep(1, 1);
         D.DBwriteData("ccc", 1, 1);
         return s;
       },
       true},
      {"new value",
       [this](TSimpleDBase& D) {
         auto s = CellStep(1, 1);
         D.DBwriteData("zzz", 1, 1);
         return s;
       },
       false},
      {"mark already set",
       [](TSimpleDBase& D) {
         auto s = UndoHistory::MarkBytes(D, {3}, "x");
         SetRecordMarks(D, {3}, true);
         return s;
       },
       true},
      {"mark set",
       [](TSimpleDBase& D) {
         auto s = UndoHistory::MarkBytes(D, {1}, "x");
         SetRecordMarks(D, {1}, true);
         return s;
       },
       false},
      {"sort in order",
       [](TSimpleDBase& D) {
         // Sorting first means the sort whose step is taken next finds the records already in
         // order.
         D.DBsortByField(1, false);
         auto s = UndoHistory::WholeTable(D, "x");
         D.DBsortByField(1, false);
         return s;
       },
       true},
      {"sort",
       [](TSimpleDBase& D) {
         auto s = UndoHistory::WholeTable(D, "x");
         D.DBsortByField(1, false);
         return s;
       },
       false},
      {"order unchanged",
       [](TSimpleDBase& D) {
         auto s = UndoHistory::Reordered({1, 2, 3}, "x");
         D.DBreorderRecords({1, 2, 3});
         return s;
       },
       true},
      {"order changed",
       [](TSimpleDBase& D) {
         auto s = UndoHistory::Reordered({2, 1, 3}, "x");
         D.DBreorderRecords({2, 1, 3});
         return s;
       },
       false},
      {"field added",
       [](TSimpleDBase& D) {
         auto s = UndoHistory::WholeTable(D, "x");
         D.DBsetNewFieldData("NEU", 'C', 2);
         D.AddField("NEU", 'C', 2);
         return s;
       },
       false},
      {"record inserted",
       [](TSimpleDBase& D) {
         // The temporary record buffer is prepared before the insert, as in the last test of this
         // file; an inserted record always counts as a change.
         D.PrepareTempRecordBuffer();
         D.DBaddRecord(0);
         return UndoHistory::InsertedRecord(1, "x");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    const UndoHistory::Step before = c.Change(Db);
    EXPECT_EQ(UndoHistory::ChangedNothing(Db, before), c.Nothing);
  }
}

// The budget holds two whole-table steps with 10 bytes to spare, so the third one pushes out the
// oldest; Add returns true only when it dropped a step.
TEST_F(Undo, BytesHeldFollowTheStepsAndTheBudgetDropsTheOldest) {
  const uint64_t whole = UndoHistory::WholeTableSize(Db);
  UndoHistory history(2 * whole + 10);
  EXPECT_EQ(history.BudgetBytes(), 2 * whole + 10);
  EXPECT_EQ(history.BytesHeld(), 0u);
  const Shape start = ShapeOf(Db);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(history.Add(UndoHistory::WholeTable(Db, "Sortieren")));
    ASSERT_TRUE(Db.DBsortByField(1 + i, false));
  }
  EXPECT_GE(history.BytesHeld(), 2 * whole);
  EXPECT_TRUE(history.Add(UndoHistory::WholeTable(Db, "Sortieren")));
  ASSERT_TRUE(Db.DBsortByField(1, false));
  EXPECT_LE(history.BytesHeld(), history.BudgetBytes());

  // The first step is gone: two undos, and the table is sorted still.
  EXPECT_TRUE(history.Undo(Db));
  EXPECT_TRUE(history.Undo(Db));
  EXPECT_FALSE(history.Undo(Db));
  // The table still differs from the start, because the step of the first sort was dropped.
  EXPECT_FALSE(ShapeOf(Db) == start);

  // Clear frees every held byte and leaves nothing to redo.
  history.Clear();
  EXPECT_EQ(history.BytesHeld(), 0u);
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(Undo, StepLargerThanTheBudgetStaysUntilTheNextOne) {
  // One byte below a whole-table step, so the first step alone is already over the budget.
  UndoHistory history(UndoHistory::WholeTableSize(Db) - 1);
  const Shape start = ShapeOf(Db);
  EXPECT_FALSE(history.Add(UndoHistory::WholeTable(Db, "Feld löschen")));
  ASSERT_EQ(Db.DBdeleteField(2, "WERT"), 0);
  EXPECT_GT(history.BytesHeld(), history.BudgetBytes());
  ASSERT_TRUE(history.Undo(Db));
  EXPECT_EQ(ShapeOf(Db), start);
  ASSERT_TRUE(history.Redo(Db));

  // The next step pushes it out: the newest step always stays.
  EXPECT_TRUE(history.Add(CellStep(1, 1)));
  EXPECT_EQ(history.UndoName(), "Wert ändern");
  ASSERT_TRUE(history.Undo(Db));
  EXPECT_FALSE(history.CanUndo());
  // The field deletion stays done: its step was dropped, so only the cell edit could be undone.
  EXPECT_EQ(Db.Table.FieldCount, 1u);
}

// An empty history starts at the save point; MarkSaved sets it at the current step, and undoing or
// redoing back to that step counts as being there again.
TEST_F(Undo, SavePoint) {
  UndoHistory history;
  EXPECT_TRUE(history.AtSavePoint());
  history.Add(CellStep(1, 1));
  ASSERT_EQ(Db.DBwriteData("x", 1, 1), 0);
  EXPECT_FALSE(history.AtSavePoint());
  history.MarkSaved();
  EXPECT_TRUE(history.AtSavePoint());
  history.Add(CellStep(1, 2));
  ASSERT_EQ(Db.DBwriteData("y", 1, 2), 0);
  EXPECT_FALSE(history.AtSavePoint());

  ASSERT_TRUE(history.Undo(Db));
  EXPECT_TRUE(history.AtSavePoint());
  ASSERT_TRUE(history.Undo(Db));
  EXPECT_FALSE(history.AtSavePoint());
  ASSERT_TRUE(history.Redo(Db));
  EXPECT_TRUE(history.AtSavePoint());

  // After ForgetSavePoint no position counts as saved until MarkSaved is called again.
  history.ForgetSavePoint();
  EXPECT_FALSE(history.AtSavePoint());
  history.MarkSaved();
  EXPECT_TRUE(history.AtSavePoint());

  // A new step after undoing past the saved state leaves no way back to it.
  ASSERT_TRUE(history.Undo(Db));
  // Undoing past the saved step and then adding a step drops the saved step from the history.
  history.Add(CellStep(1, 3));
  ASSERT_TRUE(history.Undo(Db));
  EXPECT_FALSE(history.AtSavePoint());

  history.Clear();
  EXPECT_TRUE(history.AtSavePoint());
}

TEST_F(Undo, DroppingTheSavedStateForgetsIt) {
  // Room for one whole-table step and 10 bytes, so the second Add drops the first step, the one
  // that led away from the saved state.
  UndoHistory history(UndoHistory::WholeTableSize(Db) + 10);
  history.MarkSaved();
  history.Add(UndoHistory::WholeTable(Db, "Sortieren"));
  ASSERT_TRUE(Db.DBsortByField(1, false));
  EXPECT_TRUE(history.Add(UndoHistory::WholeTable(Db, "Sortieren")));
  ASSERT_TRUE(Db.DBsortByField(2, false));
  ASSERT_TRUE(history.Undo(Db));
  EXPECT_FALSE(history.AtSavePoint());
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(Undo, LayoutSwapsThroughTheEngine) {
  // TakeLayout gives a copy with its own record block, so changing the engine's table leaves the
  // copy as it was.
  TableLayout kept = Db.TakeLayout();
  ASSERT_NE(kept.RecordData, nullptr);
  EXPECT_NE(kept.RecordData.get(), Db.Table.RecordData.get());
  const Shape before = ShapeOf(Db);
  ASSERT_EQ(Db.DBdeleteField(1, "NAME"), 0);
  const Shape after = ShapeOf(Db);
  Db.SetModified(false);
  // SwapLayout exchanges the engine's layout with the one given and marks the table modified;
  // TempRec follows the field count, two fields before the deletion and one after.
  Db.SwapLayout(kept);
  EXPECT_EQ(ShapeOf(Db), before);
  EXPECT_TRUE(Db.IsModified());
  EXPECT_EQ(Db.TempRec.size(), 2u);
  Db.SwapLayout(kept);
  EXPECT_EQ(ShapeOf(Db), after);
  EXPECT_EQ(Db.TempRec.size(), 1u);
}

TEST_F(Undo, BlockBytesStayInsideTheBlock) {
  const uint64_t size = Db.Table.RecordDataSize;
  struct Case {
    uint64_t At;
    uint64_t Count;
    bool Inside;
  };
  // Spans at the block's end and past it check the bounds: "size - 2, 3" reaches one byte beyond,
  // and UINT64_MAX checks that At + Count wrapping round is not taken as inside.
  for (const Case& c : {Case{0, 1, true}, Case{size - 3, 3, true}, Case{size - 2, 3, false},
                        Case{size, 1, false}, Case{UINT64_MAX, 2, false}}) {
    SCOPED_TRACE(c.At);
    const std::string bytes = Db.BlockBytes(c.At, c.Count);
    EXPECT_EQ(bytes.size(), c.Inside ? c.Count : 0u);
    // SwapBlockBytes exchanges the block's bytes with the string's, so after a successful swap the
    // string holds the old bytes and a second swap restores them.
    std::string swapped(c.Count, '#');
    Db.SetModified(false);
    EXPECT_EQ(Db.SwapBlockBytes(c.At, swapped), c.Inside);
    EXPECT_EQ(Db.IsModified(), c.Inside);
    if (!c.Inside) continue;
    EXPECT_EQ(swapped, bytes);
    EXPECT_EQ(Db.BlockBytes(c.At, c.Count), std::string(c.Count, '#'));
    EXPECT_TRUE(Db.SwapBlockBytes(c.At, swapped));
    EXPECT_EQ(Db.BlockBytes(c.At, c.Count), bytes);
  }
}

// A table sorted by its last field, which is then deleted: taking back a
// record removed afterwards puts it back, and the field deletion and the
// sort go back after it.
TEST_F(Undo, ARemovedRecordComesBackAfterTheSortFieldWasDeleted) {
  UndoHistory history;
  history.Add(UndoHistory::WholeTable(Db, "Sortieren"));
  ASSERT_TRUE(Db.DBsortByField(2, false));
  const Shape sorted = ShapeOf(Db);
  history.Add(UndoHistory::WholeTable(Db, "Feld löschen"));
  ASSERT_EQ(Db.DBdeleteField(2, "WERT"), 0);
  const Shape deleted = ShapeOf(Db);
  history.Add(UndoHistory::RemovedRecord(Db, 1, "Datensatz löschen"));
  ASSERT_EQ(Db.DBdeleteRecord(1), 0);
  const Shape removed = ShapeOf(Db);

  ASSERT_TRUE(history.Undo(Db));
  EXPECT_EQ(ShapeOf(Db), deleted);
  ASSERT_TRUE(history.Undo(Db));
  EXPECT_EQ(ShapeOf(Db), sorted);
  // Undoing the sort step puts back the deleted field and with it the table's sort field 2.
  EXPECT_EQ(Db.Table.SortField, 2);
  ASSERT_TRUE(history.Redo(Db));
  ASSERT_TRUE(history.Redo(Db));
  EXPECT_EQ(ShapeOf(Db), removed);
  // A new record is refused by nothing the sort left behind.
  ASSERT_EQ(Db.PrepareTempRecordBuffer(), 0);
  // Shows an insert succeeds after the redos, with the sort field gone again.
  EXPECT_EQ(Db.DBaddRecord(0), 0);
}

// Visual FoxPro: A C(3) and B N(4) may hold null (bits 0 and 1), ID counts
// by itself (next 7, step 3), _NullFlags last. Record 1 is null nowhere.
std::string VisualFoxProTable() {
  DbfBytes t;
  t.Version(0x30).LanguageDriver(0x03);
  t.Field("A", 'C', 3).Flags(0x02).Field("ID", 'I', 4).Flags(0x0C).Field("B", 'N', 4).Flags(0x02);
  t.Field("_NullFlags", '0', 1).Flags(0x05);
  // Each record: the deletion byte, A as three bytes, ID as a 4-byte little-endian number, B as
  // four characters and a _NullFlags byte of 0.
  t.RawRecord(" abc" + DbfBytes::Le(1, 4) + "  12" + std::string(1, '\0'));
  t.RawRecord(" def" + DbfBytes::Le(4, 4) + "  34" + std::string(1, '\0'));
  std::string bytes = t.Build();
  const std::size_t id = 32 + 32 + 19;  // the second descriptor's byte 19
  bytes[id] = 7;
  bytes[id + 4] = 3;
  return bytes;
}

struct NullCellCase {
  const char* Name;
  uint32_t Field;
  std::string Value;
  friend void PrintTo(const NullCellCase& c, std::ostream* os) { *os << c.Name; }
};

class UndoNullCell : public ::testing::TestWithParam<NullCellCase> {};

// Writing a value into a null field clears its null bit; undoing the
// change makes it null again, and redoing it takes the value back.
TEST_P(UndoNullCell, TakesTheNullBitBack) {
  const NullCellCase& c = GetParam();
  TempDir dir;
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", VisualFoxProTable())), 0);
  // Recomputed at each use instead of held, so it always points at record 2 in the block the
  // engine has at that moment.
  auto record = [&db] { return db.Table.RecordData.get() + db.Table.RecordLength; };
  // Made null first, so the step taken next has the null bit set to bring back.
  ASSERT_EQ(db.DBsetNull(c.Field, 2, true), 0);
  const Shape null = ShapeOf(db);
  UndoHistory history;
  // Taken while the field is null, so undoing the write must restore the null bit as well as the
  // field's bytes.
  history.Add(UndoHistory::CellBytes(db, c.Field, 2, "Wert ändern"));
  ASSERT_EQ(db.DBwriteData(c.Value, c.Field, 2), 0);
  ASSERT_FALSE(db.FieldIsNull(c.Field, record()));
  const Shape written = ShapeOf(db);

  ASSERT_TRUE(history.Undo(db));
  EXPECT_TRUE(db.FieldIsNull(c.Field, record()));
  EXPECT_EQ(ShapeOf(db), null);
  ASSERT_TRUE(history.Redo(db));
  EXPECT_FALSE(db.FieldIsNull(c.Field, record()));
  EXPECT_EQ(ShapeOf(db), written);
}

INSTANTIATE_TEST_SUITE_P(Undo, UndoNullCell,
                         ::testing::Values(NullCellCase{"Text", 1, "xy"}, NullCellCase{"Number", 3, "7"}),
                         RowName());

// ID has no null bit, so its step keeps one span: its own four bytes, value 1 in record 1.
TEST(UndoNullCell, ACellWithoutNullBitKeepsOnlyItsBytes) {
  TempDir dir;
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", VisualFoxProTable())), 0);
  const UndoHistory::Step step = UndoHistory::CellBytes(db, 2, 1, "Wert ändern");
  ASSERT_EQ(step.Spans.size(), 1u);
  EXPECT_EQ(step.Spans[0].second, DbfBytes::Le(1, 4));
}

// A removed record comes back as it was: the autoincrement counter does
// not move on as it does for a new record.
TEST(UndoVisualFoxPro, ARemovedRecordComesBackWithoutCountingOn) {
  TempDir dir;
  TSimpleDBase db;
  ASSERT_EQ(db.DBreadFile(dir.Write("t.dbf", VisualFoxProTable())), 0);
  const Shape before = ShapeOf(db);
  UndoHistory history;
  // Taking the record back must leave the table exactly as it was read, the autoincrement counter
  // in ID's descriptor included.
  history.Add(UndoHistory::RemovedRecord(db, 1, "Datensatz löschen"));
  ASSERT_EQ(db.DBdeleteRecord(1), 0);
  const Shape after = ShapeOf(db);
  ASSERT_TRUE(history.Undo(db));
  EXPECT_EQ(ShapeOf(db), before);
  ASSERT_TRUE(history.Redo(db));
  EXPECT_EQ(ShapeOf(db), after);
}

}  // namespace
