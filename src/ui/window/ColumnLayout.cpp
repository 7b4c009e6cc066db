#include "ColumnLayout.h"

#include <QCryptographicHash>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

#include "TableModel.h"

namespace {

const QString kSettingsGroup = QStringLiteral("ColumnLayouts/");

QString GroupOf(const QString& Path) {
  return kSettingsGroup +
         QString::fromLatin1(QCryptographicHash::hash(Path.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Rows a text column's width is taken from: the first and last screens and
// an even spread between, so a large table costs no more than a small one.
constexpr int kHeadRows = 100;
constexpr int kSpreadRows = 100;
constexpr int kTailRows = 20;

// Characters the binary number and date-time types need at most as the
// engine writes them ("-2147483648", "-922337203685477.5808",
// "2024-02-29 13:45:30", "%.15g" of a double).
int FixedChars(char Type, uint32_t Length) {
  switch (Type) {
    case 'N':
    case 'F':
      return static_cast<int>(Length);
    case 'D':
      return 10;
    case 'L':
      return 1;
    case 'I':
    case '+':  // dBase 7's autoincrement
      return 11;
    case 'Y':
      return 21;
    case 'T':
    case '@':     // dBase 7's timestamp
      return 23;  // with milliseconds
    case 'B':
    case 'O':
      return 22;
    default:
      return 0;  // text: sampled
  }
}

}  // namespace

ColumnLayout::ColumnLayout(QTableView* GridView, TableModel* GridModel, std::function<QString()> Path)
    : QObject(GridView), View(GridView), Model(GridModel), TablePath(std::move(Path)) {
  setObjectName(QStringLiteral("ColumnLayout"));
  QHeaderView* titles = View->horizontalHeader();
  titles->setSectionsMovable(true);
  // Qt's own fit measures up to a thousand rows and knows no cap; the
  // rule's fit takes its place.
  disconnect(titles, &QHeaderView::sectionHandleDoubleClicked, View, nullptr);
  connect(titles, &QHeaderView::sectionHandleDoubleClicked, this, &ColumnLayout::FitColumn);
  connect(titles, &QHeaderView::sectionResized, this, [this](int Section, int, int Size) {
    if (Applying || Size <= 0 || View->horizontalHeader()->isSectionHidden(Section)) return;
    Layout.Widths.insert(Name(Section), Size);
    Remember();
  });
  connect(titles, &QHeaderView::sectionMoved, this, [this] {
    if (!Applying) Remember();
  });
  connect(titles, &QHeaderView::geometriesChanged, this, &ColumnLayout::PlaceOverlay);
  // The menu of the header is this class's; the press never reaches the
  // window's grid menu, installed before.

  // The frozen columns: a second view over the same model and selection,
  // laid over the left of the grid's viewport, as Qt's own examples do it.
  Overlay = new QTableView(View);
  Overlay->setObjectName(QStringLiteral("FrozenColumns"));
  Overlay->setModel(Model);
  Overlay->setSelectionModel(View->selectionModel());
  Overlay->setFocusPolicy(Qt::NoFocus);  // keys stay with the grid and its handlers
  Overlay->setFrameShape(QFrame::NoFrame);
  Overlay->verticalHeader()->hide();
  Overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Overlay->setAlternatingRowColors(View->alternatingRowColors());
  Overlay->setShowGrid(View->showGrid());
  Overlay->setSelectionMode(View->selectionMode());
  Overlay->setSelectionBehavior(View->selectionBehavior());
  Overlay->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Overlay->setVerticalScrollMode(View->verticalScrollMode());
  Overlay->setWordWrap(View->wordWrap());
  Overlay->setFont(View->font());
  Overlay->horizontalHeader()->setFont(titles->font());
  Overlay->horizontalHeader()->setDefaultAlignment(titles->defaultAlignment());
  Overlay->horizontalHeader()->setHighlightSections(false);
  Overlay->horizontalHeader()->setSectionsClickable(false);
  Overlay->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Overlay->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Overlay->hide();
  View->viewport()->stackUnder(Overlay);
  connect(Overlay->verticalScrollBar(), &QAbstractSlider::valueChanged, View->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(View->verticalScrollBar(), &QAbstractSlider::valueChanged, Overlay->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(Overlay, &QTableView::doubleClicked, View, &QTableView::doubleClicked);
  connect(View->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &ColumnLayout::KeepCurrentClearOfOverlay);
  Overlay->viewport()->installEventFilter(this);
  Overlay->horizontalHeader()->viewport()->installEventFilter(this);
  // After both views took the reset in, so both headers have the new count.
  connect(Model, &QAbstractItemModel::modelReset, this, &ColumnLayout::ModelWasReset);
  titles->viewport()->installEventFilter(this);
  View->installEventFilter(this);
  View->verticalHeader()->installEventFilter(this);

  Menu = new QMenu(View);
  Menu->setObjectName(QStringLiteral("ColumnMenu"));
}

// ------------------------------------------------------------- the rule

int ColumnLayout::TitleWidth(int Section) const {
  QHeaderView* titles = View->horizontalHeader();
  QStyleOptionHeader option;
  option.initFrom(titles);
  option.section = Section;
  option.text = Name(Section);
  option.fontMetrics = titles->fontMetrics();
  QStyle* style = titles->style();
  // Room for a sort mark too, so that the title stays whole when one shows.
  return style->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), titles).width() +
         style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, titles) +
         style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
}

int ColumnLayout::SampledWidth(int Section, bool WithRowsInView, int Cap) const {
  const int rows = Model->rowCount();
  std::vector<int> sample;
  for (int r = 0; r < std::min(rows, kHeadRows); ++r)
    sample.push_back(r);
  if (rows > kHeadRows)
    for (int i = 1; i <= kSpreadRows; ++i)
      sample.push_back(static_cast<int>(static_cast<qint64>(rows - 1) * i / kSpreadRows));
  for (int r = std::max(0, rows - kTailRows); r < rows; ++r)
    sample.push_back(r);
  if (WithRowsInView && rows > 0) {
    const int first = std::max(0, View->rowAt(0));
    int last = View->rowAt(View->viewport()->height() - 1);
    if (last < 0) last = rows - 1;
    for (int r = first; r <= last && r - first < 200; ++r)
      sample.push_back(r);
  }
  const QFontMetrics metrics = View->fontMetrics();
  int widest = 0;
  for (int r : sample) {
    widest = std::max(widest, metrics.horizontalAdvance(Model->index(r, Section).data().toString()));
    if (widest >= Cap) return Cap;
  }
  return widest;
}

int ColumnLayout::RuleWidth(int Section) const {
  const QFontMetrics metrics = View->fontMetrics();
  QStyle* style = View->style();
  // The item view leaves a margin of the focus frame and one pixel on each
  // side of the text, and the grid line takes one more.
  const int padding = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, View) + 1) + 3;
  const char type = Model->ColumnType(Section + 1);
  const int chars = FixedChars(type, Model->ColumnLength(Section + 1));
  int content = 0;
  if (chars > 0) {
    int digit = 0;
    for (QChar c : QStringLiteral("0123456789-+.,:eETFYN?"))
      digit = std::max(digit, metrics.horizontalAdvance(c));
    content = chars * digit;
  } else {
    content = std::max(3 * metrics.averageCharWidth(),
                       SampledWidth(Section, false, kCapChars * metrics.averageCharWidth()));
  }
  return std::max(content + padding, TitleWidth(Section));
}

