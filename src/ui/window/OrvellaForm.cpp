#include "OrvellaForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QStatusBar>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <cmath>

#include "DatePicker.h"
#include "Icons.h"
#include "OrvellaApplication.h"
#include "TableModel.h"
#include "TextUtils.h"

namespace {

const QString kExceptionTitle = QStringLiteral("ooops ...!  Anwendungsfehler!");
const QString kOpenFilter = QStringLiteral("Dbase File (*.dbf)");
const QString kSaveFilter = QStringLiteral("DBF (*.dbf)");
const QString kSaveSuffix = QStringLiteral("dbf");
const QColor kWhite(0xFF, 0xFF, 0xFF);
// The grid's alternate row colour, $F5FDFF as blue-green-red.
const QColor kAlternateRow(0xFF, 0xFD, 0xF5);

// Cut characters of code 0 to 32 from both ends; QString::trimmed would take
// other Unicode blanks as well.
QString TrimControls(const QString& Text) {
  int begin = 0, end = Text.size();
  while (begin < end && Text.at(begin).unicode() <= 32)
    ++begin;
  while (end > begin && Text.at(end - 1).unicode() <= 32)
    --end;
  return Text.mid(begin, end - begin);
}

std::string Utf8(const QString& Text) {
  return Text.toUtf8().toStdString();
}
QString FromUtf8(const std::string& Text) {
  return QString::fromUtf8(Text.data(), static_cast<int>(Text.size()));
}

QString WithDelimiter(const QString& Directory) {
  return Directory.endsWith(QLatin1Char('/')) ? Directory : Directory + QLatin1Char('/');
}

// The hour-glass for as long as the object lives, also when a handler is
// abandoned through an exception.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { Release(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  void Release() {
    if (Active) QApplication::restoreOverrideCursor();
    Active = false;
  }

 private:
  bool Active = true;
};

// The input box's length limit. A validator limits what the user types but,
// unlike QLineEdit::setMaxLength, never cuts a text the window puts into the
// box, so a limit left from an earlier edit cannot shorten the next value.
class LengthLimit : public QValidator {
 public:
  explicit LengthLimit(QObject* Parent) : QValidator(Parent) {}
  int Limit = 32767;
  State validate(QString& Input, int&) const override { return Input.size() > Limit ? Invalid : Acceptable; }
};

}  // namespace

// ---------------------------------------------------------------- building

