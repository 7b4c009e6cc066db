// The file information box: name, field count, record count, code page
// (with where it came from), the table's kind, its memo file and index files
// of the table the window holds, taken afresh
// every time the box is activated, so unsaved changes show too.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <functional>

class TSimpleDBase;

class TFileInfoBox : public QDialog {
  Q_OBJECT

 public:
  // FileName gives the window's DBFileName; Engine its engine (nullptr while
  // there is none: the labels then keep what they show).
  using FileNameSourceFunction = std::function<QString()>;
  using EngineSourceFunction = std::function<const TSimpleDBase*()>;

  TFileInfoBox(QWidget* Owner, FileNameSourceFunction FileName, EngineSourceFunction Engine);

  void FormActivate();
  void OKButtonClick();

  QFrame* Panel1;
  QLabel* FileName1;
  QLabel* FileName2;
  QLabel* NumFields1;
  QLabel* NumFields2;
  QLabel* NumRecords1;
  QLabel* NumRecords2;
  QLabel* CodePage1;
  QLabel* CodePage2;
  QLabel* Version1;
  QLabel* Version2;
  QLabel* Memo1;
  QLabel* Memo2;
  QPushButton* OKButton;

 protected:
  bool event(QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

 private:
  FileNameSourceFunction FileNameSource;
  EngineSourceFunction EngineSource;
};

// The one box of Owner: made on first use with Owner as parent (the sources
// are only used then), reused afterwards, destroyed with Owner.
TFileInfoBox& FileInfoBoxOf(QWidget* Owner, TFileInfoBox::FileNameSourceFunction FileName,
                            TFileInfoBox::EngineSourceFunction Engine);
