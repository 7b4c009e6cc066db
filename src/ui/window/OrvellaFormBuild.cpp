// TOrvellaForm, construction: the actions, the tool bar, grid and status
// bar of the first page, the menus, the dataset tab's wiring, and the
// window's life cycle from creation to closing.
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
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

#include "DatePicker.h"
#include "Icons.h"
#include "OrvellaApplication.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "TableModel.h"
#include "TextUtils.h"

using namespace OrvellaFormSupport;

// ---------------------------------------------------------------- building

TOrvellaForm::TOrvellaForm(Prompter& WindowPrompts, QWidget* Parent)
    : QMainWindow(Parent), Prompts(WindowPrompts), EngineBoxes(WindowPrompts) {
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
  FormCreate();
}

TOrvellaForm::~TOrvellaForm() {
  OrvellaApplication::ClearExceptionHandler(this);
  if (SimpleDBase) SimpleDBase->Dialogs = nullptr;
}

void TOrvellaForm::Guarded(QObject* Sender, const std::function<void()>& Handler) {
  try {
    Handler();
  } catch (const std::exception& error) {
    GlobalExceptionHandler(Sender, &error);
  } catch (...) {
    GlobalExceptionHandler(Sender, nullptr);
  }
}

void TOrvellaForm::ConnectAction(QAction* Action, void (TOrvellaForm::*Handler)(QObject*)) {
  connect(Action, &QAction::triggered, this,
          [this, Action, Handler] { Guarded(Action, [&] { (this->*Handler)(Action); }); });
}

QAction* TOrvellaForm::NewAction(QObject* Owner, const char* Name, const QString& Caption,
                                 void (TOrvellaForm::*Handler)(QObject*)) {
  auto* action = new QAction(Caption, Owner);
  action->setObjectName(QLatin1String(Name));
  if (Handler) ConnectAction(action, Handler);
  return action;
}

