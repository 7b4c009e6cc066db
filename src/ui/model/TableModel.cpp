#include "TableModel.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>

#include "CellDisplay.h"
#include "CodePages.h"
#include "DbaseSimpleAccess.h"
#include "TableDocument.h"

const QString TableModel::CornerText = QStringLiteral("Flag");

TableModel::TableModel(QObject* Parent) : QAbstractTableModel(Parent) {}

void TableModel::Follow(TableDocument* Followed) {
  if (Document) disconnect(Document, nullptr, this, nullptr);
  Document = Followed;
  if (Document) connect(Document, &TableDocument::ValuesChanged, this, &TableModel::ValuesChanged);
}

bool TableModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  if (!Document || Role != Qt::EditRole || !Index.isValid() || Index.column() >= FieldCount()) return false;
  const uint32_t record = RecordOfRow(Index.row() + 1);
  const QByteArray typed = Value.toString().toUtf8();
  Input = Document->SetValue(static_cast<uint32_t>(Index.column() + 1), record, typed.toStdString());
  return Input.Ok();
}

void TableModel::ValuesChanged(uint32_t First, uint32_t Last) {
  if (!Document || !Document->Engine() || Last < First) return;
  const TSimpleDBase& engine = *Document->Engine();
  // Many records at once (a pasted block): one notice for the rows
  // between, rather than one per record.
  if (Last - First > 64) {
    if (engine.Table.RecordData != Block || engine.Table.RecordCount != Records ||
        engine.Table.RecordLength != RecordLength) {
      emit FillDue();
      return;
    }
    Written.clear();
    if (RecordCount() > 0)
      emit dataChanged(index(0, 0), index(RecordCount() - 1, std::max(0, FieldCount() - 1)), {Qt::DisplayRole});
    emit headerDataChanged(Qt::Vertical, 0, std::max(0, RecordCount() - 1));
    return;
  }
  for (uint32_t record = First; record <= Last; ++record)
    if (!ReloadRecord(engine, record)) {
      emit FillDue();
      return;
    }
}

void TableModel::Fill(TSimpleDBase& Engine) {
  const DBFile& table = Engine.Table;
  const int fieldCount = table.FieldCount;
  // A table without fields still shows its records' deletion marks.
  const uint32_t recordCount = fieldCount > 0 || table.RecordData ? table.RecordCount : 0;
  if (recordCount > 0) {
    // The engine's own checks decide whether the counts can be trusted: the
    // last value of the last record raises exactly as a full read would.
    std::string probe;
    Engine.DBreadData(0, recordCount, probe);
    Engine.DBreadData(static_cast<uint32_t>(fieldCount), recordCount, probe);
  }

  beginResetModel();
  Written.clear();
  Columns.clear();
  Columns.reserve(static_cast<std::size_t>(fieldCount));
  const std::vector<FieldRange> spans = Engine.FieldSpans();
  for (int i = 0; i < fieldCount && i < static_cast<int>(spans.size()); ++i) {
    const DBField& field = table.Fields[static_cast<std::size_t>(i)];
    Column column;
    column.Offset = spans[static_cast<std::size_t>(i)].Offset;
    column.Length = spans[static_cast<std::size_t>(i)].Length;
    column.Type = field.FieldType;
    const auto number = static_cast<uint32_t>(i + 1);
    column.ThroughEngine = !Engine.FieldEditable(number) || Engine.FieldNullable(number);
    // Up to the first zero byte, as every other reader takes the name, and
    // read in the table's page.
    column.NameBytes = FieldNameText(field);
    const std::string shown = Engine.FieldName(number);
    column.Name = QString::fromUtf8(shown.data(), static_cast<int>(shown.size()));
    Columns.push_back(std::move(column));
  }
  RecordLength = table.RecordLength;
  Records = recordCount;
  Source = &Engine;
  CodePage = table.CodePage;
  Block = table.RecordData;
  // Records went without the view being told: which rows they held is
  // unknown, so the view goes back to the table's order.
  if (Order.size() > Records) ForgetOwnOrder();
  // Records appended at the end (a paste, an import) show at the end.
  for (auto next = static_cast<uint32_t>(Order.size()) + 1; Sorted && next <= Records; ++next)
    Order.push_back(next);
  ShownRecords.erase(std::remove_if(ShownRecords.begin(), ShownRecords.end(),
                                    [this](uint32_t Record) { return Record > Records; }),
                     ShownRecords.end());
  endResetModel();
}

