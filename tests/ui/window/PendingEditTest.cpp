// A pending edit and another command: every command that moves or removes
// cells (record, field, sort and file commands, closing) first takes the
// edit over into its own cell. A value the engine refuses keeps the editor
// open and the command does not run.
#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "AddFieldDialog.h"
#include "DbfBytes.h"
#include "FiveRecords.h"
#include "KeyTyping.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

}  // namespace

class PendingEditTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    Window = std::make_unique<WindowFixture>();
    Window->Open(Window->Write("five.dbf", FiveRecords(false)));
  }
  void cleanup() {
    Window->Prompts.Verify();
    Window.reset();
  }

  void Commands_data() {
    QTest::addColumn<QString>("Command");
    QTest::newRow("insert") << "EditAddRecordAction";
    QTest::newRow("insert_from_the_tool_bar") << "ToolButton6";
    QTest::newRow("insert_from_the_popup") << "MenuItem1";
    QTest::newRow("delete") << "EditDeleteRecordAction";
    QTest::newRow("delete_from_the_popup") << "MenuItem2";
    QTest::newRow("delete_at_once") << "ToolButtonCut";
    QTest::newRow("delete_field") << "EditDeleteFieldAction";
    QTest::newRow("add_field") << "EditAddFieldAction";
    QTest::newRow("sort") << "MenuItemSortField2";
    QTest::newRow("save") << "FileSaveAction";
    QTest::newRow("save_as") << "FileSaveAsAction";
    QTest::newRow("new") << "FileNewAction";
    QTest::newRow("open") << "FileOpenAction";
    QTest::newRow("close") << "close";
  }

  // The value typed into record 2 (field A) lands there, in the record
  // that held "r2", whatever the command then does with it.
  void TheEditIsTakenOverFirst_data() { Commands_data(); }
  void TheEditIsTakenOverFirst() {
    QFETCH(QString, Command);
    Window->DoubleClickCell(1, 2);
    TypeKeys(Input(), QStringLiteral("{ALL}zz"));
    Run(Command, true);

    QVERIFY(!Input()->isEnabled());
    QVERIFY(Grid()->isEnabled());
    if (Command == QStringLiteral("FileNewAction") || Command == QStringLiteral("FileOpenAction") ||
        Command == QStringLiteral("close")) {
      // The edit made the table changed, so the user is asked before it goes.
      QVERIFY(Window->Prompts.Texts().first().contains(QStringLiteral("Shall I save the Unsaved Changes ?")));
      return;
    }
    if (Command == QStringLiteral("FileSaveAction") || Command == QStringLiteral("FileSaveAsAction")) {
      const std::string saved =
          Window->Read(Command == QStringLiteral("FileSaveAction") ? "five.dbf" : "copy.dbf");
      QVERIFY(saved.find("zz ") != std::string::npos);
      QVERIFY(saved.find("r2") == std::string::npos);
      QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());
      return;
    }
    QVERIFY(Form().Table().Engine()->Table.Modified);
    QVERIFY(Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    // Every record left: "zz" only in the record that held 4 in field B.
    const bool recordDeleted = Command == QStringLiteral("EditDeleteRecordAction") ||
                               Command == QStringLiteral("MenuItem2") ||
                               Command == QStringLiteral("ToolButtonCut");
    int found = 0;
    for (uint32_t r = 1; r <= Form().Table().Engine()->Table.RecordCount; ++r) {
      const std::string a = Window->Value(1, r);
      QVERIFY(a != "r2 ");
      if (a != "zz ") continue;
      ++found;
      if (Form().Table().Engine()->Table.FieldCount >= 2 &&
          Command != QStringLiteral("EditDeleteFieldAction"))
        QCOMPARE(Window->Value(2, r), std::string("  4"));
    }
    const bool fieldDeleted = Command == QStringLiteral("EditDeleteFieldAction");
    QCOMPARE(found, recordDeleted || fieldDeleted ? 0 : 1);
  }

  // Refreshing the grid moves nothing: the edit stays open, and is taken
  // over afterwards into its cell.
  void ARefillKeepsTheEditOpen() {
    Window->DoubleClickCell(1, 2);
    TypeKeys(Input(), QStringLiteral("{ALL}zz"));
    TriggerAction(Form(), "ViewUpdateAction");
    QVERIFY(Input()->isEnabled());
    QCOMPARE(Input()->text(), QStringLiteral("zz"));
    QCOMPARE(Window->Value(1, 2), std::string("r2 "));
    QTest::keyClick(Input(), Qt::Key_Return);
    QCOMPARE(Window->Value(1, 2), std::string("zz "));
  }

  // A number that does not fit its field is refused: its message is shown,
  // the editor stays open with it, and the command does not run.
  void ARefusedEditStopsTheCommand_data() { Commands_data(); }
  void ARefusedEditStopsTheCommand() {
    QFETCH(QString, Command);
    const std::string before = Window->Read("five.dbf");
    Window->DoubleClickCell(2, 3);
    TypeKeys(Input(), QStringLiteral("{ALL}12345"));
    Run(Command, false);

    QCOMPARE(Window->Prompts.Log.size(), 1);
    QCOMPARE(Window->Prompts.Log[0].Kind, QStringLiteral("message"));
    QVERIFY(Input()->isEnabled());
    // The cell's own editor stays open too, with what was typed.
    QCOMPARE(Child<QLineEdit>(Form(), "InCellEditor")->text(), QStringLiteral("12345"));
    QCOMPARE(Input()->text(), QStringLiteral("12345"));
    QVERIFY(Form().isVisible());
    QCOMPARE(Form().Table().FileName(), QStringLiteral("five.dbf"));
    QCOMPARE(Form().Table().GridRowCount(), 6);
    QCOMPARE(Form().Table().GridColCount(), 3);
    QCOMPARE(Form().Table().Cells(1, 1), QStringLiteral("r1 "));
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    QCOMPARE(Window->Read("five.dbf"), before);
  }

 private:
  // Runs Command as the user would; when it is expected to run, its
  // questions and dialogs are answered so that it goes ahead (or, for New,
  // Open and closing, so that the changed table is not saved or the window
  // stays open).
  void Run(const QString& Command, bool Runs) {
    FakePrompter& prompts = Window->Prompts;
    if (Runs) {
      if (Command == QStringLiteral("EditDeleteFieldAction") || Command == QStringLiteral("FileSaveAction"))
        prompts.Answer(B::Yes);
      if (Command == QStringLiteral("EditAddFieldAction"))
        prompts.DialogResult(QDialog::Accepted,
                             [](QDialog& d) { static_cast<TAddFieldDialog&>(d).ButtonOK->click(); });
      if (Command == QStringLiteral("FileSaveAsAction")) prompts.Path(Window->PathOf("copy.dbf"));
      if (Command == QStringLiteral("FileNewAction")) prompts.Answer(B::No);
      if (Command == QStringLiteral("FileOpenAction")) prompts.Answer(B::Cancel);
      if (Command == QStringLiteral("close")) prompts.Answer(B::Cancel);
    }
    if (Command == QStringLiteral("close"))
      Form().close();
    else if (auto* button = Form().findChild<QToolButton*>(Command))
      button->click();
    else
      TriggerAction(Form(), Command.toLatin1().constData());
  }
  TOrvellaForm& Form() { return *Window->Form; }
  QTableView* Grid() { return Child<QTableView>(Form(), "StringGrid1"); }
  QLineEdit* Input() { return Child<QLineEdit>(Form(), "EditInput"); }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(PendingEditTest)
#include "PendingEditTest.moc"
