/*
 * Holds the table being worked on together with its file name and folder, its undo steps and the
 * places they touched, the disk stamps and content prints of the table and memo files, and what
 * the user has been asked. NewTable, Load and Adopt each hand a fresh engine to Replace, which
 * resets per-table state, then remember the files on disk. Changes go through Run, RunWholeTable,
 * RunReorder, AppendRecords or ChangeStructure: each takes an undo step before calling the engine
 * and keeps it only when bytes changed and it fits the budget, then signals the views. Undo and
 * Redo replay steps and set the modified state from the save point. A file watcher drives
 * CheckDisk, which compares the files with the stamps remembered at load or save.
 */
#include "TableDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <algorithm>

namespace {

// Adds '/' only when missing, so FilePath() = Dir + Name joins right: "/data" becomes "/data/".
QString WithDelimiter(const QString& Folder) {
  return Folder.endsWith(QLatin1Char('/')) ? Folder : Folder + QLatin1Char('/');
}

// The engine takes paths as std::string in the local file-name encoding; QFile::decodeName
// reverses this for paths the engine hands back.
std::string LocalPath(const QString& Path) {
  return QFile::encodeName(Path).toStdString();
}

// A page the engine assumed or recognised because neither the header nor a
// .cpg file names one; other programs cannot know it.
bool PageUnnamed(const TSimpleDBase& Engine) {
  const CodePageOrigin source = Engine.Table.CodePageSource;
  return Engine.Table.CodePage != 0 &&
         (source == CodePageOrigin::AsciiOnly || source == CodePageOrigin::Detected);
}

// The bytes above 0x7F in the C fields: text only a known page reads right.
// Counting stops once the count exceeds StopAbove.
uint64_t NonAsciiTextBytes(const TSimpleDBase& Engine, uint64_t StopAbove = UINT64_MAX) {
  // Counting is checked against StopAbove only after a whole record, so the result may pass it by
  // up to one record's C bytes; callers only test whether it exceeds the limit.
  const DBFile& table = Engine.Table;
  if (!table.RecordData) return 0;
  const std::vector<FieldRange> spans = Engine.FieldSpans();
  uint64_t count = 0;
  for (uint32_t record = 0; record < table.RecordCount; ++record) {
    // Computed in 64 bits, so record × RecordLength cannot overflow 32 bits.
    const uint8_t* bytes = table.RecordData.get() + uint64_t{table.RecordLength} * record;
    for (std::size_t f = 0; f < spans.size() && f < table.Fields.size(); ++f) {
      if (table.Fields[f].FieldType != 'C') continue;
      for (uint32_t k = 0; k < spans[f].Length; ++k)
        count += bytes[spans[f].Offset + k] >= 0x80;
    }
    if (count > StopAbove) break;
  }
  return count;
}

}  // namespace

TableDocument::TableDocument(QObject* Parent)
    : QObject(Parent),
      Table(std::make_unique<TSimpleDBase>()),
      Dir(WithDelimiter(QDir::currentPath())),
      Watcher(new QFileSystemWatcher(this)) {
  // Both signals go to CheckDisk; the folder signal catches a file replaced by renaming or deleted
  // and written again.
  connect(Watcher, &QFileSystemWatcher::fileChanged, this, [this] { CheckDisk(); });
  connect(Watcher, &QFileSystemWatcher::directoryChanged, this, [this] { CheckDisk(); });
}

TableDocument::~TableDocument() {
  if (Table) Table->Dialogs = nullptr;
}

void TableDocument::SetEngineDialogs(EngineDialogs* EngineBoxes) {
  Dialogs = EngineBoxes;
  if (Table) Table->Dialogs = Dialogs;
}

// Next must not be null. Undo steps and the per-table notes describe the old table, so they go
// with it.
void TableDocument::Replace(std::unique_ptr<TSimpleDBase> Next) {
  if (Table) Table->Dialogs = nullptr;
  Table = std::move(Next);
  Table->Dialogs = Dialogs;
  Table->RecordLimit = kShownRecordLimit;
  IndexNoted = false;
  CodePageAsked = false;
  // Text found to be only ASCII holds no such byte; a recognised page was
  // recognised from them, and they are counted.
  UnnamedPageTextBytes = PageUnnamed(*Table) && Table->Table.CodePageSource == CodePageOrigin::Detected
                             ? NonAsciiTextBytes(*Table)
                             : 0;
  ClearSteps();
}

