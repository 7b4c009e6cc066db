// "Struktur ändern …": the table's fields in a table (name, type, length,
// decimals) to rename, change, move, add and delete. OK first tries the
// plan through the preview it is given: values that do not convert are
// listed with their records and the dialog stays open; values that would be
// cut are listed and a second OK takes the plan as it is.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "StructurePlan.h"

class QLabel;
class QTableWidget;

class StructureDialog : public QDialog {
  Q_OBJECT
 public:
  // 0, or the refusal's code with Outcome telling why.
  using Preview = std::function<int32_t(const std::vector<PlannedField>& Plan, StructureOutcome& Outcome)>;
  StructureDialog(const std::vector<PlannedField>& Fields, Preview Try, QWidget* Parent);

  // The fields as planned; false, with the report saying why, when a row
  // holds no valid type, length or decimals.
  bool Plan(std::vector<PlannedField>& Fields);
  QTableWidget* FieldTable() const { return Table; }
  QString ReportText() const;

  // The row buttons' work, for the buttons and for tests.
  void MoveCurrent(int Rows);
  void AddRow();
  void DeleteCurrent();
  // OK: the preview decides whether the dialog closes.
  void TryAccept();

 private:
  void SetRow(int Row, const PlannedField& Field);
  void Report(const QString& Text);

  QTableWidget* Table = nullptr;
  QLabel* ReportLabel = nullptr;
  Preview Try;
  // The plan whose cut values were shown; OK again with it takes it.
  std::vector<PlannedField> CutShown;
  bool CutPending = false;
};

// What a refused or cutting plan does, in words: per field how many values
// convert and the records of those that do not.
QString StructureOutcomeText(int32_t Result, const StructureOutcome& Outcome);