TOrvellaForm::TOrvellaForm(Prompter& Prompts, QWidget* Parent)
    : QMainWindow(Parent), Prompts(Prompts), EngineBoxes(Prompts) {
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
  BuildDatasetTab();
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

void TOrvellaForm::BuildActions() {
  ActionList1 = new QObject(this);
  ActionList1->setObjectName(QStringLiteral("ActionList1"));
  auto make = [this](const char* Name, const QString& Caption, void (TOrvellaForm::*Handler)(QObject*)) {
    auto* action = new QAction(Caption, ActionList1);
    action->setObjectName(QLatin1String(Name));
    if (Handler) ConnectAction(action, Handler);
    return action;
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
  AttachKeyUp(EditInput);
  ToolBar1->addWidget(EditInput);

  DateTimePicker1 = new DatePicker(ToolBar1);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker1->setMinimumWidth(79);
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
  separator("ToolButton4");

  EditCodePage = new QLineEdit(ToolBar1);
  EditCodePage->setObjectName(QStringLiteral("EditCodePage"));
  EditCodePage->setFixedWidth(346);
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

  StatusBarOrvella = new QStatusBar(TabSheet1);
  StatusBarOrvella->setObjectName(QStringLiteral("StatusBarOrvella"));
  StatusBarOrvella->setSizeGripEnabled(false);
  const int widths[3] = {200, 40, 40};
  for (int i = 0; i < 3; ++i) {
    StatusPanels[i] = new QLabel(StatusBarOrvella);
    StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusPanels[i]->setMinimumWidth(widths[i]);
    // The last panel runs to the bar's end so the field facts stay legible.
    if (i < 2) StatusPanels[i]->setMaximumWidth(widths[i]);
    StatusBarOrvella->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
  }
  page->addWidget(StatusBarOrvella);

  PopupMenuOrvella = new QMenu(this);
  PopupMenuOrvella->setObjectName(QStringLiteral("PopupMenuOrvella"));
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

QRect TOrvellaForm::PlacementFor(int ScreenWidth, int WorkAreaHeight, double DotsPerInch) {
  // Room for a task bar, 32 pixels at 96 dots per inch.
  const int reserve = static_cast<int>(std::lround(32.0 * DotsPerInch / 96.0));
  return QRect(-8, 0, ScreenWidth / 2, WorkAreaHeight - reserve);
}

void TOrvellaForm::FormShow() {
  SetColour(EditInput, palette().color(QPalette::Button));
  StringGrid1->verticalHeader()->setFixedWidth(40);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect place = PlacementFor(screen->geometry().width(), screen->availableGeometry().height(),
                                     screen->logicalDotsPerInchY());
    move(place.topLeft());
    resize(place.size());
  }
  StartNewTable();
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

void TOrvellaForm::EngineDialogs::ShowMessage(const std::string& Text) {
  Prompts.ShowMessage(FromUtf8(Text));
}

bool TOrvellaForm::EngineDialogs::ConfirmWarning(const std::string& Text) {
  return Prompts.AskQuestion(Prompter::Kind::Warning, FromUtf8(Text), Prompter::Buttons::OkCancel) ==
         Prompter::Button::Ok;
}

// ------------------------------------------------------------ small steps

namespace {
// Marks a box whose key releases run EditKeyUpInput; kept on the box itself
// so it lives exactly as long as the box.
const char* const kKeyUpSource = "orvellaKeyUpSource";
}  // namespace

void TOrvellaForm::AttachKeyUp(QWidget* Box) {
  Box->setProperty(kKeyUpSource, true);
  Box->installEventFilter(this);
}

void TOrvellaForm::SetColour(QWidget* Widget, const QColor& Colour) {
  QPalette colours = Widget->palette();
  colours.setColor(QPalette::Base, Colour);
  Widget->setPalette(colours);
}

void TOrvellaForm::SetStatusPanel(int Panel, const QString& Text) {
  StatusPanels[Panel]->setText(Text);
}

QString TOrvellaForm::PanelText(int Panel) const {
  return Panel >= 0 && Panel < 3 ? StatusPanels[Panel]->text() : QString();
}

std::string TOrvellaForm::LocalPath(const QString& Path) const {
  return QFile::encodeName(Path).toStdString();
}

void TOrvellaForm::SetEditMode(bool On) {
  const QColor buttonFace = palette().color(QPalette::Button);
  FileSaveItem->setEnabled(!On);
  ToolButtonSave->setEnabled(!On);
  ToolButtonInfo->setEnabled(!On);
  BtnChange->setEnabled(On);
  BtnCancel->setEnabled(On);
  EditInput->setEnabled(On);
  DateTimePicker1->setEnabled(On);
  StringGrid1->setEnabled(!On);
  SetColour(EditInput, On ? kWhite : buttonFace);
  SetColour(StringGrid1, On ? buttonFace : palette().color(QPalette::Base));
}

void TOrvellaForm::MarkModified() {
  SimpleDBase->Table.Modified = true;
  FileSaveItem->setEnabled(true);
  ToolButtonSave->setEnabled(true);
}

void TOrvellaForm::MarkSaved() {
  SimpleDBase->Table.Modified = false;
  FileSaveItem->setEnabled(false);
  ToolButtonSave->setEnabled(false);
}

void TOrvellaForm::StartNewTable() {
  DBFileDir = WithDelimiter(QDir::currentPath());
  DBFileName = QStringLiteral("New.dbf");
  SetStatusPanel(0, DBFileName);
  SimpleDBase->DBnewTable(1252);
  EditCodePage->setText(FromUtf8(SimpleDBase->Table.CodePageText));
  FileSaveItem->setEnabled(false);
  ToolButtonSave->setEnabled(false);
  FillGrid();
}

void TOrvellaForm::RebuildSortMenu() {
  // The menu owns its items; clearing it frees them.
  MenuItemSortDB->clear();
  SortMenuItems.clear();
  SortMenuItems.reserve(SimpleDBase->Table.FieldCount);
  for (int k = 1; k <= SimpleDBase->Table.FieldCount; ++k) {
    auto* entry = new QAction(QString::number(k), MenuItemSortDB);
    ConnectAction(entry, &TOrvellaForm::EditSortByFieldNumExecute);
    SortMenuItems.push_back(entry);
  }
  for (QAction* entry : SortMenuItems)
    MenuItemSortDB->addAction(entry);
}

// ------------------------------------------------------ grid and selection

int TOrvellaForm::GridColCount() const {
  return Model->GridColCount();
}
int TOrvellaForm::GridRowCount() const {
  return Model->GridRowCount();
}
QString TOrvellaForm::Cells(int Col, int Row) const {
  return Model->CellText(Col, Row);
}

int TOrvellaForm::GridCol() const {
  const QModelIndex current = StringGrid1->currentIndex();
  if (current.isValid()) return current.column() + 1;
  if (Model->FieldCount() == 0) return 0;
  return qBound(1, LastGridCol, Model->FieldCount());
}

int TOrvellaForm::GridRow() const {
  if (RowBeforeMove >= 0) return RowBeforeMove;
  const QModelIndex current = StringGrid1->currentIndex();
  return current.isValid() ? current.row() + 1 : 0;
}

void TOrvellaForm::FocusCell(int Col, int Row) {
  StringGrid1->selectionModel()->setCurrentIndex(Model->index(Row - 1, Col - 1),
                                                 QItemSelectionModel::ClearAndSelect);
}

int TOrvellaForm::ColWidth(int Col) const {
  if (Col == 0) return StringGrid1->verticalHeader()->minimumWidth();
  return StringGrid1->columnWidth(Col - 1);
}

void TOrvellaForm::OnCurrentCellChanged(const QModelIndex& Current, const QModelIndex& Previous) {
  if (Current.isValid()) LastGridCol = Current.column() + 1;
  if (MovingFocus || !Current.isValid()) return;
  RowBeforeMove = Previous.isValid() ? Previous.row() + 1 : 0;
  Guarded(StringGrid1, [&] {
    bool canSelect = true;
    StringGrid1SelectCell(StringGrid1, Current.column() + 1, Current.row() + 1, canSelect);
  });
  RowBeforeMove = -1;
}

void TOrvellaForm::RestoreCurrentCell(int Col, int Row) {
  // A refill keeps the focused cell where it was, moved into the new bounds,
  // without raising a selection.
  if (Model->RecordCount() == 0 || Model->FieldCount() == 0) return;
  MovingFocus = true;
  FocusCell(qBound(1, Col, Model->FieldCount()), qBound(1, Row, Model->RecordCount()));
  MovingFocus = false;
}

void TOrvellaForm::SizeColumnToContents(int Col) {
  if (Col == 0) {
    QHeaderView* marks = StringGrid1->verticalHeader();
    const int margin = marks->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, marks);
    const int text = qMax(marks->fontMetrics().horizontalAdvance(TableModel::CornerText),
                          marks->fontMetrics().horizontalAdvance(QStringLiteral("*")));
    marks->setFixedWidth(text + 4 * margin);
    return;
  }
  if (Col <= Model->FieldCount()) StringGrid1->resizeColumnToContents(Col - 1);
}

void TOrvellaForm::SizeAllColumnsToContents() {
  for (int c = 0; c <= Model->FieldCount(); ++c)
    SizeColumnToContents(c);
}

void TOrvellaForm::FillGrid() {
  WaitCursor wait;
  const int col = GridCol();
  const int row = GridRow();
  Model->Fill(*SimpleDBase);
  RestoreCurrentCell(col, row);
  // The hour-glass stays up a moment, so even a quick fill shows it.
  QThread::msleep(20);
  wait.Release();
  for (int c = 1; c <= Model->FieldCount(); ++c)
    SizeColumnToContents(c);
}

void TOrvellaForm::ViewUpdateActionExecute(QObject*) {
  FillGrid();
}

void TOrvellaForm::StringGrid1SelectCell(QObject*, int ACol, int ARow, bool& CanSelect) {
  CanSelect = true;
  if (GridRow() <= 0) return;
  CellSelected = true;
  EditInput->setText(TrimControls(Cells(ACol, ARow)));
  SelectedCol = ACol;
  SelectedRow = ARow;
  const DBFile& table = SimpleDBase->Table;
  if (ACol >= 1 && ACol <= table.FieldCount && ACol <= static_cast<int>(table.Fields.size())) {
    const DBField& field = table.Fields[static_cast<std::size_t>(ACol - 1)];
    SelectedFieldType = field.FieldType;
    SelectedFieldLength = field.FieldLength;
    SelectedDigitsAfter = field.FieldDecimals;
    SetStatusPanel(2, QStringLiteral("FLength = %1  FType = %2  DigitsAfter = %3")
                          .arg(SelectedFieldLength)
                          .arg(QString::fromLatin1(&SelectedFieldType, 1))
                          .arg(SelectedDigitsAfter));
  } else {
    // Column 0 holds no field: there are no facts to show.
    SelectedFieldType = 0;
    SelectedFieldLength = 0;
    SelectedDigitsAfter = 0;
    SetStatusPanel(2, QString());
  }
}

void TOrvellaForm::StringGrid1MouseDown(QObject*, Qt::MouseButton Button, int X, int Y) {
  if (Button != Qt::RightButton) return;
  PopupMenuOrvella->popup(QPoint(pos().x() + X, pos().y() + Y));
}

bool TOrvellaForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyRelease && Watched->property(kKeyUpSource).toBool()) {
    auto* key = static_cast<QKeyEvent*>(Event);
    // One release per key stroke, as the key went up; held keys repeat. A
    // disabled box takes no keys.
    if (!key->isAutoRepeat() && static_cast<QWidget*>(Watched)->isEnabled()) {
      const int code = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13 : key->key();
      Guarded(Watched, [&] { EditKeyUpInput(Watched, code, key->modifiers()); });
    }
    return false;
  }
  if (Event->type() == QEvent::MouseButtonPress &&
      (Watched == StringGrid1->viewport() || Watched == StringGrid1->horizontalHeader()->viewport() ||
       Watched == StringGrid1->verticalHeader()->viewport())) {
    auto* mouse = static_cast<QMouseEvent*>(Event);
    const QPoint at = static_cast<QWidget*>(Watched)->mapTo(StringGrid1, mouse->position().toPoint());
    Guarded(StringGrid1, [&] { StringGrid1MouseDown(StringGrid1, mouse->button(), at.x(), at.y()); });
    // A right click opens the menu and leaves the grid's focus alone.
    return mouse->button() == Qt::RightButton;
  }
  if (Event->type() == QEvent::Paint && Watched->parent() == StringGrid1 &&
      qobject_cast<QAbstractButton*>(Watched)) {
    // The corner above the deletion marks is the title cell "Flag".
    auto* corner = static_cast<QAbstractButton*>(Watched);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.fontMetrics = StringGrid1->verticalHeader()->fontMetrics();
    // The button is disabled so that it selects nothing; it still looks like
    // the other title cells.
    option.state |= QStyle::State_Enabled;
    option.rect = corner->rect();
    option.text = TableModel::CornerText;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    QPainter painter(corner);
    painter.setFont(StringGrid1->verticalHeader()->font());
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    return true;
  }
  return QMainWindow::eventFilter(Watched, Event);
}

