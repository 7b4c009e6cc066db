// Finding, filtering, the deletion marks with packing, and undo and redo,
// driven through the window's commands and checked in the grid, the engine
// and the saved file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DbfBytes.h"
#include "FiveRecords.h"
#include "TableModel.h"
#include "UndoHistory.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

// The records of a saved table: what follows its header.
std::string RecordsOf(const std::string& File) {
  if (File.size() < 32) return std::string();
  const std::size_t header = static_cast<unsigned char>(File[8]) | (static_cast<unsigned char>(File[9]) << 8);
  return File.substr(header);
}

}  // namespace

class ViewCommandsTest : public QObject {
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

  void FindGoesRoundWithANoteAndBack() {
    Find("R", 0);
    // From (1,1) on, the next "r" is record 2's; the start cell comes last.
    QVERIFY(FindNextHit());
    QCOMPARE(Current(), QPoint(1, 2));
    Form().Table().FocusCell(1, 5);
    QVERIFY(FindNextHit());
    QCOMPARE(Current(), QPoint(1, 1));
    QCOMPARE(Note("FindNote"), QStringLiteral("Suche am Anfang fortgesetzt"));
    // Shift+F3 goes back round the start.
    TriggerAction(Form(), "ViewFindPreviousAction");
    QCOMPARE(Current(), QPoint(1, 5));
    QCOMPARE(Note("FindNote"), QStringLiteral("Suche am Ende fortgesetzt"));
    TriggerAction(Form(), "ViewFindPreviousAction");
    QCOMPARE(Current(), QPoint(1, 4));
    QVERIFY(Note("FindNote").isEmpty());
  }

