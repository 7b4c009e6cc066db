// TOrvellaForm, values beyond the record's own text: a memo opened in its
// own editor, a Visual FoxPro value set to null and back. Each change is
// one undo step that keeps the whole record, since a memo write moves the
// record's pointer and a null change touches the value and its null bit.
#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>

#include "CellEditor.h"
#include "CommandMessages.h"
#include "MemoEditor.h"
#include "OrvellaForm.h"
#include "TableDocument.h"
#include "TableModel.h"

namespace {

bool ValueIsNull(const TSimpleDBase& Engine, uint32_t Field, uint32_t Record) {
  if (Record < 1 || Record > Engine.Table.RecordCount || !Engine.Table.RecordData) return false;
  const uint8_t* bytes =
      Engine.Table.RecordData.get() + uint64_t{Engine.Table.RecordLength} * (uint64_t{Record} - 1);
  return Engine.FieldIsNull(Field, bytes);
}

}  // namespace

void TOrvellaForm::BuildValueCommands() {
  QAction* setNull =
      NewAction(ActionList1, "EditSetNullAction", QCoreApplication::translate("UndoStep", "Auf NULL setzen"),
                &TOrvellaForm::EditSetNullActionExecute);
  // Checked while the current value is null; choosing it again gives the
  // field its blank value back.
  setNull->setCheckable(true);
  QMenu* EditItem = MenuNamed("EditItem");
  EditItem->addSeparator()->setObjectName(QStringLiteral("EditValuesSeparator"));
  QAction* structure = NewAction(ActionList1, "EditStructureAction", tr("Struktur ändern …"),
                                 &TOrvellaForm::EditStructureActionExecute);
  EditItem->addActions({setNull, structure});
  PopupMenuOrvella->addSeparator()->setObjectName(QStringLiteral("PopupValuesSeparator"));
  PopupMenuOrvella->addAction(setNull);

  auto follow = [this, setNull] {
    const int col = GridCol();
    const int row = GridRow();
    const TSimpleDBase* engine = Engine();
    const bool nullable = engine && row > 0 && col > 0 && engine->FieldNullable(static_cast<uint32_t>(col));
    setNull->setEnabled(nullable);
    setNull->setChecked(nullable && ValueIsNull(*engine, static_cast<uint32_t>(col), RecordOfRow(row)));
  };
  FollowCurrentValue(follow);
  BuildBinaryCommands();
}

void TOrvellaForm::FollowCurrentValue(const std::function<void()>& Update) {
  connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, Update);
  connect(Model, &QAbstractItemModel::modelReset, this, Update);
  connect(Model, &QAbstractItemModel::dataChanged, this, Update);
  connect(MenuNamed("EditItem"), &QMenu::aboutToShow, this, Update);
  connect(PopupMenuOrvella, &QMenu::aboutToShow, this, Update);
  Update();
}

void TOrvellaForm::OpenMemoEditor(const QKeyEvent* First) {
  const CellEditor::Cell cell = Editor->ArmedCell();
  const auto field = static_cast<uint32_t>(cell.Col);
  const auto record = static_cast<uint32_t>(cell.Record);
  std::string before;
  Engine()->DBreadText(field, record, before);
  MemoEditor dialog(Cells(cell.Col, 0), record, QString::fromStdString(before), this);
  if (First) dialog.AppendTyped(First->text());
  // A text the page cannot hold is named and the editor comes back with
  // what was typed, so that nothing typed is lost to a single character.
  while (Prompts.RunDialog(dialog) == QDialog::Accepted) {
    int32_t result = 0;
    try {
      // The memo keeps its line ends: the editor hands back LF only.
      result = Table->SetMemo(field, record, dialog.Text().toStdString());
    } catch (const EDBreadError& Error) {
      Prompts.ShowMessage(QString::fromUtf8(Error.what()));
      continue;
    }
    if (result != 0) {
      Prompts.ShowMessage(
          WithResultHelp(CommandFailureMessage("StringGrid1DblClick", "DBwriteMemo", result), result));
      return;
    }
    ArmCurrentCell();
    return;
  }
}

void TOrvellaForm::ShowValue(int Col, int Record) {
  std::string text;
  Engine()->DBreadText(static_cast<uint32_t>(Col), static_cast<uint32_t>(Record), text);
  MemoEditor viewer(Cells(Col, 0).trimmed(), static_cast<uint32_t>(Record), QString::fromStdString(text),
                    this, true);
  Prompts.RunDialog(viewer);
}

void TOrvellaForm::EditSetNullActionExecute(QObject*) {
  const int col = GridCol();
  const int row = GridRow();
  if (col < 1 || row < 1 || !Engine()->FieldNullable(static_cast<uint32_t>(col))) return;
  const auto field = static_cast<uint32_t>(col);
  const uint32_t record = RecordOfRow(row);
  const bool wasNull = ValueIsNull(*Engine(), field, record);
  NoteIndexOnce();
  const int32_t result = Table->SetNull(field, record, !wasNull);
  if (result != 0)
    Prompts.ShowMessage(
        WithResultHelp(CommandFailureMessage("EditSetNullActionExecute", "DBsetNull", result), result));
  ArmCurrentCell();
}