// ------------------------------------------------------------ file commands

bool TOrvellaForm::AskSaveChanges(const QString& Text, QObject* Sender) {
  if (!SimpleDBase->Table.Modified) return true;
  switch (Prompts.AskQuestion(Prompter::Kind::Confirmation, Text, Prompter::Buttons::YesNoCancel)) {
    case Prompter::Button::Yes:
      FileSaveActionExecute(Sender);
      return true;
    case Prompter::Button::No:
      return true;
    default:
      return false;
  }
}

void TOrvellaForm::FileNewActionExecute(QObject* Sender) {
  if (!AskSaveChanges(
          QStringLiteral("File \"") + DBFileName + QStringLiteral("\"\r\nShall I save the Unsaved Changes ?"),
          Sender))
    return;
  StartNewTable();
  MarkSaved();
}

void TOrvellaForm::FileOpenActionExecute(QObject* Sender) {
  if (!AskSaveChanges(
          QStringLiteral("File ") + DBFileName + QStringLiteral("\r\n Shall I save the Unsaved Changes ?"),
          Sender))
    return;
  const QString path = Prompts.ChooseOpenPath(kOpenFilter);
  if (!path.isEmpty()) {
    WaitCursor wait;
    const int32_t rc = SimpleDBase->DBreadFile(LocalPath(path));
    if (rc == 0) {
      const QFileInfo chosen(path);
      DBFileName = chosen.fileName();
      DBFileDir = WithDelimiter(chosen.absolutePath());
      SetStatusPanel(0, DBFileName);
      EditCodePage->setText(FromUtf8(SimpleDBase->Table.CodePageText));
      FillGrid();
      MarkSaved();
      bool canSelect = true;
      StringGrid1SelectCell(Sender, 1, 1, canSelect);
    } else {
      QString reason;
      switch (rc) {
        case 2:
          reason = QStringLiteral("file not found");
          break;
        case 3:
          reason = QStringLiteral("path not found");
          break;
        case 5:
          reason = QStringLiteral("access denied");
          break;
        default:
          reason = QStringLiteral("IO error code ") + QString::number(rc);
          break;
      }
      wait.Release();
      Prompts.ShowMessage(QStringLiteral("Error in TOrvellaForm.OpenFileExecute()\r\r") + reason);
    }
    StringGrid1->setUpdatesEnabled(false);
    SizeAllColumnsToContents();
    StringGrid1->setUpdatesEnabled(true);
    QCoreApplication::processEvents();
  }
  RebuildSortMenu();
}

