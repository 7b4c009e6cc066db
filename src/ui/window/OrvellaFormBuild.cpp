// TOrvellaForm, construction: the actions, the notebook with the tool bar
// and the table page, the actions following the page, and the window's life
// cycle from creation to closing. The menus are in OrvellaFormMenus.cpp.
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "Icons.h"
#include "OrvellaApplication.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "TablePage.h"
#include "TextUtils.h"

using namespace OrvellaFormSupport;

TOrvellaForm::TOrvellaForm(Prompter& WindowPrompts, QWidget* Parent)
    : QMainWindow(Parent), Prompts(WindowPrompts) {
  setObjectName(QStringLiteral("OrvellaForm"));
  setWindowTitle(QStringLiteral("Orvella"));
  resize(901, 397);
  QFont text = font();
  text.setPixelSize(12);
  setFont(text);
  ImageListButtons = MakeButtonImages();
  BuildActions();
  BuildPage();
  BuildMenus();
  BuildViewCommands();
  BuildCsvCommands();
  BuildDatasetTab();
  BuildDesktop();
  FollowPage();
  FormCreate();
}

TOrvellaForm::~TOrvellaForm() {
  OrvellaApplication::ClearExceptionHandler(this);
}

void TOrvellaForm::Guarded(QObject* Sender, const std::function<void()>& Run) {
  try {
    Run();
  } catch (const std::exception& error) {
    GlobalExceptionHandler(Sender, &error);
  } catch (...) {
    GlobalExceptionHandler(Sender, nullptr);
  }
}

void TOrvellaForm::RunCommand(QObject* Sender, Pending Edit, const std::function<void()>& Run) {
  Guarded(Sender, [&] {
    // The edit lands in its own cell before records or fields move; a
    // refused value keeps the editor open and the command does not run.
    if (Edit == Pending::Settle && !Page->SettleEdit()) return;
    Run();
  });
}

void TOrvellaForm::ConnectAction(QAction* Action, Command Run, Pending Edit) {
  connect(Action, &QAction::triggered, this,
          [this, Action, Run, Edit] { RunCommand(Action, Edit, [&] { (this->*Run)(Action); }); });
}

QAction* TOrvellaForm::NewAction(QObject* Owner, const char* Name, const QString& Caption, Command Run,
                                 Pending Edit) {
  auto* action = new QAction(Caption, Owner);
  action->setObjectName(QLatin1String(Name));
  if (Run) ConnectAction(action, Run, Edit);
  return action;
}

void TOrvellaForm::BuildActions() {
  ActionList1 = new QObject(this);
  ActionList1->setObjectName(QStringLiteral("ActionList1"));
  auto make = [this](const char* Name, const QString& Caption, Command Run, Pending Edit) {
    NewAction(ActionList1, Name, Caption, Run, Edit);
  };
  const Pending settle = Pending::Settle;
  const Pending keep = Pending::Keep;
  make("FileNewAction", tr("Neu"), &TOrvellaForm::FileNewActionExecute, settle);
  make("FileOpenAction", tr("Datei öffnen"), &TOrvellaForm::FileOpenActionExecute, settle);
  make("FileSaveAction", tr("Speichern"), &TOrvellaForm::FileSaveActionExecute, settle);
  make("FileSaveAsAction", tr("Speichern als"), &TOrvellaForm::FileSaveAsActionExecute, settle);
  make("FileInfoAction", tr("Datei-Informationen"), &TOrvellaForm::FileInfoActionExecute, keep);
  make("FileExitApplicationAction", tr("Beenden"), &TOrvellaForm::FileExitApplicationActionExecute, keep);
  make("EditCutAction", tr("ausschneiden"), &TOrvellaForm::EditCutActionExecute, settle);
  make("EditAddRecordAction", tr("Datensatz einfügen"), &TOrvellaForm::EditAddRecordActionExecute, settle);
  make("EditDeleteRecordAction", tr("Datensatz löschen"), &TOrvellaForm::EditDeleteRecordExecute, settle);
  make("EditAddFieldAction", tr("Feld hinzufügen"), &TOrvellaForm::EditAddFieldActionExecute, settle);
  make("EditDeleteFieldAction", tr("Feld löschen"), &TOrvellaForm::EditDeleteFieldActionExecute, settle);
  make("ViewUpdateAction", tr("aktualisieren"), &TOrvellaForm::ViewUpdateActionExecute, keep);
  // A value open in the input box is text, not bytes: taken over later, it
  // is stored in the page chosen now.
  make("ViewCodePageAction", tr("Codepage wählen ..."), &TOrvellaForm::ViewCodePageActionExecute, keep);
  make("HelpInfoAction", tr("Über Orvella"), &TOrvellaForm::HelpInfoActionExecute, keep);
  make("EditChangeField", tr("übernehmen"), &TOrvellaForm::EditChangeFieldExecute, keep);
  make("EditCancelFieldChange", tr("abbrechen"), &TOrvellaForm::EditCancelFieldChangeExecute, keep);
}

