// TOrvellaForm, finding and narrowing the view: the find bar (Ctrl+F, F3,
// Shift+F3), the filter bar, the dBase deletion marks with their hiding and
// packing, and undo and redo of every change since the last save.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "DbaseMarks.h"
#include "DbaseSearch.h"
#include "OrvellaForm.h"
#include "OrvellaFormSupport.h"
#include "TableModel.h"

using namespace OrvellaFormSupport;

namespace {

QPushButton* BarButton(QWidget* Bar, const char* Name, const QString& Caption) {
  auto* button = new QPushButton(Caption, Bar);
  button->setObjectName(QLatin1String(Name));
  button->setAutoDefault(false);
  return button;
}

QToolButton* CloseButton(QWidget* Bar, const char* Name) {
  auto* button = new QToolButton(Bar);
  button->setObjectName(QLatin1String(Name));
  button->setText(QStringLiteral("✕"));
  button->setToolTip(QStringLiteral("Schließen (Esc)"));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

void TOrvellaForm::BuildSearchBars(QVBoxLayout* Page) {
  FindBar = new QWidget(TabSheet1);
  FindBar->setObjectName(QStringLiteral("FindBar"));
  auto* find = new QHBoxLayout(FindBar);
  find->setContentsMargins(4, 2, 4, 2);
  find->addWidget(new QLabel(QStringLiteral("Suchen:"), FindBar));
  FindText = new QLineEdit(FindBar);
  FindText->setObjectName(QStringLiteral("FindText"));
  FindText->setClearButtonEnabled(true);
  find->addWidget(FindText, 1);
  FindField = new QComboBox(FindBar);
  FindField->setObjectName(QStringLiteral("FindField"));
  find->addWidget(FindField);
  FindMatchCase = new QCheckBox(QStringLiteral("Groß-/Kleinschreibung"), FindBar);
  FindMatchCase->setObjectName(QStringLiteral("FindMatchCase"));
  find->addWidget(FindMatchCase);
  QPushButton* previous = BarButton(FindBar, "FindPreviousButton", QStringLiteral("◀ Zurück"));
  QPushButton* next = BarButton(FindBar, "FindNextButton", QStringLiteral("Weiter ▶"));
  find->addWidget(previous);
  find->addWidget(next);
  FindNote = new QLabel(FindBar);
  FindNote->setObjectName(QStringLiteral("FindNote"));
  find->addWidget(FindNote);
  QToolButton* closeFind = CloseButton(FindBar, "FindClose");
  find->addWidget(closeFind);
  FindBar->hide();
  Page->insertWidget(Page->indexOf(StringGrid1) + 1, FindBar);

  FilterBar = new QWidget(TabSheet1);
  FilterBar->setObjectName(QStringLiteral("FilterBar"));
  auto* filter = new QHBoxLayout(FilterBar);
  filter->setContentsMargins(4, 2, 4, 2);
  filter->addWidget(new QLabel(QStringLiteral("Filter:"), FilterBar));
  FilterField = new QComboBox(FilterBar);
  FilterField->setObjectName(QStringLiteral("FilterField"));
  filter->addWidget(FilterField);
  FilterMode = new QComboBox(FilterBar);
  FilterMode->setObjectName(QStringLiteral("FilterMode"));
  // The order is that of MatchMode.
  FilterMode->addItems({QStringLiteral("enthält"), QStringLiteral("ist gleich"), QStringLiteral("ist leer"),
                        QStringLiteral("ist nicht leer")});
  filter->addWidget(FilterMode);
  FilterText = new QLineEdit(FilterBar);
  FilterText->setObjectName(QStringLiteral("FilterText"));
  filter->addWidget(FilterText, 1);
  QPushButton* apply = BarButton(FilterBar, "FilterApply", QStringLiteral("Filtern"));
  QPushButton* clear = BarButton(FilterBar, "FilterClear", QStringLiteral("Filter aufheben"));
  filter->addWidget(apply);
  filter->addWidget(clear);
  FilterNote = new QLabel(FilterBar);
  FilterNote->setObjectName(QStringLiteral("FilterNote"));
  filter->addWidget(FilterNote);
  QToolButton* closeFilter = CloseButton(FilterBar, "FilterClose");
  filter->addWidget(closeFilter);
  FilterBar->hide();
  Page->insertWidget(Page->indexOf(FindBar) + 1, FilterBar);

  connect(FindText, &QLineEdit::returnPressed, this,
          [this] { Guarded(FindText, [this] { FindNext(false); }); });
  connect(next, &QPushButton::clicked, this, [this, next] { Guarded(next, [this] { FindNext(false); }); });
  connect(previous, &QPushButton::clicked, this,
          [this, previous] { Guarded(previous, [this] { FindNext(true); }); });
  // Blank tests need no text.
  connect(FilterMode, &QComboBox::currentIndexChanged, this,
          [this](int Mode) { FilterText->setEnabled(Mode < static_cast<int>(MatchMode::Blank)); });
  connect(FilterText, &QLineEdit::returnPressed, this,
          [this] { Guarded(FilterText, [this] { ApplyFilter(); }); });
  connect(apply, &QPushButton::clicked, this, [this, apply] { Guarded(apply, [this] { ApplyFilter(); }); });
  connect(clear, &QPushButton::clicked, this,
          [this, clear] { Guarded(clear, [this, clear] { ViewClearFilterActionExecute(clear); }); });
  // Its close button or Escape in a bar closes it, as in every find bar;
  // the keys go back to the grid.
  for (auto [bar, close] : {std::pair(FindBar, closeFind), std::pair(FilterBar, closeFilter)}) {
    auto* escape = new QAction(bar);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    bar->addAction(escape);
    auto hide = [this, bar = bar] {
      bar->hide();
      StringGrid1->setFocus();
    };
    connect(escape, &QAction::triggered, this, hide);
    connect(close, &QToolButton::clicked, this, hide);
  }
}

void TOrvellaForm::BuildViewCommands() {
  auto make = [this](const char* Name, const QString& Caption, QKeySequence Key,
                     void (TOrvellaForm::*Handler)(QObject*)) {
    QAction* action = NewAction(this, Name, Caption, Handler);
    if (!Key.isEmpty()) action->setShortcut(Key);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return action;
  };
  EditUndoAction = make("EditUndoAction", QStringLiteral("Rückgängig"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                        &TOrvellaForm::EditUndoActionExecute);
  EditRedoAction = make("EditRedoAction", QStringLiteral("Wiederholen"), QKeySequence(Qt::CTRL | Qt::Key_Y),
                        &TOrvellaForm::EditRedoActionExecute);
  EditMarkDeletedAction =
      make("EditMarkDeletedAction", QStringLiteral("Als gelöscht markieren"),
           QKeySequence(Qt::CTRL | Qt::Key_M), &TOrvellaForm::EditMarkDeletedActionExecute);
  EditUnmarkDeletedAction =
      make("EditUnmarkDeletedAction", QStringLiteral("Löschmarke entfernen"),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), &TOrvellaForm::EditUnmarkDeletedActionExecute);
  EditPackAction = make("EditPackAction", QStringLiteral("Packen ..."), QKeySequence(),
                        &TOrvellaForm::EditPackActionExecute);
  ViewFindAction = make("ViewFindAction", QStringLiteral("Suchen ..."), QKeySequence(Qt::CTRL | Qt::Key_F),
                        &TOrvellaForm::ViewFindActionExecute);
  ViewFindNextAction =
      make("ViewFindNextAction", QStringLiteral("Weitersuchen"), QKeySequence(Qt::Key_F3), nullptr);
  connect(ViewFindNextAction, &QAction::triggered, this,
          [this] { Guarded(ViewFindNextAction, [this] { FindNext(false); }); });
  ViewFindPreviousAction = make("ViewFindPreviousAction", QStringLiteral("Rückwärts suchen"),
                                QKeySequence(Qt::SHIFT | Qt::Key_F3), nullptr);
  connect(ViewFindPreviousAction, &QAction::triggered, this,
          [this] { Guarded(ViewFindPreviousAction, [this] { FindNext(true); }); });
  ViewFilterAction = make("ViewFilterAction", QStringLiteral("Filter ..."),
                          QKeySequence(Qt::CTRL | Qt::Key_L), &TOrvellaForm::ViewFilterActionExecute);
  ViewClearFilterAction = make("ViewClearFilterAction", QStringLiteral("Filter aufheben"), QKeySequence(),
                               &TOrvellaForm::ViewClearFilterActionExecute);
  ViewHideMarkedAction = make("ViewHideMarkedAction", QStringLiteral("Gelöschte ausblenden"), QKeySequence(),
                              &TOrvellaForm::ViewHideMarkedActionExecute);
  ViewHideMarkedAction->setCheckable(true);

  EditItem->addSeparator()->setObjectName(QStringLiteral("EditUndoSeparator"));
  EditItem->addAction(EditUndoAction);
  EditItem->addAction(EditRedoAction);
  EditItem->addSeparator()->setObjectName(QStringLiteral("EditMarksSeparator"));
  EditItem->addAction(EditMarkDeletedAction);
  EditItem->addAction(EditUnmarkDeletedAction);
  EditItem->addAction(EditPackAction);
  ViewItem->addSeparator()->setObjectName(QStringLiteral("ViewFindSeparator"));
  ViewItem->addAction(ViewFindAction);
  ViewItem->addAction(ViewFindNextAction);
  ViewItem->addAction(ViewFindPreviousAction);
  ViewItem->addSeparator()->setObjectName(QStringLiteral("ViewFilterSeparator"));
  ViewItem->addAction(ViewFilterAction);
  ViewItem->addAction(ViewClearFilterAction);
  ViewItem->addAction(ViewHideMarkedAction);
  PopupMenuOrvella->addSeparator()->setObjectName(QStringLiteral("PopupMarksSeparator"));
  PopupMenuOrvella->addAction(EditMarkDeletedAction);
  PopupMenuOrvella->addAction(EditUnmarkDeletedAction);

  connect(Model, &QAbstractItemModel::modelReset, this, &TOrvellaForm::RefreshSearchFields);
  ShowUndoState();
  ViewClearFilterAction->setEnabled(false);
}

void TOrvellaForm::RefreshSearchFields() {
  QStringList names;
  for (int k = 1; k <= Model->FieldCount(); ++k)
    names << Cells(k, 0);
  auto refill = [&names](QComboBox* Box, const QString& First) {
    QStringList items = names;
    if (!First.isEmpty()) items.prepend(First);
    QStringList shown;
    for (int i = 0; i < Box->count(); ++i)
      shown << Box->itemText(i);
    if (shown == items) return;
    const int kept = Box->currentIndex();
    Box->clear();
    Box->addItems(items);
    Box->setCurrentIndex(kept >= 0 && kept < items.size() ? kept : 0);
  };
  refill(FindField, QStringLiteral("Alle Felder"));
  refill(FilterField, QString());
}

uint32_t TOrvellaForm::RecordOfRow(int Row) const {
  return Model->RecordOfRow(Row);
}

// ------------------------------------------------------------------ find

void TOrvellaForm::ViewFindActionExecute(QObject*) {
  FindBar->show();
  // The current field is offered, the whole table stays the default.
  FindText->setFocus();
  FindText->selectAll();
}

bool TOrvellaForm::FindNext(bool Backward) {
  if (!SettlePendingEdit()) return false;
  if (FindText->text().isEmpty()) {
    FindBar->show();
    FindText->setFocus();
    return false;
  }
  SearchQuery query;
  query.Text = Utf8(FindText->text());
  query.Field = static_cast<uint32_t>(std::max(0, FindField->currentIndex()));
  query.MatchCase = FindMatchCase->isChecked();
  query.Mode = MatchMode::Contains;
  FindNote->clear();
  const int rows = Model->RecordCount();
  if (rows == 0 || Model->FieldCount() == 0) {
    FindNote->setText(QStringLiteral("Nicht gefunden"));
    return false;
  }
  // The search starts beside the current cell; without one, before the
  // first cell (or after the last, going back).
  uint32_t record = RecordOfRow(GridRow());
  uint32_t field = static_cast<uint32_t>(GridCol());
  if (record == 0) {
    record = Backward ? 1 : RecordOfRow(rows);
    field = Backward ? 1 : static_cast<uint32_t>(Model->FieldCount());
  }
  const uint32_t startRecord = record;
  const uint32_t startField = field;
  bool wrapped = false;
  for (;;) {
    uint32_t hitRecord = 0;
    uint32_t hitField = 0;
    bool wrappedNow = false;
    if (!::FindNext(*SimpleDBase, query, record, field, Backward, hitRecord, hitField, wrappedNow)) break;
    wrapped = wrapped || wrappedNow;
    // Hits among records out of view are passed over.
    const int row = Model->RowOfRecord(hitRecord);
    if (row > 0) {
      MoveCurrentCell(static_cast<int>(hitField), row);
      StringGrid1->scrollTo(StringGrid1->currentIndex());
      if (wrapped)
        FindNote->setText(Backward ? QStringLiteral("Suche am Ende fortgesetzt")
                                   : QStringLiteral("Suche am Anfang fortgesetzt"));
      return true;
    }
    // Round once and back at the start: nothing in view matches.
    const bool passedStart =
        wrapped &&
        (Backward ? (hitRecord < startRecord || (hitRecord == startRecord && hitField <= startField))
                  : (hitRecord > startRecord || (hitRecord == startRecord && hitField >= startField)));
    if (passedStart) break;
    record = hitRecord;
    field = hitField;
  }
  FindNote->setText(QStringLiteral("Nicht gefunden"));
  return false;
}

// ---------------------------------------------------------------- filter

void TOrvellaForm::ViewFilterActionExecute(QObject*) {
  FilterBar->show();
  const int col = GridCol();
  if (col >= 1 && !FilterActive) FilterField->setCurrentIndex(col - 1);
  FilterText->setFocus();
  FilterText->selectAll();
}

void TOrvellaForm::ApplyFilter() {
  if (!SettlePendingEdit()) return;
  if (Model->FieldCount() == 0) return;
  FilterActive = true;
  ShowRecordSelection();
}

void TOrvellaForm::ViewClearFilterActionExecute(QObject*) {
  if (!SettlePendingEdit()) return;
  FilterActive = false;
  FilterNote->clear();
  ShowRecordSelection();
}

void TOrvellaForm::ViewHideMarkedActionExecute(QObject*) {
  if (!SettlePendingEdit()) return;
  ShowRecordSelection();
}

void TOrvellaForm::ShowRecordSelection() {
  // The current record stays current when it is still in view.
  const int col = GridCol();
  const uint32_t current = RecordOfRow(GridRow());
  const bool hideMarked = ViewHideMarkedAction->isChecked();
  const bool showedSome = Model->ShowsSome();
  if (!FilterActive && !hideMarked) {
    Model->ShowAll();
  } else {
    WaitCursor wait;
    std::vector<uint32_t> records;
    if (FilterActive) {
      SearchQuery query;
      query.Field = static_cast<uint32_t>(FilterField->currentIndex() + 1);
      query.Mode = static_cast<MatchMode>(FilterMode->currentIndex());
      query.Text = Utf8(FilterText->text());
      records = FilterRecords(*SimpleDBase, query);
    } else {
      records.resize(SimpleDBase->Table.RecordCount);
      for (uint32_t r = 1; r <= records.size(); ++r)
        records[r - 1] = r;
    }
    if (hideMarked) {
      const std::vector<uint32_t> marked = MarkedRecords(*SimpleDBase);
      std::vector<uint32_t> kept;
      kept.reserve(records.size());
      std::set_difference(records.begin(), records.end(), marked.begin(), marked.end(),
                          std::back_inserter(kept));
      records.swap(kept);
    }
    Model->ShowOnly(std::move(records));
  }
  if (FilterActive)
    FilterNote->setText(
        QStringLiteral("%1 von %2 Datensätzen").arg(Model->RecordCount()).arg(Model->TableRecordCount()));
  ViewClearFilterAction->setEnabled(FilterActive);
  // A row header that names its record needs room for the number.
  if (Model->ShowsSome()) {
    QHeaderView* marks = StringGrid1->verticalHeader();
    const QString widest = QString::number(Model->TableRecordCount()) + QStringLiteral(" *");
    marks->setFixedWidth(std::max(marks->fontMetrics().horizontalAdvance(widest) + 12, 40));
  } else if (showedSome) {
    SizeColumnToContents(0);
  }
  const int row = Model->RowOfRecord(current);
  MoveCurrentCell(col, row > 0 ? row : 1);
  ShowRecordPosition();
}

// ------------------------------------------------------- deletion marks

std::vector<uint32_t> TOrvellaForm::ChosenRecords() const {
  // By the selection's row ranges: a selection of a million cells is a
  // handful of ranges.
  std::set<uint32_t> records;
  for (const QItemSelectionRange& range : StringGrid1->selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row)
      records.insert(RecordOfRow(row + 1));
  if (records.size() <= 1) {
    records.clear();
    if (const uint32_t current = RecordOfRow(GridRow())) records.insert(current);
  }
  records.erase(0);
  return std::vector<uint32_t>(records.begin(), records.end());
}

void TOrvellaForm::EditMarkDeletedActionExecute(QObject* Sender) {
  if (!SettlePendingEdit()) return;
  NoteIndexOnce();
  const std::vector<uint32_t> records = ChosenRecords();
  UndoHistory::Step step =
      UndoHistory::MarkBytes(*SimpleDBase, records, records.size() == 1 ? "Löschmarke" : "Löschmarken");
  const bool unmark = Sender == EditUnmarkDeletedAction;
  if (unmark) step.Name = records.size() == 1 ? "Löschmarke entfernen" : "Löschmarken entfernen";
  if (SetRecordMarks(*SimpleDBase, records, !unmark) == 0) return;
  RememberStep(std::move(step));
  if (ViewHideMarkedAction->isChecked() && !unmark) {
    ShowRecordSelection();
  } else {
    for (uint32_t r : records)
      Model->ReloadRecord(*SimpleDBase, r);
  }
  MarkModified();
}

void TOrvellaForm::EditUnmarkDeletedActionExecute(QObject*) {
  EditMarkDeletedActionExecute(EditUnmarkDeletedAction);
}

void TOrvellaForm::EditPackActionExecute(QObject*) {
  if (!SettlePendingEdit()) return;
  const std::size_t marked = MarkedRecords(*SimpleDBase).size();
  if (marked == 0) {
    Prompts.ShowMessage(QStringLiteral("Es sind keine Datensätze als gelöscht markiert."));
    return;
  }
  const QString question =
      QStringLiteral("%1 als gelöscht markierte Datensätze endgültig entfernen?").arg(marked);
  if (Prompts.AskQuestion(Prompter::Kind::Warning, question, Prompter::Buttons::YesCancel) !=
      Prompter::Button::Yes)
    return;
  NoteIndexOnce();
  bool kept = false;
  UndoHistory::Step step = WholeTableStep("Packen", kept);
  PackRecords(*SimpleDBase);
  if (kept) RememberStep(std::move(step));
  FillGrid();
  if (Model->ShowsSome()) ShowRecordSelection();
  MarkModified();
}

// ----------------------------------------------------------------- undo

UndoHistory::Step TOrvellaForm::WholeTableStep(const std::string& Name, bool& Taken) {
  Taken = UndoHistory::WholeTableSize(*SimpleDBase) <= Steps.BudgetBytes();
  if (!Taken) {
    Steps.Clear();
    StatusBarOrvella->showMessage(
        QStringLiteral("Die Tabelle ist zu groß, um „%1“ rückgängig machen zu können.").arg(FromUtf8(Name)),
        8000);
    ShowUndoState();
    return UndoHistory::Step();
  }
  return UndoHistory::WholeTable(*SimpleDBase, Name);
}

void TOrvellaForm::RememberStep(UndoHistory::Step Done) {
  if (Steps.Add(std::move(Done)))
    StatusBarOrvella->showMessage(
        QStringLiteral("Die ältesten Schritte können nicht mehr rückgängig gemacht werden (Speichergrenze)."),
        8000);
  ShowUndoState();
}

void TOrvellaForm::ShowUndoState() {
  EditUndoAction->setEnabled(Steps.CanUndo());
  EditRedoAction->setEnabled(Steps.CanRedo());
  EditUndoAction->setText(Steps.CanUndo() ? QStringLiteral("Rückgängig: ") + FromUtf8(Steps.UndoName())
                                          : QStringLiteral("Rückgängig"));
  EditRedoAction->setText(Steps.CanRedo() ? QStringLiteral("Wiederholen: ") + FromUtf8(Steps.RedoName())
                                          : QStringLiteral("Wiederholen"));
}

void TOrvellaForm::EditUndoActionExecute(QObject*) {
  // An open edit is dropped, not stored: undo takes back, it adds nothing.
  if (Editing) {
    EditCancelFieldChangeExecute(EditUndoAction);
    return;
  }
  if (!Steps.Undo(*SimpleDBase)) return;
  StepApplied();
}

void TOrvellaForm::EditRedoActionExecute(QObject*) {
  if (!SettlePendingEdit()) return;
  if (!Steps.Redo(*SimpleDBase)) return;
  StepApplied();
}

void TOrvellaForm::StepApplied() {
  FillGrid();
  if (FilterActive || ViewHideMarkedAction->isChecked()) ShowRecordSelection();
  SimpleDBase->Table.Modified = !Steps.AtSavePoint();
  ShowSaveState();
  ShowFileState();
  ShowUndoState();
}

void TOrvellaForm::NoteIndexOnce() {
  if (IndexNoted || !SimpleDBase->HasIndex()) return;
  IndexNoted = true;
  QStringList names;
  for (const std::string& file : SimpleDBase->IndexFiles())
    names << QFileInfo(FromUtf8(file)).fileName();
  const QString which = names.isEmpty() ? QStringLiteral("ein Produktionsindex laut Tabellenkopf")
                                        : names.join(QStringLiteral(", "));
  Prompts.ShowMessage(
      QStringLiteral("Zu dieser Tabelle gehört ein Index (%1). Orvella pflegt keine Indexdateien "
                     "und lässt sie unverändert. Nach Änderungen muss das Programm, dem der "
                     "Index gehört, ihn neu aufbauen.")
          .arg(which));
}

void TOrvellaForm::ResetTableView() {
  IndexNoted = false;
  Steps.Clear();
  FilterActive = false;
  FilterNote->clear();
  FindNote->clear();
  if (Model->ShowsSome()) {
    Model->ShowAll();
    SizeColumnToContents(0);
  }
  ViewClearFilterAction->setEnabled(false);
  ShowUndoState();
}