void TOrvellaForm::FileSaveActionExecute(QObject*) {
  const QString question = QStringLiteral("Do You really want to SAVE all changes\r\nin file  \"") +
                           DBFileName + QStringLiteral("\"  ?");
  if (Prompts.AskQuestion(Prompter::Kind::Warning, question, Prompter::Buttons::YesCancel) !=
      Prompter::Button::Yes)
    return;
  const int32_t rc = SimpleDBase->DBwriteFile(LocalPath(DBFileDir + DBFileName), true);
  if (rc == 0)
    MarkSaved();
  else
    Prompts.ShowMessage(
        QStringLiteral("Error in TOrvellaForm.FileSaveActionExecute:\r\rDBwriteFile(...) = ") +
        QString::number(rc));
}

void TOrvellaForm::FileSaveAsActionExecute(QObject*) {
  const QString path = Prompts.ChooseSavePath(DBFileDir, kSaveSuffix, kSaveFilter);
  if (path.isEmpty()) return;
  Prompter::Button answer = Prompter::Button::Yes;
  if (QFileInfo::exists(path))
    answer =
        Prompts.SystemBox(QStringLiteral("Datei speichern als ..."),
                          QStringLiteral("Datei existiert bereits. Möchten Sie die Datei überschreiben ?"),
                          Prompter::Buttons::YesNo, Prompter::Kind::Warning);
  if (answer != Prompter::Button::Yes) {
    Prompts.ShowMessage(QStringLiteral("Datei wurde NICHT überschrieben"));
    return;
  }
  const int32_t rc = SimpleDBase->DBwriteFile(LocalPath(path), true);
  if (rc == 0) {
    const QFileInfo saved(path);
    DBFileDir = WithDelimiter(saved.absolutePath());
    DBFileName = saved.fileName();
    SetStatusPanel(0, DBFileName);
    MarkSaved();
  } else {
    Prompts.ShowMessage(
        QStringLiteral("Error in TOrvellaForm.FileSaveAsActionExecute:\r\rDBwriteFile(...) = ") +
        QString::number(rc));
  }
}

