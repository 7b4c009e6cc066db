// Inserting and deleting records, deleting a field and sorting, with their
// messages and their effect on the modified state and the save commands.
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "DbfBytes.h"
#include "FiveRecords.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

}  // namespace

Q_DECLARE_METATYPE(Prompter::Button)

class RecordCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    Window = std::make_unique<WindowFixture>();
    Window->Open(Window->Write("five.dbf", FiveRecords()));
  }
  void cleanup() {
    Window->Prompts.Verify();
    Window.reset();
  }

  void InsertTakesThePlaceOfTheFocusedRecord() {
    Form().Table().FocusCell(2, 3);
    Child<QToolButton>(Form(), "ToolButton6")->click();
    QCOMPARE(ColumnA(), QStringList({"r1", "r2", "", "r3", "r4", "r5"}));
    QVERIFY(Form().Table().Engine()->Table.Modified);
    QVERIFY(Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QVERIFY(Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());
    QVERIFY(Window->Prompts.Log.isEmpty());
    // The popup item runs the same command.
    TriggerAction(Form(), "MenuItem1");
    QCOMPARE(ColumnA(), QStringList({"r1", "r2", "", "", "r3", "r4", "r5"}));
  }

  void InsertIntoATableWithoutRecordsAddsTheFirst() {
    Window->Open(Window->Write("none.dbf", DbfBytes().Field("A", 'C', 3).Build()));
    QCOMPARE(Form().Table().GridRowCount(), 1);
    TriggerAction(Form(), "EditAddRecordAction");
    QCOMPARE(Form().Table().GridRowCount(), 2);
    QCOMPARE(Form().Table().Cells(1, 1), QStringLiteral("   "));
  }

  void InsertIntoATableWithoutFieldsReportsBothFailures() {
    Window->Prompts.Answer(B::Yes);
    Form().Table().FocusCell(1, 1);
    TriggerAction(Form(), "EditDeleteFieldAction");
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "EditDeleteFieldAction");
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "EditDeleteFieldAction");
    QCOMPARE(Form().Table().GridColCount(), 1);
    Window->Prompts.Clear();
    TriggerAction(Form(), "EditAddRecordAction");
    const QStringList texts = Window->Prompts.Texts();
    QCOMPARE(texts, QStringList({QStringLiteral("DEBUG - EditAddRecordActionExecute\r\r"
                                                "SimpleDBase.PrepareTempRecordBuffer Error = -33091\r\r"
                                                "Die Tabelle hat keine Felder. Bitte zuerst ein Feld "
                                                "hinzufügen."),
                                 QStringLiteral("Error in TOrvellaForm.EditAddRecordActionExecute:\r\r"
                                                "DBaddRecord(...) = ") +
                                     QString::number(DBResult::TempRecFieldMismatch)}));
    // With no field left there is no column to delete, and nothing is asked.
    TriggerAction(Form(), "EditDeleteFieldAction");
    QCOMPARE(Window->Prompts.Texts(), texts);
  }

  // The menu deletes the row of the last selection, without a question;
  // the row keeps its number, so a second delete takes the next record.
  void DeleteRemovesTheSelectedRow() {
    Form().Table().FocusCell(1, 2);
    TriggerAction(Form(), "EditDeleteRecordAction");
    TriggerAction(Form(), "MenuItem2");
    QCOMPARE(ColumnA(), QStringList({"r1", "r4", "r5"}));
    QVERIFY(Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QVERIFY(Window->Prompts.Log.isEmpty());
  }

  // After the last record is deleted the current cell moves up to the new
  // last record, which the next delete removes.
  void DeletingTheLastRecordMovesTheCurrentCellUp() {
    Form().Table().FocusCell(1, 5);
    TriggerAction(Form(), "EditDeleteRecordAction");
    QCOMPARE(Form().Table().GridRow(), 4);
    QCOMPARE(Form().Table().SelectedRecordRow(), 4);
    TriggerAction(Form(), "EditDeleteRecordAction");
    QCOMPARE(ColumnA(), QStringList({"r1", "r2", "r3"}));
    QVERIFY(Window->Prompts.Log.isEmpty());
  }

  // A record removed behind the window's back leaves the selected row
  // beyond the last record; the engine's refusal is reported.
  void DeleteBeyondTheLastRecordIsReported() {
    Form().Table().FocusCell(1, 5);
    QCOMPARE(Form().Table().Engine()->DBdeleteRecord(5), 0);
    TriggerAction(Form(), "EditDeleteRecordAction");
    QCOMPARE(Window->Prompts.Texts(),
             QStringList{QStringLiteral(
                 "Error in TOrvellaForm.EditDeleteRecordExecute:\r\rDBdeleteRecord(...) = -33031\r\r"
                 "Diesen Datensatz gibt es nicht. Bitte die Ansicht aktualisieren und erneut versuchen.")});
  }

  // The edited cell stays the selected one after its take-over.
  void DeleteAfterATakeOverDeletesTheEditedRecord() {
    Window->DoubleClickCell(1, 2);
    TriggerAction(Form(), "EditChangeField");
    QCOMPARE(Form().Table().SelectedRecordRow(), 2);
    TriggerAction(Form(), "EditDeleteRecordAction");
    QCOMPARE(ColumnA(), QStringList({"r1", "r3", "r4", "r5"}));
    QVERIFY(Window->Prompts.Log.isEmpty());
  }

  // The tool button deletes the focused row at once and keeps quiet when
  // there is nothing to delete.
  void CutDeletesTheFocusedRow() {
    Form().Table().FocusCell(3, 4);
    Child<QToolButton>(Form(), "ToolButtonCut")->click();
    QCOMPARE(ColumnA(), QStringList({"r1", "r2", "r3", "r5"}));
    QVERIFY(Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());

    Form().Table().Document().MarkSaved();
    Window->Open(Window->Write("none.dbf", DbfBytes().Field("A", 'C', 3).Build()));
    Child<QToolButton>(Form(), "ToolButtonCut")->click();
    QVERIFY(Window->Prompts.Log.isEmpty());
    QVERIFY(!Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());
    QCOMPARE(Form().Table().GridRowCount(), 1);
  }

  void DeleteFieldAsksWithItsName_data() {
    QTest::addColumn<B>("Answer");
    QTest::newRow("Yes") << B::Yes;
    QTest::newRow("Cancel") << B::Cancel;
  }
  void DeleteFieldAsksWithItsName() {
    QFETCH(B, Answer);
    Form().Table().FocusCell(2, 1);
    Window->Prompts.Answer(Answer);
    TriggerAction(Form(), "MenuItem7");
    QCOMPARE(Window->Prompts.Log.size(), 1);
    QCOMPARE(Window->Prompts.Log[0].Kind, QStringLiteral("warning"));
    QCOMPARE(Window->Prompts.Log[0].Text,
             QStringLiteral("Do You really want to DELETE\r\nthe WHOLE Field (Column)  \"B\"  ?"));
    const bool deleted = Answer == B::Yes;
    QCOMPARE(Form().Table().GridColCount(), deleted ? 3 : 4);
    QCOMPARE(Form().Table().Cells(2, 0), deleted ? QStringLiteral("C") : QStringLiteral("B"));
    QCOMPARE(Form().Table().Engine()->Table.Modified, deleted);
    // The save commands follow the change; the sort menu offers the fields
    // left.
    QCOMPARE(Child<QAction>(Form(), "FileSaveItem")->isEnabled(), deleted);
    QCOMPARE(Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled(), deleted);
    QCOMPARE(Child<QMenu>(Form(), "MenuItemSortDB")->actions().size(), deleted ? 2 : 3);
  }

  // One item per field. The engine's warning about the deletion marks it
  // removes comes while a record is marked, until it is accepted once for
  // the table held; without marks there is nothing to warn of.
  void SortByAFieldWarnsOncePerTable() {
    Form().Table().Engine()->SetDeleteFlag(3);
    QList<QAction*> items = Child<QMenu>(Form(), "MenuItemSortDB")->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0)->text(), QStringLiteral("1  A"));
    QCOMPARE(items.at(2)->text(), QStringLiteral("3  C"));

    Window->Prompts.Answer(B::Cancel);
    items.at(1)->trigger();
    QCOMPARE(ColumnA(), QStringList({"r1", "r2", "r3", "r4", "r5"}));
    QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QCOMPARE(Window->Prompts.Log.size(), 1);
    QCOMPARE(Window->Prompts.Log[0].Kind, QStringLiteral("warning"));
    QCOMPARE(Window->Prompts.Log[0].Text,
             QStringLiteral("--------------- WARNING ---------------\r"
                            "---------- If You proceed now ----------\r"
                            "\r"
                            "\r"
                            "... then Orvella removes the DELETE flag from all records !\r"
                            "\r"
                            "Removing the DELETE flag may result in inkonsistent data \r"
                            "in case there already are \"deleted\" records in Your Database File !"));

    Window->Prompts.Answer(B::Ok);
    items.at(1)->trigger();
    QCOMPARE(ColumnA(), QStringList({"r5", "r4", "r3", "r2", "r1"}));
    QVERIFY(Form().Table().Engine()->Table.Modified);
    QVERIFY(Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QVERIFY(Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());

    items.at(0)->trigger();
    QCOMPARE(ColumnA(), QStringList({"r1", "r2", "r3", "r4", "r5"}));
    QCOMPARE(Window->Prompts.Log.size(), 2);
  }

  void SortWithoutMarksAsksNothing() {
    Child<QMenu>(Form(), "MenuItemSortDB")->actions().at(1)->trigger();
    QCOMPARE(ColumnA(), QStringList({"r5", "r4", "r3", "r2", "r1"}));
    QVERIFY(Window->Prompts.Log.isEmpty());
  }

  // A deleted field leaves the sort menu. A table sorted by it last is
  // sorted by no field any more, and a record goes in as anywhere else.
  void ADeletedFieldLeavesTheSortMenu() {
    Child<QMenu>(Form(), "MenuItemSortDB")->actions().at(2)->trigger();
    Form().Table().FocusCell(3, 1);
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "EditDeleteFieldAction");
    QStringList captions;
    for (const QAction* item : Child<QMenu>(Form(), "MenuItemSortDB")->actions())
      captions << item->text();
    QCOMPARE(captions, QStringList({"1  A", "2  B"}));
    QCOMPARE(Form().Table().GridColCount(), 3);

    Window->Prompts.Clear();
    TriggerAction(Form(), "EditAddRecordAction");
    QVERIFY(Window->Prompts.Log.isEmpty());
    QCOMPARE(Form().Table().GridRowCount(), 7);
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  // The column of field A, top to bottom.
  QStringList ColumnA() {
    QStringList texts;
    for (int r = 1; r < Form().Table().GridRowCount(); ++r)
      texts << Form().Table().Cells(1, r).trimmed();
    return texts;
  }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(RecordCommandsTest)
#include "RecordCommandsTest.moc"