void TableModel::ShowOnly(std::vector<uint32_t> List) {
  beginResetModel();
  Written.clear();
  while (!List.empty() && List.back() > Records)
    List.pop_back();
  ShownRecords = std::move(List);
  Shown = true;
  ArrangeShownRecords();
  endResetModel();
}

void TableModel::ArrangeShownRecords() {
  if (!Shown || !Sorted) return;
  // One pass over the view's order keeps those shown: no search per record.
  // The order holds every record, also one inserted since the last Fill.
  std::vector<bool> shown(Order.size() + 1, false);
  for (uint32_t record : ShownRecords)
    if (record < shown.size()) shown[record] = true;
  std::size_t k = 0;
  for (uint32_t record : Order)
    if (shown[record]) ShownRecords[k++] = record;
  ShownRecords.resize(k);
}

bool TableModel::ShowInOrder(std::vector<uint32_t> NewOrder) {
  if (NewOrder.size() != Records) return false;
  beginResetModel();
  Written.clear();
  Order = std::move(NewOrder);
  Sorted = true;
  ArrangeShownRecords();
  endResetModel();
  return true;
}

void TableModel::ShowTableOrder() {
  if (!Sorted) return;
  beginResetModel();
  Written.clear();
  ForgetOwnOrder();
  endResetModel();
}

void TableModel::ForgetOwnOrder() {
  if (!Sorted) return;
  Sorted = false;
  Order.clear();
  Order.shrink_to_fit();
  std::sort(ShownRecords.begin(), ShownRecords.end());
}

void TableModel::TableTookOwnOrder() {
  if (!Sorted) return;
  beginResetModel();
  // The record shown k-th is now record k. Those a filter leaves come in
  // the same order, so one pass along both renumbers them.
  std::size_t next = 0;
  for (std::size_t k = 0; k < Order.size() && next < ShownRecords.size(); ++k)
    if (Order[k] == ShownRecords[next]) ShownRecords[next++] = static_cast<uint32_t>(k + 1);
  ShownRecords.resize(next);
  Sorted = false;
  Order.clear();
  Order.shrink_to_fit();
  endResetModel();
}

void TableModel::ShowAll() {
  if (!Shown) return;
  beginResetModel();
  Written.clear();
  ShownRecords.clear();
  ShownRecords.shrink_to_fit();
  Shown = false;
  endResetModel();
}

namespace {

// The records of List in row order after a record was inserted as Record:
// the later ones move up by one, and the new one goes before the record
// that had its number, or at the end when that one is not in List.
void InsertInto(std::vector<uint32_t>& List, uint32_t Record, bool Ascending) {
  for (uint32_t& r : List)
    if (r >= Record) ++r;
  auto at = Ascending ? std::lower_bound(List.begin(), List.end(), Record)
                      : std::find(List.begin(), List.end(), Record + 1);
  List.insert(at, Record);
}

// The same after the records Removed (ascending) went.
void RemoveFrom(std::vector<uint32_t>& List, const std::vector<uint32_t>& Removed) {
  if (Removed.empty()) return;
  std::size_t kept = 0;
  for (uint32_t r : List) {
    const auto before = std::lower_bound(Removed.begin(), Removed.end(), r);
    if (before != Removed.end() && *before == r) continue;
    List[kept++] = r - static_cast<uint32_t>(before - Removed.begin());
  }
  List.resize(kept);
}

}  // namespace

void TableModel::RecordInserted(uint32_t Record) {
  if (Sorted) InsertInto(Order, Record, false);
  if (Shown) {
    InsertInto(ShownRecords, Record, !Sorted);
    // The record it went before may be out of view: the view's order
    // tells where the new one belongs among those shown.
    ArrangeShownRecords();
  }
}

void TableModel::RecordRemoved(uint32_t Record) {
  RecordsRemoved({Record});
}

void TableModel::RecordsRemoved(const std::vector<uint32_t>& Removed) {
  if (Shown) RemoveFrom(ShownRecords, Removed);
  if (Sorted) RemoveFrom(Order, Removed);
}

uint32_t TableModel::RecordOfRow(int Row) const {
  if (Row < 1 || Row > RecordCount()) return 0;
  const auto at = static_cast<std::size_t>(Row - 1);
  return Shown ? ShownRecords[at] : Sorted ? Order[at] : static_cast<uint32_t>(Row);
}

