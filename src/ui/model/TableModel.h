// The model behind StringGrid1. It never holds a text per cell, nor a copy
// of the records: each Fill takes the descriptors and the code page and
// shares the engine's record block, and turns one value into text when the
// view asks for it. A value the engine writes into that block shows at
// once. A change of the fields gives the engine a new block, and the grid
// keeps showing the old one, as it was filled, until the next Fill;
// records inserted, removed or reordered move inside the shared block,
// which never shrinks while the grid holds it, so until the next Fill the
// grid reads the records now at its rows, never freed memory. On top come
// the few cells the window wrote itself before handing them to the engine.
//
// Grid coordinates: column c shows field c. Row r shows record r, unless
// the view has an order of its own (a click on a title sorts the view, not
// the table) or a filter or hidden deletion marks leave only some records
// in view: row r then shows the r-th record of the view's order, or the
// r-th of those left, in that order (RecordOfRow). The view's order is one
// number a record, the records' numbers in the order shown; the table's
// records stay where they are. Column 0 (the deletion marks) is the view's
// vertical header and row 0 (the field names) its horizontal header, so
// model index (r-1, c-1) is grid cell (c, r).
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"
#include "FieldInput.h"

class TableDocument;

class TableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TableModel(QObject* Parent = nullptr);

  // The document whose table the grid shows: values go in through it
  // (setData), and the cells follow the values it reports changed.
  void Follow(TableDocument* Document);
  // Stores Text as typed into the value of Index through the document's
  // input rule, one undo step. False when the rule refused it; LastInput
  // then says why.
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;
  const FieldInput& LastInput() const { return Input; }

  // Takes over what the engine holds now. Throws what the engine's value
  // access throws when its record block does not match its counts. The
  // view's order stays: records appended behind the last one show behind
  // the last row; with fewer records than it holds it is dropped (inserts
  // and removals elsewhere are announced first, see RecordInserted).
  void Fill(TSimpleDBase& Engine);

  int FieldCount() const { return static_cast<int>(Columns.size()); }
  // Rows in view: every record, or those a filter left.
  int RecordCount() const {
    return static_cast<int>(Shown ? ShownRecords.size() : Sorted ? Order.size() : Records);
  }
  // Records of the table as last filled, shown or not.
  uint32_t TableRecordCount() const { return Records; }

  // Shows only Records (ascending record numbers; numbers beyond the
  // table are dropped), in the view's order, or every record again. The
  // row headers then show each row's record number beside its mark.
  void ShowOnly(std::vector<uint32_t> List);
  void ShowAll();
  bool ShowsSome() const { return Shown; }
  // Shows the records in Order (Order[k] is the number of the record shown
  // k-th, as SortedRecords gives it), the records a filter leaves among
  // them too; the table itself is not touched. False, with nothing
  // changed, when Order does not hold as many records as the last Fill.
  bool ShowInOrder(std::vector<uint32_t> Order);
  // Shows the records in the table's order again.
  void ShowTableOrder();
  // The same without telling the view, for a table replaced: the records
  // the order named are gone, and a Fill is due.
  void ForgetOwnOrder();
  bool HasOwnOrder() const { return Sorted; }
  // The view's order while it has one (every record once), empty otherwise.
  const std::vector<uint32_t>& OwnOrder() const { return Order; }
  // The table's records were put in the view's order: every row still shows
  // the record it showed, now under its new number, and the view follows
  // the table's order again. A Fill is due.
  void TableTookOwnOrder();
  // Keeps the records in view the same after a record was inserted as
  // Record, before the record that had that number (it is then in view
  // too, in the row of that record), or Record was removed; a Fill is due.
  void RecordInserted(uint32_t Record);
  void RecordRemoved(uint32_t Record);
  // The same after the records Removed (ascending) went at once.
  void RecordsRemoved(const std::vector<uint32_t>& Removed);
  // The records in view, in row order, while only some are shown.
  const std::vector<uint32_t>& ShownRecordList() const { return ShownRecords; }
  // The record grid row Row shows (0 outside the rows), and the row that
  // shows Record (0 when it is not in view). In a view with its own order
  // finding the row takes a pass over the rows.
  uint32_t RecordOfRow(int Row) const;
  int RowOfRecord(uint32_t Record) const;
  // Column and row counts of the grid, title column and title row included.
  int GridColCount() const { return FieldCount() + 1; }
  int GridRowCount() const { return RecordCount() + 1; }

  // Text of grid cell (Col, Row): "Flag" at (0, 0), field names in row 0,
  // deletion marks in column 0. Empty outside the grid.
  QString CellText(int Col, int Row) const;
  // Overrides the text of a value cell (Col, Row >= 1) until the next Fill.
  void SetCellText(int Col, int Row, const QString& Text);
  // Takes Record over from the engine again, after a value was written
  // into it, so the grid shows what is stored. False, with nothing changed,
  // when the engine's records no longer match the last Fill; a Fill is due.
  bool ReloadRecord(const TSimpleDBase& Engine, uint32_t Record);
  // The same for several records (ascending), in one pass over the rows.
  bool ReloadRecords(const TSimpleDBase& Engine, const std::vector<uint32_t>& List);
  // The trimmed name bytes of field Col as stored, without conversion.
  std::string FieldNameBytes(int Col) const;
  // Type letter and length in the record of field Col ('\0' and 0 outside).
  char ColumnType(int Col) const;
  uint32_t ColumnLength(int Col) const;

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;

  static const QString CornerText;

 signals:
  // The table changed in a way the grid can only follow by a new Fill.
  void FillDue();

 private:
  struct Column {
    uint32_t Offset;  // inside the record
    uint32_t Length;  // already cut to what lies inside the record
    char Type;
    // Memo, binary, integer, currency and date-time values, system fields
    // and fields that may hold null are shown as the engine reads them out.
    bool ThroughEngine = false;
    std::string NameBytes;
    QString Name;
  };

  QString ValueText(int Col, int Row) const;
  // The record grid row Row shows, in the block taken at the last Fill.
  const uint8_t* RecordBytes(int Row) const;
  bool IsNull(int Col, int Row) const;
  // The engine reads a value from the layout it holds now; between a change
  // of the fields and the next Fill that layout may not be the grid's.
  bool SourceMatches() const;
  // Whether Engine still shares the block and the counts of the last Fill.
  bool SameRecords(const TSimpleDBase& Engine) const;
  // Puts ShownRecords in the order of Order.
  void ArrangeShownRecords();
  // The view shows Row anew (its written cells drop out).
  void RowReloaded(int Row);
  QString MarkText(int Row) const;
  static quint64 Key(int Col, int Row) {
    return (static_cast<quint64>(Row) << 16) | static_cast<quint64>(Col);
  }

  // The rows showing Records First..Last show what is stored now.
  void ValuesChanged(uint32_t First, uint32_t Last);

  TableDocument* Document = nullptr;
  FieldInput Input;
  std::vector<Column> Columns;
  RecordBlock Block;
  uint64_t RecordLength = 0;
  uint32_t Records = 0;
  uint16_t CodePage = 0;
  QHash<quint64, QString> Written;
  // The engine the last Fill took its records from: it turns the values of
  // the columns shown through it into text (memo files included).
  const TSimpleDBase* Source = nullptr;
  bool Shown = false;
  // In row order: ascending, or in the view's order while it has one.
  std::vector<uint32_t> ShownRecords;
  // The view's own order: every record once, four bytes a record.
  bool Sorted = false;
  std::vector<uint32_t> Order;
};
