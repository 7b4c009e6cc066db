// The data-aware grid of the dataset page: a table view over a Qt model of
// the dataset of its data source. It has no column definitions of its own:
// every time the dataset opens it makes one column per field, which can then
// be hidden, resized, realigned and retitled. The grid follows the dataset's
// current record and moves it when the user picks another row.
#pragma once

#include <QAbstractTableModel>
#include <QFlags>
#include <QMetaObject>
#include <QPointer>
#include <QTableView>

#include <memory>
#include <vector>

#include "DataSourceLink.h"
#include "DbfDataset.h"

enum TDBGridOption : unsigned {
  dgTitles = 0x01,
  dgIndicator = 0x02,
  dgColumnResize = 0x04,
  dgColLines = 0x08,
  dgRowLines = 0x10,
  dgTabs = 0x20,
  dgAlwaysShowSelection = 0x40,
  dgDisplayMemoText = 0x80,  // show a memo's text instead of "(memo)"
};
Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridOptions)

// The grid's standard set; showing memo text is not part of it.
inline constexpr TDBGridOptions DefaultDBGridOptions =
    dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgAlwaysShowSelection;

class TDBGrid;

struct ColumnTitle {
  QString Caption;
  TAlignment Alignment = taLeftJustify;
};

class TDBGridColumn {
 public:
  bool Visible() const { return IsVisible; }
  void SetVisible(bool Visible);
  // Pixels; negative values are stored as 0.
  int Width() const { return WidthPixels; }
  void SetWidth(int Pixels);
  TAlignment Alignment() const { return Align; }
  void SetAlignment(TAlignment Alignment);
  const ColumnTitle& Title() const { return TitleValue; }
  void SetTitleCaption(const QString& Caption);
  void SetTitleAlignment(TAlignment Alignment);
  // The field shown; nullptr once the dataset has closed.
  TDbfField* Field() const;
  int Index() const { return ColumnIndex; }

 private:
  friend class TDBGrid;
  TDBGrid* Grid = nullptr;
  int ColumnIndex = 0;
  int FieldIndex = 0;
  bool IsVisible = true;
  int WidthPixels = 64;
  TAlignment Align = taLeftJustify;
  ColumnTitle TitleValue;
};

// Reads cells straight from the dataset; holds no copies of its own.
class DBGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit DBGridModel(TDBGrid* Grid);
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;

 private:
  friend class TDBGrid;
  TDBGrid* Grid;
};

class TDBGrid : public QTableView {
  Q_OBJECT

 public:
  explicit TDBGrid(QWidget* Parent = nullptr);
  ~TDBGrid() override;

  void SetDataSource(TDataSource* Source);
  TDataSource* DataSource() const { return Link.DataSource(); }
  // The data source's dataset, or nullptr.
  TDbfDataset* DataSet() const;

  int ColumnCount() const { return static_cast<int>(ColumnList.size()); }
  TDBGridColumn* Column(int Index) const;

  TDBGridOptions Options() const { return OptionSet; }
  void SetOptions(TDBGridOptions Options);

  DBGridModel* Model() const { return GridModel; }

  // Width given to a column made for a field: 7 pixels per character of the
  // wider of title and value, plus 6 for the cell margin, so that the text
  // listing's pixels / 7 gives back exactly that many characters.
  static int DefaultColumnWidth(int Characters);

 private:
  friend class TDBGridColumn;
  void RebuildColumns();
  void ColumnChanged(int Index);
  void FollowDataSet();
  void ApplyOptions();
  void currentChanged(const QModelIndex& Current, const QModelIndex& Previous) override;

  DBGridModel* GridModel;
  std::vector<std::unique_ptr<TDBGridColumn>> ColumnList;
  TDBGridOptions OptionSet{DefaultDBGridOptions};
  bool Following = false;
  // Declared last, so its links go first when the grid is destroyed.
  DataSourceLink Link{this,
                      {[this] { RebuildColumns(); }, [this] { FollowDataSet(); }, [this] { FollowDataSet(); },
                       [this] { RebuildColumns(); }}};
};