void TOrvellaForm::FileExitApplicationActionExecute(QObject*) {
  close();
}

bool TOrvellaForm::ChooseCloseName(QString& CloseName) {
  CloseName = DBFileName;
  if (!QFileInfo::exists(DBFileDir + DBFileName)) return true;
  // An existing table is never overwritten at closing: the changes go to
  // the bare name with a number from 0 to 99 that is still free, drawn at
  // random among the free ones.
  const QString bare = FromUtf8(ExtractBareFileName(Utf8(DBFileName)));
  QStringList free;
  for (int n = 0; n < 100; ++n) {
    const QString candidate = bare + QString::number(n) + QStringLiteral(".dbf");
    if (!QFileInfo::exists(DBFileDir + candidate)) free << candidate;
  }
  if (free.isEmpty()) return false;
  CloseName =
      free.at(static_cast<int>(QRandomGenerator::global()->bounded(static_cast<quint32>(free.size()))));
  return true;
}

void TOrvellaForm::FormCloseQuery(QObject*, bool& CanClose) {
  CanClose = true;
  if (!SimpleDBase || !SimpleDBase->Table.Modified) return;
  QString closeName;
  QString closeDir = DBFileDir;
  const bool named = ChooseCloseName(closeName);
  const QString question =
      QStringLiteral("File \"") + closeName + QStringLiteral("\"\r\nShall I save the Unsaved Changes ?");
  const Prompter::Button answer =
      Prompts.AskQuestion(Prompter::Kind::Confirmation, question, Prompter::Buttons::YesNoCancel);
  if (answer == Prompter::Button::No) return;
  if (answer != Prompter::Button::Yes) {
    CanClose = false;
    return;
  }
  if (!named) {
    // Every numbered name is taken: the user names the file, and the window
    // stays open unless a new file can be written.
    const QString path = Prompts.ChooseSavePath(DBFileDir, kSaveSuffix, kSaveFilter);
    if (path.isEmpty()) {
      CanClose = false;
      return;
    }
    if (QFileInfo::exists(path)) {
      Prompts.ShowMessage(QStringLiteral("Datei wurde NICHT überschrieben"));
      CanClose = false;
      return;
    }
    const QFileInfo chosen(path);
    closeDir = WithDelimiter(chosen.absolutePath());
    closeName = chosen.fileName();
  }
  const QString previousName = DBFileName;
  const QString previousDir = DBFileDir;
  DBFileName = closeName;
  DBFileDir = closeDir;
  // Overwriting is refused even here: the name was free a moment ago.
  const int32_t rc = SimpleDBase->DBwriteFile(LocalPath(DBFileDir + DBFileName), false);
  if (rc != 0) {
    DBFileName = previousName;
    DBFileDir = previousDir;
    Prompts.ShowMessage(QStringLiteral("Error in TOrvellaForm.FormCloseQuery:\r\rDBwriteFile(...) = ") +
                        QString::number(rc));
    CanClose = false;
  }
}