void TableDocument::NewTable(const QString& Folder) {
  auto fresh = std::make_unique<TSimpleDBase>();
  fresh->DBnewTable(1252);
  Replace(std::move(fresh));
  Dir = WithDelimiter(Folder);
  Name = QStringLiteral("New.dbf");
  // Dir and Name are set first because RememberDisk reads FilePath(); a New.dbf not yet on disk
  // gets the stamp of no file.
  RememberDisk();
  MarkSaved();
  emit TableReplaced();
}

int32_t TableDocument::Load(const QString& Path) {
  auto loaded = std::make_unique<TSimpleDBase>();
  // Set before DBreadFile, so the read already uses the dialogs and the record limit.
  loaded->Dialogs = Dialogs;
  loaded->RecordLimit = kShownRecordLimit;
  const int32_t rc = loaded->DBreadFile(LocalPath(Path));
  // Returning before Replace leaves the table held unchanged on a refused file.
  if (rc != 0) return rc;
  Replace(std::move(loaded));
  const QFileInfo file(Path);
  Dir = WithDelimiter(file.absolutePath());
  Name = file.fileName();
  RememberDisk();
  MarkSaved();
  emit TableReplaced();
  return 0;
}

void TableDocument::Adopt(std::unique_ptr<TSimpleDBase> Built, const QString& Folder,
                          const QString& FileName) {
  Replace(std::move(Built));
  Dir = WithDelimiter(Folder);
  Name = FileName;
  RememberDisk();
  // The engine's flag is set directly, so ModifiedChanged is emitted by hand below;
  // ForgetSavePoint makes sure no undo state counts as saved.
  Table->SetModified(true);
  Steps.ForgetSavePoint();
  emit UndoStateChanged();
  emit ModifiedChanged();
  emit TableReplaced();
}

void TableDocument::Close() {
  if (Table) Table->Dialogs = nullptr;
  // Afterwards only Engine() and IsModified() allow for a missing table; the other methods
  // dereference Table.
  Table.reset();
  const QStringList watched = Watcher->files() + Watcher->directories();
  // removePaths is only given a non-empty list.
  if (!watched.isEmpty()) Watcher->removePaths(watched);
}

int32_t TableDocument::SaveAs(const QString& Path, bool Overwrite) {
  const int32_t rc = Table->DBwriteFile(LocalPath(Path), Overwrite);
  if (rc != 0) return rc;
  const QFileInfo saved(Path);
  // Taken before Dir and Name change, so Renamed fires only when the path actually differs.
  const QString before = FilePath();
  Dir = WithDelimiter(saved.absolutePath());
  Name = saved.fileName();
  // Remembered right after writing, so this document's own save is never reported as a change by
  // another program.
  RememberDisk();
  MarkSaved();
  if (FilePath() != before) emit Renamed();
  return 0;
}

QString TableDocument::FailedFilePath() const {
  return Table ? QFile::decodeName(QByteArray::fromStdString(Table->FailedFilePath())) : QString();
}

// ------------------------------------------------------------ files on disk

void TableDocument::RememberDisk() {
  TablePath = FilePath();
  MemoPath = Table ? QFile::decodeName(QByteArray::fromStdString(Table->MemoFilePath())) : QString();
  // The noted stamps equal the remembered ones, so CheckDisk reports only states that differ from
  // this one; an empty MemoPath gives the stamp of no file and forgets the memo print.
  TableStamp = NotedTable = DiskStamp::Of(TablePath);
  MemoStamp = NotedMemo = DiskStamp::Of(MemoPath);
  TablePrint.Start(TablePath, TableStamp);
  MemoPrint.Start(MemoPath, MemoStamp);
  const QStringList watched = Watcher->files() + Watcher->directories();
  // The old watch goes first, since SaveAs may have moved the document to another folder or name.
  if (!watched.isEmpty()) Watcher->removePaths(watched);
  // The folder too: a file replaced by renaming drops out of the watch, and
  // one deleted and written again comes back through the folder.
  QStringList paths{QFileInfo(TablePath).absolutePath()};
  for (const QString& path : {TablePath, MemoPath})
    if (!path.isEmpty() && QFileInfo::exists(path)) paths << path;
  Watcher->addPaths(paths);
}

namespace {

// A file that is gone holds nothing a save could write over; one that is
// there and not as remembered (or there where none was) does, unless only
// its time moved and its bytes are the ones loaded.
bool WrittenSince(const DiskStamp& Now, const DiskStamp& Then, const ContentPrint& Print, const QString& Path) {
  // A touched file keeps device, inode and size, and then the print decides; SameBytes may wait
  // for the print thread. A file where none was counts as written.
  if (!Now.Exists || Now == Then) return false;
  const bool onlyTime = Then.Exists && Now.Device == Then.Device && Now.Inode == Then.Inode && Now.Size == Then.Size;
  return !(onlyTime && Print.SameBytes(Path));
}

}  // namespace