void TOrvellaForm::BuildActions() {
  ActionList1 = new QObject(this);
  ActionList1->setObjectName(QStringLiteral("ActionList1"));
  auto make = [this](const char* Name, const QString& Caption, void (TOrvellaForm::*Handler)(QObject*)) {
    return NewAction(ActionList1, Name, Caption, Handler);
  };
  FileNewAction = make("FileNewAction", QStringLiteral("Neu"), &TOrvellaForm::FileNewActionExecute);
  FileOpenAction =
      make("FileOpenAction", QStringLiteral("Datei öffnen"), &TOrvellaForm::FileOpenActionExecute);
  FileSaveAction = make("FileSaveAction", QStringLiteral("Speichern"), &TOrvellaForm::FileSaveActionExecute);
  FileSaveAsAction =
      make("FileSaveAsAction", QStringLiteral("Speichern als"), &TOrvellaForm::FileSaveAsActionExecute);
  FileInfoAction =
      make("FileInfoAction", QStringLiteral("Datei-Informationen"), &TOrvellaForm::FileInfoActionExecute);
  FileExitApplicationAction = make("FileExitApplicationAction", QStringLiteral("Beenden"),
                                   &TOrvellaForm::FileExitApplicationActionExecute);
  EditCutAction = make("EditCutAction", QStringLiteral("ausschneiden"), &TOrvellaForm::EditCutActionExecute);
  EditAddRecordAction = make("EditAddRecordAction", QStringLiteral("Datensatz einfügen"),
                             &TOrvellaForm::EditAddRecordActionExecute);
  EditDeleteRecordAction = make("EditDeleteRecordAction", QStringLiteral("Datensatz löschen"),
                                &TOrvellaForm::EditDeleteRecordExecute);
  EditAddFieldAction =
      make("EditAddFieldAction", QStringLiteral("Feld hinzufügen"), &TOrvellaForm::EditAddFieldActionExecute);
  EditDeleteFieldAction = make("EditDeleteFieldAction", QStringLiteral("Feld löschen"),
                               &TOrvellaForm::EditDeleteFieldActionExecute);
  ViewUpdateAction =
      make("ViewUpdateAction", QStringLiteral("aktualisieren"), &TOrvellaForm::ViewUpdateActionExecute);
  ViewCodePageAction = make("ViewCodePageAction", QStringLiteral("Codepage wählen ..."),
                            &TOrvellaForm::ViewCodePageActionExecute);
  HelpInfoAction =
      make("HelpInfoAction", QStringLiteral("Über Orvella"), &TOrvellaForm::HelpInfoActionExecute);
  EditChangeField =
      make("EditChangeField", QStringLiteral("übernehmen"), &TOrvellaForm::EditChangeFieldExecute);
  EditCancelFieldChange =
      make("EditCancelFieldChange", QStringLiteral("abbrechen"), &TOrvellaForm::EditCancelFieldChangeExecute);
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

  ToolBar1 = new QToolBar(TabSheet1);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setAutoFillBackground(true);
  ToolBar1->setContentsMargins(5, 1, 1, 1);
  {
    QPalette silver = ToolBar1->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    ToolBar1->setPalette(silver);
  }
  auto toolButton = [this](const char* Name, const QString& Caption, const QString& Hint, int Picture,
                           QAction* Target) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(QLatin1String(Name));
    button->setText(Caption);
    button->setToolTip(Hint);
    if (Picture >= 0) button->setIcon(ImageListButtons.value(Picture));
    connect(button, &QToolButton::clicked, Target, &QAction::trigger);
    ToolBar1->addWidget(button);
    return button;
  };
  auto separator = [this](const char* Name) { ToolBar1->addSeparator()->setObjectName(QLatin1String(Name)); };

  ToolButtonOpen = toolButton("ToolButtonOpen", QStringLiteral("Datei öffnen"), QStringLiteral("Laden"), 0,
                              FileOpenAction);
  ToolButtonSave = toolButton("ToolButtonSave", QStringLiteral("Speichern"), QStringLiteral("Speichern"), 1,
                              FileSaveAction);
  separator("ToolButton3");
  ToolButtonCut = toolButton("ToolButtonCut", QStringLiteral("Datensatz löschen"),
                             QStringLiteral("Datensatz löschen"), 2, EditCutAction);
  ToolButton6 = toolButton("ToolButton6", QStringLiteral("Datensatz einfügen"),
                           QStringLiteral("Datensatz einfügen"), 3, EditAddRecordAction);
  ToolButtonInfo = toolButton("ToolButtonInfo", QStringLiteral("Information"), QStringLiteral("Information"),
                              4, HelpInfoAction);

  EditInput = new QLineEdit(ToolBar1);
  EditInput->setObjectName(QStringLiteral("EditInput"));
  EditInput->setFixedWidth(168);
  EditInput->setToolTip(QStringLiteral("Eingabefeld"));
  EditInput->setEnabled(false);
  EditInput->setFocusPolicy(Qt::ClickFocus);
  EditInput->setValidator(new LengthLimit(EditInput));
  // Shown inside the box while it holds a value Orvella does not change.
  ReadOnlyMark = EditInput->addAction(style()->standardIcon(QStyle::SP_MessageBoxInformation),
                                      QLineEdit::TrailingPosition);
  ReadOnlyMark->setObjectName(QStringLiteral("ReadOnlyMark"));
  ReadOnlyMark->setVisible(false);
  AttachKeyUp(EditInput);
  ToolBar1->addWidget(EditInput);

  DateTimePicker1 = new DatePicker(ToolBar1);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker1->setMinimumWidth(std::max(79, DateTimePicker1->sizeHint().width()));
  DateTimePicker1->setEnabled(false);
  ToolBar1->addWidget(DateTimePicker1);

  auto speedButton = [this](const char* Name, const QString& Caption, QAction* Target) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(QLatin1String(Name));
    button->setText(Caption);
    button->setFixedWidth(80);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(button, &QToolButton::clicked, Target, &QAction::trigger);
    ToolBar1->addWidget(button);
    return button;
  };
  BtnChange = speedButton("BtnChange", QStringLiteral("übernehmen"), EditChangeField);
  BtnCancel = speedButton("BtnCancel", QStringLiteral("abbrechen"), EditCancelFieldChange);
  // Nothing is being edited yet, so the two look and are inactive until a
  // double-click, Enter or F2 opens a cell.
  BtnChange->setEnabled(false);
  BtnCancel->setEnabled(false);
  separator("ToolButton4");

  EditCodePage = new QLineEdit(ToolBar1);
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
  AttachKeyUp(EditCodePage);
  ToolBar1->addWidget(EditCodePage);
  page->addWidget(ToolBar1);

  Model = new TableModel(this);
  StringGrid1 = new QTableView(TabSheet1);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setModel(Model);
  StringGrid1->setToolTip(QStringLiteral("doubleclick to edit fields"));
  StringGrid1->setAlternatingRowColors(true);
  {
    QPalette colours = StringGrid1->palette();
    colours.setColor(QPalette::AlternateBase, kAlternateRow);
    StringGrid1->setPalette(colours);
  }
  StringGrid1->setShowGrid(true);
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  StringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  StringGrid1->setCornerButtonEnabled(false);
  StringGrid1->setWordWrap(false);
  QHeaderView* titles = StringGrid1->horizontalHeader();
  QFont titleFont = StringGrid1->font();
  titleFont.setPixelSize(10);
  titles->setFont(titleFont);
  // A table without fields has no title to size the row by; the "Flag"
  // title above the deletion marks still shows.
  titles->setMinimumHeight(QFontMetrics(titleFont).height() + 8);
  StringGrid1->verticalHeader()->setFont(titleFont);
  titles->setSectionResizeMode(QHeaderView::Interactive);
  titles->setSectionsClickable(false);
  titles->setHighlightSections(false);
  titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Qt measures a sample of rows when it sizes a column to its texts, so
  // sizing stays quick on a million records.
  titles->setResizeContentsPrecision(1000);
  QHeaderView* marks = StringGrid1->verticalHeader();
  // Rows keep one height: sizing rows to their texts would visit every row.
  marks->setSectionResizeMode(QHeaderView::Fixed);
  marks->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);
  marks->setSectionsClickable(false);
  marks->setHighlightSections(false);
  marks->setDefaultAlignment(Qt::AlignCenter);
  if (auto* corner = StringGrid1->findChild<QAbstractButton*>()) corner->installEventFilter(this);
  StringGrid1->viewport()->installEventFilter(this);
  titles->viewport()->installEventFilter(this);
  marks->viewport()->installEventFilter(this);
  connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TOrvellaForm::OnCurrentCellChanged);
  connect(StringGrid1, &QTableView::doubleClicked, this,
          [this] { Guarded(StringGrid1, [this] { StringGrid1DblClick(StringGrid1); }); });
  page->addWidget(StringGrid1, 1);
  BuildSearchBars(page);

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
  page->addWidget(StatusBarOrvella);

  PopupMenuOrvella = new QMenu(this);
  PopupMenuOrvella->setObjectName(QStringLiteral("PopupMenuOrvella"));
  WireEditingKeys();
}

