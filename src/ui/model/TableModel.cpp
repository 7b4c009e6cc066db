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
    // Up to the first zero byte, as every other reader takes the name.
    column.NameBytes = FieldNameText(field);
    column.Name = QString::fromUtf8(column.NameBytes.data(), static_cast<int>(column.NameBytes.size()));
    Columns.push_back(std::move(column));
  }
  RecordLength = table.RecordLength;
  Records = recordCount;
  Source = &Engine;
  CodePage = table.CodePage;
  Block = table.RecordData;
  while (!ShownRecords.empty() && ShownRecords.back() > Records)
    ShownRecords.pop_back();
  endResetModel();
}

void TableModel::ShowOnly(std::vector<uint32_t> List) {
  beginResetModel();
  Written.clear();
  while (!List.empty() && List.back() > Records)
    List.pop_back();
  ShownRecords = std::move(List);
  Shown = true;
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

void TableModel::RecordInserted(uint32_t Record) {
  if (!Shown) return;
  auto at = std::lower_bound(ShownRecords.begin(), ShownRecords.end(), Record);
  for (auto later = at; later != ShownRecords.end(); ++later)
    ++*later;
  ShownRecords.insert(at, Record);
}

void TableModel::RecordRemoved(uint32_t Record) {
  if (!Shown) return;
  auto at = std::lower_bound(ShownRecords.begin(), ShownRecords.end(), Record);
  if (at != ShownRecords.end() && *at == Record) at = ShownRecords.erase(at);
  for (auto later = at; later != ShownRecords.end(); ++later)
    --*later;
}

uint32_t TableModel::RecordOfRow(int Row) const {
  if (Row < 1 || Row > RecordCount()) return 0;
  return Shown ? ShownRecords[static_cast<std::size_t>(Row - 1)] : static_cast<uint32_t>(Row);
}

int TableModel::RowOfRecord(uint32_t Record) const {
  if (!Shown) return Record <= Records ? static_cast<int>(Record) : 0;
  auto at = std::lower_bound(ShownRecords.begin(), ShownRecords.end(), Record);
  return at != ShownRecords.end() && *at == Record ? static_cast<int>(at - ShownRecords.begin()) + 1 : 0;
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

bool TableModel::ReloadRecord(const TSimpleDBase& Engine, uint32_t Record) {
  const DBFile& table = Engine.Table;
  if (Record < 1 || Record > Records || table.RecordLength != RecordLength || table.RecordCount != Records ||
      !table.RecordData)
    return false;
  // The engine wrote into the block both share; another block holds
  // records the grid has not taken yet.
  if (table.RecordData != Block) return false;
  const int Row = RowOfRecord(Record);
  // A record out of view has nothing on screen to bring up to date.
  if (Row == 0) return true;
  for (int col = 1; col <= FieldCount(); ++col)
    Written.remove(Key(col, Row));
  emit dataChanged(index(Row - 1, 0), index(Row - 1, FieldCount() - 1), {Qt::DisplayRole});
  emit headerDataChanged(Qt::Vertical, Row - 1, Row - 1);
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
  // Among some records only, each row names its record.
  if (Shown) return QString::number(RecordOfRow(Section + 1)) + QLatin1Char(' ') + MarkText(Section + 1);
  return MarkText(Section + 1);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& Index) const {
  // Shown and selectable, never edited in place.
  if (!Index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