bool TableDocument::ChangedOnDisk() const {
  return WrittenSince(DiskStamp::Of(TablePath), TableStamp, TablePrint, TablePath) ||
         WrittenSince(DiskStamp::Of(MemoPath), MemoStamp, MemoPrint, MemoPath);
}

void TableDocument::CheckDisk() {
  // Reads the watcher's list each time, putting back a file that dropped out when it was replaced
  // by renaming.
  for (const QString& path : {TablePath, MemoPath})
    if (!path.isEmpty() && !Watcher->files().contains(path) && QFileInfo::exists(path))
      Watcher->addPath(path);
  const DiskStamp table = DiskStamp::Of(TablePath);
  const DiskStamp memo = DiskStamp::Of(MemoPath);
  const bool tableWritten = WrittenSince(table, TableStamp, TablePrint, TablePath);
  const bool memoWritten = WrittenSince(memo, MemoStamp, MemoPrint, MemoPath);
  // Only touched: the new time is remembered, so the bytes are not read
  // again at every look.
  if (!tableWritten && table.Exists) TableStamp = table;
  if (!memoWritten && memo.Exists) MemoStamp = memo;
  if (!tableWritten && !memoWritten) return;
  // The watcher may fire several times for one write; equal stamps mean this state was already
  // reported, so the signal goes out once per state.
  if (table == NotedTable && memo == NotedMemo) return;
  NotedTable = table;
  NotedMemo = memo;
  emit ChangedOnDiskNoted();
}

// Emits even when the flag did not change.
void TableDocument::SetModified(bool Modified) {
  Table->SetModified(Modified);
  emit ModifiedChanged();
}

void TableDocument::MarkModified() {
  SetModified(true);
}

void TableDocument::MarkSaved() {
  // Steps go before the flag, so the save point lies at the table as it is now.
  ClearSteps();
  if (Table) SetModified(false);
  emit UndoStateChanged();
}

// ------------------------------------------------------------------ changes

void TableDocument::ClearSteps() {
  Steps.Clear();
  DonePlaces.clear();
  UndonePlaces.clear();
}

TableDocument::Place TableDocument::PlaceOf(const UndoHistory::Step& Step) const {
  switch (Step.What) {
    case UndoHistory::Step::Kind::RecordInserted:
    case UndoHistory::Step::Kind::RecordRemoved:
      return {Step.Record, 0};
    case UndoHistory::Step::Kind::Reordered:
    case UndoHistory::Step::Kind::Layout:
      return {};
    case UndoHistory::Step::Kind::Bytes:
      break;
  }
  // Bytes steps locate by the first span: with RecordLength 50, offset 120 gives record 3 and
  // offset 20 within it, and the field whose span covers byte 20.
  const uint16_t length = Table->Table.RecordLength;
  if (Step.Spans.empty() || length == 0) return {};
  const uint64_t offset = Step.Spans.front().first;
  const auto within = static_cast<uint32_t>(offset % length);
  Place place{static_cast<uint32_t>(offset / length) + 1, 0};
  const std::vector<FieldRange> spans = Table->FieldSpans();
  for (std::size_t f = 0; f < spans.size(); ++f)
    if (within >= spans[f].Offset && within < spans[f].Offset + spans[f].Length)
      place.Field = static_cast<uint32_t>(f) + 1;
  return place;
}

void TableDocument::Keep(UndoHistory::Step Done) {
  const Place at = PlaceOf(Done);
  Keep(std::move(Done), at);
}

void TableDocument::Keep(UndoHistory::Step Done, Place At) {
  // Set from the step's kind, whatever At the caller passed.
  At.ValuesOnly = Done.What == UndoHistory::Step::Kind::Bytes;
  // A new step makes the redo places stale; DonePlaces grows in step with Steps, so its newest
  // entries match the newest steps even after the oldest are dropped.
  DonePlaces.push_back(At);
  UndonePlaces.clear();
  if (Steps.Add(std::move(Done)))
    emit Note(tr("Die ältesten Schritte können nicht mehr rückgängig gemacht werden (Speichergrenze)."));
  emit UndoStateChanged();
}

