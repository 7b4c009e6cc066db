// A shown main window working in a temporary directory of its own, with a
// scripted prompter. The window starts its new table in that directory, so
// "New.dbf" and every numbered close name land there; the user's settings
// are Qt's test settings, with no recent files.
#pragma once

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <memory>
#include <string>

#include "FakePrompter.h"
#include "OrvellaForm.h"
#include "TablePage.h"
#include "TempDir.h"
#include "WindowActions.h"

struct WindowFixture {
  TempDir Dir;
  QString PreviousDir = QDir::currentPath();
  FakePrompter Prompts;
  std::unique_ptr<TOrvellaForm> Form;

  WindowFixture() {
    // The recent-files list lives in the user's settings: tests keep theirs
    // in Qt's test location and start each window with an empty list.
    QStandardPaths::setTestModeEnabled(true);
    QSettings().remove(QStringLiteral("RecentFiles"));
    QDir::setCurrent(QString::fromStdString(Dir.Dir()));
    Form = std::make_unique<TOrvellaForm>(Prompts);
    Form->show();
  }
  ~WindowFixture() {
    Form.reset();
    QDir::setCurrent(PreviousDir);
  }

  QString PathOf(const std::string& Name) const { return QString::fromStdString(Dir.Path(Name)); }
  QString Write(const std::string& Name, const std::string& Bytes) const {
    return QString::fromStdString(Dir.Write(Name, Bytes));
  }
  std::string Read(const std::string& Name) const { return TempDir::Read(Dir.Path(Name)); }

  // Opens a table file through the open command; the table held must be
  // unmodified, so that no question is asked.
  void Open(const QString& Path) {
    Prompts.Path(Path);
    TriggerAction(*Form, "FileOpenAction");
    Prompts.Clear();
  }
  // A user's double-click on grid cell (Col, Row): the first press moves the
  // grid's focus there, the second arrives as the double-click.
  void DoubleClickCell(int Col, int Row) {
    QTableView* grid = Child<QTableView>(*Form, "StringGrid1");
    const QPoint at = grid->visualRect(grid->model()->index(Row - 1, Col - 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  // A value as the engine hands it out.
  std::string Value(uint32_t Field, uint32_t Record) const {
    std::string v;
    Form->Table().Engine()->DBreadData(Field, Record, v);
    return v;
  }
};
