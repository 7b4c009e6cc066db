// TOrvellaForm on the desktop: the keyboard shortcuts for the first and
// last record, opening a table named on the command line, dropped on the
// window or chosen from the recent files, the recent-files list in the
// user's settings, keeping the window's frame on screen; the file
// information and About boxes, the dataset page and the text export.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "AboutForm.h"
#include "DBGrid.h"
#include "DatasetPage.h"
#include "DbfDataset.h"
#include "FileInfoBox.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "TableDocument.h"
#include "TablePage.h"

using namespace OrvellaFormSupport;

namespace {

const QString kRecentKey = QStringLiteral("RecentFiles");

// The first local .dbf file among the dropped URLs; empty when there is none.
QString DroppedTable(const QMimeData* Data) {
  if (!Data || !Data->hasUrls()) return QString();
  for (const QUrl& url : Data->urls()) {
    if (!url.isLocalFile()) continue;
    const QString path = url.toLocalFile();
    if (QFileInfo(path).suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0) return path;
  }
  return QString();
}

}  // namespace

void TOrvellaForm::BuildDesktop() {
  auto jump = [this](const char* Name, QKeyCombination Key, bool ToLast) {
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(Name));
    action->setShortcut(QKeySequence(Key));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this,
            [this, action, ToLast] { Guarded(action, [this, ToLast] { Page->GoToEnd(ToLast); }); });
    addAction(action);
  };
  jump("FirstRecordAction", Qt::CTRL | Qt::Key_Home, false);
  jump("LastRecordAction", Qt::CTRL | Qt::Key_End, true);
  RebuildRecentMenu();
  setAcceptDrops(true);
}

// ----------------------------------------------------------------- drops

void TOrvellaForm::dragEnterEvent(QDragEnterEvent* Event) {
  if (!DroppedTable(Event->mimeData()).isEmpty()) Event->acceptProposedAction();
}

void TOrvellaForm::dropEvent(QDropEvent* Event) {
  const QString path = DroppedTable(Event->mimeData());
  if (path.isEmpty()) return;
  Event->acceptProposedAction();
  Guarded(this, [this, path] { OpenTableFile(path); });
}

// ---------------------------------------------------------- recent files

QStringList TOrvellaForm::RecentFiles() {
  return QSettings().value(kRecentKey).toStringList().mid(0, kRecentFileCount);
}

void TOrvellaForm::RememberRecentFile(const QString& Path) {
  QStringList files = RecentFiles();
  files.removeAll(Path);
  files.prepend(Path);
  QSettings().setValue(kRecentKey, files.mid(0, kRecentFileCount));
  RebuildRecentMenu();
}

void TOrvellaForm::RebuildRecentMenu() {
  FileRecentMenu->clear();
  const QStringList files = RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files.at(i);
    // The number is the item's accelerator; the folder tells equal names apart.
    auto* entry = FileRecentMenu->addAction(
        QStringLiteral("&%1  %2  (%3)")
            .arg(i + 1)
            .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    entry->setObjectName(QStringLiteral("FileRecentItem%1").arg(i + 1));
    entry->setData(path);
    connect(entry, &QAction::triggered, this,
            [this, entry, path] { Guarded(entry, [this, path] { OpenTableFile(path); }); });
  }
  FileRecentMenu->setEnabled(!files.isEmpty());
}

// ------------------------------------------------------------- placement

void TOrvellaForm::KeepFrameOnScreen() {
  QScreen* screen = this->screen();
  if (!screen || isMaximized() || isFullScreen() || size() != PlacedSize) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = frameGeometry();
  if (area.contains(frame)) return;
  const QMargins margins(geometry().left() - frame.left(), geometry().top() - frame.top(),
                         frame.right() - geometry().right(), frame.bottom() - geometry().bottom());
  const QSize inside(std::min(width(), area.width() - margins.left() - margins.right()),
                     std::min(height(), area.height() - margins.top() - margins.bottom()));
  resize(inside);
  move(std::clamp(frame.left(), area.left(),
                  area.right() + 1 - inside.width() - margins.left() - margins.right()),
       std::clamp(frame.top(), area.top(),
                  area.bottom() + 1 - inside.height() - margins.top() - margins.bottom()));
}

// ------------------------------------------- dialogs and the dataset page

void TOrvellaForm::BuildDatasetTab() {
  Page2 =
      BuildDatasetPage(TabSheet2, {Act("FileSaveAction"), Act("EditCutAction"), Act("EditAddRecordAction"),
                                   Act("EditDeleteFieldAction"), ImageListButtons.value(0)});
  connect(Page2.ToolButtonOpen2, &QToolButton::clicked, this, [this] {
    Guarded(Page2.ToolButtonOpen2, [this] { ToolButtonOpen2Click(Page2.ToolButtonOpen2); });
  });
  Page->AttachBox(Page2.EditInput2);
  Page->AttachBox(Page2.EditCodePage2);
}

void TOrvellaForm::FileInfoActionExecute(QObject*) {
  Prompts.RunDialog(FileInfoBoxOf(
      this, [this] { return Page->FileName(); }, [this] { return Page->Engine(); }));
}

void TOrvellaForm::MenuItem_FileInfo_Click(QObject* Sender) {
  FileInfoActionExecute(Sender);
}

void TOrvellaForm::HelpInfoActionExecute(QObject*) {
  Prompts.RunDialog(AboutFormOf(this));
}

void TOrvellaForm::MenuItem_ExportAsTextClick(QObject*) {
  const TableDocument& table = Page->Document();
  if (Page2.Dbf2->Active()) {
    Prompts.ShowMessage(ExportGridListing(*Page2.DBGrid1, table.FileName()));
    return;
  }
  // The dataset page is hidden and its dataset closed, so the listing
  // would always fail: it lists the table of this page, as saved, instead.
  const QString path = table.FilePath();
  if (!QFileInfo::exists(path)) {
    Prompts.ShowMessage(tr("Die Tabelle \"%1\" ist noch nicht gespeichert; bitte erst speichern, dann als "
                           "Text ausgeben.")
                            .arg(table.FileName()));
    return;
  }
  OpenDatasetFile(*Page2.Dbf2, path);
  QString done;
  try {
    done = ExportGridListing(*Page2.DBGrid1, table.FileName());
  } catch (...) {
    Page2.Dbf2->Close();
    throw;
  }
  Page2.Dbf2->Close();
  if (table.IsModified())
    done += tr("\r\n(Die Liste zeigt die Tabelle, wie sie gespeichert ist; die Änderungen seither fehlen.)");
  Prompts.ShowMessage(done);
}

void TOrvellaForm::ToolButtonOpen2Click(QObject*) {
  const QString path = Prompts.ChooseOpenPath(tr("Dbase File (*.dbf)"));
  if (!path.isEmpty()) OpenDatasetFile(*Page2.Dbf2, path);
}

void TOrvellaForm::ExtendedNotebook1Change(QObject*) {
  ExtendedNotebookChange(*this, *ExtendedNotebook1, Page, MainMenuOrvella, TabSheet2, Page2.MainMenuLazarus);
}