int ColumnLayout::FitWidth(int Section) const {
  if (FixedChars(Model->ColumnType(Section + 1), Model->ColumnLength(Section + 1)) > 0)
    return RuleWidth(Section);
  const QFontMetrics metrics = View->fontMetrics();
  QStyle* style = View->style();
  const int padding = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, View) + 1) + 3;
  const int content = std::max(3 * metrics.averageCharWidth(),
                               SampledWidth(Section, true, kFitChars * metrics.averageCharWidth()));
  return std::max(content + padding, TitleWidth(Section));
}

void ColumnLayout::FitColumn(int Section) {
  if (Section < 0 || Section >= Model->columnCount()) return;
  View->setColumnWidth(Section, FitWidth(Section));  // remembered as the user's width
}

// ------------------------------------------------------ laying out

QString ColumnLayout::Name(int Section) const {
  return Model->headerData(Section, Qt::Horizontal).toString();
}

QString ColumnLayout::Signature() const {
  QString signature;
  for (int c = 1; c <= Model->FieldCount(); ++c)
    signature += Model->headerData(c - 1, Qt::Horizontal).toString() + QLatin1Char('\x1f') +
                 QLatin1Char(Model->ColumnType(c)) + QString::number(Model->ColumnLength(c)) +
                 QLatin1Char('\x1e');
  return signature;
}

