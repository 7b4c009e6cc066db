// The find bar and the filter bar below the grid. Each shows on request
// and closes with its button or Escape; they say what the user asked for
// and show the outcome, while the window moves the current cell and
// narrows the view.
#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>

#include "DbaseSearch.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TableModel;

class SearchBars : public QWidget {
  Q_OBJECT
 public:
  explicit SearchBars(QWidget* Parent);

  // Shows the find bar with the focus in its text box.
  void ShowFind();
  // Shows the filter bar; Field (1-based) is offered unless a filter is on.
  void ShowFilter(int Field);
  // Both bars list the table's fields by these names.
  void SetFieldNames(const QStringList& Names);

  // What the find bar asks for. False, with the bar shown and its text box
  // focused, when there is no text to look for.
  bool FindQuery(SearchQuery& Query);
  SearchQuery FilterQuery() const;
  bool FilterActive() const { return Filtering; }
  void SetFilterActive(bool On);
  void SetFindNote(const QString& Text);
  void SetFilterNote(const QString& Text);
  // A new table: no filter, no notes.
  void Reset();

  // The next hit of Query in view after field Field of grid row Row (0 for
  // none: from the start, or from the end going back), row by row in the
  // order the view shows them; records the model does not show are passed
  // over. HitRow and HitField receive the hit; Wrapped says the search
  // went round the end.
  static bool FindInView(const TSimpleDBase& Table, const TableModel& View, const SearchQuery& Query,
                         int Row, int Field, bool Backward, int& HitRow, int& HitField, bool& Wrapped);

 signals:
  void FindRequested(bool Backward);
  void FilterRequested();
  void FilterClearRequested();
  // A bar was closed; the keys go back to the grid.
  void Closed();

 private:
  QWidget* FindBar = nullptr;
  QLineEdit* FindText = nullptr;
  QComboBox* FindField = nullptr;
  QCheckBox* FindMatchCase = nullptr;
  QLabel* FindNote = nullptr;
  QWidget* FilterBar = nullptr;
  QComboBox* FilterField = nullptr;
  QComboBox* FilterMode = nullptr;
  QLineEdit* FilterText = nullptr;
  QLabel* FilterNote = nullptr;
  bool Filtering = false;
};
