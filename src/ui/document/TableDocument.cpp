#include "TableDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString WithDelimiter(const QString& Folder) {
  return Folder.endsWith(QLatin1Char('/')) ? Folder : Folder + QLatin1Char('/');
}

std::string LocalPath(const QString& Path) {
  return QFile::encodeName(Path).toStdString();
}

}  // namespace

TableDocument::TableDocument(QObject* Parent)
    : QObject(Parent), Table(std::make_unique<TSimpleDBase>()), Dir(WithDelimiter(QDir::currentPath())) {}

TableDocument::~TableDocument() {
  if (Table) Table->Dialogs = nullptr;
}

void TableDocument::SetEngineDialogs(EngineDialogs* EngineBoxes) {
  Dialogs = EngineBoxes;
  if (Table) Table->Dialogs = Dialogs;
}

void TableDocument::Replace(std::unique_ptr<TSimpleDBase> Next) {
  if (Table) Table->Dialogs = nullptr;
  Table = std::move(Next);
  Table->Dialogs = Dialogs;
  IndexNoted = false;
  CodePageAsked = false;
  Steps.Clear();
}

void TableDocument::NewTable(const QString& Folder) {
  auto fresh = std::make_unique<TSimpleDBase>();
  fresh->DBnewTable(1252);
  Replace(std::move(fresh));
  Dir = WithDelimiter(Folder);
  Name = QStringLiteral("New.dbf");
  MarkSaved();
  emit TableReplaced();
}

int32_t TableDocument::Load(const QString& Path) {
  auto loaded = std::make_unique<TSimpleDBase>();
  loaded->Dialogs = Dialogs;
  const int32_t rc = loaded->DBreadFile(LocalPath(Path));
  if (rc != 0) return rc;
  Replace(std::move(loaded));
  const QFileInfo file(Path);
  Dir = WithDelimiter(file.absolutePath());
  Name = file.fileName();
  MarkSaved();
  emit TableReplaced();
  return 0;
}

void TableDocument::Adopt(std::unique_ptr<TSimpleDBase> Built, const QString& Folder,
                          const QString& FileName) {
  Replace(std::move(Built));
  Dir = WithDelimiter(Folder);
  Name = FileName;
  Table->SetModified(true);
  Steps.ForgetSavePoint();
  emit UndoStateChanged();
  emit ModifiedChanged();
  emit TableReplaced();
}

void TableDocument::Close() {
  if (Table) Table->Dialogs = nullptr;
  Table.reset();
}

int32_t TableDocument::SaveAs(const QString& Path, bool Overwrite) {
  const int32_t rc = Table->DBwriteFile(LocalPath(Path), Overwrite);
  if (rc != 0) return rc;
  const QFileInfo saved(Path);
  Dir = WithDelimiter(saved.absolutePath());
  Name = saved.fileName();
  MarkSaved();
  return 0;
}

void TableDocument::SetModified(bool Modified) {
  Table->SetModified(Modified);
  emit ModifiedChanged();
}

void TableDocument::MarkModified() {
  SetModified(true);
}

void TableDocument::MarkSaved() {
  Steps.Clear();
  if (Table) SetModified(false);
  emit UndoStateChanged();
}

// ------------------------------------------------------------------ changes

void TableDocument::Keep(UndoHistory::Step Done) {
  if (Steps.Add(std::move(Done)))
    emit Note(QStringLiteral(
        "Die ältesten Schritte können nicht mehr rückgängig gemacht werden (Speichergrenze)."));
  emit UndoStateChanged();
}

int32_t TableDocument::Run(UndoHistory::Step Before, const Change& Call, Marking How) {
  const int32_t rc = Call(*Table);
  if (rc != 0) return rc;
  const bool changed = !UndoHistory::ChangedNothing(*Table, Before);
  if (changed) Keep(std::move(Before));
  if (How == Marking::Always || (How == Marking::WhenChanged && changed))
    SetModified(true);
  else
    emit ModifiedChanged();
  return 0;
}

int32_t TableDocument::RunWholeTable(const std::string& StepName, const Change& Call, Marking How) {
  if (UndoHistory::WholeTableSize(*Table) <= Steps.BudgetBytes())
    return Run(UndoHistory::WholeTable(*Table, StepName), Call, How);
  Steps.Clear();
  emit Note(QStringLiteral("Die Tabelle ist zu groß, um „%1“ rückgängig machen zu können.")
                .arg(QString::fromStdString(StepName)));
  emit UndoStateChanged();
  const int32_t rc = Call(*Table);
  if (rc == 0 && How != Marking::ByEngine) SetModified(true);
  return rc;
}

bool TableDocument::Undo() {
  return Applied(Steps.Undo(*Table));
}

bool TableDocument::Redo() {
  return Applied(Steps.Redo(*Table));
}

bool TableDocument::Applied(bool Done) {
  if (!Done) return false;
  emit TableRestored();
  SetModified(!Steps.AtSavePoint());
  emit UndoStateChanged();
  return true;
}

// --------------------------------------------------- what the user was told

bool TableDocument::TakeIndexNote() {
  if (IndexNoted || !Table->HasIndex()) return false;
  IndexNoted = true;
  return true;
}

int32_t TableDocument::ChooseCodePage(uint16_t CodePage) {
  const int32_t rc = Table->ChooseCodePage(CodePage);
  if (rc != 0) return rc;
  CodePageAsked = false;
  if (Table->CodePageRecordable()) MarkModified();
  return 0;
}

bool TableDocument::TakeCodePageQuestion() {
  if (CodePageAsked || !Table->CodePageRecordable()) return false;
  CodePageAsked = true;
  return true;
}

void TableDocument::RecordChosenCodePage() {
  Table->RecordChosenCodePage();
  emit ModifiedChanged();
}