QString ColumnLayout::StoredPath() const {
  // A table that exists only in memory has no file to remember it by.
  const QFileInfo file(TablePath());
  return file.exists() ? file.absoluteFilePath() : QString();
}

void ColumnLayout::ModelWasReset() {
  // Every fill resets the model, filters too; only another table or other
  // fields lay the columns out again, so widths stay put while editing.
  const QString path = StoredPath();
  const QString signature = Signature();
  if (path == LaidOutPath && signature == LaidOutSignature) {
    SyncOverlay();
    return;
  }
  if (path != LaidOutPath) Layout = path.isEmpty() ? Arrangement() : Load(path);
  LaidOutPath = path;
  LaidOutSignature = signature;
  Apply();
}

void ColumnLayout::Apply() {
  QHeaderView* titles = View->horizontalHeader();
  const int count = Model->columnCount();
  Applying = true;
  // The file's order first, every column shown, then the arrangement on top,
  // matched by field name so that added and removed fields leave the others
  // as they were.
  for (int section = 0; section < count; ++section) {
    const int at = titles->visualIndex(section);
    if (at != section) titles->moveSection(at, section);
    titles->setSectionHidden(section, false);
    View->setColumnWidth(section, Layout.Widths.value(Name(section), RuleWidth(section)));
  }
  int place = 0;
  for (const QString& name : Layout.Order)
    for (int section = 0; section < count; ++section)
      if (Name(section) == name && titles->visualIndex(section) >= place) {
        titles->moveSection(titles->visualIndex(section), place++);
        break;
      }
  for (int section = 0; section < count; ++section)
    if (Layout.Hidden.contains(Name(section))) titles->setSectionHidden(section, true);
  Frozen = std::clamp(Layout.Frozen, 0, count);
  Applying = false;
  SyncOverlay();
}

void ColumnLayout::Remember() {
  QHeaderView* titles = View->horizontalHeader();
  Layout.Hidden.clear();
  Layout.Order.clear();
  for (int section = 0; section < titles->count(); ++section)
    if (titles->isSectionHidden(section)) Layout.Hidden << Name(section);
  if (titles->sectionsMoved())
    for (int place = 0; place < titles->count(); ++place)
      Layout.Order << Name(titles->logicalIndex(place));
  Layout.Frozen = Frozen;
  // A table saved under a name since it was laid out is remembered there.
  LaidOutPath = StoredPath();
  Store();
  SyncOverlay();
}

void ColumnLayout::Store() const {
  if (LaidOutPath.isEmpty()) return;
  QSettings settings;
  settings.beginGroup(GroupOf(LaidOutPath));
  settings.remove(QString());
  settings.setValue(QStringLiteral("Path"), LaidOutPath);
  QVariantMap widths;
  for (auto width = Layout.Widths.cbegin(); width != Layout.Widths.cend(); ++width)
    widths.insert(width.key(), width.value());
  settings.setValue(QStringLiteral("Widths"), widths);
  settings.setValue(QStringLiteral("Hidden"), Layout.Hidden);
  settings.setValue(QStringLiteral("Order"), Layout.Order);
  settings.setValue(QStringLiteral("Frozen"), Layout.Frozen);
}