  void FindLooksInOneFieldOrEveryField_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Field");
    QTest::addColumn<bool>("MatchCase");
    QTest::addColumn<QPoint>("Hit");
    QTest::newRow("every field, number") << "4" << 0 << false << QPoint(2, 2);
    QTest::newRow("every field, from the next record") << "r" << 0 << false << QPoint(1, 2);
    QTest::newRow("field C only") << "5" << 3 << false << QPoint(3, 5);
    QTest::newRow("case counts") << "C3" << 0 << true << QPoint(0, 0);
    QTest::newRow("case ignored") << "C3" << 0 << false << QPoint(3, 3);
    QTest::newRow("nowhere") << "zz" << 0 << false << QPoint(0, 0);
  }
  void FindLooksInOneFieldOrEveryField() {
    QFETCH(QString, Text);
    QFETCH(int, Field);
    QFETCH(bool, MatchCase);
    QFETCH(QPoint, Hit);
    Find(Text, Field, MatchCase);
    const bool found = FindNextHit();
    QCOMPARE(found, Hit != QPoint(0, 0));
    if (found)
      QCOMPARE(Current(), Hit);
    else
      QCOMPARE(Note("FindNote"), QStringLiteral("Nicht gefunden"));
  }

  // Record 3 alone in view: its row header names it, an edit lands in it,
  // and clearing the filter keeps it current.
  void EditsInAFilteredViewLandInTheirRecord() {
    Filter(2, 1, "3");  // B equals 3: record 3
    QCOMPARE(Form().Table().GridRowCount(), 2);
    QCOMPARE(Form().Table().Cells(1, 1), QStringLiteral("r3 "));
    QCOMPARE(Form().Table().GridModel()->headerData(0, Qt::Vertical).toString(), QStringLiteral("3  "));
    QCOMPARE(Form().Table().PanelText(1), QStringLiteral("Datensatz 3 von 5 (1 gezeigt)"));
    QCOMPARE(Note("FilterNote"), QStringLiteral("1 von 5 Datensätzen"));
    Window->DoubleClickCell(1, 1);
    Child<QLineEdit>(Form(), "EditInput")->setText(QStringLiteral("x3"));
    TriggerAction(Form(), "EditChangeField");
    QCOMPARE(Window->Value(1, 3), std::string("x3 "));
    QCOMPARE(Window->Value(1, 1), std::string("r1 "));
    TriggerAction(Form(), "ViewClearFilterAction");
    QCOMPARE(Form().Table().GridRowCount(), 6);
    QCOMPARE(Current(), QPoint(1, 3));
    QCOMPARE(Form().Table().PanelText(1), QStringLiteral("Datensatz 3 von 5"));
  }

  void FilterModesPickTheirRecords_data() {
    QTest::addColumn<int>("Field");
    QTest::addColumn<int>("Mode");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QStringList>("Shown");
    QTest::newRow("contains") << 1 << 0 << "R" << QStringList({"r1", "r2", "r3", "r4", "r5"});
    QTest::newRow("equals number") << 2 << 1 << "5.0" << QStringList({"r1"});
    QTest::newRow("blank") << 3 << 2 << "" << QStringList({"r2"});
    QTest::newRow("not blank") << 3 << 3 << "" << QStringList({"r1", "r3", "r4", "r5"});
  }
  void FilterModesPickTheirRecords() {
    QFETCH(int, Field);
    QFETCH(int, Mode);
    QFETCH(QString, Text);
    QFETCH(QStringList, Shown);
    (*Form().Table().Engine()).DBwriteData("", 3, 2);
    TriggerAction(Form(), "ViewUpdateAction");
    Filter(Field, Mode, Text);
    QCOMPARE(ColumnA(), Shown);
  }

  // A record inserted among filtered rows goes before the current record,
  // and deleting one there removes that record, not the row's number.
  void InsertAndDeleteInAFilteredView() {
    Filter(1, 0, "r");
    Form().Table().FocusCell(1, 4);
    TriggerAction(Form(), "EditAddRecordAction");
    QCOMPARE(Window->Value(1, 4), std::string("   "));
    QCOMPARE(Window->Value(1, 5), std::string("r4 "));
    QCOMPARE(Form().Table().Cells(1, 4), QStringLiteral("   "));
    Filter(2, 1, "2");  // record 5 now, "r4"
    TriggerAction(Form(), "EditDeleteRecordAction");
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 5u);
    QCOMPARE(Window->Value(1, 5), std::string("r5 "));
    QCOMPARE(Window->Value(1, 4), std::string("   "));
  }

  // Marks stay in the saved file; hiding leaves them out of view; packing
  // removes them after one question, and undo brings them back, byte for
  // byte.
  void MarkHidePackUndoSave() {
    Form().Table().FocusCell(1, 2);
    TriggerAction(Form(), "EditMarkDeletedAction");
    Form().Table().FocusCell(1, 4);
    TriggerAction(Form(), "EditMarkDeletedAction");
    QCOMPARE(Form().Table().Cells(0, 2), QStringLiteral("*"));
    QCOMPARE(Form().Table().Cells(0, 4), QStringLiteral("*"));
    Window->Prompts.Path(Window->PathOf("marked.dbf"));
    TriggerAction(Form(), "FileSaveAsAction");
    const std::string marked = RecordsOf(Window->Read("marked.dbf"));
    QCOMPARE(marked, RecordsOf(DbfBytes()
                                   .Field("A", 'C', 3)
                                   .Field("B", 'N', 3)
                                   .Field("C", 'C', 2)
                                   .Row({"r1", "5", "c1"})
                                   .Row({"r2", "4", "c2"}, '*')
                                   .Row({"r3", "3", "c3"})
                                   .Row({"r4", "2", "c4"}, '*')
                                   .Row({"r5", "1", "c5"})
                                   .Build()));

    TriggerAction(Form(), "ViewHideMarkedAction");
    QCOMPARE(ColumnA(), QStringList({"r1", "r3", "r5"}));
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 5u);

    Window->Prompts.Clear();
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "EditPackAction");
    QCOMPARE(Window->Prompts.Texts(),
             QStringList({QStringLiteral("2 als gelöscht markierte Datensätze endgültig entfernen?")}));
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 3u);
    QVERIFY(Form().Table().Engine()->Table.Modified);

    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 5u);
    // Back where it was saved: nothing to save.
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    TriggerAction(Form(), "ViewHideMarkedAction");
    Form().Table().FocusCell(1, 2);
    TriggerAction(Form(), "EditUnmarkDeletedAction");
    QCOMPARE(Form().Table().Cells(0, 2), QStringLiteral(" "));
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    std::string unmarked = marked;
    unmarked[9] = ' ';
    QCOMPARE(RecordsOf(Window->Read("marked.dbf")), unmarked);
  }

  void PackAsksAndCanBeCancelled() {
    TriggerAction(Form(), "EditPackAction");
    QCOMPARE(Window->Prompts.Texts(),
             QStringList({QStringLiteral("Es sind keine Datensätze als gelöscht markiert.")}));
    Window->Prompts.Clear();
    Form().Table().FocusCell(1, 1);
    TriggerAction(Form(), "EditMarkDeletedAction");
    Window->Prompts.Answer(B::Cancel);
    TriggerAction(Form(), "EditPackAction");
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 5u);
  }

  // Each change taken back restores the records exactly; redo does it again.
  void UndoAndRedoEveryKindOfChange() {
    const std::string original = Records();
    Window->DoubleClickCell(1, 2);
    Child<QLineEdit>(Form(), "EditInput")->setText(QStringLiteral("zz"));
    TriggerAction(Form(), "EditChangeField");
    Form().Table().FocusCell(1, 3);
    TriggerAction(Form(), "EditAddRecordAction");
    Form().Table().FocusCell(1, 5);
    TriggerAction(Form(), "EditDeleteRecordAction");
    TriggerAction(Form(), "MenuItemSortField2");
    Window->Prompts.Clear();
    Window->Prompts.Answer(B::Yes);
    Form().Table().FocusCell(3, 1);
    TriggerAction(Form(), "EditDeleteFieldAction");
    QCOMPARE(Form().Table().GridColCount(), 3);
    const std::string changed = Records();
    QCOMPARE(Child<QAction>(Form(), "EditUndoAction")->text(), QStringLiteral("Rückgängig: Feld löschen"));

    for (int i = 0; i < 5; ++i)
      TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Records(), original);
    QCOMPARE(Form().Table().GridColCount(), 4);
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    QVERIFY(!Child<QAction>(Form(), "EditUndoAction")->isEnabled());
    QCOMPARE(Window->Value(1, 2), std::string("r2 "));

    for (int i = 0; i < 5; ++i)
      TriggerAction(Form(), "EditRedoAction");
    QCOMPARE(Records(), changed);
    QVERIFY(Form().Table().Engine()->Table.Modified);
    QVERIFY(!Child<QAction>(Form(), "EditRedoAction")->isEnabled());
  }

  void SavingEndsTheHistory() {
    Form().Table().FocusCell(1, 1);
    TriggerAction(Form(), "EditMarkDeletedAction");
    QVERIFY(Child<QAction>(Form(), "EditUndoAction")->isEnabled());
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    QVERIFY(!Child<QAction>(Form(), "EditUndoAction")->isEnabled());
  }

  // The export takes the rows in view; the import gives a new, unsaved
  // table named after the CSV file, never after a table that exists.
  void CsvExportOfTheViewAndImportAsNewTable() {
    Filter(2, 1, "4");
    Window->Prompts.DialogResult(QDialog::Accepted);
    Window->Prompts.Path(Window->PathOf("out.csv"));
    TriggerAction(Form(), "FileExportCsvAction");
    QCOMPARE(Window->Read("out.csv"), std::string("A,B,C\r\nr2,4,c2\r\n"));

    Window->Write("out.dbf", "taken");
    Window->Prompts.Path(Window->PathOf("out.csv"));
    Window->Prompts.DialogResult(QDialog::Accepted);
    TriggerAction(Form(), "FileImportCsvAction");
    QCOMPARE(Form().Table().FileName(), QStringLiteral("out_2.dbf"));
    QCOMPARE(Form().Table().GridRowCount(), 2);
    QCOMPARE(Form().Table().Cells(1, 1).trimmed(), QStringLiteral("r2"));
    QVERIFY(Form().Table().Engine()->Table.Modified);
    QVERIFY(Note("FilterNote").isEmpty());
    QCOMPARE(Window->Read("out.dbf"), std::string("taken"));
    // Taking a change back leaves a table that was never saved unsaved.
    TriggerAction(Form(), "EditMarkDeletedAction");
    TriggerAction(Form(), "EditUndoAction");
    QVERIFY(Form().Table().Engine()->Table.Modified);
  }

  // The oldest steps go when the copies exceed the budget; the newest stays.
  void HistoryStaysWithinItsBudget() {
    TSimpleDBase& engine = (*Form().Table().Engine());
    UndoHistory history(2 * UndoHistory::WholeTableSize(engine) + 10);
    for (int i = 0; i < 2; ++i)
      QVERIFY(!history.Add(UndoHistory::WholeTable(engine, "copy")));
    QVERIFY(history.Add(UndoHistory::WholeTable(engine, "copy")));
    QVERIFY(history.BytesHeld() <= history.BudgetBytes());
    QVERIFY(history.Undo(engine));
    QVERIFY(history.Undo(engine));
    QVERIFY(!history.Undo(engine));
    // The saved state lay before the dropped step: it is out of reach.
    QVERIFY(!history.AtSavePoint());
  }

  // After packing the record that was current stays current under its new
  // number; one packed away hands over to the next that remains, the last
  // when none follows.
  void PackKeepsTheCurrentRecord_data() {
    QTest::addColumn<QList<int>>("Marked");
    QTest::addColumn<int>("Before");  // the current record
    QTest::addColumn<int>("After");   // its row afterwards
    QTest::addColumn<QString>("Shown");
    QTest::newRow("after the marks") << QList<int>{1, 2} << 4 << 2 << "r4";
    QTest::newRow("before the marks") << QList<int>{3, 5} << 2 << 2 << "r2";
    QTest::newRow("itself marked") << QList<int>{3} << 3 << 3 << "r4";
    QTest::newRow("marked to the end") << QList<int>{4, 5} << 4 << 3 << "r3";
  }
  void PackKeepsTheCurrentRecord() {
    QFETCH(QList<int>, Marked);
    QFETCH(int, Before);
    QFETCH(int, After);
    QFETCH(QString, Shown);
    for (int record : Marked) {
      Form().Table().FocusCell(1, record);
      TriggerAction(Form(), "EditMarkDeletedAction");
    }
    Form().Table().FocusCell(2, Before);
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "EditPackAction");
    QCOMPARE(Current(), QPoint(2, After));
    QCOMPARE(Form().Table().Cells(1, After).trimmed(), Shown);
    QCOMPARE(Form().Table().PanelText(1).section(QLatin1Char(' '), 0, 1),
             QStringLiteral("Datensatz %1").arg(After));
  }

  // Undo and redo show the cell they changed, or the record a record's
  // insertion or deletion changed.
  void UndoAndRedoGoToTheChangedCell() {
    Window->DoubleClickCell(3, 4);
    Child<QLineEdit>(Form(), "EditInput")->setText(QStringLiteral("zz"));
    TriggerAction(Form(), "EditChangeField");
    Form().Table().FocusCell(1, 2);
    TriggerAction(Form(), "EditDeleteRecordAction");
    Form().Table().FocusCell(1, 1);
    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Current(), QPoint(1, 2));
    QCOMPARE(Form().Table().Cells(1, 2).trimmed(), QStringLiteral("r2"));
    Form().Table().FocusCell(2, 5);
    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Current(), QPoint(3, 4));
    QCOMPARE(Form().Table().Cells(3, 4).trimmed(), QStringLiteral("c4"));
    Form().Table().FocusCell(1, 1);
    TriggerAction(Form(), "EditRedoAction");
    QCOMPARE(Current(), QPoint(3, 4));
    QCOMPARE(Form().Table().Cells(3, 4).trimmed(), QStringLiteral("zz"));
  }

  // The filter bar's count follows records inserted, deleted and brought
  // back while the filter is on.
  void FilterCountFollowsTheRecords() {
    Filter(1, 0, "r");
    QCOMPARE(Note("FilterNote"), QStringLiteral("5 von 5 Datensätzen"));
    Form().Table().FocusCell(1, 2);
    TriggerAction(Form(), "EditDeleteRecordAction");
    QCOMPARE(Note("FilterNote"), QStringLiteral("4 von 4 Datensätzen"));
    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Note("FilterNote"), QStringLiteral("5 von 5 Datensätzen"));
    TriggerAction(Form(), "EditAddRecordAction");
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 6u);
    QCOMPARE(Note("FilterNote"),
             QStringLiteral("%1 von 6 Datensätzen").arg(Form().Table().GridModel()->RecordCount()));
  }

  // Enter in the filter bar filters in every mode; the blank tests leave
  // the text box disabled, so it comes from the mode box.
  void EnterAppliesEveryFilterMode_data() {
    QTest::addColumn<int>("Field");
    QTest::addColumn<int>("Mode");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QStringList>("Shown");
    QTest::newRow("contains") << 1 << 0 << "3" << QStringList{"r3"};
    QTest::newRow("equals") << 1 << 1 << "r2" << QStringList{"r2"};
    QTest::newRow("blank") << 3 << 2 << "" << QStringList{"r4"};
    QTest::newRow("not blank") << 3 << 3 << "" << QStringList{"r1", "r2", "r3", "r5"};
  }
  void EnterAppliesEveryFilterMode() {
    QFETCH(int, Field);
    QFETCH(int, Mode);
    QFETCH(QString, Text);
    QFETCH(QStringList, Shown);
    Form().Table().Engine()->DBwriteData("", 3, 4);
    TriggerAction(Form(), "ViewUpdateAction");
    TriggerAction(Form(), "ViewFilterAction");
    Child<QComboBox>(Form(), "FilterField")->setCurrentIndex(Field - 1);
    auto* mode = Child<QComboBox>(Form(), "FilterMode");
    mode->setCurrentIndex(Mode);
    auto* text = Child<QLineEdit>(Form(), "FilterText");
    text->setText(Text);
    QWidget* typedIn = text->isEnabled() ? static_cast<QWidget*>(text) : mode;
    typedIn->setFocus();
    QTest::keyClick(typedIn, Qt::Key_Return);
    QCOMPARE(ColumnA(), Shown);
  }

  // The record position is never cut: its panel is as wide as its text.
  void RecordPanelHoldsItsWholeText() {
    Filter(1, 0, "r");
    auto* panel = Child<QLabel>(Form(), "StatusPanel1");
    QVERIFY(panel->text().contains(QStringLiteral("gezeigt")));
    QVERIFY(panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(panel->text()));
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  QPoint Current() { return QPoint(Form().Table().GridCol(), Form().Table().GridRow()); }
  QString Note(const char* Name) { return Child<QLabel>(Form(), Name)->text(); }
  // F3 as the user presses it: true when it found a hit, which the find
  // bar's note then does not deny.
  bool FindNextHit() {
    Child<QAction>(Form(), "ViewFindNextAction")->trigger();
    return Note("FindNote") != QStringLiteral("Nicht gefunden");
  }
  std::string Records() {
    const DBFile& table = Form().Table().Engine()->Table;
    return std::string(reinterpret_cast<const char*>(table.RecordData.get()), table.RecordDataSize);
  }
  QStringList ColumnA() {
    QStringList texts;
    for (int row = 1; row < Form().Table().GridRowCount(); ++row)
      texts << Form().Table().Cells(1, row).trimmed();
    return texts;
  }
  void Find(const QString& Text, int Field, bool MatchCase = false) {
    TriggerAction(Form(), "ViewFindAction");
    Child<QLineEdit>(Form(), "FindText")->setText(Text);
    Child<QComboBox>(Form(), "FindField")->setCurrentIndex(Field);
    Child<QCheckBox>(Form(), "FindMatchCase")->setChecked(MatchCase);
    Form().Table().FocusCell(1, 1);
  }
  void Filter(int Field, int Mode, const QString& Text) {
    TriggerAction(Form(), "ViewFilterAction");
    Child<QComboBox>(Form(), "FilterField")->setCurrentIndex(Field - 1);
    Child<QComboBox>(Form(), "FilterMode")->setCurrentIndex(Mode);
    Child<QLineEdit>(Form(), "FilterText")->setText(Text);
    Child<QPushButton>(Form(), "FilterApply")->click();
  }

  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(ViewCommandsTest)
#include "ViewCommandsTest.moc"
