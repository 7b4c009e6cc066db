// The date picker of the tool bar: a date edit with a drop-down calendar
// that can also be empty. The empty state shows "NULL"; it sits one day
// below the earliest date, so stepping below 1752-10-01 or pressing Delete
// reaches it.
#pragma once

#include <QDateEdit>

class DatePicker : public QDateEdit {
  Q_OBJECT
 public:
  explicit DatePicker(QWidget* Parent = nullptr);

  bool IsNull() const { return date() == minimumDate(); }
  void SetNull() { setDate(minimumDate()); }

  // Starts an edit from a date as a date field stores it (YYYYMMDD): that
  // date, or the empty state for a blank date and for any text that is no
  // date the picker can show.
  void StartFrom(const QString& StoredDate);
  // True while the picker still shows what StartFrom gave it, so a
  // take-over can leave a stored date the picker cannot show as it was.
  bool IsUnchanged() const { return date() == StartDate; }

  static const QDate EarliestDate;
  static const QDate LatestDate;

 signals:
  // Enter and Escape, which end the edit.
  void TakeOverKey();
  void CancelKey();

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  QDate StartDate;
};
