// The table being worked on, without any widget: the engine that holds it,
// the file it belongs to, its undo history and what the user has been told
// about it. The window's table page runs every change through here and
// follows the signals; nothing else writes the engine's table.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"
#include "DiskStamp.h"
#include "FieldInput.h"
#include "StructurePlan.h"
#include "UndoHistory.h"

class QFileSystemWatcher;

// The most records a window shows: the grid counts its rows in an int.
inline constexpr uint32_t kShownRecordLimit = 2147483647u;

// What a change does to the records and fields, so that the views can
// follow it.
struct TableEffect {
  enum class Kind { None, Written, Inserted, Removed, Reordered, FieldsAdded, FieldsReshaped };
  Kind What = Kind::None;
  // Written: the records whose bytes were written; Inserted: the new
  // record; Removed: the records gone (ascending, as numbered before).
  std::vector<uint32_t> Records;
  static TableEffect Written(std::vector<uint32_t> List) { return {Kind::Written, std::move(List)}; }
  static TableEffect Inserted(uint32_t Record) { return {Kind::Inserted, {Record}}; }
  static TableEffect Removed(std::vector<uint32_t> List) { return {Kind::Removed, std::move(List)}; }
  static TableEffect Reordered() { return {Kind::Reordered, {}}; }
  static TableEffect FieldsAdded() { return {Kind::FieldsAdded, {}}; }
  static TableEffect FieldsReshaped() { return {Kind::FieldsReshaped, {}}; }
};

class TableDocument : public QObject {
  Q_OBJECT
 public:
  explicit TableDocument(QObject* Parent = nullptr);
  ~TableDocument() override;

  // The table held; nullptr only after Close.
  TSimpleDBase* Engine() const { return Table.get(); }
  // The engine's three message boxes; kept across every table replaced.
  void SetEngineDialogs(EngineDialogs* Dialogs);

  const QString& FileName() const { return Name; }
  // The folder, ending in "/".
  const QString& FileDir() const { return Dir; }
  QString FilePath() const { return Dir + Name; }

  // ---- whole tables; each emits TableReplaced
  // The one-field table "New.dbf" in Folder, unchanged.
  void NewTable(const QString& Folder);
  // Loads Path into a fresh engine and takes it only when it loaded, so a
  // refused file leaves the table held as it was. 0 or the engine's code.
  int32_t Load(const QString& Path);
  // A table built elsewhere (an import), named Name in Folder; it was never
  // saved, so it counts as changed and no undo reaches a saved state.
  void Adopt(std::unique_ptr<TSimpleDBase> Built, const QString& Folder, const QString& FileName);
  // Releases the engine; the window is closing.
  void Close();

  // ---- saving: 0 or the engine's code. On success the document takes the
  // name written and the table counts as saved.
  int32_t Save() { return SaveAs(FilePath(), true); }
  int32_t SaveAs(const QString& Path, bool Overwrite);
  // The file the last failed load or save concerns, which may be the memo
  // or .cpg file beside the table; empty when the engine named none.
  QString FailedFilePath() const;

  // ---- the files on disk, which other programs may write while the table
  // is held here. The table file and its memo file are remembered as they
  // were when loaded or last saved, and watched while held.
  // True when either is there and no longer that file: another file under
  // the name (replaced by renaming), another size or time, or a file where
  // there was none. A file deleted meanwhile holds nothing to write over.
  bool ChangedOnDisk() const;
  // Loads the table's file again; the changes held are dropped. 0 or the
  // engine's code.
  int32_t Reload() { return Load(FilePath()); }

  // ---- the unsaved-changes state
  bool IsModified() const { return Table && Table->IsModified(); }
  void MarkModified();
  // The table as it is counts as saved; undo reaches back to here, no further.
  void MarkSaved();

