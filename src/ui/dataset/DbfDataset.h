// The dataset behind the second notebook page: a small read-only cursor over
// a dBase III or IV table file, with its own file reading (it never touches
// TSimpleDBase), plus the data source that links it to a grid and a
// navigator.
//
// It offers what a data-aware grid, a navigator and the text listing need:
// open and close by path and table name, first/prior/next/last, the end
// tests, field types, display texts and text values, bookmarks, and a switch
// that keeps attached controls from following the cursor during a walk.
// Records marked deleted are skipped, as a dataset does by default.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// Every failure of the dataset; the message is meant for the user.
class EDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of the error raised when a closed dataset is asked to move.
extern const char* const InactiveDatasetMessage;

// Plain enum on purpose: a stored value outside the three names must still
// be representable, and is treated as left everywhere.
enum TAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

enum class TFieldType { ftString, ftInteger, ftFloat, ftBoolean, ftDate, ftMemo, ftBlob };

class TDbfDataset;

// One field of the open table. Values are those of the dataset's current
// record; a field object lives until the dataset is closed.
class TDbfField {
 public:
  QString FieldName() const { return Name; }
  char TypeLetter() const { return Letter; }
  int Size() const { return Length; }
  int Decimals() const { return DecimalCount; }
  TFieldType DataType() const { return Type; }
  int Index() const { return FieldIndex; }  // 0-based
  // Characters the display text needs at most; decides default column widths.
  int DisplayWidth() const;
  // Numbers right, everything else left.
  TAlignment Alignment() const;

  // "(memo)" and "(blob)" for those types; otherwise the value as shown.
  QString DisplayText() const;
  // The value as text; for a memo field its whole text.
  QString AsString() const;

 private:
  friend class TDbfDataset;
  const TDbfDataset* Owner = nullptr;
  QString Name;
  char Letter = 'C';
  int Length = 0;
  int DecimalCount = 0;
  int Offset = 0;  // inside a record, deletion byte = 0
  int FieldIndex = 0;
  TFieldType Type = TFieldType::ftString;
};

// A remembered record; empty when taken from a closed or empty dataset.
struct TBookmark {
  int64_t Record = -1;  // physical record number, 0-based
  bool IsEmpty() const { return Record < 0; }
};

class TDbfDataset : public QObject {
  Q_OBJECT

 public:
  explicit TDbfDataset(QObject* Parent = nullptr);
  ~TDbfDataset() override;

  // The directory of the table and its file name with extension; only read
  // by Open.
  void SetFilePath(const QString& Path) { Path_ = Path; }
  QString FilePath() const { return Path_; }
  void SetTableName(const QString& Name) { TableName_ = Name; }
  QString TableName() const { return TableName_; }
  // 4 (dBase IV) until a table is open, then 3 or 4 as the file says.
  int TableLevel() const { return Level; }

  // Reads the table (and its memo file, when the header announces one).
  // Throws EDatabaseError and stays closed when the file cannot be read or
  // is not a sound dBase III/IV table. Opening an open dataset does nothing.
  void Open();
  void Close();
  bool Active() const { return IsActive; }

  // Moving throws EDatabaseError on a closed dataset.
  void First();
  void Next();
  void Prior();
  void Last();
  // Moves to row Row (0-based, clamped); used by the grid.
  void MoveTo(int Row);
  // True after Next (or Last) could not go further, and on an empty table.
  bool Eof() const { return AtEof; }
  bool Bof() const { return AtBof; }
  // 0-based row of the current record among the shown records; -1 if none.
  int CurrentRow() const { return IsActive && !Rows.empty() ? Current : -1; }
  int RecordCount() const { return IsActive ? static_cast<int>(Rows.size()) : 0; }
  // Re-reads the file and returns to the same row where it still exists.
  void Refresh();

  int FieldCount() const { return static_cast<int>(FieldList.size()); }
  TDbfField* Field(int Index) const;
  TDbfField* FieldByName(const QString& Name) const;

  // A closed dataset gives an empty bookmark, and going to an empty or
  // freed bookmark does nothing, so the walk's clean-up never fails.
  TBookmark GetBookmark() const;
  void GotoBookmark(const TBookmark& Bookmark);
  void FreeBookmark(TBookmark& Bookmark);

  // Nested; while any DisableControls is open the cursor moves silently.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return DisableCount > 0; }

  // Cell values of any row without moving the cursor (the grid uses these).
  QString DisplayTextAt(int Row, int FieldIndex) const;
  QString TextAt(int Row, int FieldIndex) const;

 signals:
  // Opened or closed: fields and rows changed completely.
  void ActiveChanged();
  // The current record moved; not sent while controls are disabled.
  void RecordMoved();
  // Controls were switched back on; they should show the current record.
  void ControlsEnabled();

 private:
  friend class TDbfField;
  void CheckActive() const;
  void SetCurrent(int Row);
  const char* RecordBytes(int Row) const;
  QString Decode(const char* Bytes, int Length) const;
  QString MemoText(const char* FieldBytes, int Length) const;
  QString ValueText(int Row, const TDbfField& F, bool ForDisplay) const;
  void ReadMemoFile(const QString& TablePath, bool DbaseFourMemo);

  QString Path_;
  QString TableName_;
  int Level = 4;
  bool IsActive = false;
  QByteArray Data;  // the whole table file
  QByteArray Memo;  // the whole memo file, if any
  bool HasMemoFile = false;
  bool MemoDbaseFour = false;
  int MemoBlockSize = 512;
  int HeaderLength = 0;
  int RecordLength = 0;
  uint16_t CodePage = 1252;
  std::vector<std::unique_ptr<TDbfField>> FieldList;
  std::vector<int64_t> Rows;  // physical record number of each shown row
  int Current = 0;
  bool AtEof = true;
  bool AtBof = true;
  int DisableCount = 0;
};

// Links a grid and a navigator to one dataset.
class TDataSource : public QObject {
  Q_OBJECT

 public:
  explicit TDataSource(QObject* Parent = nullptr) : QObject(Parent) {}
  TDbfDataset* DataSet() const { return Set; }
  void SetDataSet(TDbfDataset* DataSet) {
    if (Set == DataSet) return;
    Set = DataSet;
    emit DataSetChanged();
  }

 signals:
  void DataSetChanged();

 private:
  QPointer<TDbfDataset> Set;
};
