#include "DatePicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>

const QDate DatePicker::EarliestDate(1752, 10, 1);
const QDate DatePicker::LatestDate(9999, 12, 31);

DatePicker::DatePicker(QWidget* Parent) : QDateEdit(Parent) {
  setCalendarPopup(true);
  setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  setDateRange(EarliestDate.addDays(-1), LatestDate);
  setSpecialValueText(QStringLiteral("NULL"));
  setDate(QDate(2021, 1, 22));
  // The calendar offers real dates only; the empty state is reached in the
  // box itself.
  calendarWidget()->setMinimumDate(EarliestDate);
}

void DatePicker::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Delete) {
    SetNull();
    Event->accept();
    return;
  }
  QDateEdit::keyPressEvent(Event);
}
