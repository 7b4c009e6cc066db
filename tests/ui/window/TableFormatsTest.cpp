// Tables with memo files, index files and Visual FoxPro nulls in the
// window: memo text shown (edited in MemoNullTest), the index note once before the
// first change, nulls told apart from empty values, memo fields kept.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "DbfBytes.h"
#include "TableModel.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

// NAME C 6, NOTE M 10 (dBase III pointers), two records with memo text.
struct MemoTable {
  std::string Table;
  std::string Memo;
};

MemoTable DBase3WithMemo() {
  MemoBytes memo(MemoBytes::Layout::DBase3);
  const uint32_t first = memo.Add("Erste Notiz");
  const uint32_t second = memo.Add("Zweite, l\xE4ngere Notiz");  // 1252, as the table
  MemoTable made;
  made.Memo = memo.Build();
  made.Table = DbfBytes()
                   .Version(0x83)
                   .Field("NAME", 'C', 6)
                   .Field("NOTE", 'M', 10)
                   .Row({"Anna", MemoBytes::Pointer(first)})
                   .Row({"Bert", MemoBytes::Pointer(second)})
                   .Build();
  return made;
}

}  // namespace

class TableFormatsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Window = std::make_unique<WindowFixture>(); }
  void cleanup() {
    Window->Prompts.Verify();
    Window.reset();
  }

  // Memo text shows; the memo cell opens in the memo editor, not in the
  // input box, a text cell does, and saving changes that cell alone and
  // leaves the memo file be.
  void MemoTextShowsAndOnlySimpleFieldsAreEdited() {
    const MemoTable made = DBase3WithMemo();
    Window->Write("notes.dbt", made.Memo);
    Window->Open(Window->Write("notes.dbf", made.Table));
    QCOMPARE(Form().Table().Cells(2, 1), QStringLiteral("Erste Notiz"));
    QCOMPARE(Form().Table().Cells(2, 2), QStringLiteral("Zweite, längere Notiz"));

    // The memo opens in the memo editor, not in the input box; cancelled,
    // it changes nothing.
    Window->Prompts.DialogResult(QDialog::Rejected);
    Window->DoubleClickCell(2, 1);
    QCOMPARE(Window->Prompts.Texts(), QStringList({QStringLiteral("MemoEditor")}));
    Window->Prompts.Clear();
    QVERIFY(!Child<QToolButton>(Form(), "BtnChange")->isEnabled());
    QVERIFY(!Form().Table().PanelText(2).endsWith(QStringLiteral("(nur lesen)")));
    QVERIFY(!Child<QAction>(Form(), "ReadOnlyMark")->isVisible());

    Window->DoubleClickCell(1, 2);
    QVERIFY(!Child<QAction>(Form(), "ReadOnlyMark")->isVisible());
    Child<QLineEdit>(Form(), "EditInput")->setText(QStringLiteral("Berta"));
    TriggerAction(Form(), "EditChangeField");
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    const std::string saved = Window->Read("notes.dbf");
    std::string expected = made.Table;
    const std::size_t second = 33 + 2 * 32 + 17;  // the second record
    expected.replace(second + 1, 6, "Berta ");
    QCOMPARE(saved.substr(32), expected.substr(32));
    QCOMPARE(saved[0], '\x83');
    QCOMPARE(Window->Read("notes.dbt"), made.Memo);
  }

  // Without its memo file the table still opens; its memo cells say so and
  // the file information names the problem.
  void MissingMemoFileIsAMarkerNotAFailure() {
    Window->Open(Window->Write("lost.dbf", DBase3WithMemo().Table));
    QCOMPARE(Form().Table().FileName(), QStringLiteral("lost.dbf"));
    QCOMPARE(Form().Table().Cells(1, 1), QStringLiteral("Anna  "));
    std::string marker;
    Form().Table().Engine()->DBreadText(2, 1, marker);
    QVERIFY(!marker.empty());
    QCOMPARE(Form().Table().Cells(2, 1), QString::fromStdString(marker));
    QVERIFY(!Form().Table().Engine()->MemoFileProblem().empty());
  }

  // A memo file whose second value lost its end marks: the sound memo
  // reads, the damaged one shows the marker, a memo cell says why it stays
  // as it is, packing and deleting a field are refused naming the memo
  // file, and a save of a changed name leaves the memo file as it was.
  void DamagedMemoFileIsNamedAndKept() {
    MemoTable made = DBase3WithMemo();
    std::replace(made.Memo.begin() + 1024, made.Memo.end(), '\x1A', '\0');
    Window->Write("notes.dbt", made.Memo);
    Window->Open(Window->Write("notes.dbf", made.Table));
    QCOMPARE(Form().Table().Cells(2, 1), QStringLiteral("Erste Notiz"));
    QCOMPARE(Form().Table().Cells(2, 2), QStringLiteral("<Memo beschädigt>"));
    const QString refusal = QString::fromStdString(Form().Table().Engine()->MemoWriteRefusal());
    QVERIFY(refusal.contains(QStringLiteral("notes.dbt ist beschädigt")));

    Window->Prompts.DialogResult(QDialog::Rejected);
    Window->DoubleClickCell(2, 1);
    QCOMPARE(Child<QStatusBar>(Form(), "StatusBarOrvella")->currentMessage(), refusal);
    Window->Prompts.Clear();

    Form().Table().FocusCell(1, 2);
    TriggerAction(Form(), "EditMarkDeletedAction");
    Window->Prompts.Clear();
    TriggerAction(Form(), "EditPackAction");
    QCOMPARE(Window->Prompts.Texts(), QStringList({refusal}));
    Window->Prompts.Clear();
    Form().Table().FocusCell(1, 1);
    TriggerAction(Form(), "EditDeleteFieldAction");
    QCOMPARE(Window->Prompts.Texts(), QStringList({refusal}));
    Window->Prompts.Clear();
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 2u);
    QCOMPARE(Form().Table().GridColCount(), 3);

    Window->DoubleClickCell(1, 1);
    Child<QLineEdit>(Form(), "EditInput")->setText(QStringLiteral("Anja"));
    TriggerAction(Form(), "EditChangeField");
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    QCOMPARE(Window->Read("notes.dbf").substr(33 + 2 * 32 + 1, 5), std::string("Anja "));
    QCOMPARE(Window->Read("notes.dbt"), made.Memo);
  }

  // An index beside the table: one note before the first change, none after.
  void IndexIsNotedOnceBeforeTheFirstChange() {
    const MemoTable made = DBase3WithMemo();
    Window->Write("notes.dbt", made.Memo);
    Window->Write("notes.ndx", std::string(512, '\0'));
    Window->Open(Window->Write("notes.dbf", made.Table));
    QVERIFY(Window->Prompts.Log.isEmpty());
    TriggerAction(Form(), "EditAddRecordAction");
    QCOMPARE(
        Window->Prompts.Texts(),
        QStringList({QStringLiteral("Zu dieser Tabelle gehört ein Index (notes.ndx). Orvella pflegt keine "
                                    "Indexdateien und lässt sie unverändert. Nach Änderungen muss das "
                                    "Programm, dem der Index gehört, ihn neu aufbauen.")}));
    Window->Prompts.Clear();
    TriggerAction(Form(), "EditAddRecordAction");
    QVERIFY(Window->Prompts.Log.isEmpty());
    QCOMPARE(Form().Table().Engine()->Table.RecordCount, 4u);
  }

  void MemoFieldIsNotDeleted() {
    const MemoTable made = DBase3WithMemo();
    Window->Write("notes.dbt", made.Memo);
    Window->Open(Window->Write("notes.dbf", made.Table));
    Form().Table().FocusCell(2, 1);
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "EditDeleteFieldAction");
    QCOMPARE(Window->Prompts.Texts().size(), 2);
    QVERIFY(Window->Prompts.Texts().last().endsWith(
        QStringLiteral("Ein Memofeld kann Orvella nicht löschen, weil dafür die Memodatei neu geschrieben "
                       "werden müsste. Die Tabelle bleibt unverändert.")));
    QCOMPARE(Form().Table().GridColCount(), 3);
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    QVERIFY(!Child<QAction>(Form(), "EditUndoAction")->isEnabled());
  }

  // A nullable Visual FoxPro field: null shows empty, grey, with a tool tip;
  // an empty value that is not null has neither.
  void VisualFoxProNullsAreMarked() {
    std::string backlink(263, '\0');
    const std::string table = DbfBytes()
                                  .Version(0x30)
                                  .Field("NAME", 'C', 4)
                                  .Flags(0x02)
                                  .Field("_NullFlags", '0', 1)
                                  .Flags(0x05)
                                  .AfterTerminator(backlink)
                                  .Row({"    ", std::string(1, '\x01')})
                                  .Row({"    ", std::string(1, '\x00')})
                                  .Build();
    Window->Open(Window->Write("fox.dbf", table));
    QCOMPARE(Form().Table().FileName(), QStringLiteral("fox.dbf"));
    const QAbstractItemModel* model = Form().Table().GridModel();
    QCOMPARE(model->data(model->index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("NULL (kein Wert)"));
    QVERIFY(model->data(model->index(1, 0), Qt::ToolTipRole).isNull());
    QCOMPARE(model->data(model->index(0, 0)).toString(), QString());
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(TableFormatsTest)
#include "TableFormatsTest.moc"
