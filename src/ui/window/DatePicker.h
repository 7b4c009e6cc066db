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

  static const QDate EarliestDate;
  static const QDate LatestDate;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
};