// ------------------------------------------------------------- cell editing

void TOrvellaForm::StringGrid1DblClick(QObject*) {
  if (!CellSelected || GridRow() <= 0) return;
  CellSelected = false;
  SetEditMode(true);
  const QColor buttonFace = palette().color(QPalette::Button);
  const DBFile& table = SimpleDBase->Table;
  const bool known = SelectedCol >= 1 && SelectedCol <= table.FieldCount;
  const char type =
      known ? table.Fields[static_cast<std::size_t>(SelectedCol - 1)].FieldType : SelectedFieldType;
  if (type == 'D') {
    SetColour(EditInput, buttonFace);
    EditInput->setEnabled(false);
    SetColour(DateTimePicker1, kWhite);
    DateTimePicker1->setEnabled(true);
    DateTimePicker1->setFocus();
  } else {
    SetColour(DateTimePicker1, buttonFace);
    DateTimePicker1->setEnabled(false);
    SetColour(EditInput, kWhite);
    EditInput->setEnabled(true);
    EditInput->setFocus();
    const int length =
        known ? table.Fields[static_cast<std::size_t>(SelectedCol - 1)].FieldLength : SelectedFieldLength;
    static_cast<LengthLimit*>(const_cast<QValidator*>(EditInput->validator()))->Limit = length;
  }
}

