#include "AddFieldDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "DbaseSimpleAccess.h"

namespace {

const char* const TypeItems[5] = {
    QT_TRANSLATE_NOOP("TAddFieldDialog", "C - Text"), QT_TRANSLATE_NOOP("TAddFieldDialog", "N - numerical"),
    QT_TRANSLATE_NOOP("TAddFieldDialog", "F -  numerical"),
    QT_TRANSLATE_NOOP("TAddFieldDialog", "L - boolean"), QT_TRANSLATE_NOOP("TAddFieldDialog", "D - Date")};
const char* const TypeLetters[5] = {"C", "N", "F", "L", "D"};

QFont PixelFont(const QFont& Base, int Pixels) {
  QFont f = Base;
  f.setPixelSize(Pixels);
  return f;
}

QFrame* Band(QWidget* Parent) {
  auto* f = new QFrame(Parent);
  f->setFrameShape(QFrame::StyledPanel);
  f->setFrameShadow(QFrame::Raised);
  return f;
}

}  // namespace

TAddFieldDialog::TAddFieldDialog(QWidget* Owner) : QDialog(Owner) {
  setObjectName("AddFieldDialog");
  setWindowTitle(tr("Append Field to Database"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  move(226, 110);
  QPalette cream = palette();
  cream.setColor(QPalette::Window, QColor(255, 251, 240));
  setPalette(cream);
  setAutoFillBackground(true);

  Panel1 = Band(this);
  Panel1->setObjectName("Panel1");
  Label1 = new QLabel(tr("Append Field to Database"), Panel1);
  Label1->setObjectName("Label1");
  Label1->setFont(PixelFont(font(), 12));
  Label1->setAlignment(Qt::AlignCenter);

  Panel2 = Band(this);
  Panel2->setObjectName("Panel2");
  RadioGroup1 = new QGroupBox(tr("Select Data Type of new Field"), Panel2);
  RadioGroup1->setObjectName("RadioGroup1");
  RadioGroup1->setFont(PixelFont(font(), 12));
  auto* column = new QVBoxLayout(RadioGroup1);
  Types = new QButtonGroup(this);
  for (int i = 0; i < 5; ++i) {
    auto* item = new QRadioButton(tr(TypeItems[i]), RadioGroup1);
    item->setObjectName(QString("RadioGroup1Item%1").arg(i));
    column->addWidget(item);
    Types->addButton(item, i);
    RadioGroup1Items[static_cast<std::size_t>(i)] = item;
  }
  connect(Types, &QButtonGroup::idToggled, this, [this](int Id, bool Checked) {
    if (Checked) SetItemIndex(Id);
  });

  Label2 = new QLabel(tr("Select Field Length of new Field"), Panel2);
  Label2->setObjectName("Label2");
  TrackBar1 = new QSlider(Qt::Horizontal, Panel2);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setRange(1, 30);
  TrackBar1->setValue(1);
  connect(TrackBar1, &QSlider::valueChanged, this, &TAddFieldDialog::TrackBar1Change);
  Edit1 = new QLineEdit("0", Panel2);
  Edit1->setObjectName("Edit1");
  Edit1->setReadOnly(true);
  QPalette menu = Edit1->palette();
  menu.setColor(QPalette::Base, menu.color(QPalette::Window));
  Edit1->setPalette(menu);
  LabelDecimals = new QLabel(tr("Decimal places (N, F)"), Panel2);
  LabelDecimals->setObjectName("LabelDecimals");
  EditDecimals = new QSpinBox(Panel2);
  EditDecimals->setObjectName("EditDecimals");
  EditDecimals->setRange(0, 0);
  Label3 = new QLabel(tr("Enter a Name for the new Field"), Panel2);
  Label3->setObjectName("Label3");
  EditNewFieldName = new QLineEdit(Panel2);
  EditNewFieldName->setObjectName("EditNewFieldName");
  EditNewFieldName->setMaxLength(10);

  Panel3 = Band(this);
  Panel3->setObjectName("Panel3");
  ButtonOK = new QPushButton("OK", Panel3);
  ButtonOK->setObjectName("ButtonOK");
  ButtonCancel = new QPushButton(tr("Cancel"), Panel3);
  ButtonCancel->setObjectName("ButtonCancel");
  // Neither button answers Enter or Escape: only a click writes the answer.
  for (QPushButton* b : {ButtonOK, ButtonCancel}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  connect(ButtonOK, &QPushButton::clicked, this, &TAddFieldDialog::ButtonOKClick);
  connect(ButtonCancel, &QPushButton::clicked, this, &TAddFieldDialog::ButtonCancelClick);

  // The design's places at the default font (178 pixels wide inside bands
  // 202 wide); larger fonts and longer texts make the dialog grow instead
  // of cutting its labels off.
  for (QLabel* label : {Label2, LabelDecimals, Label3})
    label->setWordWrap(true);
  auto* top = new QVBoxLayout(Panel1);
  top->setContentsMargins(13, 11, 13, 11);
  top->addWidget(Label1);
  auto* middle = new QVBoxLayout(Panel2);
  middle->setContentsMargins(13, 6, 11, 11);
  middle->setSpacing(2);
  middle->addWidget(RadioGroup1);
  middle->addSpacing(12);
  for (QWidget* control : std::initializer_list<QWidget*>{Label2, TrackBar1, Edit1, LabelDecimals,
                                                          EditDecimals, Label3, EditNewFieldName})
    middle->addWidget(control);
  RadioGroup1->setMinimumWidth(178);
  auto* bottom = new QHBoxLayout(Panel3);
  bottom->setContentsMargins(13, 6, 11, 6);
  bottom->setSpacing(13);
  bottom->addWidget(ButtonOK);
  bottom->addWidget(ButtonCancel);
  ButtonOK->setMinimumSize(83, 25);
  ButtonCancel->setMinimumSize(82, 25);
  auto* bands = new QVBoxLayout(this);
  bands->setContentsMargins(0, 0, 0, 0);
  bands->setSpacing(0);
  bands->addWidget(Panel1);
  bands->addWidget(Panel2);
  bands->addWidget(Panel3);
  // The user does not resize the dialog; its texts do.
  bands->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(RadioGroup1Items[0], TrackBar1);
  setTabOrder(TrackBar1, Edit1);
  setTabOrder(Edit1, EditDecimals);
  setTabOrder(EditDecimals, EditNewFieldName);
  setTabOrder(EditNewFieldName, ButtonOK);
  setTabOrder(ButtonOK, ButtonCancel);

  // FormCreate.
  SetItemIndex(0);
  TrackBar1->setValue(20);
}

void TAddFieldDialog::SetItemIndex(int Index) {
  if (Index < -1 || Index > 4 || Index == SelectedIndex) return;
  SelectedIndex = Index;
  {
    QSignalBlocker quiet(Types);
    if (Index >= 0) {
      RadioGroup1Items[static_cast<std::size_t>(Index)]->setChecked(true);
    } else if (QAbstractButton* checked = Types->checkedButton()) {
      Types->setExclusive(false);
      checked->setChecked(false);
      Types->setExclusive(true);
    }
  }
  RadioGroup1Click();
}

void TAddFieldDialog::RadioGroup1Click() {
  switch (SelectedIndex) {
    case 0:
      TrackBar1->setValue(20);
      TrackBar1->setMaximum(254);
      Edit1->setText(QString::number(TrackBar1->value()));
      ShowTrackbar(true);
      break;
    case 1:
      TrackBar1->setValue(8);
      TrackBar1->setMaximum(32);
      Edit1->setText(QString::number(TrackBar1->value()));
      ShowTrackbar(true);
      break;
    case 2:
      // F is read like N by every reader, so it is offered with N's rules.
      TrackBar1->setValue(8);
      TrackBar1->setMaximum(32);
      Edit1->setText(QString::number(TrackBar1->value()));
      ShowTrackbar(true);
      break;
    case 3:
      Edit1->setText("1");
      TrackBar1->setValue(1);
      ShowTrackbar(false);
      break;
    case 4:
      Edit1->setText("8");
      TrackBar1->setValue(8);
      ShowTrackbar(false);
      break;
    default:
      break;
  }
  UpdateDecimals();
}

void TAddFieldDialog::TrackBar1Change() {
  Edit1->setText(QString::number(TrackBar1->value()));
  UpdateDecimals();
}

void TAddFieldDialog::UpdateDecimals() {
  const bool number = SelectedIndex == 1 || SelectedIndex == 2;
  const int length = Edit1->text().toInt();
  EditDecimals->setMaximum(number ? std::max(0, std::min(length - 2, 15)) : 0);
  EditDecimals->setEnabled(number);
  if (!number) EditDecimals->setValue(0);
}

void TAddFieldDialog::ShowTrackbar(bool Visible) {
  TrackBar1->setVisible(Visible);
  Label2->setText(Visible ? tr("Select Field Length of new Field") : tr("[Field has fixed Length]"));
  Label2->adjustSize();
}

void TAddFieldDialog::ButtonOKClick() {
  if (SelectedIndex >= 0 && SelectedIndex <= 4) ChosenFieldType = TypeLetters[SelectedIndex];
  ChosenFieldLength = static_cast<uint8_t>(Edit1->text().toInt() & 0xFF);
  ChosenFieldDecimals = static_cast<uint8_t>(EditDecimals->value());
  accept();
}

void TAddFieldDialog::ButtonCancelClick() {
  reject();
}

void TAddFieldDialog::reject() {
  ChosenFieldType.clear();
  ChosenFieldLength = 0;
  ChosenFieldDecimals = 0;
  QDialog::reject();
}

void TAddFieldDialog::SetPos(int X) {
  move(X, y());
}

void TAddFieldDialog::FormShow() {
  EditNewFieldName->clear();
}

void TAddFieldDialog::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (!Event->spontaneous()) FormShow();
}

void TAddFieldDialog::ShowMessage(const QString& Text) {
  if (MessageSink)
    MessageSink(Text);
  else
    QMessageBox::information(this, QApplication::applicationName(), Text);
}

TAddFieldDialog& AddFieldDialogOf(QWidget* Owner) {
  if (Owner)
    if (auto* existing = Owner->findChild<TAddFieldDialog*>(QString(), Qt::FindDirectChildrenOnly))
      return *existing;
  // Without an owner there is still only one, kept for the whole run.
  static QPointer<TAddFieldDialog> ownerless;
  if (!Owner) {
    if (!ownerless) ownerless = new TAddFieldDialog(nullptr);
    return *ownerless;
  }
  return *new TAddFieldDialog(Owner);
}

bool AskNewField(TAddFieldDialog& Dialog, int WindowLeft, const std::function<void(TAddFieldDialog&)>& ShowModal) {
  Dialog.SetPos(WindowLeft + 100);
  ShowModal(Dialog);
  return !Dialog.ChosenFieldType.isEmpty();
}

int32_t AddFieldThroughDialog(TSimpleDBase& Engine, TAddFieldDialog& Dialog, int WindowLeft,
                              const std::function<void(TAddFieldDialog&)>& ShowModal,
                              const std::function<void(const QString&)>& ShowMessage) {
  if (!AskNewField(Dialog, WindowLeft, ShowModal)) return -1;
  return AddChosenField(Engine, Dialog, ShowMessage);
}

int32_t AddChosenField(TSimpleDBase& Engine, const TAddFieldDialog& Dialog,
                       const std::function<void(const QString&)>& ShowMessage) {
  std::string name = Dialog.EditNewFieldName->text().toStdString();
  if (name.empty()) name = "NEW" + std::to_string(Engine.Table.FieldCount);
  const char type = Dialog.ChosenFieldType.at(0).toLatin1();
  int32_t result = Engine.DBsetNewFieldData(name, type, Dialog.ChosenFieldLength);
  if (result == 0) {
    Engine.SetNewFieldDecimals(Dialog.ChosenFieldDecimals);
    result = Engine.AddField(name, type, Dialog.ChosenFieldLength);
  } else {
    ShowMessage(
        QCoreApplication::translate("AddFieldDialog", "Error:  TOrvellaForm.AddField()\r\n\r\nResult = %1")
            .arg(result));
  }
  return result;
}

QString AddFieldFailureMessage(int32_t Result) {
  QString detail;
  switch (Result) {
    case 0:
    case -1:
      return QString();
    case DBResult::EmptyFieldName:
      detail = QCoreApplication::translate(
          "AddFieldDialog",
          "Length( aFieldName) = 0: the new field needs a name, and blanks alone are none.");
      break;
    case DBResult::BadFieldType:
      detail = QCoreApplication::translate("AddFieldDialog", "FieldType is not valid");
      break;
    case DBResult::ZeroFieldLength:
      detail = QCoreApplication::translate("AddFieldDialog", "FieldLength < 1");
      break;
    case DBResult::DecimalsTooLarge:
      detail = QCoreApplication::translate("AddFieldDialog", "FieldType N:  NumDigitsAfter too large");
      break;
    case DBResult::DecimalsNotAllowed:
      detail = QCoreApplication::translate("AddFieldDialog", "FieldType N:  NumDigitsAfter > 0");
      break;
    case DBResult::FieldNameTaken:
      detail = QCoreApplication::translate(
          "AddFieldDialog", "The table already has a field of this name (upper and lower case count alike).");
      break;
    case DBResult::BadFieldName:
      detail = QCoreApplication::translate(
          "AddFieldDialog",
          "A field name starts with a letter and holds only the letters A-Z, the digits 0-9 and _.");
      break;
    case DBResult::FieldNameTooLong:
      detail = QCoreApplication::translate("AddFieldDialog", "A field name has at most 10 characters.");
      break;
    case DBResult::HeaderTooLong:
      detail =
          QCoreApplication::translate("AddFieldDialog", "The table's header has no room for another field.");
      break;
    default:
      detail = QCoreApplication::translate("AddFieldDialog", "AddField = %1").arg(Result);
      break;
  }
  return QCoreApplication::translate(
             "AddFieldDialog", "Error in TOrvellaForm.EditAddFieldActionExecute:\rin main line 727\r\r") +
         detail;
}
