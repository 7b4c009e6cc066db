#include "SearchBars.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "TableModel.h"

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
  button->setToolTip(QCoreApplication::translate("SearchBars", "Schließen (Esc)"));
  button->setAutoRaise(true);
  return button;
}

QWidget* NewBar(QWidget* Parent, const char* Name, const QString& Title, QHBoxLayout*& Row) {
  auto* bar = new QWidget(Parent);
  bar->setObjectName(QLatin1String(Name));
  Row = new QHBoxLayout(bar);
  Row->setContentsMargins(4, 2, 4, 2);
  Row->addWidget(new QLabel(Title, bar));
  bar->hide();
  return bar;
}

}  // namespace

SearchBars::SearchBars(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("SearchBars"));
  auto* bars = new QVBoxLayout(this);
  bars->setContentsMargins(0, 0, 0, 0);
  bars->setSpacing(0);

  QHBoxLayout* find = nullptr;
  FindBar = NewBar(this, "FindBar", tr("Suchen:"), find);
  FindText = new QLineEdit(FindBar);
  FindText->setObjectName(QStringLiteral("FindText"));
  FindText->setClearButtonEnabled(true);
  find->addWidget(FindText, 1);
  FindField = new QComboBox(FindBar);
  FindField->setObjectName(QStringLiteral("FindField"));
  find->addWidget(FindField);
  FindMatchCase = new QCheckBox(tr("Groß-/Kleinschreibung"), FindBar);
  FindMatchCase->setObjectName(QStringLiteral("FindMatchCase"));
  find->addWidget(FindMatchCase);
  QPushButton* previous = BarButton(FindBar, "FindPreviousButton", tr("◀ Zurück"));
  QPushButton* next = BarButton(FindBar, "FindNextButton", tr("Weiter ▶"));
  find->addWidget(previous);
  find->addWidget(next);
  FindNote = new QLabel(FindBar);
  FindNote->setObjectName(QStringLiteral("FindNote"));
  find->addWidget(FindNote);
  QToolButton* closeFind = CloseButton(FindBar, "FindClose");
  find->addWidget(closeFind);
  bars->addWidget(FindBar);

  QHBoxLayout* filter = nullptr;
  FilterBar = NewBar(this, "FilterBar", tr("Filter:"), filter);
  FilterField = new QComboBox(FilterBar);
  FilterField->setObjectName(QStringLiteral("FilterField"));
  filter->addWidget(FilterField);
  FilterMode = new QComboBox(FilterBar);
  FilterMode->setObjectName(QStringLiteral("FilterMode"));
  // The order is that of the engine's match modes.
  FilterMode->addItems({tr("enthält"), tr("ist gleich"), tr("ist leer"), tr("ist nicht leer")});
  filter->addWidget(FilterMode);
  FilterText = new QLineEdit(FilterBar);
  FilterText->setObjectName(QStringLiteral("FilterText"));
  filter->addWidget(FilterText, 1);
  QPushButton* apply = BarButton(FilterBar, "FilterApply", tr("Filtern"));
  QPushButton* clear = BarButton(FilterBar, "FilterClear", tr("Filter aufheben"));
  filter->addWidget(apply);
  filter->addWidget(clear);
  FilterNote = new QLabel(FilterBar);
  FilterNote->setObjectName(QStringLiteral("FilterNote"));
  filter->addWidget(FilterNote);
  QToolButton* closeFilter = CloseButton(FilterBar, "FilterClose");
  filter->addWidget(closeFilter);
  bars->addWidget(FilterBar);

  connect(FindText, &QLineEdit::returnPressed, this, [this] { emit FindRequested(false); });
  connect(next, &QPushButton::clicked, this, [this] { emit FindRequested(false); });
  connect(previous, &QPushButton::clicked, this, [this] { emit FindRequested(true); });
  // Blank tests need no text.
  connect(FilterMode, &QComboBox::currentIndexChanged, this,
          [this](int Mode) { FilterText->setEnabled(Mode < static_cast<int>(MatchMode::Blank)); });
  // Enter anywhere in the filter bar filters: in the text, and in the
  // field and mode boxes, where the blank tests leave the text disabled.
  auto* enter = new QAction(FilterBar);
  enter->setObjectName(QStringLiteral("FilterEnter"));
  enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  enter->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  FilterBar->addAction(enter);
  connect(enter, &QAction::triggered, this, &SearchBars::FilterRequested);
  connect(apply, &QPushButton::clicked, this, &SearchBars::FilterRequested);
  connect(clear, &QPushButton::clicked, this, &SearchBars::FilterClearRequested);
  // Its close button or Escape in a bar closes it, as in every find bar.
  for (auto [bar, close] : {std::pair(FindBar, closeFind), std::pair(FilterBar, closeFilter)}) {
    auto* escape = new QAction(bar);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    bar->addAction(escape);
    auto hide = [this, bar = bar] {
      bar->hide();
      emit Closed();
    };
    connect(escape, &QAction::triggered, this, hide);
    connect(close, &QToolButton::clicked, this, hide);
  }
}