void TOrvellaForm::BuildMenus() {
  MainMenuOrvella = new QMenuBar(this);
  MainMenuOrvella->setObjectName(QStringLiteral("MainMenuOrvella"));
  setMenuBar(MainMenuOrvella);

  auto menu = [](QWidget* Parent, const char* Name, const QString& Caption) {
    auto* m = new QMenu(Caption, Parent);
    m->setObjectName(QLatin1String(Name));
    m->menuAction()->setObjectName(QLatin1String(Name));
    return m;
  };
  auto item = [](QMenu* Menu, const char* Name, const QString& Caption, QAction* Target, int Picture,
                 const QList<QIcon>& Images) {
    QAction* a = Menu->addAction(Caption);
    a->setObjectName(QLatin1String(Name));
    if (Picture >= 0) a->setIcon(Images.value(Picture));
    if (Target) QObject::connect(a, &QAction::triggered, Target, &QAction::trigger);
    return a;
  };
  auto separator = [](QMenu* Menu, const char* Name) {
    Menu->addSeparator()->setObjectName(QLatin1String(Name));
  };
  const QList<QIcon>& images = ImageListButtons;

  FileMenu = menu(MainMenuOrvella, "FileMenu", QStringLiteral("Datei"));
  FileNewItem = item(FileMenu, "FileNewItem", QStringLiteral("Neu"), FileNewAction, -1, images);
  FileOpenItem = item(FileMenu, "FileOpenItem", QStringLiteral("Öffnen ..."), FileOpenAction, 0, images);
  FileRecentMenu = menu(FileMenu, "FileRecentMenu", QStringLiteral("Zuletzt geöffnet"));
  FileMenu->addMenu(FileRecentMenu);
  FileSaveItem = item(FileMenu, "FileSaveItem", QStringLiteral("Speichern"), FileSaveAction, 1, images);
  FileSaveAsItem =
      item(FileMenu, "FileSaveAsItem", QStringLiteral("Speichern als"), FileSaveAsAction, -1, images);
  FileInfoItem =
      item(FileMenu, "FileInfoItem", QStringLiteral("Datei-Informationen"), FileInfoAction, -1, images);
  FileExitApplicationItem = item(FileMenu, "FileExitApplicationItem", QStringLiteral("Beenden"),
                                 FileExitApplicationAction, -1, images);
  MainMenuOrvella->addMenu(FileMenu);

  EditItem = menu(MainMenuOrvella, "EditItem", QStringLiteral("Bearbeiten"));
  EditCutItem = item(EditItem, "EditCutItem", QStringLiteral("ausschneiden"), EditCutAction, 2, images);
  EditCutItem->setEnabled(false);
  EditCopyItem = item(EditItem, "EditCopyItem", QStringLiteral("kopieren"), nullptr, -1, images);
  EditCopyItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  EditCopyItem->setEnabled(false);
  EditPasteItem = item(EditItem, "EditPasteItem", QStringLiteral("einfügen"), nullptr, -1, images);
  EditPasteItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  EditPasteItem->setEnabled(false);
  EditDataSetSubmenu = item(EditItem, "EditDataSetSubmenu", QStringLiteral("Datensatz einfügen"),
                            EditAddRecordAction, -1, images);
  MenuItem9 =
      item(EditItem, "MenuItem9", QStringLiteral("Datensatz löschen"), EditDeleteRecordAction, -1, images);
  separator(EditItem, "MenuItem12");
  MenuItem10 =
      item(EditItem, "MenuItem10", QStringLiteral("Feld hinzufügen"), EditAddFieldAction, -1, images);
  EditFieldSubmenu =
      item(EditItem, "EditFieldSubmenu", QStringLiteral("Feld löschen"), EditDeleteFieldAction, -1, images);
  separator(EditItem, "MenuItem11");
  MenuItemSortDB = menu(EditItem, "MenuItemSortDB", QStringLiteral("Sortieren nach Feld Nr."));
  EditItem->addMenu(MenuItemSortDB);
  MainMenuOrvella->addMenu(EditItem);

  ViewItem = menu(MainMenuOrvella, "ViewItem", QStringLiteral("Ansicht"));
  ViewUpdateItem =
      item(ViewItem, "ViewUpdateItem", QStringLiteral("aktualisieren"), ViewUpdateAction, 3, images);
  ViewCodePageItem = item(ViewItem, "ViewCodePageItem", QStringLiteral("Codepage wählen ..."),
                          ViewCodePageAction, -1, images);
  MainMenuOrvella->addMenu(ViewItem);

  HelpMenu = menu(MainMenuOrvella, "HelpMenu", QStringLiteral("Info"));
  MenuItem3 = item(HelpMenu, "MenuItem3", QStringLiteral("Datei-Informationen"), nullptr, -1, images);
  connect(MenuItem3, &QAction::triggered, this,
          [this] { Guarded(MenuItem3, [this] { MenuItem_FileInfo_Click(MenuItem3); }); });
  About = item(HelpMenu, "About", QStringLiteral("Über Orvella"), HelpInfoAction, -1, images);
  MainMenuOrvella->addMenu(HelpMenu);

  MenuItem1 = item(PopupMenuOrvella, "MenuItem1", QStringLiteral("Datensatz einfügen"), nullptr, -1, images);
  ConnectAction(MenuItem1, &TOrvellaForm::MenuItem1Click);
  MenuItem2 = item(PopupMenuOrvella, "MenuItem2", QStringLiteral("Datensatz löschen"), nullptr, -1, images);
  ConnectAction(MenuItem2, &TOrvellaForm::MenuItem2Click);
  separator(PopupMenuOrvella, "MenuItem6");
  MenuItemAppendField = item(PopupMenuOrvella, "MenuItemAppendField", QStringLiteral("Feld hinzufügen"),
                             EditAddFieldAction, -1, images);
  MenuItem7 =
      item(PopupMenuOrvella, "MenuItem7", QStringLiteral("Feld löschen"), EditDeleteFieldAction, -1, images);
  separator(PopupMenuOrvella, "MenuItem8");
  MenuItem_ExportAsText =
      item(PopupMenuOrvella, "MenuItem_ExportAsText", QStringLiteral("ExportAsText"), nullptr, -1, images);
  ConnectAction(MenuItem_ExportAsText, &TOrvellaForm::MenuItem_ExportAsTextClick);
}