ColumnLayout::Arrangement ColumnLayout::Load(const QString& Path) const {
  QSettings settings;
  settings.beginGroup(GroupOf(Path));
  Arrangement stored;
  // Another path with the same hash is not this table.
  if (settings.value(QStringLiteral("Path")).toString() != Path) return stored;
  const QVariantMap widths = settings.value(QStringLiteral("Widths")).toMap();
  for (auto width = widths.cbegin(); width != widths.cend(); ++width)
    if (width.value().toInt() > 0) stored.Widths.insert(width.key(), width.value().toInt());
  stored.Hidden = settings.value(QStringLiteral("Hidden")).toStringList();
  stored.Order = settings.value(QStringLiteral("Order")).toStringList();
  stored.Frozen = settings.value(QStringLiteral("Frozen")).toInt();
  return stored;
}

void ColumnLayout::Reset() {
  const QString path = StoredPath();
  if (!path.isEmpty()) QSettings().remove(GroupOf(path));
  Layout = Arrangement();
  Apply();
}

// ------------------------------------------- hidden and frozen columns

void ColumnLayout::SetColumnShown(int Section, bool Shown) {
  QHeaderView* titles = View->horizontalHeader();
  if (Section < 0 || Section >= titles->count()) return;
  // The last column shown stays: a grid without columns has no cell to act on.
  if (!Shown && titles->count() - titles->hiddenSectionCount() <= 1) return;
  // Showing a column again brings back its width; that is no width the
  // user set.
  Applying = true;
  titles->setSectionHidden(Section, !Shown);
  Applying = false;
  Remember();
}

void ColumnLayout::ShowAllColumns() {
  QHeaderView* titles = View->horizontalHeader();
  Applying = true;
  for (int section = 0; section < titles->count(); ++section)
    titles->setSectionHidden(section, false);
  Applying = false;
  Remember();
}

void ColumnLayout::FreezeThrough(int Section) {
  if (Section < 0 || Section >= Model->columnCount()) return;
  Frozen = View->horizontalHeader()->visualIndex(Section) + 1;
  View->horizontalScrollBar()->setValue(0);
  Remember();
}

void ColumnLayout::Unfreeze() {
  Frozen = 0;
  Remember();
}

int ColumnLayout::FrozenWidth() const {
  QHeaderView* titles = View->horizontalHeader();
  int width = 0;
  for (int place = 0; place < Frozen && place < titles->count(); ++place) {
    const int section = titles->logicalIndex(place);
    if (!titles->isSectionHidden(section)) width += titles->sectionSize(section);
  }
  return width;
}

void ColumnLayout::SyncOverlay() {
  QHeaderView* titles = View->horizontalHeader();
  if (Frozen <= 0 || FrozenWidth() == 0 || titles->count() != Overlay->horizontalHeader()->count()) {
    Overlay->hide();
    return;
  }
  // The overlay shows the grid's first columns as the grid shows them.
  Overlay->horizontalHeader()->restoreState(titles->saveState());
  Overlay->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Overlay->horizontalHeader()->setSectionsMovable(false);
  for (int section = 0; section < titles->count(); ++section)
    if (titles->visualIndex(section) >= Frozen) Overlay->setColumnHidden(section, true);
  Overlay->verticalHeader()->setDefaultSectionSize(View->verticalHeader()->defaultSectionSize());
  PlaceOverlay();
  Overlay->show();
}

void ColumnLayout::PlaceOverlay() {
  if (!Overlay || Frozen <= 0) return;
  const QRect viewport = View->viewport()->geometry();
  const int titleHeight = View->horizontalHeader()->height();
  Overlay->horizontalHeader()->setFixedHeight(titleHeight);
  Overlay->setGeometry(viewport.x(), viewport.y() - titleHeight, FrozenWidth() + 1,
                       viewport.height() + titleHeight);
  Overlay->verticalScrollBar()->setValue(View->verticalScrollBar()->value());
}

void ColumnLayout::KeepCurrentClearOfOverlay() {
  // A cell reached by the keys would otherwise stop under the frozen columns.
  const QModelIndex current = View->currentIndex();
  if (Frozen <= 0 || !current.isValid() || View->horizontalHeader()->visualIndex(current.column()) < Frozen)
    return;
  const int left = View->visualRect(current).left();
  const int covered = FrozenWidth();
  if (left < covered)
    View->horizontalScrollBar()->setValue(View->horizontalScrollBar()->value() - (covered - left));
}

