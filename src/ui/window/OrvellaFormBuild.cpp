// TOrvellaForm, construction: the actions, the tool bar, grid and status
// bar of the first page, the document's signals, and the window's life
// cycle from creation to closing. The menus are in OrvellaFormMenus.cpp.
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "CellEditor.h"
#include "Icons.h"
#include "OrvellaApplication.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "SearchBars.h"
#include "TableDocument.h"
#include "TableModel.h"
#include "TextUtils.h"

using namespace OrvellaFormSupport;

TOrvellaForm::TOrvellaForm(Prompter& WindowPrompts, QWidget* Parent)
    : QMainWindow(Parent), Prompts(WindowPrompts), EngineBoxes(WindowPrompts) {
  setObjectName(QStringLiteral("OrvellaForm"));
  setWindowTitle(QStringLiteral("Orvella"));
  resize(901, 397);
  QFont text = font();
  text.setPixelSize(12);
  setFont(text);
  Table = new TableDocument(this);
  Table->SetEngineDialogs(&EngineBoxes);
  ImageListButtons = MakeButtonImages();
  BuildActions();
  BuildPage();
  BuildMenus();
  BuildViewCommands();
  BuildCsvCommands();
  BuildDatasetTab();
  BuildDesktop();
  BuildDiskWatch();
  ConnectDocument();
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
    if (Edit == Pending::Settle && !Editor->Settle()) return;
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

  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  ExtendedNotebook1->addTab(TabSheet1, QStringLiteral("Orvella DBF Engine"));
  ExtendedNotebook1->addTab(TabSheet2, QStringLiteral("Lazarus DBF Engine"));
  connect(ExtendedNotebook1, &QTabWidget::currentChanged, this,
          [this] { Guarded(ExtendedNotebook1, [this] { ExtendedNotebook1Change(ExtendedNotebook1); }); });

  auto* page = new QVBoxLayout(TabSheet1);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  auto* toolBar = new QToolBar(TabSheet1);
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
  auto separator = [toolBar](const char* Name) {
    toolBar->addSeparator()->setObjectName(QLatin1String(Name));
  };

  toolButton("ToolButtonOpen", tr("Datei öffnen"), tr("Laden"), 0, "FileOpenAction");
  ToolButtonSave = toolButton("ToolButtonSave", tr("Speichern"), tr("Speichern"), 1, "FileSaveAction");
  separator("ToolButton3");
  toolButton("ToolButtonCut", tr("Datensatz löschen"), tr("Datensatz löschen"), 2, "EditCutAction");
  toolButton("ToolButton6", tr("Datensatz einfügen"), tr("Datensatz einfügen"), 3, "EditAddRecordAction");
  ToolButtonInfo = toolButton("ToolButtonInfo", tr("Information"), tr("Information"), 4, "HelpInfoAction");

  Editor = new CellEditor(
      *Table, Prompts, [this](QObject* Sender, const std::function<void()>& Run) { Guarded(Sender, Run); },
      toolBar);
  connect(Editor->ChangeButton(), &QToolButton::clicked, Act("EditChangeField"), &QAction::trigger);
  connect(Editor->CancelButton(), &QToolButton::clicked, Act("EditCancelFieldChange"), &QAction::trigger);
  toolBar->addWidget(Editor);
  separator("ToolButton4");

  EditCodePage = new QLineEdit(toolBar);
  EditCodePage->setObjectName(QStringLiteral("EditCodePage"));
  // Takes what the tool bar has left, so that it stays visible at the
  // window's first width; the tool tip holds the whole text.
  EditCodePage->setMinimumWidth(48);
  EditCodePage->setMaximumWidth(346);
  EditCodePage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  EditCodePage->setToolTip(QStringLiteral("CodePage"));
  EditCodePage->setReadOnly(true);
  EditCodePage->setEnabled(false);
  EditCodePage->setFocusPolicy(Qt::ClickFocus);
  Editor->AttachBox(EditCodePage);
  toolBar->addWidget(EditCodePage);
  page->addWidget(toolBar);

  BuildGrid(page);
  Bars = new SearchBars(TabSheet1);
  page->addWidget(Bars);
  BuildStatusBar(page);

  PopupMenuOrvella = new QMenu(this);
  PopupMenuOrvella->setObjectName(QStringLiteral("PopupMenuOrvella"));
}

