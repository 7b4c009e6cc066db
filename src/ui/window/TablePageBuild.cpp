// TablePage, construction: the cell editor and the code-page box on the
// window's tool bar, the grid with its events and shortcuts, the search
// bars, the status bar, and the wiring of these widgets among themselves.
#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "CellEditor.h"
#include "ColumnLayout.h"
#include "OrvellaFormSupport.h"
#include "SearchBars.h"
#include "TableDocument.h"
#include "TableModel.h"
#include "TablePage.h"

using namespace OrvellaFormSupport;

TablePage::TablePage(Prompter& WindowPrompts, CellEditor::Guard Guarded, QToolBar* ToolBar, QWidget* Parent)
    : QWidget(Parent), Prompts(WindowPrompts), Guard(std::move(Guarded)), EngineBoxes(WindowPrompts) {
  setObjectName(QStringLiteral("TabSheet1"));
  Table = new TableDocument(this);
  Table->SetEngineDialogs(&EngineBoxes);
  Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  BuildToolBar(ToolBar);
  BuildGrid();
  Bars = new SearchBars(this);
  Layout->addWidget(Bars);
  BuildStatusBar();
  BuildGridShortcuts();
  WireWidgets();
  FollowDocument();
}

void TablePage::Guarded(QObject* Sender, const std::function<void()>& Run) {
  Guard(Sender, Run);
}

void TablePage::RunSettled(QObject* Sender, const std::function<void()>& Run) {
  Guard(Sender, [&] {
    // The edit lands in its own cell before records or fields move; a
    // refused value keeps the editor open and the command does not run.
    if (!Editor->Settle()) return;
    Run();
  });
}

bool TablePage::SettleEdit() {
  return Editor->Settle();
}

void TablePage::BuildToolBar(QToolBar* ToolBar) {
  Editor = new CellEditor(*Table, Prompts, Guard, ToolBar);
  connect(Editor->ChangeButton(), &QToolButton::clicked, this, &TablePage::TakeOverClicked);
  connect(Editor->CancelButton(), &QToolButton::clicked, this, &TablePage::CancelClicked);
  ToolBar->addWidget(Editor);
  ToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton4"));

  EditCodePage = new QLineEdit(ToolBar);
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
  ToolBar->addWidget(EditCodePage);
  Layout->addWidget(ToolBar);
}

void TablePage::BuildGrid() {
  Model = new TableModel(this);
  StringGrid1 = new QTableView(this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setModel(Model);
  StringGrid1->setToolTip(tr("doubleclick to edit fields"));
  StringGrid1->setAlternatingRowColors(true);
  QPalette colours = StringGrid1->palette();
  colours.setColor(QPalette::AlternateBase, kAlternateRow);
  StringGrid1->setPalette(colours);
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
  // A click on a title sorts by its field; it does not select the column,
  // which the marks and delete commands would then take for the rows chosen.
  titles->setSectionsClickable(true);
  titles->setSortIndicatorShown(true);
  titles->setSortIndicator(-1, Qt::AscendingOrder);
  QObject::disconnect(titles, SIGNAL(sectionPressed(int)), StringGrid1, SLOT(selectColumn(int)));
  QObject::disconnect(titles, SIGNAL(sectionEntered(int)), StringGrid1, SLOT(_q_selectColumn(int)));
  connect(titles, &QHeaderView::sectionClicked, this, [this](int Logical) {
    RunSettled(StringGrid1, [this, Logical] { StringGrid1HeaderClick(StringGrid1, Logical + 1); });
  });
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
  StringGrid1->installEventFilter(this);
  StringGrid1->viewport()->installEventFilter(this);
  titles->viewport()->installEventFilter(this);
  marks->viewport()->installEventFilter(this);
  // Widths, hidden, frozen and moved columns; its filters come after the
  // page's, so its header menu is the one a right click on a title opens.
  new ColumnLayout(StringGrid1, Model, [this] { return FileDir() + FileName(); });
  connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TablePage::OnCurrentCellChanged);
  connect(StringGrid1, &QTableView::doubleClicked, this,
          [this] { Guarded(StringGrid1, [this] { StringGrid1DblClick(StringGrid1); }); });
  Layout->addWidget(StringGrid1, 1);
}