// --------------------------------------------------------------- menu

void ColumnLayout::OpenHeaderMenu(int Section, const QPoint& Global) {
  Menu->clear();
  QHeaderView* titles = View->horizontalHeader();
  const int shown = titles->count() - titles->hiddenSectionCount();
  for (int section = 0; section < titles->count(); ++section) {
    QAction* field = Menu->addAction(Name(section));
    field->setObjectName(QStringLiteral("ColumnField%1").arg(section + 1));
    field->setCheckable(true);
    field->setChecked(!titles->isSectionHidden(section));
    field->setEnabled(titles->isSectionHidden(section) || shown > 1);
    connect(field, &QAction::toggled, this, [this, section](bool On) { SetColumnShown(section, On); });
  }
  Menu->addSeparator();
  QAction* all = Menu->addAction(tr("Alle Spalten zeigen"), this, &ColumnLayout::ShowAllColumns);
  all->setObjectName(QStringLiteral("ColumnShowAll"));
  all->setEnabled(titles->hiddenSectionCount() > 0);
  QAction* freeze =
      Menu->addAction(tr("Bis hier fixieren"), this, [this, Section] { FreezeThrough(Section); });
  freeze->setObjectName(QStringLiteral("ColumnFreeze"));
  freeze->setEnabled(Section >= 0);
  QAction* unfreeze = Menu->addAction(tr("Fixierung aufheben"), this, &ColumnLayout::Unfreeze);
  unfreeze->setObjectName(QStringLiteral("ColumnUnfreeze"));
  unfreeze->setEnabled(Frozen > 0);
  Menu->addSeparator();
  QAction* reset = Menu->addAction(tr("Spaltenlayout zurücksetzen"), this, &ColumnLayout::Reset);
  reset->setObjectName(QStringLiteral("ColumnLayoutReset"));
  Menu->popup(Global);
}

bool ColumnLayout::eventFilter(QObject* Watched, QEvent* Event) {
  // Only these events matter here; any other may come while the grid is
  // being destroyed, when it must not be asked for its headers.
  const QEvent::Type type = Event->type();
  if (!Overlay || (type != QEvent::ContextMenu && type != QEvent::MouseButtonPress && type != QEvent::Resize))
    return QObject::eventFilter(Watched, Event);
  const bool onTitles =
      Watched == View->horizontalHeader()->viewport() || Watched == Overlay->horizontalHeader()->viewport();
  if (onTitles && Event->type() == QEvent::ContextMenu) return true;
  if (Event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::RightButton) {
    auto* mouse = static_cast<QMouseEvent*>(Event);
    const QPoint at = mouse->position().toPoint();
    if (onTitles) {
      auto* header = static_cast<QHeaderView*>(static_cast<QWidget*>(Watched)->parentWidget());
      OpenHeaderMenu(header->logicalIndexAt(at), mouse->globalPosition().toPoint());
      return true;
    }
    if (Watched == Overlay->viewport()) {
      // The grid's own menu, for the frozen cell under the pointer.
      const QModelIndex under = Overlay->indexAt(at);
      if (under.isValid())
        View->selectionModel()->setCurrentIndex(under, QItemSelectionModel::ClearAndSelect);
      if (auto* menu = View->window()->findChild<QMenu*>(QStringLiteral("PopupMenuOrvella")))
        menu->popup(mouse->globalPosition().toPoint());
      return true;
    }
  }
  if (Event->type() == QEvent::Resize && Watched == View->verticalHeader()) {
    // The window sets the row headers' width itself (record numbers under
    // a filter); the viewport must move with it or the headers cover the
    // first column.
    QMetaObject::invokeMethod(View, "updateGeometries");
    PlaceOverlay();
  }
  if (Event->type() == QEvent::Resize && Watched == View) PlaceOverlay();
  return QObject::eventFilter(Watched, Event);
}
