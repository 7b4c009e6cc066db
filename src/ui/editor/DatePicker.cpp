#include "DatePicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>

const QDate DatePicker::EarliestDate(1752, 10, 1);
const QDate DatePicker::LatestDate(9999, 12, 31);

DatePicker::DatePicker(QWidget* Parent) : QDateEdit(Parent) {
  setCalendarPopup(true);
  // The form the grid shows dates in, so a date reads the same in both.
  setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  setDateRange(EarliestDate.addDays(-1), LatestDate);
  setSpecialValueText(QStringLiteral("NULL"));
  setDate(QDate(2021, 1, 22));
  StartDate = date();
  // The calendar offers real dates only; the empty state is reached in the
  // box itself.
  calendarWidget()->setMinimumDate(EarliestDate);
}

void DatePicker::StartFrom(const QString& StoredDate) {
  const QDate stored = QDate::fromString(StoredDate, QStringLiteral("yyyyMMdd"));
  if (stored.isValid() && stored >= EarliestDate && stored <= LatestDate)
    setDate(stored);
  else
    SetNull();
  StartDate = date();
}

void DatePicker::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    case Qt::Key_Delete:
      SetNull();
      Event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Event->accept();
      // Whatever is typed counts, even a section not yet left.
      interpretText();
      if (!Event->isAutoRepeat()) emit TakeOverKey();
      return;
    case Qt::Key_Escape:
      Event->accept();
      if (!Event->isAutoRepeat()) emit CancelKey();
      return;
    default:
      break;
  }
  if (IsNull() && Event->text().size() == 1 && Event->text().at(0).isDigit()) {
    // The empty state has no sections to type into, so typed digits would
    // follow "NULL". A real date takes its place, and the digits go into
    // its year, the first section of the form.
    setDate(QDate(2000, 1, 1));
    setCurrentSection(YearSection);
    setSelectedSection(YearSection);
  }
  QDateEdit::keyPressEvent(Event);
}