void TablePage::BuildStatusBar() {
  StatusBarOrvella = new QStatusBar(this);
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
  Layout->addWidget(StatusBarOrvella);

  StatusModified = new QLabel(StatusBarOrvella);
  StatusModified->setObjectName(QStringLiteral("StatusModified"));
  StatusModified->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  StatusModified->setMinimumWidth(1);
  StatusBarOrvella->insertWidget(1, StatusModified);

  // The note while the file on disk is not the one shown; the question
  // before a save would write over it is the window's.
  StatusDiskNote = new QLabel(tr("Datei extern geändert"), StatusBarOrvella);
  StatusDiskNote->setObjectName(QStringLiteral("StatusDiskNote"));
  StatusDiskNote->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  StatusDiskNote->setToolTip(
      tr("Ein anderes Programm hat die Datei (oder ihre Memodatei) geändert, seit sie geöffnet oder "
         "gespeichert wurde. Gespeichert wird erst nach einer Rückfrage."));
  StatusDiskNote->setVisible(false);
  StatusBarOrvella->addPermanentWidget(StatusDiskNote);
}

void TablePage::BuildGridShortcuts() {
  // With Shift the selection grows from where it started to the first or
  // last record, in the columns it has.
  auto extend = [this](const char* Name, QKeyCombination Key, bool ToLast) {
    auto* action = new QAction(StringGrid1);
    action->setObjectName(QLatin1String(Name));
    action->setShortcut(QKeySequence(Key));
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this,
            [this, action, ToLast] { Guarded(action, [this, ToLast] { SelectToEnd(ToLast); }); });
    StringGrid1->addAction(action);
  };
  extend("SelectToFirstAction", Qt::CTRL | Qt::SHIFT | Qt::Key_Home, false);
  extend("SelectToLastAction", Qt::CTRL | Qt::SHIFT | Qt::Key_End, true);
}

void TablePage::WireWidgets() {
  connect(Editor, &CellEditor::EditingChanged, this, &TablePage::EditingChanged);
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
  connect(Editor, &CellEditor::Finished, this, [this] {
    StringGrid1->setFocus();
    ArmCurrentCell();
  });

  connect(Bars, &SearchBars::FindRequested, this,
          [this](bool Backward) { Guarded(Bars, [this, Backward] { FindNext(Backward); }); });
  connect(Bars, &SearchBars::FilterRequested, this, [this] { RunSettled(Bars, [this] { ApplyFilter(); }); });
  connect(Bars, &SearchBars::FilterClearRequested, this,
          [this] { RunSettled(Bars, [this] { ClearFilter(); }); });
  connect(Bars, &SearchBars::Closed, this, [this] { StringGrid1->setFocus(); });
  // Records inserted or removed in view, by any command or by undo, count
  // in the filter bar at once.
  connect(Model, &QAbstractItemModel::rowsInserted, this, [this] { ShowFilterCount(); });
  connect(Model, &QAbstractItemModel::rowsRemoved, this, [this] { ShowFilterCount(); });
  connect(Model, &QAbstractItemModel::modelReset, this, [this] { ShowFilterCount(); });
  connect(Model, &QAbstractItemModel::modelReset, this, [this] { Bars->SetFieldNames(FieldNames()); });

  // Every edit reaches the grid model, and every change of the table or
  // its saved state the document: both bring the mark up to date.
  connect(Model, &QAbstractItemModel::dataChanged, this, &TablePage::ShowFileState);
  connect(Model, &QAbstractItemModel::modelReset, this, &TablePage::ShowFileState);
  // Any refill may follow a change of the fields, their number or their
  // names' code page.
  connect(Model, &QAbstractItemModel::modelReset, this, [this] {
    if (Engine()) emit FieldsShown();
  });
  connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TablePage::ShowRecordPosition);
  connect(Model, &QAbstractItemModel::modelReset, this, &TablePage::ShowRecordPosition);
  connect(Model, &QAbstractItemModel::rowsInserted, this, &TablePage::ShowRecordPosition);
  connect(Model, &QAbstractItemModel::rowsRemoved, this, &TablePage::ShowRecordPosition);
  // Whatever may change the current value: another cell, new or changed data.
  connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TablePage::CurrentValueChanged);
  connect(Model, &QAbstractItemModel::modelReset, this, &TablePage::CurrentValueChanged);
  connect(Model, &QAbstractItemModel::dataChanged, this, &TablePage::CurrentValueChanged);
}

// ------------------------------------------------------ for the window

void TablePage::ShowIdle() {
  Editor->ShowIdle();
  StringGrid1->verticalHeader()->setFixedWidth(kMarksWidth);
}

void TablePage::Start(const QString& Folder) {
  Table->NewTable(Folder);
  // Keys go to the grid from the start, so Enter or F2 edit the current cell.
  StringGrid1->setFocus(Qt::OtherFocusReason);
}

void TablePage::AttachBox(QWidget* Box) {
  Editor->AttachBox(Box);
}