int TableModel::RowOfRecord(uint32_t Record) const {
  if (!Shown && !Sorted) return Record <= Records ? static_cast<int>(Record) : 0;
  const std::vector<uint32_t>& rows = Shown ? ShownRecords : Order;
  if (!Sorted) {
    auto at = std::lower_bound(rows.begin(), rows.end(), Record);
    return at != rows.end() && *at == Record ? static_cast<int>(at - rows.begin()) + 1 : 0;
  }
  auto at = std::find(rows.begin(), rows.end(), Record);
  return at != rows.end() ? static_cast<int>(at - rows.begin()) + 1 : 0;
}

const uint8_t* TableModel::RecordBytes(int Row) const {
  return Block.get() + RecordLength * static_cast<uint64_t>(RecordOfRow(Row) - 1);
}

bool TableModel::SourceMatches() const {
  return Source && Source->Table.RecordLength == RecordLength && Source->Table.FieldCount == Columns.size();
}

bool TableModel::IsNull(int Col, int Row) const {
  const Column& column = Columns[static_cast<std::size_t>(Col - 1)];
  if (!column.ThroughEngine || !SourceMatches()) return false;
  return Source->FieldIsNull(static_cast<uint32_t>(Col), RecordBytes(Row));
}

namespace {

// Four bytes a character at most, for the tool tip's characters and one to
// tell that there is more.
constexpr std::size_t kPreviewBytes = 4 * (CellDisplay::kTipLength + 1);

// The engine's markers for values it cannot show ("<Binär 12 Bytes>") in
// the window's language; any other text as it is.
QString MarkerInLanguage(const QString& Text) {
  static const char* const kMarkers[] = {QT_TRANSLATE_NOOP("TableModel", "<Memo beschädigt>"),
                                         QT_TRANSLATE_NOOP("TableModel", "<Memodatei fehlt>"),
                                         QT_TRANSLATE_NOOP("TableModel", "<Memodatei nicht lesbar>")};
  for (const char* marker : kMarkers)
    if (Text == QString::fromUtf8(marker)) return QCoreApplication::translate("TableModel", marker);
  const QString binary = QStringLiteral("<Binär ");
  const QString bytes = QStringLiteral(" Bytes>");
  if (Text.startsWith(binary) && Text.endsWith(bytes)) {
    bool number = false;
    const qulonglong size = Text.mid(binary.size(), Text.size() - binary.size() - bytes.size()).toULongLong(&number);
    if (number) return QCoreApplication::translate("TableModel", "<Binär %1 Bytes>").arg(size);
  }
  return Text;
}

}  // namespace

QString TableModel::ValueText(int Col, int Row) const {
  auto written = Written.constFind(Key(Col, Row));
  if (written != Written.constEnd()) return *written;
  const Column& column = Columns[static_cast<std::size_t>(Col - 1)];
  if (column.ThroughEngine) {
    if (!SourceMatches()) return QString();
    // A cell and its tool tip show a few thousand characters at most.
    const std::string text =
        Source->FieldPreview(static_cast<uint32_t>(Col), RecordBytes(Row), kPreviewBytes);
    const QString shown = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    return shown.startsWith(QLatin1Char('<')) ? MarkerInLanguage(shown) : shown;
  }
  const char* bytes = reinterpret_cast<const char*>(RecordBytes(Row) + column.Offset);
  std::string value = column.Length == 0 ? std::string() : CodePages::ToUtf8(CodePage, bytes, column.Length);
  if (column.Type == 'D') value = TSimpleDBase::DbfDateToIsoDate(value);
  return QString::fromUtf8(value.data(), static_cast<int>(value.size()));
}

QString TableModel::MarkText(int Row) const {
  // The deletion byte goes out unconverted, as the engine hands it out.
  const char mark =
      static_cast<char>(Block.get()[RecordLength * static_cast<uint64_t>(RecordOfRow(Row) - 1)]);
  return QString::fromUtf8(&mark, 1);
}

QString TableModel::CellText(int Col, int Row) const {
  if (Col < 0 || Row < 0 || Col > FieldCount() || Row > RecordCount()) return QString();
  if (Row == 0) return Col == 0 ? CornerText : Columns[static_cast<std::size_t>(Col - 1)].Name;
  if (Col == 0) return MarkText(Row);
  return ValueText(Col, Row);
}