  // ---- changes with their undo step
  // How a successful change sets the unsaved-changes state: when the step
  // shows that something changed, always, or as the engine set it.
  enum class Marking { WhenChanged, Always, ByEngine };
  using Change = std::function<int32_t(TSimpleDBase&)>;
  // How the fields changed: added behind the last, every field before them
  // where it was; or reshaped in any other way (removed, moved, renamed,
  // retyped), so that a field's number may name another field now.
  enum class FieldChange { Added, Reshaped };
  Q_ENUM(FieldChange)
  // What a change does to the records and fields (TableEffect). Run and
  // RunWholeTable tell it through the signals below once the change went
  // through; a change that fails or throws tells nothing.
  using Effect = TableEffect;
  // Runs Call on the engine with Before, taken just now, as its undo step.
  // When Call returns 0 the step is kept unless nothing changed, and Did is
  // told. Returns what Call returned; what Call throws passes through, with
  // no step kept.
  int32_t Run(UndoHistory::Step Before, const Change& Call, Marking How = Marking::WhenChanged,
              const Effect& Did = {});
  // The same with a copy of the whole table as the step. A table larger
  // than the whole undo budget is changed without a step: the steps so far
  // go, and Note says so.
  int32_t RunWholeTable(const std::string& StepName, const Change& Call, Marking How = Marking::WhenChanged,
                        const Effect& Did = {});
  // Puts the records in Order (as DBreorderRecords takes it); its undo step
  // keeps only the order, so a sort of any size can be taken back. Tells
  // RecordsReordered with Order.
  int32_t RunReorder(const std::string& StepName, const std::vector<uint32_t>& Order);
  const UndoHistory& History() const { return Steps; }
  // ---- values: every way a value goes in (the cell, the tool bar's box,
  // paste, the memo editor, the null command) comes through here, so one
  // rule decides what is stored and each change is one undo step. Each
  // emits ValuesChanged for the records it wrote.
  // Stores Typed in field Field of record Record by the input rule
  // (ReadFieldInput). Nothing is written unless the rule's answer is Ok;
  // the table counts as changed only when its bytes did.
  FieldInput SetValue(uint32_t Field, uint32_t Record, const std::string& Typed);
  // Memo text as an editor hands it back (LF line ends), stored with the
  // line ends the memo had (KeepLineEnds). Text equal to the stored text
  // writes nothing. 0 or the engine's code; throws EDBreadError (nothing
  // stored) for text the table's page cannot hold.
  int32_t SetMemo(uint32_t Field, uint32_t Record, const std::string& Edited);
  // Sets a nullable value to null or gives it its blank value back.
  int32_t SetNull(uint32_t Field, uint32_t Record, bool Null);
  // A value a paste could not store, and why; for a value only too long,
  // Cut is what would fit.
  struct Refusal {
    uint32_t Record = 0;  // 0 for a record still to be appended
    uint32_t Field = 0;
    std::string Reason;
    bool TooLong = false;
    std::string Typed;
    std::string Cut;
  };
  // Stores a block of values as typed (UTF-8) as one undo step: row k goes
  // to record Records[k], or for the rows beyond them to records appended
  // at the end; its values to the fields from FirstField on. Either every
  // value is stored, or none is and Refused lists why (the table as it
  // was). A value that is only too long for its field is cut to fit when
  // AllowCuts, else refused like any other. Returns the number of records
  // appended, or -1 when refused.
  int64_t PasteCells(const std::vector<uint32_t>& Records, uint32_t FirstField,
                     const std::vector<std::vector<std::string>>& Values, bool AllowCuts,
                     std::vector<Refusal>& Refused);
  // Appends Count blank records and has Fill write them (First is the first
  // new record's number) as one undo step, StepName. When Fill returns
  // false or throws, or the records cannot be added, the table is taken
  // back as it was; a step beyond the undo budget is kept as PasteCells
  // does (the steps so far go, and Note says so). True when kept.
  bool AppendRecords(uint32_t Count, const std::string& StepName,
                     const std::function<bool(TSimpleDBase&, uint32_t First)>& Fill);
  // Carries out a structure plan as one undo step. Preview takes it back
  // in any case, to tell what it would do. A refusal takes everything
  // back, as do values cut to a shorter field unless AllowCuts (2308
  // then); Outcome says which values and fields. 0 or the refusal's code.
  enum class StructureRun { Preview, Apply };
  int32_t ChangeStructure(const std::vector<PlannedField>& Plan, StructureRun How, bool AllowCuts,
                          StructureOutcome& Outcome);
  bool Undo();
  bool Redo();
  // Where the step the last Undo or Redo applied changed the table, so the
  // window can show it: the record, and the field when the step names one
  // (0 otherwise). Record 0 for a step of the whole table.
  struct Place {
    uint32_t Record = 0;
    uint32_t Field = 0;
    // The step changed values or marks alone: every record kept its place
    // and number, so a view's own order of them still holds.
    bool ValuesOnly = false;
  };
  const Place& RestoredPlace() const { return Restored; }

