// The add-field dialog's type and length rules, its remembered state, and the
// add-field command's results and messages against a real engine.
#include <QPointer>
#include <QTest>

#include "AddFieldDialog.h"
#include "DbaseSimpleAccess.h"

namespace {

// Logs what the engine would show, in the order it was shown.
struct TLoggingDialogs : EngineDialogs {
  // Points at a list owned by the test, which must outlive this object.
  QStringList* Log;
  explicit TLoggingDialogs(QStringList* L) : Log(L) {}
  void ShowMessage(const std::string& Text) override { *Log << QString::fromStdString(Text); }
  // Declines every warning the engine asks to confirm.
  bool ConfirmWarning(const std::string&) override { return false; }
};

struct TDialogState {
  int Index;
  QString Length;
  int Maximum;
  bool TrackBarShown;
};

TDialogState StateOf(const TAddFieldDialog& D) {
  // Snapshots the type index, the length text, the track bar's maximum and whether the track bar
  // is shown, so one comparison per field checks the dialog after a series of steps.
  return {D.ItemIndex(), D.Edit1->text(), D.TrackBar1->maximum(), !D.TrackBar1->isHidden()};
}

std::string FieldName(const TSimpleDBase& E, int Index) {
  // Copies all 11 bytes of the stored name, trailing zeros included; "NEW1" is compared as NEW1
  // followed by seven zero bytes.
  return std::string(E.Table.Fields[static_cast<std::size_t>(Index)].FieldName, 11);
}

}  // namespace

class AddFieldDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void newDialogStartsWithTextOfLength20() {
    TAddFieldDialog d;
    QCOMPARE(d.ItemIndex(), 0);
    QVERIFY(d.RadioGroup1Items[0]->isChecked());
    QCOMPARE(d.TrackBar1->minimum(), 1);
    QCOMPARE(d.TrackBar1->maximum(), 254);
    QCOMPARE(d.TrackBar1->value(), 20);
    QCOMPARE(d.Edit1->text(), QString("20"));
    QCOMPARE(d.Label2->text(), QString("Select Field Length of new Field"));
    QVERIFY(d.ChosenFieldType.isEmpty());
    QCOMPARE(int(d.ChosenFieldLength), 0);
    QCOMPARE(d.windowTitle(), QString("Append Field to Database"));
    QCOMPARE(d.RadioGroup1Items[2]->text(), QString("F -  numerical"));
    QVERIFY(!d.ButtonOK->isDefault() && !d.ButtonOK->autoDefault());
  }

  // Steps: a digit clicks that type's radio button, "t<n>" drags the track
  // bar to n.
  // Every label and choice shows whole at the design's font and at larger
  // ones: the dialog grows with its texts.
  void textsFitAtEveryFontSize_data() {
    QTest::addColumn<int>("PixelSize");
    QTest::newRow("design") << 12;
    QTest::newRow("larger") << 16;
    QTest::newRow("much larger") << 22;
  }
  void textsFitAtEveryFontSize() {
    QFETCH(int, PixelSize);
    TAddFieldDialog d;
    // Every child widget, labels and buttons alike, gets the same pixel size before the dialog is
    // shown.
    for (QWidget* w : d.findChildren<QWidget*>()) {
      QFont f = w->font();
      f.setPixelSize(PixelSize);
      w->setFont(f);
    }
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    for (QLabel* label : d.findChildren<QLabel*>()) {
      const QString name = label->objectName();
      QVERIFY2(label->width() >= label->minimumSizeHint().width() || label->wordWrap(), qPrintable(name));
      QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(name));
    }
    // Each button, the radio items included, must be at least as large as its size hint, so none
    // of its text is clipped.
    for (QAbstractButton* item : d.findChildren<QAbstractButton*>()) {
      const QString name = item->objectName();
      QVERIFY2(item->width() >= item->sizeHint().width(), qPrintable(name));
      QVERIFY2(item->height() >= item->sizeHint().height(), qPrintable(name));
    }
    QVERIFY(d.RadioGroup1->height() >= d.RadioGroup1->minimumSizeHint().height());
  }

  void typeAndLengthRules_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("length");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("trackBarShown");
    QTest::addColumn<int>("messages");
    // Radio index 0 is C, 1 is N, 2 is F, 3 is L and 4 is D. For N, t200 is clamped to the maximum
    // of 32. F gets the length 8 and no message.
    QTest::newRow("C reaches 254") << "1 0 t254" << 0 << "254" << 254 << true << 0;
    QTest::newRow("N stops at 32") << "1 t200" << 1 << "32" << 32 << true << 0;
    QTest::newRow("F offered like N") << "0 2" << 2 << "8" << 32 << true << 0;
    QTest::newRow("L fixed at 1") << "3" << 3 << "1" << 254 << false << 0;
    // D hides the track bar and fixes the length at 8, but the maximum of 32 set by N stays.
    QTest::newRow("D fixed at 8, range kept from N") << "1 4" << 4 << "8" << 32 << false << 0;
    // The length of 200 is dropped: going to N and back to C resets it to 20.
    QTest::newRow("type change resets the length") << "t200 1 0" << 0 << "20" << 254 << true << 0;
    QTest::newRow("track bar below 1 stays 1") << "t0" << 0 << "1" << 254 << true << 0;
  }
  void typeAndLengthRules() {
    QFETCH(QString, steps);
    TAddFieldDialog d;
    QStringList messages;
    d.SetMessageSink([&](const QString& Text) { messages << Text; });
    for (const QString& step : steps.split(' ')) {
      if (step.startsWith('t'))
        d.TrackBar1->setValue(step.mid(1).toInt());
      else
        d.RadioGroup1Items[static_cast<std::size_t>(step.toInt())]->click();
    }
    const TDialogState s = StateOf(d);
    QTEST(s.Index, "index");
    QTEST(s.Length, "length");
    QTEST(s.Maximum, "maximum");
    QTEST(s.TrackBarShown, "trackBarShown");
    QTEST(int(messages.size()), "messages");
    for (const QString& m : messages)
      QCOMPARE(m, QString("Sorry, not available .. FieldType F is DBASE IV and higher"));
    // Label2's text follows the track bar: the length prompt when it is shown, the fixed-length
    // note when it is hidden.
    QCOMPARE(d.Label2->text(), s.TrackBarShown ? QString("Select Field Length of new Field")
                                               : QString("[Field has fixed Length]"));
    QVERIFY(d.RadioGroup1Items[static_cast<std::size_t>(s.Index)]->isChecked());
  }

  void buttonsWriteTheAnswer_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("decimalsTyped");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("decimals");
    QTest::newRow("C") << 0 << 3 << true << "C" << 20 << 0;
    QTest::newRow("N") << 1 << 2 << true << "N" << 8 << 2;
    QTest::newRow("F") << 2 << 3 << true << "F" << 8 << 3;
    // For N of length 8, 9 typed decimals become 8 - 2 = 6.
    QTest::newRow("N decimals cut to length - 2") << 1 << 9 << true << "N" << 8 << 6;
    QTest::newRow("L") << 3 << 1 << true << "L" << 1 << 0;
    QTest::newRow("D") << 4 << 0 << true << "D" << 8 << 0;
    // Cancel clears the answer to an empty letter, length 0 and decimals 0.
    QTest::newRow("Cancel clears") << 1 << 2 << false << "" << 0 << 0;
  }
  void buttonsWriteTheAnswer() {
    QFETCH(int, type);
    QFETCH(int, decimalsTyped);
    QFETCH(bool, ok);
    TAddFieldDialog d;
    // The answer is prefilled with X, 99 and 7, so the test proves that OK and Cancel overwrite
    // all three parts.
    d.ChosenFieldType = "X";
    d.ChosenFieldLength = 99;
    d.ChosenFieldDecimals = 7;
    d.SetItemIndex(type);
    d.EditDecimals->setValue(decimalsTyped);
    (ok ? d.ButtonOK : d.ButtonCancel)->click();
    QTEST(d.ChosenFieldType, "letter");
    QTEST(int(d.ChosenFieldLength), "length");
    QTEST(int(d.ChosenFieldDecimals), "decimals");
  }

  // The decimal count follows the type and the length: 0 up to length - 2,
  // at most 15, for N and F; nothing to choose for C, L and D.
  void decimalsFollowTypeAndLength_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("N 8") << 1 << 8 << 6 << true;
    // For N of length 2 or less the maximum is 0; for length 32 it is min(32 - 2, 15) = 15; for F
    // of length 10 it is 8.
    QTest::newRow("N 2") << 1 << 2 << 0 << true;
    QTest::newRow("N 1") << 1 << 1 << 0 << true;
    QTest::newRow("N 32 stops at 15") << 1 << 32 << 15 << true;
    QTest::newRow("F 10") << 2 << 10 << 8 << true;
    QTest::newRow("C") << 0 << 30 << 0 << false;
    QTest::newRow("D") << 4 << 8 << 0 << false;
  }
  void decimalsFollowTypeAndLength() {
    QFETCH(int, type);
    QFETCH(int, length);
    TAddFieldDialog d;
    d.SetItemIndex(type);
    // The decimals are set to 5 before the length changes, so a smaller maximum must pull the
    // value down with it.
    d.EditDecimals->setValue(5);
    d.TrackBar1->setValue(length);
    QTEST(d.EditDecimals->maximum(), "maximum");
    QTEST(d.EditDecimals->isEnabled(), "enabled");
    QVERIFY(d.EditDecimals->value() <= d.EditDecimals->maximum());
  }

  void remembersEverythingButTheName() {
    TAddFieldDialog d;
    d.SetItemIndex(1);
    d.TrackBar1->setValue(12);
    d.show();
    QTest::keyClicks(d.EditNewFieldName, "abcdefghijklm");
    // The name field takes at most 10 characters: the 13 typed become the first 10.
    QCOMPARE(d.EditNewFieldName->text(), QString("abcdefghij"));  // at most 10 characters
    d.ButtonOK->click();
    QVERIFY(d.isHidden());

    // A second show clears the name but keeps the type index and the length from the last OK.
    d.show();  // second use
    QCOMPARE(d.EditNewFieldName->text(), QString());
    QCOMPARE(d.ItemIndex(), 1);
    QCOMPARE(d.Edit1->text(), QString("12"));
    // Leaving by the title bar answers like Cancel: the last OK's answer
    // must not be taken over again.
    d.SetItemIndex(3);
    // close() answers like Cancel, so the answer is cleared instead of keeping the last OK's N and
    // 12.
    d.close();
    QVERIFY(d.isHidden());
    QCOMPARE(d.ChosenFieldType, QString());
    QCOMPARE(int(d.ChosenFieldLength), 0);
  }

  // AddFieldDialogOf keeps one dialog per owner and parents it to that owner; deleting the owner
  // deletes the dialog, which QPointer then reports as null.
  void oneDialogPerOwner() {
    auto* owner = new QWidget;
    TAddFieldDialog& first = AddFieldDialogOf(owner);
    QCOMPARE(&AddFieldDialogOf(owner), &first);
    QCOMPARE(first.parentWidget(), owner);
    QPointer<TAddFieldDialog> watch(&first);
    delete owner;
    QVERIFY(watch.isNull());
  }

  // What the window's AddField hands to the engine and what it reports.
  // "answer" is what the user leaves in the dialog: a letter (empty for
  // Cancel), a length and a typed name.
  void addFieldCommand_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("newField");
    QTest::addColumn<QStringList>("messages");
    // The new table starts with one field, so the default name is NEW1, padded with zeros to 11
    // bytes.
    const QByteArray new1("NEW1\0\0\0\0\0\0\0", 11);
    QTest::newRow("OK without a name") << "C" << 20 << 0 << "" << 0 << new1 << QStringList();
    QTest::newRow("typed name upper-cased")
        << "N" << 5 << 0 << "qty" << 0 << QByteArray("QTY\0\0\0\0\0\0\0\0", 11) << QStringList();
    // A name of blanks only counts as no name, while a name with trailing blanks is refused as
    // bad: the name is upper-cased but not trimmed.
    QTest::newRow("typed blanks are no name")
        << "C" << 5 << 0 << "   " << int(DBResult::EmptyFieldName) << QByteArray() << QStringList();
    QTest::newRow("typed name with blanks refused")
        << "N" << 5 << 0 << "qty  " << int(DBResult::BadFieldName) << QByteArray() << QStringList();
    // "new_db" clashes with the table's own field because letter case does not count.
    QTest::newRow("name of the table's field refused")
        << "C" << 5 << 0 << "new_db" << int(DBResult::FieldNameTaken) << QByteArray() << QStringList();
    QTest::newRow("cancel") << "" << 0 << 0 << "x" << -1 << QByteArray() << QStringList();
    QTest::newRow("engine refuses length 0")
        << "C" << 0 << 0 << "" << -33073 << QByteArray() << QStringList();
    QTest::newRow("N with decimals") << "N" << 8 << 2 << "" << 0 << new1 << QStringList();
    QTest::newRow("F with decimals") << "F" << 8 << 3 << "" << 0 << new1 << QStringList();
    QTest::newRow("too many decimals refused")
        << "N" << 8 << 7 << "" << int(DBResult::DecimalsTooLarge) << QByteArray() << QStringList();
    // The engine's message is logged first and the window's message second, which shows the order
    // in which they were shown.
    QTest::newRow("unknown letter: engine message, then ours")
        << "X" << 5 << 0 << "" << -1 << QByteArray()
        << QStringList{"DebugMessage:  Error in DBsetNewFieldData - illegal FieldType",
                       "Error:  TOrvellaForm.AddField()\r\n\r\nResult = -1"};
  }
  void addFieldCommand() {
    QFETCH(QString, letter);
    QFETCH(int, length);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QByteArray, newField);
    QStringList messages;
    TLoggingDialogs engineDialogs(&messages);
    TSimpleDBase engine;
    // The engine's messages and the command's messages go into the same list, so their order can
    // be checked.
    engine.Dialogs = &engineDialogs;
    QCOMPARE(engine.DBnewTable(1252), 0);
    TAddFieldDialog d;
    d.move(5, 77);
    int shown = 0;
    // The show callback plays the user: it fills in name, letter, length and decimals. It also
    // checks that, with 40 passed in, the dialog moved from x 5 to 140 while y stayed 77.
    const int32_t r = AddFieldThroughDialog(
        engine, d, 40,
        [&](TAddFieldDialog& D) {
          ++shown;
          QCOMPARE(D.x(), 140);
          QCOMPARE(D.y(), 77);
          D.EditNewFieldName->setText(typed);
          D.ChosenFieldType = letter;
          D.ChosenFieldLength = static_cast<uint8_t>(length);
          D.ChosenFieldDecimals = static_cast<uint8_t>(decimals);
        },
        [&](const QString& Text) { messages << Text; });
    QCOMPARE(shown, 1);
    QTEST(int(r), "result");
    QTEST(messages, "messages");
    // A refused field leaves the new table's single field; an added one makes two.
    QCOMPARE(int(engine.Table.FieldCount), newField.isEmpty() ? 1 : 2);
    if (!newField.isEmpty()) {
      QCOMPARE(QByteArray::fromStdString(FieldName(engine, 1)), newField);
      QCOMPARE(engine.Table.Fields[1].FieldType, letter.at(0).toLatin1());
      QCOMPARE(int(engine.Table.Fields[1].FieldLength), length);
      QCOMPARE(int(engine.Table.Fields[1].FieldDecimals), decimals);
    }
  }

  // With two OK clicks in a row the default name counts the fields before it: the second new
  // field, at index 2, is called NEW2.
  void defaultNameCountsTheFieldsBefore() {
    TSimpleDBase engine;
    engine.DBnewTable(1252);
    TAddFieldDialog d;
    for (int i = 0; i < 2; ++i) {
      AddFieldThroughDialog(
          engine, d, 0, [](TAddFieldDialog& D) { D.ButtonOK->click(); }, [](const QString&) {});
    }
    QCOMPARE(QByteArray::fromStdString(FieldName(engine, 2)), QByteArray("NEW2\0\0\0\0\0\0\0", 11));
  }

  void failureMessages_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("detail");
    QTest::newRow("ok") << 0 << "";
    QTest::newRow("cancel") << -1 << "";
    QTest::newRow("-33071")
        << -33071 << "Length( aFieldName) = 0: the new field needs a name, and blanks alone are none.";
    QTest::newRow("-33072") << -33072 << "FieldType is not valid";
    QTest::newRow("-33073") << -33073 << "FieldLength < 1";
    QTest::newRow("-33074") << -33074 << "FieldType N:  NumDigitsAfter too large";
    QTest::newRow("-33075") << -33075 << "FieldType N:  NumDigitsAfter > 0";
    QTest::newRow("too many fields") << -33076 << "AddField = -33076";
    QTest::newRow("-33078")
        << -33078 << "The table already has a field of this name (upper and lower case count alike).";
    QTest::newRow("-33079")
        << -33079
        << "A field name starts with a letter and holds only the letters A-Z, the digits 0-9 and _.";
    QTest::newRow("-33080") << -33080 << "A field name has at most 10 characters.";
    QTest::newRow("-33081") << -33081 << "The table's header has no room for another field.";
    QTest::newRow("positive") << 38 << "AddField = 38";
  }
  void failureMessages() {
    QFETCH(int, result);
    QFETCH(QString, detail);
    // 0 and -1 (cancel) give no message. Any other code gets the common prefix; codes without
    // their own text, such as -33076 or 38, fall back to "AddField = " and the number.
    const QString expected =
        detail.isEmpty() ? QString()
                         : "Error in TOrvellaForm.EditAddFieldActionExecute:\rin main line 727\r\r" + detail;
    QCOMPARE(AddFieldFailureMessage(result), expected);
  }
};

QTEST_MAIN(AddFieldDialogTest)
#include "AddFieldDialogTest.moc"