void TableDocument::Tell(const Effect& Did) {
  switch (Did.What) {
    case Effect::Kind::None:
      return;
    case Effect::Kind::Written:
      // One signal covers every record written: records {7,3,9} give 3..9.
      if (!Did.Records.empty())
        emit ValuesChanged(*std::min_element(Did.Records.begin(), Did.Records.end()),
                           *std::max_element(Did.Records.begin(), Did.Records.end()));
      return;
    case Effect::Kind::Inserted:
      emit RecordInserted(Did.Records.front());
      return;
    case Effect::Kind::Removed:
      emit RecordsRemoved(Did.Records);
      return;
    case Effect::Kind::Reordered:
      emit RecordsReordered({});
      return;
    case Effect::Kind::FieldsAdded:
      emit FieldsChanged(FieldChange::Added);
      return;
    case Effect::Kind::FieldsReshaped:
      emit FieldsChanged(FieldChange::Reshaped);
      return;
  }
}

int32_t TableDocument::Run(UndoHistory::Step Before, const Change& Call, Marking How, const Effect& Did) {
  // Taken before Call, since the engine marks the table on every write.
  const bool wasModified = Table->IsModified();
  const int32_t rc = Call(*Table);
  // A failing Call keeps no step and tells the views nothing.
  if (rc != 0) return rc;
  const bool changed = !UndoHistory::ChangedNothing(*Table, Before);
  if (changed) Keep(std::move(Before));
  // The engine marks a table on every write, also one of the same bytes;
  // a table counts as changed only when its bytes did.
  if (How == Marking::WhenChanged && !changed) Table->SetModified(wasModified);
  // ByEngine leaves the engine's flag, and WhenChanged without a change keeps the restored one; in
  // both cases ModifiedChanged still lets views re-read it.
  if (How == Marking::Always || (How == Marking::WhenChanged && changed))
    SetModified(true);
  else
    emit ModifiedChanged();
  Tell(Did);
  return 0;
}

int32_t TableDocument::RunWholeTable(const std::string& StepName, const Change& Call, Marking How,
                                     const Effect& Did) {
  // The size is checked before copying, so a table beyond the budget is never copied; the earlier
  // steps then go, since they cannot be replayed past a change that has no step.
  if (UndoHistory::WholeTableSize(*Table) <= Steps.BudgetBytes())
    return Run(UndoHistory::WholeTable(*Table, StepName), Call, How, Did);
  ClearSteps();
  emit Note(tr("Die Tabelle ist zu groß, um „%1“ rückgängig machen zu können.")
                .arg(QCoreApplication::translate("UndoStep", StepName.c_str())));
  emit UndoStateChanged();
  const int32_t rc = Call(*Table);
  if (rc == 0 && How != Marking::ByEngine) SetModified(true);
  if (rc == 0) Tell(Did);
  return rc;
}

int32_t TableDocument::RunReorder(const std::string& StepName, const std::vector<uint32_t>& Order) {
  const int32_t rc = Run(UndoHistory::Reordered(Order, StepName),
                         [&](TSimpleDBase& Changed) { return Changed.DBreorderRecords(Order); });
  if (rc == 0) emit RecordsReordered(Order);
  return rc;
}

void TableDocument::TakeBack(TSimpleDBase& Engine, UndoHistory::Step Step, bool WasModified) {
  // A throwaway history with an unlimited budget, so the step is always accepted and undone.
  UndoHistory rollback(UINT64_MAX);
  rollback.Add(std::move(Step));
  rollback.Undo(Engine);
  Engine.SetModified(WasModified);
}

bool TableDocument::AppendRecords(uint32_t Count, const std::string& StepName,
                                  const std::function<bool(TSimpleDBase&, uint32_t First)>& Fill) {
  TSimpleDBase& engine = *Table;
  const bool wasModified = engine.IsModified();
  // A step is needed even beyond the budget: a refusal is taken back by it.
  UndoHistory::Step step = UndoHistory::WholeTable(engine, StepName);
  // The number the first new record gets: with 10 records, 11.
  const uint32_t first = engine.Table.RecordCount + 1;
  auto takeBack = [&] { TakeBack(engine, std::move(step), wasModified); };
  bool filled = false;
  try {
    // When the append fails, Fill is not called.
    filled = engine.DBappendBlankRecords(Count) == 0 && Fill(engine, first);
  } catch (...) {
    // Taken back before rethrowing, so a throwing Fill leaves the table and its flag as they were.
    takeBack();
    throw;
  }
  if (!filled) {
    takeBack();
    return false;
  }
  if (step.Size() <= Steps.BudgetBytes()) {
    Keep(std::move(step));
  } else {
    ClearSteps();
    emit Note(QStringLiteral("Die Tabelle ist zu groß, um „%1“ rückgängig machen zu können.")
                  .arg(QString::fromStdString(StepName)));
    emit UndoStateChanged();
  }
  SetModified(true);
  emit RecordsAppended(Count);
  return true;
}

