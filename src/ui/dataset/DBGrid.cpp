#include "DBGrid.h"

#include <QHeaderView>

#include <algorithm>

namespace {

Qt::Alignment ToQt(TAlignment A) {
  switch (A) {
    case taRightJustify:
      return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

// ---------------------------------------------------------------- columns

void TDBGridColumn::SetVisible(bool Visible) {
  IsVisible = Visible;
  Grid->ColumnChanged(ColumnIndex);
}

void TDBGridColumn::SetWidth(int Pixels) {
  WidthPixels = std::max(0, Pixels);
  Grid->ColumnChanged(ColumnIndex);
}

void TDBGridColumn::SetAlignment(TAlignment Alignment) {
  Align = Alignment;
  Grid->ColumnChanged(ColumnIndex);
}

void TDBGridColumn::SetTitleCaption(const QString& Caption) {
  TitleValue.Caption = Caption;
  Grid->ColumnChanged(ColumnIndex);
}

void TDBGridColumn::SetTitleAlignment(TAlignment Alignment) {
  TitleValue.Alignment = Alignment;
  Grid->ColumnChanged(ColumnIndex);
}

TDbfField* TDBGridColumn::Field() const {
  TDbfDataset* set = Grid->DataSet();
  return set && set->Active() ? set->Field(FieldIndex) : nullptr;
}

// ---------------------------------------------------------------- model

DBGridModel::DBGridModel(TDBGrid* Owner) : QAbstractTableModel(Owner), Grid(Owner) {}

int DBGridModel::rowCount(const QModelIndex& Parent) const {
  if (Parent.isValid()) return 0;
  TDbfDataset* set = Grid->DataSet();
  return set ? set->RecordCount() : 0;
}

int DBGridModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : Grid->ColumnCount();
}

QVariant DBGridModel::data(const QModelIndex& Index, int Role) const {
  if (!checkIndex(Index, CheckIndexOption::IndexIsValid)) return QVariant();
  const TDBGridColumn* column = Grid->Column(Index.column());
  const TDbfField* field = column->Field();
  if (!field) return QVariant();
  switch (Role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
      TDbfDataset* set = Grid->DataSet();
      const bool memoText =
          field->DataType() == TFieldType::ftMemo && Grid->Options().testFlag(dgDisplayMemoText);
      return memoText ? set->TextAt(Index.row(), field->Index())
                      : set->DisplayTextAt(Index.row(), field->Index());
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(ToQt(column->Alignment()));
    default:
      return QVariant();
  }
}

QVariant DBGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation == Qt::Vertical) {
    if (Role != Qt::DisplayRole) return QVariant();
    TDbfDataset* set = Grid->DataSet();
    // The indicator column marks the dataset's current record.
    return set && set->CurrentRow() == Section ? QStringLiteral("\u25B8") : QString();
  }
  const TDBGridColumn* column = Grid->Column(Section);
  if (!column) return QVariant();
  if (Role == Qt::DisplayRole) return column->Title().Caption;
  if (Role == Qt::TextAlignmentRole) return QVariant::fromValue(ToQt(column->Title().Alignment));
  return QVariant();
}

// ---------------------------------------------------------------- grid

TDBGrid::TDBGrid(QWidget* Parent) : QTableView(Parent), GridModel(new DBGridModel(this)) {
  setModel(GridModel);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The columns are widened to the grid's width on screen; their Width stays
  // as set, so what the text listing writes does not depend on the window.
  horizontalHeader()->setStretchLastSection(true);
  // Title and indicator cells in the highlight-text colour, light on most
  // themes, so they stand apart from the data.
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    QPalette fixed = header->palette();
    fixed.setColor(QPalette::Button, fixed.color(QPalette::HighlightedText));
    header->setPalette(fixed);
  }
  ApplyOptions();
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSource(TDataSource* NewSource) {
  Link.SetDataSource(NewSource);
}

TDbfDataset* TDBGrid::DataSet() const {
  return Link.DataSource() ? Link.DataSource()->DataSet() : nullptr;
}

TDBGridColumn* TDBGrid::Column(int Index) const {
  if (Index < 0 || Index >= ColumnCount()) return nullptr;
  return ColumnList[static_cast<std::size_t>(Index)].get();
}

void TDBGrid::SetOptions(TDBGridOptions Options) {
  OptionSet = Options;
  ApplyOptions();
  if (GridModel->rowCount() > 0 && GridModel->columnCount() > 0)
    emit GridModel->dataChanged(GridModel->index(0, 0),
                                GridModel->index(GridModel->rowCount() - 1, GridModel->columnCount() - 1));
}

int TDBGrid::DefaultColumnWidth(int Characters) {
  return 7 * std::max(1, Characters) + 6;
}

void TDBGrid::ApplyOptions() {
  horizontalHeader()->setVisible(OptionSet.testFlag(dgTitles));
  verticalHeader()->setVisible(OptionSet.testFlag(dgIndicator));
  horizontalHeader()->setSectionResizeMode(OptionSet.testFlag(dgColumnResize) ? QHeaderView::Interactive
                                                                              : QHeaderView::Fixed);
  setShowGrid(OptionSet.testFlag(dgColLines) || OptionSet.testFlag(dgRowLines));
  setTabKeyNavigation(OptionSet.testFlag(dgTabs));
}

void TDBGrid::RebuildColumns() {
  GridModel->beginResetModel();
  ColumnList.clear();
  TDbfDataset* set = DataSet();
  if (set && set->Active()) {
    for (int i = 0; i < set->FieldCount(); ++i) {
      const TDbfField* field = set->Field(i);
      auto column = std::make_unique<TDBGridColumn>();
      column->Grid = this;
      column->ColumnIndex = i;
      column->FieldIndex = i;
      column->Align = field->Alignment();
      column->TitleValue.Caption = field->FieldName();
      column->WidthPixels =
          DefaultColumnWidth(std::max(field->DisplayWidth(), static_cast<int>(field->FieldName().size())));
      ColumnList.push_back(std::move(column));
    }
  }
  GridModel->endResetModel();
  for (int i = 0; i < ColumnCount(); ++i)
    ColumnChanged(i);
  FollowDataSet();
}

void TDBGrid::ColumnChanged(int Index) {
  const TDBGridColumn* column = Column(Index);
  if (!column) return;
  setColumnHidden(Index, !column->Visible());
  setColumnWidth(Index, column->Width());
  emit GridModel->headerDataChanged(Qt::Horizontal, Index, Index);
  if (GridModel->rowCount() > 0)
    emit GridModel->dataChanged(GridModel->index(0, Index),
                                GridModel->index(GridModel->rowCount() - 1, Index));
}

void TDBGrid::FollowDataSet() {
  TDbfDataset* set = DataSet();
  const int row = set ? set->CurrentRow() : -1;
  if (row < 0 || ColumnCount() == 0) return;
  Following = true;
  const int column = std::max(0, currentIndex().column());
  setCurrentIndex(GridModel->index(row, std::min(column, ColumnCount() - 1)));
  Following = false;
  emit GridModel->headerDataChanged(Qt::Vertical, 0, GridModel->rowCount() - 1);
}

void TDBGrid::currentChanged(const QModelIndex& Current, const QModelIndex& Previous) {
  QTableView::currentChanged(Current, Previous);
  TDbfDataset* set = DataSet();
  if (Following || !Current.isValid() || !set || !set->Active()) return;
  if (Current.row() != set->CurrentRow()) set->MoveTo(Current.row());
}