// ------------------------------------------------------ window life cycle

void TOrvellaForm::FormCreate() {
  OrvellaApplication::SetExceptionHandler(this, [this](QObject* Receiver, const std::exception* Error) {
    GlobalExceptionHandler(Receiver, Error);
  });
  ExtendedNotebook1->setCurrentWidget(TabSheet1);
  ExtendedNotebook1->setTabVisible(ExtendedNotebook1->indexOf(TabSheet2), false);
  DBFileDir = WithDelimiter(QDir::currentPath());
  SimpleDBase = std::make_unique<TSimpleDBase>();
  SimpleDBase->Dialogs = &EngineBoxes;
  FileSaveItem->setEnabled(false);
  ToolButtonSave->setEnabled(false);
  SelectedCol = -1;
  SelectedRow = -1;
  CellSelected = false;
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
  SetColour(EditInput, palette().color(QPalette::Button));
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
    PlacedSize = PlacementFor(screen->availableGeometry(), screen->geometry().width(),
                              screen->logicalDotsPerInchY(), frame)
                     .size();
    setGeometry(PlacementFor(screen->availableGeometry(), screen->geometry().width(),
                             screen->logicalDotsPerInchY(), frame));
    QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(); });
  }
  StartNewTable();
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
  if (SimpleDBase) SimpleDBase->Dialogs = nullptr;
  SimpleDBase.reset();
}

void TOrvellaForm::GlobalExceptionHandler(QObject*, const std::exception* Error) {
  const QString text = Error ? QString::fromUtf8(Error->what()) : QString();
  Prompts.SystemBox(kExceptionTitle, text, Prompter::Buttons::OkCancel, Prompter::Kind::NoIcon);
}

void TOrvellaForm::PromptedEngineDialogs::ShowMessage(const std::string& Text) {
  Prompts.ShowMessage(FromUtf8(Text));
}

bool TOrvellaForm::PromptedEngineDialogs::ConfirmWarning(const std::string& Text) {
  return Prompts.AskQuestion(Prompter::Kind::Warning, FromUtf8(Text), Prompter::Buttons::OkCancel) ==
         Prompter::Button::Ok;
}

void TOrvellaForm::AttachKeyUp(QWidget* Box) {
  Box->setProperty(kKeyUpSource, true);
  Box->installEventFilter(this);
}
