// The navigator bar of the dataset page: one row of buttons stretched over
// its width, moving the dataset of its data source. The dataset is read-only,
// so the editing buttons are there but never enabled.
#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <vector>

#include "DbfDataset.h"

enum TNavigateButton {
  nbFirst,
  nbPrior,
  nbNext,
  nbLast,
  nbInsert,
  nbDelete,
  nbEdit,
  nbPost,
  nbCancel,
  nbRefresh
};
constexpr int NavigateButtonCount = nbRefresh + 1;

class TDBNavigator : public QWidget {
  Q_OBJECT

 public:
  explicit TDBNavigator(QWidget* Parent = nullptr);
  ~TDBNavigator() override;

  void SetDataSource(TDataSource* Source);
  TDataSource* DataSource() const { return Source; }
  QToolButton* Button(TNavigateButton Which) const { return Buttons[Which]; }
  // What a click does; errors of the dataset pass on to the caller.
  void BtnClick(TNavigateButton Which);

 private:
  void AttachDataSet();
  void UpdateButtons();

  QPointer<TDataSource> Source;
  QPointer<TDbfDataset> Attached;
  std::vector<QMetaObject::Connection> Links;
  QMetaObject::Connection SourceLink;
  std::array<QToolButton*, NavigateButtonCount> Buttons{};
};
