#include "CellDelegate.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "TableModel.h"

bool CellDelegate::EditsInCell(char FieldType) {
  return FieldType != 'M';
}

QLineEdit* CellDelegate::CreateLine(char FieldType, QWidget* Parent) const {
  auto* line = new QLineEdit(Parent);
  line->setFrame(false);
  switch (FieldType) {
    case 'N':
    case 'F':
      // Where the grid shows the number, so typing starts where it ends.
      line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      break;
    case 'D':
      line->setPlaceholderText(tr("JJJJ-MM-TT"));
      break;
    case 'L':
      line->setPlaceholderText(QStringLiteral("T / F / ?"));
      break;
    default:
      break;
  }
  return line;
}

QWidget* CellDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const {
  const auto* model = qobject_cast<const TableModel*>(Index.model());
  const char type = model ? model->ColumnType(Index.column() + 1) : 'C';
  return EditsInCell(type) ? CreateLine(type, Parent) : nullptr;
}

void CellDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const {
  if (auto* line = qobject_cast<QLineEdit*>(Editor)) Model->setData(Index, line->text(), Qt::EditRole);
}

void CellDelegate::updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                                        const QModelIndex&) const {
  Editor->setGeometry(Option.rect);
}