  // ---- what the user has been told
  // True once per table, before its first change, when it has an index
  // that Orvella does not keep up to date.
  bool TakeIndexNote();
  // Reads the text in another page; no byte changes. A page the table
  // could record counts as a change. 0 or the engine's code; on 0 it tells
  // CodePageChanged.
  int32_t ChooseCodePage(uint16_t CodePage);
  // True when a save should first ask whether to record the page: a page
  // chosen for a table whose header names none, or the page an unnamed
  // table is read in (only ASCII, or recognised from its text) once text
  // beyond ASCII was stored in it. Asked once per choice or table.
  bool TakeCodePageQuestion();
  // The page asked about was chosen by the user (otherwise it was assumed
  // or recognised).
  bool CodePageWasChosen() const;
  void RecordChosenCodePage();

 signals:
  // Another table is held: new, loaded or adopted.
  void TableReplaced();
  // Undo or redo changed the records or the fields.
  void TableRestored();
  void ModifiedChanged();
  void UndoStateChanged();
  // Values of the records First..Last changed in place (no record moved,
  // no field changed).
  void ValuesChanged(uint32_t First, uint32_t Last);
  // A record was inserted as Record; those from Record on moved up by one.
  void RecordInserted(uint32_t Record);
  // Count records were appended behind the last, maybe with values written
  // into records already there: a view shows them by filling anew.
  void RecordsAppended(uint32_t Count);
  // The records Removed (ascending, as numbered before) went; those
  // behind them moved down.
  void RecordsRemoved(const std::vector<uint32_t>& Removed);
  // The records were put in another order, none added or removed: Order as
  // DBreorderRecords took it, or empty when the engine chose the order.
  void RecordsReordered(const std::vector<uint32_t>& Order);
  // Fields were added or the fields reshaped; also told for a structure
  // plan carried out that left every field as it was.
  void FieldsChanged(TableDocument::FieldChange How);
  // The text is read in another code page: every text value shows anew.
  void CodePageChanged();
  // The table's file has another name or folder since a save under it.
  void Renamed();
  // A passing remark for the status bar.
  void Note(const QString& Text);
  // Another program changed the table's file or its memo file; raised once
  // for each state of the files, never for this document's own saves.
  void ChangedOnDiskNoted();

 private:
  void Replace(std::unique_ptr<TSimpleDBase> Next);
  // Takes back a change whose step was never kept: a refused or previewed
  // change leaves the table, and its unsaved-changes state, as they were.
  static void TakeBack(TSimpleDBase& Engine, UndoHistory::Step Step, bool WasModified);
  // The rule's answer for every value of a pasted block, without storing
  // any: Values[k] going to field FirstField + j of Records[k] (0 beyond
  // them). Stored gets what each value stores (a value too long, cut).
  std::vector<Refusal> ReadCells(const std::vector<uint32_t>& Records, uint32_t FirstField,
                                 const std::vector<std::vector<std::string>>& Values,
                                 std::vector<std::vector<std::string>>& Stored) const;
  // Keeps Done as the newest step; At says where it changed the table when
  // the step alone does not tell.
  void Keep(UndoHistory::Step Done);
  void Keep(UndoHistory::Step Done, Place At);
  // Tells the views what a change that went through did.
  void Tell(const Effect& Did);
  Place PlaceOf(const UndoHistory::Step& Step) const;
  void ClearSteps();
  // After undo or redo: the window follows, and the table counts as saved
  // exactly when the steps reached the saved state.
  bool Applied(bool Done);
  void SetModified(bool Modified);
  // The files as they are now count as this document's own; the watch
  // follows them.
  void RememberDisk();
  // A watched file or folder changed: watch a file put back by renaming
  // again, and tell when the files differ from what was remembered.
  void CheckDisk();

  std::unique_ptr<TSimpleDBase> Table;
  EngineDialogs* Dialogs = nullptr;
  QString Name;
  QString Dir;
  UndoHistory Steps;
  // The places of the undo and redo steps, newest last; the oldest undo
  // steps may have been dropped from Steps for its budget, never the newest.
  std::vector<Place> DonePlaces;
  std::vector<Place> UndonePlaces;
  Place Restored;
  bool IndexNoted = false;
  bool CodePageAsked = false;
  // Bytes beyond ASCII in the C fields when a table with an unnamed page
  // was taken: more at saving means such text was stored since.
  uint64_t UnnamedPageTextBytes = 0;
  QFileSystemWatcher* Watcher = nullptr;
  QString TablePath;  // the files remembered, and their stamps
  QString MemoPath;
  DiskStamp TableStamp;
  DiskStamp MemoStamp;
  DiskStamp NotedTable;  // the files' state last told of
  DiskStamp NotedMemo;
  ContentPrint TablePrint;  // the bytes loaded or saved, for a file only touched since
  ContentPrint MemoPrint;
};