void SearchBars::ShowFind() {
  FindBar->show();
  // The current field is offered, the whole table stays the default.
  FindText->setFocus();
  FindText->selectAll();
}

void SearchBars::ShowFilter(int Field) {
  FilterBar->show();
  if (Field >= 1 && !Filtering) FilterField->setCurrentIndex(Field - 1);
  FilterText->setFocus();
  FilterText->selectAll();
}

void SearchBars::SetFieldNames(const QStringList& Names) {
  auto refill = [&Names](QComboBox* Box, const QString& First) {
    QStringList items = Names;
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
  refill(FindField, tr("Alle Felder"));
  refill(FilterField, QString());
}

bool SearchBars::FindQuery(SearchQuery& Query) {
  if (FindText->text().isEmpty()) {
    FindBar->show();
    FindText->setFocus();
    return false;
  }
  Query.Text = FindText->text().toUtf8().toStdString();
  Query.Field = static_cast<uint32_t>(std::max(0, FindField->currentIndex()));
  Query.MatchCase = FindMatchCase->isChecked();
  Query.Mode = MatchMode::Contains;
  FindNote->clear();
  return true;
}

SearchQuery SearchBars::FilterQuery() const {
  SearchQuery query;
  query.Field = static_cast<uint32_t>(FilterField->currentIndex() + 1);
  query.Mode = static_cast<MatchMode>(FilterMode->currentIndex());
  query.Text = FilterText->text().toUtf8().toStdString();
  return query;
}

void SearchBars::SetFilterActive(bool On) {
  Filtering = On;
  if (!On) FilterNote->clear();
}

void SearchBars::SetFindNote(const QString& Text) {
  FindNote->setText(Text);
}

void SearchBars::SetFilterNote(const QString& Text) {
  FilterNote->setText(Text);
}

void SearchBars::Reset() {
  SetFilterActive(false);
  FindNote->clear();
}

bool SearchBars::FindInView(const TSimpleDBase& Table, const TableModel& View, const SearchQuery& Query,
                            int Row, int Field, bool Backward, int& HitRow, int& HitField, bool& Wrapped) {
  Wrapped = false;
  const int rows = View.RecordCount();
  const int fields = View.FieldCount();
  if (rows <= 0 || fields <= 0) return false;
  // The cells in view in reading order, row by row as the view shows them
  // (its own order, those a filter left). Without a current cell the search
  // starts at the far end, so the first cell (the last, going back) is
  // found after wrapping round.
  const RowsShown shown{static_cast<uint32_t>(rows), static_cast<uint32_t>(fields),
                        [&View](uint32_t ViewRow) { return View.RecordOfRow(static_cast<int>(ViewRow)); }};
  uint32_t fromRow = static_cast<uint32_t>(Row);
  uint32_t fromField = static_cast<uint32_t>(std::max(Field, 0));
  if (Row < 1) {
    fromRow = Backward ? 0u : static_cast<uint32_t>(rows) + 1;
    fromField = 0;
  }
  uint32_t hitRow = 0, hitField = 0;
  bool wrapped = false;
  if (!FindNextInRows(Table, Query, shown, fromRow, fromField, Backward, hitRow, hitField, wrapped)) return false;
  HitRow = static_cast<int>(hitRow);
  HitField = static_cast<int>(hitField);
  Wrapped = wrapped;
  return true;
}