void TOrvellaForm::BuildStatusBar(QVBoxLayout* Page) {
  StatusBarOrvella = new QStatusBar(TabSheet1);
  StatusBarOrvella->setObjectName(QStringLiteral("StatusBarOrvella"));
  StatusBarOrvella->setSizeGripEnabled(false);
  // Panel 1 shows the current record, panel 3 the code page and where it
  // came from (as wide as its text, see ShowCodePage); panel 2 takes the
  // rest.
  const int widths[4] = {200, 170, 40, 230};
  const int narrowest[4] = {80, 100, 40, 60};
  for (int i = 0; i < 4; ++i) {
    StatusPanels[i] = new QLabel(StatusBarOrvella);
    StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusPanels[i]->setMinimumWidth(narrowest[i]);
    // Panel 2 runs to the bar's end so the field facts stay legible.
    if (i != 2) StatusPanels[i]->setMaximumWidth(widths[i]);
    StatusBarOrvella->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
  }
  Page->addWidget(StatusBarOrvella);
}

void TOrvellaForm::ConnectDocument() {
  connect(Table, &TableDocument::TableReplaced, this, [this] { ShowNewTable(); });
  connect(Table, &TableDocument::TableRestored, this, [this] { ShowRestoredTable(); });
  connect(Table, &TableDocument::ModifiedChanged, this, [this] {
    ShowSaveState();
    ShowFileState();
  });
  connect(Table, &TableDocument::UndoStateChanged, this, [this] { ShowUndoState(); });
  connect(Table, &TableDocument::Note, this,
          [this](const QString& Text) { StatusBarOrvella->showMessage(Text, 8000); });

  connect(Editor, &CellEditor::EditingChanged, this, [this](bool On) { SetEditMode(On); });
  Editor->SetGrid(StringGrid1);
  connect(Editor, &CellEditor::MoveRequested, this, [this](int Columns) {
    // Tab goes on to the next field, from the last to the next record's first.
    int col = GridCol() + Columns;
    int row = GridRow();
    if (col > Model->FieldCount() && row < Model->RecordCount()) {
      col = 1;
      ++row;
    } else if (col < 1 && row > 1) {
      col = Model->FieldCount();
      --row;
    }
    MoveCurrentCell(col, row);
  });
  // The cells follow the values the document reports changed; the
  // columns keep their widths.
  Model->Follow(Table);
  connect(Model, &TableModel::FillDue, this, [this] { FillGrid(); });
  connect(Editor, &CellEditor::Finished, this, [this] {
    StringGrid1->setFocus();
    ArmCurrentCell();
  });

  connect(Bars, &SearchBars::FindRequested, this,
          [this](bool Backward) { Guarded(Bars, [this, Backward] { FindNext(Backward); }); });
  connect(Bars, &SearchBars::FilterRequested, this,
          [this] { RunCommand(Bars, Pending::Settle, [this] { ApplyFilter(); }); });
  connect(Bars, &SearchBars::FilterClearRequested, this,
          [this] { RunCommand(Bars, Pending::Settle, [this] { ViewClearFilterActionExecute(Bars); }); });
  connect(Bars, &SearchBars::Closed, this, [this] { StringGrid1->setFocus(); });
  // Records inserted or removed in view, by any command or by undo, count
  // in the filter bar at once.
  connect(Model, &QAbstractItemModel::rowsInserted, this, [this] { ShowFilterCount(); });
  connect(Model, &QAbstractItemModel::rowsRemoved, this, [this] { ShowFilterCount(); });
  connect(Model, &QAbstractItemModel::modelReset, this, [this] { ShowFilterCount(); });
}

// ------------------------------------------------------ window life cycle

void TOrvellaForm::FormCreate() {
  OrvellaApplication::SetExceptionHandler(this, [this](QObject* Receiver, const std::exception* Error) {
    GlobalExceptionHandler(Receiver, Error);
  });
  ExtendedNotebook1->setCurrentWidget(TabSheet1);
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
  Editor->ShowIdle();
  StringGrid1->verticalHeader()->setFixedWidth(kMarksWidth);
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
  Table->NewTable(QDir::currentPath());
  // Keys go to the grid from the start, so Enter or F2 edit the current cell.
  StringGrid1->setFocus(Qt::OtherFocusReason);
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
  Table->Close();
}

void TOrvellaForm::GlobalExceptionHandler(QObject*, const std::exception* Error) {
  const QString text = Error ? QString::fromUtf8(Error->what()) : QString();
  Prompts.SystemBox(ExceptionTitle(), text, Prompter::Buttons::OkCancel, Prompter::Kind::NoIcon);
}