void TOrvellaForm::EditKeyUpInput(QObject*, int Key, Qt::KeyboardModifiers) {
  QString cleaned;
  switch (SelectedFieldType) {
    case 'D':
      cleaned = EditInput->text();
      break;
    case 'F':
    case 'N':
      cleaned = FromUtf8(NormaliseNumberText(RemoveBlanks(Utf8(EditInput->text())), SelectedDigitsAfter));
      break;
    default:
      cleaned = TrimControls(EditInput->text());
      break;
  }
  // Setting an unchanged text would only move the caret to the end.
  if (cleaned != EditInput->text()) EditInput->setText(cleaned);
  if (Key == 13) EditFieldTakeOverExecute(EditInput);
}

void TOrvellaForm::EditChangeFieldExecute(QObject* Sender) {
  EditFieldTakeOverExecute(Sender);
}

void TOrvellaForm::EditFieldTakeOverExecute(QObject*) {
  if (SelectedCol <= 0 || SelectedRow <= 0) return;
  const auto width = static_cast<uint8_t>(SelectedFieldLength);
  const std::string typed = Utf8(EditInput->text());
  std::string text;
  switch (SelectedFieldType) {
    case 'D':
      if (DateTimePicker1->IsNull()) {
        // An empty picker stores the blank date of dBase, eight blanks; it
        // shows in the grid as a blank date does after a fill.
        text = TSimpleDBase::DbfDateToIsoDate(std::string(8, ' '));
      } else {
        text = TSimpleDBase::DottedDateToIsoDate(
            Utf8(DateTimePicker1->date().toString(QStringLiteral("dd.MM.yyyy"))));
      }
      break;
    case 'F':
    case 'N':
      text = RightJustify(typed, width);
      break;
    case 'L': {
      const char first = LeftJustify(typed, width).substr(0, 1).c_str()[0];
      switch (first) {
        case 'T':
        case 'F':
          text = std::string(1, first);
          break;
        case 'J':
        case 'Y':
        case 'j':
        case 't':
        case 'y':
          text = "T";
          break;
        case 'N':
        case 'f':
        case 'n':
          text = "F";
          break;
        default:
          text = "?";
          break;
      }
      break;
    }
    default:
      text = LeftJustify(typed, width);
      break;
  }
  Model->SetCellText(SelectedCol, SelectedRow, FromUtf8(text));
  SizeColumnToContents(SelectedCol);
  // The cell is gone when its record or field was deleted during the edit;
  // the box still shows the new text, and the engine refuses it.
  const bool cellExists = SelectedCol < GridColCount() && SelectedRow < GridRowCount();
  const QString cellText = cellExists ? Cells(SelectedCol, SelectedRow) : FromUtf8(text);
  EditInput->setText(cellText);
  SimpleDBase->DBwriteData(Utf8(cellText), static_cast<uint32_t>(SelectedCol),
                           static_cast<uint32_t>(SelectedRow));
  SelectedCol = -1;
  SelectedRow = -1;
  SetEditMode(false);
  StringGrid1->setFocus();
  SimpleDBase->Table.Modified = true;
}