QAction* TOrvellaForm::Act(const char* Name) const {
  return ActionList1->findChild<QAction*>(QLatin1String(Name));
}

void TOrvellaForm::BuildPage() {
  ExtendedNotebook1 = new QTabWidget(this);
  ExtendedNotebook1->setObjectName(QStringLiteral("ExtendedNotebook1"));
  setCentralWidget(ExtendedNotebook1);

  auto* toolBar = new QToolBar;
  toolBar->setObjectName(QStringLiteral("ToolBar1"));
  toolBar->setMovable(false);
  toolBar->setFloatable(false);
  toolBar->setIconSize(QSize(16, 16));
  toolBar->setAutoFillBackground(true);
  toolBar->setContentsMargins(5, 1, 1, 1);
  QPalette silver = toolBar->palette();
  silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  toolBar->setPalette(silver);
  auto toolButton = [this, toolBar](const char* Name, const QString& Caption, const QString& Hint,
                                    int Picture, const char* Target) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(QLatin1String(Name));
    button->setText(Caption);
    button->setToolTip(Hint);
    button->setIcon(ImageListButtons.value(Picture));
    connect(button, &QToolButton::clicked, Act(Target), &QAction::trigger);
    toolBar->addWidget(button);
    return button;
  };
  toolButton("ToolButtonOpen", tr("Datei öffnen"), tr("Laden"), 0, "FileOpenAction");
  ToolButtonSave = toolButton("ToolButtonSave", tr("Speichern"), tr("Speichern"), 1, "FileSaveAction");
  toolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton3"));
  toolButton("ToolButtonCut", tr("Datensatz löschen"), tr("Datensatz löschen"), 2, "EditCutAction");
  toolButton("ToolButton6", tr("Datensatz einfügen"), tr("Datensatz einfügen"), 3, "EditAddRecordAction");
  ToolButtonInfo = toolButton("ToolButtonInfo", tr("Information"), tr("Information"), 4, "HelpInfoAction");

  // The page puts the cell editor and the code-page box behind the buttons
  // and the tool bar on top of the grid.
  Page = new TablePage(
      Prompts, [this](QObject* Sender, const std::function<void()>& Run) { Guarded(Sender, Run); }, toolBar);
  connect(Page, &TablePage::TakeOverClicked, Act("EditChangeField"), &QAction::trigger);
  connect(Page, &TablePage::CancelClicked, Act("EditCancelFieldChange"), &QAction::trigger);
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  ExtendedNotebook1->addTab(Page, QStringLiteral("Orvella DBF Engine"));
  ExtendedNotebook1->addTab(TabSheet2, QStringLiteral("Lazarus DBF Engine"));
  connect(ExtendedNotebook1, &QTabWidget::currentChanged, this,
          [this] { Guarded(ExtendedNotebook1, [this] { ExtendedNotebook1Change(ExtendedNotebook1); }); });

  PopupMenuOrvella = new QMenu(this);
  PopupMenuOrvella->setObjectName(QStringLiteral("PopupMenuOrvella"));
  connect(Page, &TablePage::ContextMenuRequested, PopupMenuOrvella,
          [this](const QPoint& Global) { PopupMenuOrvella->popup(Global); });
}

