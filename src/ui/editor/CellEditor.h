// The editor of the highlighted cell: the input box and the date picker on
// the tool bar with "übernehmen" and "abbrechen". It shows the armed
// cell's value, opens it for editing, cleans what is typed, stores the
// value through the table document (one undo step) or drops it, and keeps
// the pending-edit rule: a command that moves or removes cells first takes
// an open edit over, and does not run when the value is refused.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "DatePicker.h"
class Prompter;
class QAction;
class QKeyEvent;
class QLineEdit;
class QTableView;
class QToolButton;
class TableDocument;

class CellEditor : public QWidget {
  Q_OBJECT
 public:
  // Runs a handler; what it throws goes to the window's exception box.
  using Guard = std::function<void(QObject* Sender, const std::function<void()>& Handler)>;
  CellEditor(TableDocument& Table, Prompter& Prompts, Guard Guarded, QWidget* Parent);

  // The cell a double-click, Enter or F2 would open.
  struct Cell {
    int Col = -1;         // the grid column, 1 = the first field
    int32_t Record = -1;  // the record shown in the cell's row
    char Type = 0;
    int Length = 0;
    uint8_t Decimals = 0;
    bool ReadOnly = false;
  };
  // Shows the value of Armed; ignored while a value is open for editing.
  void Arm(const Cell& Armed, const QString& Shown);
  // No cell: nothing to open.
  void Disarm();
  bool IsArmed() const { return Armed; }
  const Cell& ArmedCell() const { return Current; }
  bool IsEditing() const { return Editing; }

  // The grid whose current cell the editor also opens in place.
  void SetGrid(QTableView* Grid);
  // Opens the armed cell (which must be editable) in the cell itself and in
  // the tool bar's box or, for a date, in date pickers. With First, the key
  // typed on the grid that started the edit: its character replaces the
  // value, as in a spreadsheet.
  void Begin(const QKeyEvent* First = nullptr);
  // The clean-up after a key release in Box (the tool bar's box unless it is
  // the editor in the cell); the other box follows.
  void CleanTyped(QObject* Box = nullptr);
  // Stores what the box or picker holds. A refused value is shown and the
  // editor stays open with what was typed.
  void TakeOver();
  void Cancel();
  // True when nothing is open any more; false when the value was refused.
  bool Settle();

  // Enter, Escape and key releases in Box drive this editor, whichever box
  // has them.
  void AttachBox(QWidget* Box);
  // The look outside edit mode, once the window's palette is settled.
  void ShowIdle();

  QLineEdit* Input() const { return EditInput; }
  DatePicker* Picker() const { return DateTimePicker1; }
  QToolButton* ChangeButton() const { return BtnChange; }
  QToolButton* CancelButton() const { return BtnCancel; }
  static QString ReadOnlyNote(char Type);

 signals:
  void EditingChanged(bool On);
  // Tab or Shift+Tab stored the value: the next or previous field's turn.
  void MoveRequested(int Columns);
  // A value went into the table; the cell should show it as stored.
  void Stored(int Col, uint32_t Record);
  // The edit ended, stored or dropped.
  void Finished();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void SetEditing(bool On);
  // The tool bar's calendar picked a date: the boxes show it as text.
  void DatePicked(const QDate& Picked);
  void OpenInCell(const QKeyEvent* First);
  void PlaceInCell();
  void CloseInCell();
  void Mirror(QLineEdit* From);

  TableDocument& Document;
  Prompter& Prompts;
  Guard Guarded;
  QLineEdit* EditInput = nullptr;
  QAction* ReadOnlyMark = nullptr;
  DatePicker* DateTimePicker1 = nullptr;
  QToolButton* BtnChange = nullptr;
  QToolButton* BtnCancel = nullptr;
  QTableView* Grid = nullptr;
  // The editor inside the cell, with its index.
  QPointer<QLineEdit> InCellLine;
  QPersistentModelIndex InCellIndex;
  // The tool bar's boxes passing their changes on to the editor in the cell.
  std::vector<QMetaObject::Connection> Mirrors;
  Cell Current;
  QString StartText;  // what the box showed when the edit began
  bool Armed = false;
  bool Editing = false;
};