void TOrvellaForm::EditCancelFieldChangeExecute(QObject*) {
  SetEditMode(false);
  StringGrid1->setFocus();
}

// ----------------------------------------------- record, field and sort commands

void TOrvellaForm::EditAddRecordActionExecute(QObject*) {
  int32_t rc = SimpleDBase->PrepareTempRecordBuffer();
  if (rc != 0)
    Prompts.ShowMessage(QStringLiteral("DEBUG - EditAddRecordActionExecute\r\r"
                                       "SimpleDBase.PrepareTempRecordBuffer Error = ") +
                        QString::number(rc));
  const int row = GridRow();
  const int position = row < 1 ? row : row - 1;
  rc = SimpleDBase->DBaddRecord(position);
  if (rc == 0) {
    FillGrid();
    MarkModified();
  } else {
    Prompts.ShowMessage(
        QStringLiteral("Error in TOrvellaForm.EditAddRecordActionExecute:\r\rDBaddRecord(...) = ") +
        QString::number(rc));
  }
}

void TOrvellaForm::MenuItem1Click(QObject* Sender) {
  EditAddRecordActionExecute(Sender);
}

void TOrvellaForm::EditDeleteRecordExecute(QObject*) {
  if (SimpleDBase->Table.FieldCount < 1 || SelectedRow < 0) return;
  const int32_t rc = SimpleDBase->DBdeleteRecord(static_cast<uint32_t>(SelectedRow));
  if (rc == 0) {
    FillGrid();
    MarkModified();
  } else {
    Prompts.ShowMessage(
        QStringLiteral("Error in TOrvellaForm.EditDeleteRecordExecute:\r\rDBdeleteRecord(...) = ") +
        QString::number(rc));
  }
}

void TOrvellaForm::MenuItem2Click(QObject* Sender) {
  EditDeleteRecordExecute(Sender);
}

void TOrvellaForm::EditCutActionExecute(QObject*) {
  const int32_t rc = SimpleDBase->DBdeleteRecord(static_cast<uint32_t>(GridRow()));
  if (rc == 0) MarkModified();
  FillGrid();
}

void TOrvellaForm::EditDeleteFieldActionExecute(QObject*) {
  const int col = GridCol();
  // Column 0 holds the deletion marks, not a field; a table without fields
  // has nothing to delete.
  if (col < 1) return;
  const QString name = Cells(col, 0);
  const QString question = QStringLiteral("Do You really want to DELETE\r\nthe WHOLE Field (Column)  \"") +
                           name + QStringLiteral("\"  ?");
  if (Prompts.AskQuestion(Prompter::Kind::Warning, question, Prompter::Buttons::YesCancel) !=
      Prompter::Button::Yes)
    return;
  SimpleDBase->DBdeleteField(static_cast<uint8_t>(col), Model->FieldNameBytes(col));
  FillGrid();
  SimpleDBase->Table.Modified = true;
}

void TOrvellaForm::EditSortByFieldNumExecute(QObject* Sender) {
  auto* entry = qobject_cast<QAction*>(Sender);
  const int field = entry ? entry->text().toInt() : 0;
  SimpleDBase->DBsortByField(field, !SimpleDBase->Table.DeleteFlagWarningAccepted);
  FillGrid();
}
