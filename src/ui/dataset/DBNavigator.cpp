#include "DBNavigator.h"

#include <QHBoxLayout>

namespace {

struct ButtonFace {
  const char* Name;
  const char* Text;
  const char* Hint;
};

const ButtonFace Faces[NavigateButtonCount] = {
    {"nbFirst", "|\u25C0", "First"},    {"nbPrior", "\u25C0", "Prior"}, {"nbNext", "\u25B6", "Next"},
    {"nbLast", "\u25B6|", "Last"},      {"nbInsert", "+", "Insert"},    {"nbDelete", "\u2212", "Delete"},
    {"nbEdit", "\u25B2", "Edit"},       {"nbPost", "\u2713", "Post"},   {"nbCancel", "\u2717", "Cancel"},
    {"nbRefresh", "\u21BB", "Refresh"},
};

}  // namespace

TDBNavigator::TDBNavigator(QWidget* Parent) : QWidget(Parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < NavigateButtonCount; ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(Faces[i].Name));
    b->setText(QString::fromUtf8(Faces[i].Text));
    b->setToolTip(QString::fromLatin1(Faces[i].Hint));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const auto which = static_cast<TNavigateButton>(i);
    connect(b, &QToolButton::clicked, this, [this, which] { BtnClick(which); });
    row->addWidget(b);
    Buttons[static_cast<std::size_t>(i)] = b;
  }
  UpdateButtons();
}

TDBNavigator::~TDBNavigator() = default;

void TDBNavigator::SetDataSource(TDataSource* NewSource) {
  Link.SetDataSource(NewSource);
}

void TDBNavigator::BtnClick(TNavigateButton Which) {
  if (!Link.Attached()) return;
  switch (Which) {
    case nbFirst:
      Link.Attached()->First();
      break;
    case nbPrior:
      Link.Attached()->Prior();
      break;
    case nbNext:
      Link.Attached()->Next();
      break;
    case nbLast:
      Link.Attached()->Last();
      break;
    case nbRefresh:
      Link.Attached()->Refresh();
      break;
    default:
      break;  // editing: the dataset is read-only
  }
  UpdateButtons();
}

void TDBNavigator::UpdateButtons() {
  const bool active = Link.Attached() && Link.Attached()->Active();
  const int row = active ? Link.Attached()->CurrentRow() : -1;
  const int count = active ? Link.Attached()->RecordCount() : 0;
  Buttons[nbFirst]->setEnabled(row > 0);
  Buttons[nbPrior]->setEnabled(row > 0);
  Buttons[nbNext]->setEnabled(row >= 0 && row + 1 < count);
  Buttons[nbLast]->setEnabled(row >= 0 && row + 1 < count);
  Buttons[nbRefresh]->setEnabled(active);
  for (TNavigateButton b : {nbInsert, nbDelete, nbEdit, nbPost, nbCancel})
    Buttons[b]->setEnabled(false);
}