int32_t TableDocument::ChangeStructure(const std::vector<PlannedField>& Plan, StructureRun How,
                                       bool AllowCuts, StructureOutcome& Outcome) {
  TSimpleDBase& engine = *Table;
  const bool wasModified = engine.IsModified();
  // A step is needed even beyond the budget: a refusal is taken back by it.
  UndoHistory::Step step = UndoHistory::WholeTable(engine, QT_TRANSLATE_NOOP("UndoStep", "Struktur ändern"));
  int32_t result = ApplyStructure(engine, Plan, Outcome);
  // Cut values without AllowCuts count as a refusal, so the plan is taken back and ValuesCut is
  // returned.
  if (result == 0 && !Outcome.Cut.empty() && !AllowCuts) result = DBResult::ValuesCut;
  // Preview always takes the plan back, yet Outcome keeps what the plan would do.
  if (result != 0 || How == StructureRun::Preview) {
    TakeBack(engine, std::move(step), wasModified);
    return result;
  }
  // A plan that changed nothing keeps no step and restores the flag, but FieldsChanged still goes
  // out.
  if (UndoHistory::ChangedNothing(engine, step)) {
    engine.SetModified(wasModified);
    emit FieldsChanged(FieldChange::Reshaped);
    return 0;
  }
  if (step.Size() <= Steps.BudgetBytes()) {
    Keep(std::move(step));
  } else {
    ClearSteps();
    emit Note(tr("Die Tabelle ist zu groß, um „Struktur ändern“ rückgängig machen zu können."));
    emit UndoStateChanged();
  }
  SetModified(true);
  emit FieldsChanged(FieldChange::Reshaped);
  return 0;
}

bool TableDocument::Undo() {
  // Read before Steps.Undo, so RestoredPlace names where the undone step touched the table; an
  // empty list gives record 0.
  Restored = DonePlaces.empty() ? Place() : DonePlaces.back();
  if (!Steps.Undo(*Table)) return false;
  if (!DonePlaces.empty()) DonePlaces.pop_back();
  // The place moves to the redo list along with its step.
  UndonePlaces.push_back(Restored);
  return Applied(true);
}

bool TableDocument::Redo() {
  Restored = UndonePlaces.empty() ? Place() : UndonePlaces.back();
  if (!Steps.Redo(*Table)) return false;
  if (!UndonePlaces.empty()) UndonePlaces.pop_back();
  DonePlaces.push_back(Restored);
  return Applied(true);
}

bool TableDocument::Applied(bool Done) {
  if (!Done) return false;
  emit TableRestored();
  // Modified exactly when the steps now stand away from the save point.
  SetModified(!Steps.AtSavePoint());
  emit UndoStateChanged();
  return true;
}

// --------------------------------------------------- what the user was told

bool TableDocument::TakeIndexNote() {
  // Replace resets IndexNoted, so each table's note is given once.
  if (IndexNoted || !Table->HasIndex()) return false;
  IndexNoted = true;
  return true;
}

int32_t TableDocument::ChooseCodePage(uint16_t CodePage) {
  const int32_t rc = Table->ChooseCodePage(CodePage);
  if (rc != 0) return rc;
  // A new choice may be asked about once again.
  CodePageAsked = false;
  if (Table->CodePageRecordable()) MarkModified();
  emit CodePageChanged();
  return 0;
}

bool TableDocument::TakeCodePageQuestion() {
  if (CodePageAsked) return false;
  // In a table that held only ASCII, such text anywhere (a memo too) was
  // typed; one that held some is counted in its C fields.
  const bool typedBeyondAscii =
      PageUnnamed(*Table) &&
      (NonAsciiTextBytes(*Table, UnnamedPageTextBytes) > UnnamedPageTextBytes ||
       (Table->Table.CodePageSource == CodePageOrigin::AsciiOnly && Table->GuessedPageKept()));
  if (!Table->CodePageRecordable() && !typedBeyondAscii) return false;
  CodePageAsked = true;
  return true;
}

bool TableDocument::CodePageWasChosen() const {
  return Table->Table.CodePageSource == CodePageOrigin::Chosen;
}

void TableDocument::RecordChosenCodePage() {
  // An assumed or recognised page is recorded as if chosen: the same page,
  // so no byte is read differently.
  if (PageUnnamed(*Table)) Table->ChooseCodePage(Table->Table.CodePage);
  Table->RecordChosenCodePage();
  // Lets the views re-read the engine's unsaved-changes flag after the page was recorded.
  emit ModifiedChanged();
}
