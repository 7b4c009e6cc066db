// The grid's delegate: what edits a value in its cell, by the kind of its
// field. Text, numbers, logicals and dates are typed in a line of their
// own look (numbers right-aligned as the grid shows them, a date with the
// form it takes as its placeholder); memo values get no editor in the
// cell, their editor is a window of its own. The delegate only makes and
// places the editor: what is typed goes in through the model (setData)
// and its input rule, when the cell editor takes it over.
#pragma once

#include <QStyledItemDelegate>

class QLineEdit;

class CellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The field kinds edited in the cell.
  static bool EditsInCell(char FieldType);

  // A line for a value of FieldType, its look set for that kind.
  QLineEdit* CreateLine(char FieldType, QWidget* Parent) const;

  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                        const QModelIndex& Index) const override;
  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;
  void updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                            const QModelIndex& Index) const override;
};
