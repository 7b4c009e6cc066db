// "Struktur ändern …": fields renamed, widened, moved, added and deleted
// through the dialog as one undo step; a plan whose values do not convert
// is shown with its records and changes nothing; values to be cut are
// shown before a second OK takes them.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "DbfBytes.h"
#include "StructureDialog.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

// NAME C 6, CODE C 4, QTY N 3; record 2's code is no number.
std::string Shop() {
  return DbfBytes()
      .Field("NAME", 'C', 6)
      .Field("CODE", 'C', 4)
      .Field("QTY", 'N', 3)
      .Row({"Anna", "12", "  5"})
      .Row({"Bert", "x7", "  6"})
      .Row({"Cara", "30", "  7"})
      .Build();
}

// "NAME C 6" for every field, in order.
QStringList Fields(const TSimpleDBase& Engine) {
  QStringList fields;
  for (const DBField& field : Engine.Table.Fields)
    fields << QStringLiteral("%1 %2 %3,%4")
                  .arg(QString::fromStdString(FieldNameText(field)))
                  .arg(QLatin1Char(field.FieldType))
                  .arg(field.FieldLength)
                  .arg(field.FieldDecimals);
  return fields;
}

std::string Value(const TSimpleDBase& Engine, uint32_t Field, uint32_t Record) {
  std::string value;
  Engine.DBreadData(Field, Record, value);
  return value;
}

void SetCell(QDialog& Dialog, int Row, int Col, const QString& Text) {
  Child<QTableWidget>(Dialog, "StructureTable")->item(Row, Col)->setText(Text);
}

void PressOk(QDialog& Dialog) {
  Child<QPushButton>(Dialog, "StructureOk")->click();
}

}  // namespace

class StructureDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Window = std::make_unique<WindowFixture>(); }
  void cleanup() {
    Window->Prompts.Verify();
    Window.reset();
  }

  // Rename and widen NAME, move QTY to the front, delete CODE, add FLAG;
  // saved and read back, then undone in one step.
  void FieldsAreChangedSavedAndUndone() {
    Window->Open(Window->Write("shop.dbf", Shop()));
    int result = -1;
    Window->Prompts.DialogResult(QDialog::Accepted, [&](QDialog& Dialog) {
      auto& dialog = static_cast<StructureDialog&>(Dialog);
      QTableWidget* table = Child<QTableWidget>(Dialog, "StructureTable");
      QCOMPARE(table->rowCount(), 3);
      QCOMPARE(table->item(1, 0)->text(), QStringLiteral("CODE"));
      SetCell(Dialog, 0, 0, QStringLiteral("kunde"));
      SetCell(Dialog, 0, 2, QStringLiteral("10"));
      table->setCurrentCell(1, 0);
      Child<QPushButton>(Dialog, "StructureDeleteButton")->click();
      table->setCurrentCell(1, 0);
      Child<QPushButton>(Dialog, "StructureUpButton")->click();
      Child<QPushButton>(Dialog, "StructureAddButton")->click();
      SetCell(Dialog, 2, 0, QStringLiteral("FLAG"));
      SetCell(Dialog, 2, 1, QStringLiteral("L"));
      SetCell(Dialog, 2, 2, QStringLiteral("1"));
      PressOk(Dialog);
      result = dialog.result();
      QCOMPARE(dialog.ReportText(), QString());
    });
    TriggerAction(Form(), "EditStructureAction");
    QCOMPARE(result, int(QDialog::Accepted));
    const QStringList after = {QStringLiteral("QTY N 3,0"), QStringLiteral("KUNDE C 10,0"),
                               QStringLiteral("FLAG L 1,0")};
    QCOMPARE(Fields(*Form().Table().Engine()), after);
    QCOMPARE(Form().Table().Cells(2, 0), QStringLiteral("KUNDE"));
    QCOMPARE(Form().Table().GridColCount(), 4);
    QCOMPARE(Child<QAction>(Form(), "EditUndoAction")->text(), QStringLiteral("Rückgängig: Struktur ändern"));

    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    TSimpleDBase reread;
    QCOMPARE(reread.DBreadFile(Window->PathOf("shop.dbf").toStdString()), 0);
    QCOMPARE(Fields(reread), after);
    const char* names[] = {"Anna      ", "Bert      ", "Cara      "};
    const char* quantities[] = {"  5", "  6", "  7"};
    for (uint32_t r = 1; r <= 3; ++r) {
      QCOMPARE(Value(reread, 1, r), std::string(quantities[r - 1]));
      QCOMPARE(Value(reread, 2, r), std::string(names[r - 1]));
    }

    // Another change after the save, taken back whole by one undo.
    Window->Prompts.DialogResult(QDialog::Accepted, [](QDialog& Dialog) {
      SetCell(Dialog, 0, 0, QStringLiteral("MENGE"));
      PressOk(Dialog);
    });
    TriggerAction(Form(), "EditStructureAction");
    QCOMPARE(Fields(*Form().Table().Engine()).first(), QStringLiteral("MENGE N 3,0"));
    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Fields(*Form().Table().Engine()), after);
    QCOMPARE(Form().Table().FileStateText(), QString());
  }

  // Two fields trade their names.
  void FieldsTradeNames() {
    Window->Open(Window->Write("shop.dbf", Shop()));
    Window->Prompts.DialogResult(QDialog::Accepted, [](QDialog& Dialog) {
      SetCell(Dialog, 0, 0, QStringLiteral("CODE"));
      SetCell(Dialog, 1, 0, QStringLiteral("NAME"));
      PressOk(Dialog);
    });
    TriggerAction(Form(), "EditStructureAction");
    QCOMPARE(Fields(*Form().Table().Engine()),
             QStringList(
                 {QStringLiteral("CODE C 6,0"), QStringLiteral("NAME C 4,0"), QStringLiteral("QTY N 3,0")}));
    QCOMPARE(Value(*Form().Table().Engine(), 1, 1), std::string("Anna  "));
  }

  // CODE as a number: record 2's "x7" does not convert. The dialog names
  // it and stays open; whether the user then cancels or presses OK anyway,
  // nothing changes.
  void RefusedConversionChangesNothing_data() {
    QTest::addColumn<int>("Closed");
    QTest::addColumn<int>("Messages");
    QTest::newRow("cancelled") << int(QDialog::Rejected) << 0;
    QTest::newRow("taken anyway") << int(QDialog::Accepted) << 1;
  }
  void RefusedConversionChangesNothing() {
    QFETCH(int, Closed);
    QFETCH(int, Messages);
    const std::string table = Shop();
    Window->Open(Window->Write("shop.dbf", table));
    const QStringList before = Fields(*Form().Table().Engine());
    const QString expected = QStringLiteral(
        "Die Struktur bleibt unverändert: nicht alle Werte lassen sich umwandeln.\n"
        "Feld CODE: 2 von 3 Werten lassen sich umwandeln; nicht umwandelbar in Datensatz 2.");
    QString report;
    int result = -1;
    Window->Prompts.DialogResult(Closed, [&](QDialog& Dialog) {
      SetCell(Dialog, 0, 0, QStringLiteral("KUNDE"));
      SetCell(Dialog, 1, 1, QStringLiteral("N"));
      PressOk(Dialog);
      report = static_cast<StructureDialog&>(Dialog).ReportText();
      result = Dialog.result();
    });
    TriggerAction(Form(), "EditStructureAction");
    QCOMPARE(report, expected);
    QVERIFY(result != QDialog::Accepted);
    QCOMPARE(Window->Prompts.Log.size(), 1 + Messages);
    if (Messages) QCOMPARE(Window->Prompts.Log.last().Text, expected);
    QCOMPARE(Fields(*Form().Table().Engine()), before);
    QCOMPARE(Value(*Form().Table().Engine(), 2, 2), std::string("x7  "));
    QVERIFY(!Form().Table().Engine()->IsModified());
    QVERIFY(!Child<QAction>(Form(), "EditUndoAction")->isEnabled());
    Window->Prompts.Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    QCOMPARE(Window->Read("shop.dbf").substr(32), table.substr(32));
  }

  // CODE shortened to one character: the cut values are shown first, a
  // second OK takes them; undo brings them back.
  void CutValuesAreShownBeforeTheyAreTaken() {
    Window->Open(Window->Write("shop.dbf", Shop()));
    QStringList reports;
    Window->Prompts.DialogResult(QDialog::Accepted, [&](QDialog& Dialog) {
      SetCell(Dialog, 1, 2, QStringLiteral("1"));
      PressOk(Dialog);
      reports << static_cast<StructureDialog&>(Dialog).ReportText();
      QVERIFY(Dialog.result() != QDialog::Accepted);
      PressOk(Dialog);
      QCOMPARE(Dialog.result(), int(QDialog::Accepted));
    });
    TriggerAction(Form(), "EditStructureAction");
    QCOMPARE(
        reports,
        QStringList({QStringLiteral("Werte werden auf die neue Länge gekürzt. Noch einmal OK ändert "
                                    "die Struktur trotzdem.\nFeld CODE: gekürzt in Datensatz 1, 2, 3.")}));
    QCOMPARE(Value(*Form().Table().Engine(), 2, 2), std::string("x"));
    TriggerAction(Form(), "EditUndoAction");
    QCOMPARE(Value(*Form().Table().Engine(), 2, 2), std::string("x7  "));
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(StructureDialogTest)
#include "StructureDialogTest.moc"
