// TOrvellaForm, "Struktur ändern …": the structure dialog tries its plan on
// the table and takes it back, so a refusal is shown before anything
// changes; the plan it accepts is carried out as one undo step.
#include <QStatusBar>

#include "OrvellaForm.h"
#include "StructureDialog.h"
#include "TableDocument.h"

void TOrvellaForm::EditStructureActionExecute(QObject*) {
  NoteIndexOnce();
  StructureDialog dialog(
      CurrentStructure(*Engine()),
      [this](const std::vector<PlannedField>& Plan, StructureOutcome& Outcome) {
        return Table->ChangeStructure(Plan, TableDocument::StructureRun::Preview, false, Outcome);
      },
      this);
  if (Prompts.RunDialog(dialog) != QDialog::Accepted) return;
  std::vector<PlannedField> plan;
  if (!dialog.Plan(plan)) {
    Prompts.ShowMessage(dialog.ReportText());
    return;
  }
  StructureOutcome outcome;
  // Values to be cut were shown in the dialog, and its OK took them.
  const int32_t result = Table->ChangeStructure(plan, TableDocument::StructureRun::Apply, true, outcome);
  if (result != 0) {
    Prompts.ShowMessage(StructureOutcomeText(result, outcome));
    return;
  }
  // Fields moved, renamed or gone: the arrow may name another field now.
  DropViewOrder();
  FillGrid();
  RebuildSortMenu();
  if (!outcome.Cut.empty())
    StatusBarOrvella->showMessage(
        StructureOutcomeText(DBResult::ValuesCut, outcome).section(QLatin1Char('\n'), 1), 8000);
}
