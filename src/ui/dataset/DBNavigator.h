// The navigator bar of the dataset page: one row of buttons stretched over
// its width, moving the dataset of its data source. The dataset is read-only,
// so the editing buttons are there but never enabled.
#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <vector>

#include "DataSourceLink.h"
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
  TDataSource* DataSource() const { return Link.DataSource(); }
  QToolButton* Button(TNavigateButton Which) const { return Buttons[Which]; }
  // What a click does; errors of the dataset pass on to the caller.
  void BtnClick(TNavigateButton Which);

 private:
  void UpdateButtons();

  std::array<QToolButton*, NavigateButtonCount> Buttons{};
  // Declared last, so its links go first when the navigator is destroyed.
  DataSourceLink Link{this,
                      {[this] { UpdateButtons(); }, [this] { UpdateButtons(); }, [this] { UpdateButtons(); },
                       [this] { UpdateButtons(); }}};
};
