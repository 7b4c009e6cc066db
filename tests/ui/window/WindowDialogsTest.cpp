// The window's add-field command, its information and About boxes, the
// dataset page and the text listing, driven through the window's commands.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "AboutForm.h"
#include "AddFieldDialog.h"
#include "DBGrid.h"
#include "DbfBytes.h"
#include "DbfDataset.h"
#include "FileInfoBox.h"
#include "WindowFixture.h"

namespace {
using B = Prompter::Button;
}

// Each slot gets a fresh WindowFixture from init and loses it in cleanup. The fixture's Prompts
// hands out the queued DialogResult answers in the order they were queued, one for each dialog the
// window shows, and records message boxes in its Log.
class WindowDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // A new fixture for each test means no table, queued answer or logged message carries over from
  // the test before.
  void init() { Window = std::make_unique<WindowFixture>(); }
  void cleanup() {
    // Verify runs while the fixture still exists and after every test, so a check it makes covers
    // all the answers a test queued; the reset after it destroys the window.
    Window->Prompts.Verify();
    Window.reset();
  }

  // A fresh window's table has one field. A plain OK in the add-field dialog appends a character
  // field NEW1 of length 20, marks the table changed and enables both save commands.
  void AddFieldFirstUseAppendsNew1() {
    QPoint placed;
    // The callback runs while the dialog is up. It reads the dialog's position before clicking OK,
    // so the later check compares the dialog's x with the window frame's left edge plus 100.
    Window->Prompts.DialogResult(QDialog::Accepted, [&](QDialog& d) {
      placed = d.pos();
      static_cast<TAddFieldDialog&>(d).ButtonOK->click();
    });
    TriggerAction(Form(), "MenuItem10");
    QCOMPARE(placed.x(), Form().frameGeometry().left() + 100);
    const DBFile& t = Form().Table().Engine()->Table;
    QCOMPARE(int(t.FieldCount), 2);
    // The name is compared as all 11 bytes of its slot, so the zero padding after NEW1 is checked
    // too.
    QCOMPARE(QByteArray(t.Fields[1].FieldName, 11), QByteArray("NEW1\0\0\0\0\0\0\0", 11));
    QCOMPARE(t.Fields[1].FieldType, 'C');
    QCOMPARE(int(t.Fields[1].FieldLength), 20);
    // The grid has one column more than the table has fields, and row 0 holds the titles, so the
    // second field NEW1 sits in grid column 2, row 0.
    QCOMPARE(Form().Table().GridColCount(), 3);
    QCOMPARE(Form().Table().Cells(2, 0), QStringLiteral("NEW1"));
    QVERIFY(Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QVERIFY(Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());
    // The sort choices grow with the fields: two fields, two items.
    QCOMPARE(int(Form().SortItems().size()), 2);
  }

  // Cancel, Escape and the title bar add nothing and change nothing: the
  // table stays unmodified and the save commands disabled.
  void AddFieldCancelChangesNothing() {
    // The same dialog is reached through MenuItemAppendField, EditAddFieldAction and MenuItem10;
    // each path here must leave the field count, the Modified flag and the save commands as they
    // were.
    Window->Prompts.DialogResult(QDialog::Rejected,
                                 [](QDialog& d) { static_cast<TAddFieldDialog&>(d).ButtonCancel->click(); });
    TriggerAction(Form(), "MenuItemAppendField");
    QCOMPARE(int(Form().Table().Engine()->Table.FieldCount), 1);
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    QVERIFY(!Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());
    QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QCOMPARE(int(Form().SortItems().size()), 1);
    // Escape on the shown dialog rejects it, just as Cancel does.
    Window->Prompts.DialogResult(QDialog::Rejected, [](QDialog& d) {
      d.show();
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    TriggerAction(Form(), "EditAddFieldAction");
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    QVERIFY(!Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());

    // An accepted dialog after SetItemIndex(3) adds a field, raising the count to 2. The
    // rejections that follow must not reuse this answer.
    Window->Prompts.DialogResult(QDialog::Accepted, [](QDialog& d) {
      auto& dialog = static_cast<TAddFieldDialog&>(d);
      dialog.SetItemIndex(3);
      dialog.ButtonOK->click();
    });
    TriggerAction(Form(), "EditAddFieldAction");
    QCOMPARE(int(Form().Table().Engine()->Table.FieldCount), 2);
    // Neither Escape nor the title bar takes the last OK's answer again.
    Window->Prompts.DialogResult(QDialog::Rejected, [](QDialog& d) {
      d.show();
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    TriggerAction(Form(), "EditAddFieldAction");
    QCOMPARE(int(Form().Table().Engine()->Table.FieldCount), 2);
    // Closing the shown dialog, as the title bar's close button does, rejects it.
    Window->Prompts.DialogResult(QDialog::Rejected, [](QDialog& d) {
      d.show();
      d.close();
    });
    TriggerAction(Form(), "EditAddFieldAction");
    QCOMPARE(int(Form().Table().Engine()->Table.FieldCount), 2);
  }

  // 2046 one-character fields with no rows. The engine refuses one more with
  // DBResult::TooManyFields.
  void AddFieldRefusedByTheEngineIsReported() {
    DbfBytes full;
    for (int i = 0; i < 2046; ++i)
      full.Field("F" + std::to_string(i), 'C', 1);
    Window->Open(Window->Write("full.dbf", full.Build()));
    Window->Prompts.DialogResult(QDialog::Accepted,
                                 [](QDialog& d) { static_cast<TAddFieldDialog&>(d).ButtonOK->click(); });
    TriggerAction(Form(), "EditAddFieldAction");
    // The report joins its parts with \r: a header naming the handler, the refused call with its
    // numeric result, then the German explanation of the field limit.
    QCOMPARE(Messages(), QStringList({"Error in TOrvellaForm.EditAddFieldActionExecute:\rin main line 727\r\r"
                                      "AddField = " +
                                      QString::number(DBResult::TooManyFields) +
                                      "\r\rDie Tabelle hat schon so viele Felder, wie ihr Tabellenkopf "
                                      "beschreiben kann (2046, bei Visual FoxPro 2038). Bitte erst ein Feld "
                                      "löschen oder eine zweite Tabelle anlegen."}));
    // A refused add leaves the table unmodified and saving disabled, as a cancelled one does.
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    QVERIFY(!Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());
  }

  // FileInfoItem and MenuItem3 both show the same TFileInfoBox object. The About action and
  // ToolButtonInfo both show the same TAboutForm object.
  void InformationBoxFromBothMenusAndAboutBox() {
    QList<QDialog*> shown;
    auto note = [&](QDialog& d) { shown.append(&d); };
    // Two answers are queued up front, one for each trigger. The callback stores the dialog's
    // address, so two equal pointers mean one box was reused.
    Window->Prompts.DialogResult(QDialog::Accepted, note).DialogResult(QDialog::Accepted, note);
    TriggerAction(Form(), "FileInfoItem");
    TriggerAction(Form(), "MenuItem3");
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], shown[1]);  // one box, reused
    QVERIFY(qobject_cast<TFileInfoBox*>(shown[0]));

    Window->Prompts.DialogResult(QDialog::Accepted, note).DialogResult(QDialog::Accepted, note);
    TriggerAction(Form(), "About");
    Child<QToolButton>(Form(), "ToolButtonInfo")->click();
    QCOMPARE(shown.size(), 4);
    QVERIFY(qobject_cast<TAboutForm*>(shown[2]));
    QCOMPARE(shown[2], shown[3]);
  }

  // With the dataset page closed, the listing is of this page's table as
  // saved; a table never saved is named, and no file is written.
  void ExportWithoutAnOpenDatasetListsTheSavedTable() {
    // A fresh window's table, New.dbf, was never saved. Export then refuses with a message and
    // writes no New.txt.
    TriggerAction(Form(), "MenuItem_ExportAsText");
    QCOMPARE(Messages(), QStringList({"Die Tabelle \"New.dbf\" ist noch nicht gespeichert; bitte erst speichern, "
                                      "dann als Text ausgeben."}));
    QVERIFY(!QFile::exists(Window->PathOf("New.txt")));
    // Clear empties the log, so the next Messages() holds only the second export's text.
    Window->Prompts.Clear();
    // A table opened from disk as kunden.dbf is listed into kunden.txt beside it, while the
    // dataset page's Dbf2 stays inactive.
    Window->Open(Window->Write("kunden.dbf", DbfBytes().Field("NAME", 'C', 6).Row({"Anna"}).Build()));
    TriggerAction(Form(), "MenuItem_ExportAsText");
    QCOMPARE(Messages(), QStringList({"Grid was saved as Text File \"kunden.txt\""}));
    QFile listing(Window->PathOf("kunden.txt"));
    QVERIFY(listing.open(QIODevice::ReadOnly));
    QVERIFY(listing.readAll().contains("Anna"));
    QVERIFY(!Child<TDbfDataset>(Form(), "Dbf2")->Active());
  }

  void DatasetPageOpensATableAndListsIt() {
    const QString path = Window->Write("kunden.dbf", DbfBytes().Field("NAME", 'C', 6).Row({"Anna"}).Build());
    // The queued path answers the file chooser opened by ToolButtonOpen2. With Dbf2 then active,
    // export lists the dataset into New.txt, not into a name taken from the file.
    Window->Prompts.Path(path);
    Child<QToolButton>(Form(), "ToolButtonOpen2")->click();
    QVERIFY(Child<TDbfDataset>(Form(), "Dbf2")->Active());
    TriggerAction(Form(), "MenuItem_ExportAsText");
    QCOMPARE(Messages(), QStringList({"Grid was saved as Text File \"New.txt\""}));
    QVERIFY(QFile::exists(Window->PathOf("New.txt")));
  }

  // The current notebook page picks the window's menu bar: TabSheet2 brings MainMenuLazarus, and
  // TabSheet1 brings back MainMenuOrvella. The second page can be made current even though its tab
  // stays hidden.
  void NotebookPagesSwitchTheMenu() {
    QCOMPARE(Form().menuBar(), Child<QMenuBar>(Form(), "MainMenuOrvella"));
    Child<QTabWidget>(Form(), "ExtendedNotebook1")->setCurrentWidget(Child<QWidget>(Form(), "TabSheet2"));
    QCOMPARE(Form().menuBar(), Child<QMenuBar>(Form(), "MainMenuLazarus"));
    Child<QTabWidget>(Form(), "ExtendedNotebook1")->setCurrentWidget(Child<QWidget>(Form(), "TabSheet1"));
    QCOMPARE(Form().menuBar(), Child<QMenuBar>(Form(), "MainMenuOrvella"));
    QVERIFY(!Child<QTabWidget>(Form(), "ExtendedNotebook1")->isTabVisible(1));  // the tab itself stays hidden
  }

 private:
  // Valid only between init and cleanup, while Window holds a fixture.
  TOrvellaForm& Form() { return *Window->Form; }
  // Texts of the simple message boxes shown so far.
  QStringList Messages() const {
    QStringList texts;
    // Log entries of any kind other than "message" are skipped; the texts keep the order they were
    // logged in.
    for (const FakePrompter::Shown& shown : Window->Prompts.Log)
      if (shown.Kind == QStringLiteral("message")) texts.append(shown.Text);
    return texts;
  }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(WindowDialogsTest)
#include "WindowDialogsTest.moc"
