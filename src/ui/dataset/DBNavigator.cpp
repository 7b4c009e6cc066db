#include "DBNavigator.h"

#include <QHBoxLayout>

namespace {

struct TButtonFace {
  const char* Name;
  const char* Text;
  const char* Hint;
};

const TButtonFace Faces[NavigateButtonCount] = {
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

TDBNavigator::~TDBNavigator() {
  for (const auto& link : Links)
    disconnect(link);
  disconnect(SourceLink);
}

void TDBNavigator::SetDataSource(TDataSource* NewSource) {
  if (Source == NewSource) return;
  disconnect(SourceLink);
  Source = NewSource;
  if (Source) SourceLink = connect(Source, &TDataSource::DataSetChanged, this, &TDBNavigator::AttachDataSet);
  AttachDataSet();
}

void TDBNavigator::AttachDataSet() {
  for (const auto& link : Links)
    disconnect(link);
  Links.clear();
  Attached = Source ? Source->DataSet() : nullptr;
  if (Attached) {
    for (auto signal :
         {&TDbfDataset::ActiveChanged, &TDbfDataset::RecordMoved, &TDbfDataset::ControlsEnabled})
      Links.push_back(connect(Attached, signal, this, &TDBNavigator::UpdateButtons));
  }
  UpdateButtons();
}

void TDBNavigator::BtnClick(TNavigateButton Which) {
  if (!Attached) return;
  switch (Which) {
    case nbFirst:
      Attached->First();
      break;
    case nbPrior:
      Attached->Prior();
      break;
    case nbNext:
      Attached->Next();
      break;
    case nbLast:
      Attached->Last();
      break;
    case nbRefresh:
      Attached->Refresh();
      break;
    default:
      break;  // editing: the dataset is read-only
  }
  UpdateButtons();
}

void TDBNavigator::UpdateButtons() {
  const bool active = Attached && Attached->Active();
  const int row = active ? Attached->CurrentRow() : -1;
  const int count = active ? Attached->RecordCount() : 0;
  Buttons[nbFirst]->setEnabled(row > 0);
  Buttons[nbPrior]->setEnabled(row > 0);
  Buttons[nbNext]->setEnabled(row >= 0 && row + 1 < count);
  Buttons[nbLast]->setEnabled(row >= 0 && row + 1 < count);
  Buttons[nbRefresh]->setEnabled(active);
  for (TNavigateButton b : {nbInsert, nbDelete, nbEdit, nbPost, nbCancel})
    Buttons[b]->setEnabled(false);
}