void TableModel::SetCellText(int Col, int Row, const QString& Text) {
  if (Col < 1 || Row < 1 || Col > FieldCount() || Row > RecordCount()) return;
  Written.insert(Key(Col, Row), Text);
  const QModelIndex changed = index(Row - 1, Col - 1);
  emit dataChanged(changed, changed, {Qt::DisplayRole});
}

bool TableModel::SameRecords(const TSimpleDBase& Engine) const {
  const DBFile& table = Engine.Table;
  // The engine wrote into the block both share; another block holds
  // records the grid has not taken yet.
  return table.RecordLength == RecordLength && table.RecordCount == Records && table.RecordData &&
         table.RecordData == Block;
}

void TableModel::RowReloaded(int Row) {
  for (int col = 1; col <= FieldCount(); ++col)
    Written.remove(Key(col, Row));
}

bool TableModel::ReloadRecord(const TSimpleDBase& Engine, uint32_t Record) {
  if (Record < 1 || Record > Records || !SameRecords(Engine)) return false;
  const int Row = RowOfRecord(Record);
  // A record out of view has nothing on screen to bring up to date.
  if (Row == 0) return true;
  RowReloaded(Row);
  emit dataChanged(index(Row - 1, 0), index(Row - 1, FieldCount() - 1), {Qt::DisplayRole});
  emit headerDataChanged(Qt::Vertical, Row - 1, Row - 1);
  return true;
}

bool TableModel::ReloadRecords(const TSimpleDBase& Engine, const std::vector<uint32_t>& List) {
  if (List.size() == 1) return ReloadRecord(Engine, List.front());
  if (List.empty()) return true;
  if (List.back() > Records || !SameRecords(Engine)) return false;
  // The rows that show them, found in one pass over the rows rather than
  // one search per record; the view repaints their span at once.
  int first = 0;
  int last = 0;
  for (int row = 1; row <= RecordCount(); ++row) {
    if (!std::binary_search(List.begin(), List.end(), RecordOfRow(row))) continue;
    if (!Written.isEmpty()) RowReloaded(row);
    if (first == 0) first = row;
    last = row;
  }
  if (first == 0) return true;
  if (FieldCount() > 0)
    emit dataChanged(index(first - 1, 0), index(last - 1, FieldCount() - 1), {Qt::DisplayRole});
  emit headerDataChanged(Qt::Vertical, first - 1, last - 1);
  return true;
}

char TableModel::ColumnType(int Col) const {
  return Col >= 1 && Col <= FieldCount() ? Columns[static_cast<std::size_t>(Col - 1)].Type : '\0';
}

uint32_t TableModel::ColumnLength(int Col) const {
  return Col >= 1 && Col <= FieldCount() ? Columns[static_cast<std::size_t>(Col - 1)].Length : 0;
}

std::string TableModel::FieldNameBytes(int Col) const {
  if (Col < 1 || Col > FieldCount()) return std::string();
  return Columns[static_cast<std::size_t>(Col - 1)].NameBytes;
}

int TableModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : RecordCount();
}

int TableModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : FieldCount();
}

QVariant TableModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= RecordCount() || Index.column() >= FieldCount()) return QVariant();
  if (Role == Qt::ToolTipRole || Role == Qt::ForegroundRole) {
    // A null value shows as empty; its tool tip and grey text tell it from
    // an empty one.
    if (!IsNull(Index.column() + 1, Index.row() + 1)) {
      if (Role == Qt::ForegroundRole) return QVariant();
      const QString tip = CellDisplay::Tip(ValueText(Index.column() + 1, Index.row() + 1));
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    if (Role == Qt::ToolTipRole) return tr("NULL (kein Wert)");
    return QColor(Qt::gray);
  }
  if (Role != Qt::DisplayRole) return QVariant();
  return CellDisplay::Shown(ColumnType(Index.column() + 1), ValueText(Index.column() + 1, Index.row() + 1));
}

QVariant TableModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Role != Qt::DisplayRole || Section < 0) return QVariant();
  if (Orientation == Qt::Horizontal) {
    if (Section >= FieldCount()) return QVariant();
    return Columns[static_cast<std::size_t>(Section)].Name;
  }
  if (Section >= RecordCount()) return QVariant();
  // Among some records only, or in an order of the view's own, each row
  // names its record.
  if (Shown || Sorted)
    return QString::number(RecordOfRow(Section + 1)) + QLatin1Char(' ') + MarkText(Section + 1);
  return MarkText(Section + 1);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& Index) const {
  // Shown and selectable, never edited in place.
  if (!Index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