void TOrvellaForm::FollowPage() {
  TableDocument& table = Page->Document();
  connect(&table, &TableDocument::TableReplaced, this, [this] {
    ShowSaveState();
    ShowUndoState();
  });
  connect(&table, &TableDocument::ModifiedChanged, this, [this] { ShowSaveState(); });
  connect(&table, &TableDocument::UndoStateChanged, this, [this] { ShowUndoState(); });
  connect(Page, &TablePage::EditingChanged, this, [this](bool On) {
    // Editing itself changes nothing yet; the save commands follow the table.
    ShowSaveState();
    ToolButtonInfo->setEnabled(!On);
  });
}

void TOrvellaForm::ShowSaveState() {
  const bool unsaved = Page->Document().IsModified();
  FileSaveItem->setEnabled(unsaved);
  ToolButtonSave->setEnabled(unsaved);
}

// ------------------------------------------------------ window life cycle

void TOrvellaForm::FormCreate() {
  OrvellaApplication::SetExceptionHandler(this, [this](QObject* Receiver, const std::exception* Error) {
    GlobalExceptionHandler(Receiver, Error);
  });
  ExtendedNotebook1->setCurrentWidget(Page);
  ExtendedNotebook1->setTabVisible(ExtendedNotebook1->indexOf(TabSheet2), false);
  FileSaveItem->setEnabled(false);
  ToolButtonSave->setEnabled(false);
  VersionText = QStringLiteral("V1.06 - ") + FromUtf8(BuildDateText());
  setWindowTitle(windowTitle() + QLatin1Char(' ') + VersionText);
}

QRect TOrvellaForm::PlacementFor(const QRect& WorkArea, int ScreenWidth, double DotsPerInch,
                                 const QMargins& Frame) {
  // Room for a task bar, 32 pixels at 96 dots per inch.
  const int reserve = static_cast<int>(std::lround(32.0 * DotsPerInch / 96.0));
  const int width = std::min(ScreenWidth / 2, WorkArea.width() - Frame.left() - Frame.right());
  const int height = WorkArea.height() - reserve - Frame.top() - Frame.bottom();
  return QRect(WorkArea.left() + Frame.left(), WorkArea.top() + Frame.top(), width, height);
}

void TOrvellaForm::FormShow() {
  Page->ShowIdle();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // The frame is not known before the window manager has drawn it; the
    // room a usual title bar takes is kept free until then.
    const int titleBar = static_cast<int>(std::lround(30.0 * screen->logicalDotsPerInchY() / 96.0));
    const QMargins frame = frameGeometry() != geometry()
                               ? QMargins(x() - frameGeometry().x(), y() - frameGeometry().y(),
                                          frameGeometry().right() - geometry().right(),
                                          frameGeometry().bottom() - geometry().bottom())
                               : QMargins(0, titleBar, 0, 0);
    const QRect placed = PlacementFor(screen->availableGeometry(), screen->geometry().width(),
                                      screen->logicalDotsPerInchY(), frame);
    PlacedSize = placed.size();
    setGeometry(placed);
    QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(); });
  }
  Page->Start(QDir::currentPath());
}

void TOrvellaForm::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
  // Only the first showing starts the table; later ones are the window
  // coming back from being minimised.
  if (!Shown) {
    Shown = true;
    Guarded(this, [this] { FormShow(); });
  }
}

void TOrvellaForm::closeEvent(QCloseEvent* Event) {
  bool canClose = true;
  bool asked = false;
  Guarded(this, [&] {
    FormCloseQuery(this, canClose);
    asked = true;
  });
  // A question that broke off through an exception keeps the window open.
  if (!asked || !canClose) {
    Event->ignore();
    return;
  }
  FormClose();
  Event->accept();
}

void TOrvellaForm::FormClose() {
  Page->Document().Close();
}

void TOrvellaForm::GlobalExceptionHandler(QObject*, const std::exception* Error) {
  const QString text = Error ? QString::fromUtf8(Error->what()) : QString();
  Prompts.SystemBox(ExceptionTitle(), text, Prompter::Buttons::OkCancel, Prompter::Kind::NoIcon);
}
