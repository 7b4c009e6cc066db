// The add-field dialog and the command logic around it. The dialog only
// collects a type letter, a length and a name; the engine checks them.
#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class TSimpleDBase;

class TAddFieldDialog : public QDialog {
  Q_OBJECT

 public:
  using MessageSinkFunction = std::function<void(const QString&)>;

  // Runs FormCreate: "C - Text" selected, length 20.
  explicit TAddFieldDialog(QWidget* Owner = nullptr);
  // Closing the dialog by its title bar or Escape answers like Cancel, so
  // the last OK's answer is never taken over a second time.
  void reject() override;

  // The answer: OK stores the letter ("C", "N", "F", "L" or "D"), the
  // length and the decimal count (0 for C, L and D); Cancel, and closing the
  // dialog any other way, empties them.
  QString ChosenFieldType;
  uint8_t ChosenFieldLength = 0;
  uint8_t ChosenFieldDecimals = 0;

  // Selected type 0..4, or -1 for none. Every change runs RadioGroup1Click,
  // whether the user or the program makes it.
  int ItemIndex() const { return SelectedIndex; }
  void SetItemIndex(int Index);

  // Where the dialog's one message (F is not offered) goes; a plain message
  // box when none is set.
  void SetMessageSink(MessageSinkFunction Sink) { MessageSink = std::move(Sink); }

  void RadioGroup1Click();
  void TrackBar1Change();
  // Decimals offered for N and F: 0 up to length - 2, at most 15; none for
  // the other types.
  void UpdateDecimals();
  void ButtonOKClick();
  void ButtonCancelClick();
  void SetPos(int X);
  void ShowTrackbar(bool Visible);
  void FormShow();

  QFrame* Panel1;
  QLabel* Label1;
  QFrame* Panel2;
  QGroupBox* RadioGroup1;
  std::array<QRadioButton*, 5> RadioGroup1Items{};
  QLabel* Label2;
  QSlider* TrackBar1;
  QLineEdit* Edit1;
  QLabel* LabelDecimals;
  QSpinBox* EditDecimals;
  QLabel* Label3;
  QLineEdit* EditNewFieldName;
  QFrame* Panel3;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  void ShowMessage(const QString& Text);

  QButtonGroup* Types;
  int SelectedIndex = -1;
  MessageSinkFunction MessageSink;
};

// The one dialog of Owner: made on first use with Owner as parent, reused
// afterwards, destroyed with Owner.
TAddFieldDialog& AddFieldDialogOf(QWidget* Owner);

// The window's AddField: places the dialog 100 pixels right of WindowLeft,
// shows it through ShowModal, then stages the field (DBsetNewFieldData) and
// appends it (engine AddField). Returns -1 when the dialog was cancelled,
// otherwise the result of the engine call that ended the attempt (0 = added).
// A refused staging is reported through ShowMessage.
int32_t AddFieldThroughDialog(TSimpleDBase& Engine, TAddFieldDialog& Dialog, int WindowLeft,
                              const std::function<void(TAddFieldDialog&)>& ShowModal,
                              const std::function<void(const QString&)>& ShowMessage);
// Its two halves, so that nothing of the table is touched (nor an undo
// step taken) before the user has chosen: the question, false when
// cancelled, and the field added as the dialog's answer says.
bool AskNewField(TAddFieldDialog& Dialog, int WindowLeft, const std::function<void(TAddFieldDialog&)>& ShowModal);
int32_t AddChosenField(TSimpleDBase& Engine, const TAddFieldDialog& Dialog,
                       const std::function<void(const QString&)>& ShowMessage);

// The message EditAddFieldActionExecute shows for a result of AddField;
// empty for 0 and -1, which need no message.
QString AddFieldFailureMessage(int32_t Result);
