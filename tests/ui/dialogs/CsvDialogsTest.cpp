// The CSV dialogs and the two commands the window calls, driven through the
// scripted prompter: which boxes come up in which order, what ends up on
// disk, and when the import dialog lets the user go on.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "CsvCommands.h"
#include "CsvExportDialog.h"
#include "CsvImport.h"
#include "CsvImportDialog.h"
#include "CsvWriter.h"
#include "DbaseSimpleAccess.h"
#include "DbfBytes.h"
#include "FakePrompter.h"
#include "FiveRecords.h"
#include "TempDir.h"
#include "WindowActions.h"
#include "TableModel.h"
#include "WindowFixture.h"

namespace {

using DialogWork = std::function<void(QDialog&)>;

// Returns an empty array when the file cannot be opened, so a target that was never written
// compares equal to the empty QByteArray expected in the rows where nothing is written, such as a
// cancelled options or file dialog.
QByteArray ReadAll(const QString& Path) {
  QFile file(Path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the kind of each prompt in the order the prompter logged it, so a test can check both
// which boxes came up and their sequence, for example {"dialog", "save", "message"}.
QStringList Kinds(const FakePrompter& Prompts) {
  QStringList kinds;
  for (const FakePrompter::Shown& shown : Prompts.Log)
    kinds << shown.Kind;
  return kinds;
}

// Builds one "name type length,decimals" entry per row from columns 1 to 4, for example "PREIS N
// 5,2", and joins the rows with "; ". Column 0 is never read. Every row must have items in columns
// 1 to 4, because each one is dereferenced without a check.
QString Fields(const QTableWidget& Table) {
  QStringList rows;
  for (int r = 0; r < Table.rowCount(); ++r)
    rows << QStringLiteral("%1 %2 %3,%4")
                .arg(Table.item(r, 1)->text(), Table.item(r, 2)->text(), Table.item(r, 3)->text(),
                     Table.item(r, 4)->text());
  return rows.join(QStringLiteral("; "));
}

// The export dialog's choices, made as a user would.
DialogWork Choose(bool Semicolon, bool Bom, bool FilteredOnly) {
  // The lambda captures by value so it can be stored in a data row and run later, when the
  // prompter shows the dialog.
  return [=](QDialog& D) {
    Child<QRadioButton>(D, Semicolon ? "CsvSemicolon" : "CsvComma")->setChecked(true);
    Child<QCheckBox>(D, "CsvByteOrderMark")->setChecked(Bom);
    auto* filtered = Child<QCheckBox>(D, "CsvFilteredOnly");
    // The box is touched only while it is enabled. Without an active filter the dialog disables
    // it, so it keeps the state the dialog gave it.
    if (filtered->isEnabled()) filtered->setChecked(FilteredOnly);
  };
}

// Ticks the named check boxes of the export dialog and clears the others of
// the new choices; Separator names the radio button to pick.
DialogWork Tick(const char* Separator, const QStringList& Ticked) {
  return [=](QDialog& D) {
    Child<QRadioButton>(D, Separator)->setChecked(true);
    // All three boxes are set explicitly, ticked or not. This keeps the dialog's defaults from
    // leaking into a row: leaving "CsvGuardFormulas" out turns guarding off, which is how the "raw
    // formulas" row gets "=1+1" unchanged.
    for (const char* box : {"CsvDecimalComma", "CsvIncludeDeleted", "CsvGuardFormulas"})
      Child<QCheckBox>(D, box)->setChecked(Ticked.contains(QString::fromLatin1(box)));
  };
}

// Three records: a plain one, one that starts like a formula, and one
// marked deleted; a number with decimals in each.
std::string MixedRecords() {
  // Field A is character, 6 wide. Field B is numeric, 5 wide with 1 decimal, so every B value
  // carries one decimal that the decimal-comma option can rewrite.
  DbfBytes table;
  table.Field("A", 'C', 6).Field("B", 'N', 5, 1);
  table.Row({"r1", "1.5"});
  // The leading '=' makes this the one value the guard prefixes with an apostrophe, which is where
  // the count of 1 in the "guarded" message comes from.
  table.Row({"=1+1", "-2.5"});
  // The '*' marks this record deleted. It is left out by default, giving the "1 ... nicht
  // exportiert" message. It appears with '*' in a leading _DELETED column when marked records are
  // included.
  table.Row({"r3", "3.0"}, '*');
  return table.Build();
}

}  // namespace

// Registering the std::function type lets QTest::addColumn and QFETCH carry dialog actions in data
// rows. An empty DialogWork() stands for leaving the dialog as it opens.
Q_DECLARE_METATYPE(DialogWork)

class CsvDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void exportDialogOffersFilterOnlyWithOne_data() {
    QTest::addColumn<bool>("filterActive");
    QTest::newRow("filter active") << true;
    QTest::newRow("no filter") << false;
  }
  // The filter-only box is enabled and preset to checked exactly when a filter is active. The
  // other export choices start as a comma with no byte-order mark.
  void exportDialogOffersFilterOnlyWithOne() {
    QFETCH(bool, filterActive);
    CsvExportDialog dialog(filterActive);
    auto* filtered = Child<QCheckBox>(dialog, "CsvFilteredOnly");
    QCOMPARE(filtered->isEnabled(), filterActive);
    QCOMPARE(dialog.FilteredOnly(), filterActive);
    QCOMPARE(filtered->text(), QString("Nur gefilterte Datensätze"));
    QCOMPARE(dialog.Options().Separator, ',');
    QVERIFY(!dialog.Options().ByteOrderMark);
    // The braces fill the separator and then the byte-order flag, as the two checks after it read
    // them back.
    dialog.SetOptions({';', true});
    QCOMPARE(dialog.Options().Separator, ';');
    QVERIFY(dialog.Options().ByteOrderMark);
  }

  // The new choices start as the library's defaults, and each one the
  // dialog is given comes back out of it.
  void exportDialogKeepsItsChoices() {
    CsvExportDialog dialog(false);
    QVERIFY(!dialog.Options().DecimalComma);
    QVERIFY(!dialog.Options().IncludeDeleted);
    QVERIFY(dialog.Options().GuardFormulas);
    QCOMPARE(Child<QCheckBox>(dialog, "CsvGuardFormulas")->text(),
             QString("Formeln entschärfen (' vor =, +, -, @)"));
    // There are 3 separators times 8 bit patterns, so 24 combinations. Bit 1 maps to DecimalComma,
    // bit 2 to IncludeDeleted, bit 4 to GuardFormulas. For example, bits = 5 sets the decimal
    // comma and guarding and leaves marked records out.
    for (const char separator : {',', ';', '\t'})
      for (int bits = 0; bits < 8; ++bits) {
        CsvExportOptions chosen;
        chosen.Separator = separator;
        chosen.DecimalComma = bits & 1;
        chosen.IncludeDeleted = bits & 2;
        chosen.GuardFormulas = bits & 4;
        dialog.SetOptions(chosen);
        const CsvExportOptions back = dialog.Options();
        QCOMPARE(back.Separator, separator);
        QCOMPARE(back.DecimalComma, chosen.DecimalComma);
        QCOMPARE(back.IncludeDeleted, chosen.IncludeDeleted);
        QCOMPARE(back.GuardFormulas, chosen.GuardFormulas);
      }
    // Picking the semicolon offers the decimal comma with it.
    Child<QRadioButton>(dialog, "CsvComma")->setChecked(true);
    // The loop ends on tab with all three flags set. Choosing comma and then semicolon makes the
    // semicolon click a real change of radio state, so the dialog reacts to it.
    Child<QRadioButton>(dialog, "CsvSemicolon")->setChecked(true);
    QVERIFY(dialog.Options().DecimalComma);
  }

  // What the user picks in the dialog is what the file holds, and the
  // message afterwards names the records left out and the values guarded.
  void exportChoicesReachTheFile_data() {
    QTest::addColumn<DialogWork>("work");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");  // "" when none is shown
    // The message parts are joined with "\r\n", in the order written, skipped, guarded. A part
    // appears only when its count is non-zero.
    const QString written = "Die CSV-Datei \"out.csv\" wurde geschrieben.\r\n";
    const QString skipped = "1 als gelöscht markierte Datensätze wurden nicht exportiert.";
    const QString guarded =
        "1 Werte, die eine Tabellenkalkulation als Formel ausführen würde, beginnen mit einem Apostroph (').";
    // With the defaults the output uses a comma and a point, leaves r3 out and guards "=1+1". That
    // gives one skipped record and one guarded value.
    QTest::newRow("defaults") << DialogWork() << QByteArray("A,B\r\nr1,1.5\r\n'=1+1,-2.5\r\n")
                              << written + skipped + "\r\n" + guarded;
    // Picking the semicolon brings the decimal comma with it, so 1.5 becomes 1,5 without the
    // decimal-comma box being touched here.
    QTest::newRow("semicolon brings the decimal comma")
        << Choose(true, false, false) << QByteArray("A;B\r\nr1;1,5\r\n'=1+1;-2,5\r\n")
        << written + skipped + "\r\n" + guarded;
    // Nothing is skipped or guarded, and the expected message is empty. Success alone shows no
    // box, so the logged kinds stop at "save".
    QTest::newRow("tab, marked records, raw formulas")
        << Tick("CsvTab", {"CsvIncludeDeleted"})
        << QByteArray("_DELETED\tA\tB\r\n\tr1\t1.5\r\n\t=1+1\t-2.5\r\n*\tr3\t3.0\r\n") << QString();
    // A decimal comma inside comma-separated output contains the separator, so those values are
    // quoted, for example "1,5". Marked records are included, so only the guarded line follows the
    // written line.
    QTest::newRow("comma with decimal comma, guarded")
        << Tick("CsvComma", {"CsvDecimalComma", "CsvGuardFormulas", "CsvIncludeDeleted"})
        << QByteArray("_DELETED,A,B\r\n,r1,\"1,5\"\r\n,'=1+1,\"-2,5\"\r\n*,r3,\"3,0\"\r\n")
        << written + guarded;
  }
  void exportChoicesReachTheFile() {
    QFETCH(DialogWork, work);
    TempDir dir;
    TSimpleDBase table;
    // DBreadFile returns 0 on success. The table is read from a temporary .dbf holding the three
    // mixed records.
    QCOMPARE(table.DBreadFile(dir.Write("t.dbf", MixedRecords())), 0);
    const QString target = QString::fromStdString(dir.Path("out.csv"));
    FakePrompter prompts;
    // The prompter answers the options dialog with Accepted after running the row's action on it,
    // then hands out the target path to the save dialog.
    prompts.DialogResult(QDialog::Accepted, work);
    prompts.Path(target);
    // A null filter pointer means there is no active filter, so every live record is a candidate.
    QVERIFY(ExportCsvCommand(nullptr, prompts, table, nullptr, target));
    QTEST(ReadAll(target), "file");
    QFETCH(QString, message);
    QStringList expected{"dialog", "save"};
    // A message box is expected only when the row names a message.
    if (!message.isEmpty()) expected << "message";
    QCOMPARE(Kinds(prompts), expected);
    // The text is compared only when the last prompt really was a message box. Otherwise an empty
    // string stands for "no message", matching the rows that expect none.
    QCOMPARE(prompts.Log.last().Kind == "message" ? prompts.Log.last().Text : QString(), message);
    prompts.Verify();
  }

  // A failed export says why in the window's words and leaves the old
  // file as it was.
  void exportFailureSaysWhy() {
    TempDir dir;
    TSimpleDBase table;
    QCOMPARE(table.DBreadFile(dir.Write("t.dbf", FiveRecords(false))), 0);
    // The "gone" folder is never created, so the write has to fail and the message must name that
    // folder's full path.
    const QString target = QString::fromStdString(dir.Path("gone/out.csv"));
    FakePrompter prompts;
    prompts.DialogResult(QDialog::Accepted);
    prompts.Path(target);
    // On failure the command returns false after the dialog and the save prompt, and shows exactly
    // one message.
    QVERIFY(!ExportCsvCommand(nullptr, prompts, table, nullptr, target));
    QCOMPARE(Kinds(prompts), (QStringList{"dialog", "save", "message"}));
    QCOMPARE(
        prompts.Log.last().Text,
        QString(
            "Die CSV-Datei \"out.csv\" konnte nicht geschrieben werden.\r\nDen Ordner \"%1\" gibt es nicht.")
            .arg(QString::fromStdString(dir.Path("gone"))));
    prompts.Verify();
  }

  void exportCommand_data() {
    // The filter lists record 4 before record 2. The filtered row expects r4 before r2, so the
    // output follows the filter's order, not the record order.
    QTest::addColumn<bool>("filter");  // a filter showing records 4 and 2
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<int>("dialogResult");
    QTest::addColumn<DialogWork>("work");
    QTest::addColumn<QString>("path");  // "" cancels the file dialog
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QByteArray>("file");
    // FiveRecords(false) holds r1 to r5 in A, with B counting down from 5 to 1. This is the whole
    // table in comma form with no byte-order mark.
    const QByteArray all = "A,B\r\nr1,5\r\nr2,4\r\nr3,3\r\nr4,2\r\nr5,1\r\n";
    const QStringList asked{"dialog", "save"};
    QTest::newRow("every record") << false << false << int(QDialog::Accepted) << DialogWork() << "out.csv"
                                  << QList<int>() << true << asked << all;
    QTest::newRow("semicolon and byte-order mark")
        << false << false << int(QDialog::Accepted) << Choose(true, true, false) << "out.csv" << QList<int>()
        << true << asked
        << QByteArray(
               "\xEF\xBB\xBF"
               "A;B\r\nr1;5\r\nr2;4\r\nr3;3\r\nr4;2\r\nr5;1\r\n");
    QTest::newRow("filtered records by default")
        << true << false << int(QDialog::Accepted) << DialogWork() << "out.csv" << QList<int>() << true
        << asked << QByteArray("A,B\r\nr4,2\r\nr2,4\r\n");
    QTest::newRow("filter active, every record chosen")
        << true << false << int(QDialog::Accepted) << Choose(false, false, false) << "out.csv" << QList<int>()
        << true << asked << all;
    // After a rejected options dialog only "dialog" is logged and no file appears. The "unused"
    // path is never scripted (see the check on the dialog result).
    QTest::newRow("options cancelled") << false << false << int(QDialog::Rejected) << DialogWork() << "unused"
                                       << QList<int>() << false << QStringList{"dialog"} << QByteArray();
    // An empty path scripts the save dialog as cancelled. The command then writes nothing and
    // shows no further prompt.
    QTest::newRow("file dialog cancelled") << false << false << int(QDialog::Accepted) << DialogWork() << ""
                                           << QList<int>() << false << asked << QByteArray();
    // An existing target raises a warning after the save dialog. Answering No returns false and
    // leaves the file holding "old".
    QTest::newRow("existing file kept") << false << true << int(QDialog::Accepted) << DialogWork()
                                        << "out.csv" << QList<int>{int(Prompter::Button::No)} << false
                                        << QStringList{"dialog", "save", "warning"} << QByteArray("old");
    QTest::newRow("existing file replaced")
        << false << true << int(QDialog::Accepted) << DialogWork() << "out.csv"
        << QList<int>{int(Prompter::Button::Yes)} << true << QStringList{"dialog", "save", "warning"} << all;
  }
  void exportCommand() {
    QFETCH(bool, filter);
    QFETCH(bool, targetExists);
    QFETCH(int, dialogResult);
    QFETCH(DialogWork, work);
    QFETCH(QString, path);
    QFETCH(QList<int>, answers);
    TempDir dir;
    TSimpleDBase table;
    QCOMPARE(table.DBreadFile(dir.Write("t.dbf", FiveRecords(false))), 0);
    const QString target = QString::fromStdString(dir.Path("out.csv"));
    // Writes "old" first, so the overwrite rows can tell a kept file from a replaced one.
    if (targetExists) dir.Write("out.csv", "old");
    FakePrompter prompts;
    prompts.DialogResult(dialogResult, work);
    // A path is scripted only after an accepted options dialog, because a rejected one ends the
    // command before the save dialog.
    if (dialogResult == QDialog::Accepted)
      prompts.Path(path.isEmpty() ? QString() : QString::fromStdString(dir.Path(path.toStdString())));
    for (int answer : answers)
      prompts.Answer(static_cast<Prompter::Button>(answer));
    // The rows vector is passed only when the row turns the filter on. Otherwise the command gets
    // a null pointer.
    const std::vector<uint32_t> rows{4, 2};
    QTEST(ExportCsvCommand(nullptr, prompts, table, filter ? &rows : nullptr, target), "written");
    QTEST(Kinds(prompts), "shown");
    QTEST(ReadAll(target), "file");
    prompts.Verify();
  }

  void importDialog_data() {
    QTest::addColumn<QByteArray>("bytes");
    // -1 leaves the separator the dialog detected. Any other value is a character code that
    // replaces it.
    QTest::addColumn<int>("separator");  // -1: leave the dialog's choice
    QTest::addColumn<bool>("canImport");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QString>("firstValue");
    // The header names come back upper-cased as field names. "1.5" and "22" make BETRAG numeric
    // with one decimal.
    QTest::newRow("good file") << QByteArray("Name,Betrag\r\nAnna,1.5\r\nBen,22\r\n") << -1 << true
                               << "NAME C 10,0; BETRAG N 5,1"
                               << ""
                               << "Anna";
    // In a file detected as semicolon-separated, "1,5" counts as a number with one decimal. The
    // preview still shows the raw text "1,5".
    QTest::newRow("semicolon detected") << QByteArray("a;b\n1,5;x\n") << -1 << true << "A N 5,1; B C 1,0"
                                        << ""
                                        << "1,5";
    QTest::newRow("comma chosen for a semicolon file")
        << QByteArray("a;b\n1,5;x\n") << int(',') << false << "A_B C 1,0"
        << "Zeile 2: 2 Werte statt 1 wie in der ersten Zeile."
        << "";
    // The single high byte in the input is read as code page 1252. The preview shows the same word
    // in UTF-8 form.
    QTest::newRow("1252 guessed") << QByteArray("Ort\nK\xF6ln\n") << -1 << true << "ORT C 10,0"
                                  << ""
                                  << "K\xC3\xB6ln";
    QTest::newRow("bad lines keep OK disabled")
        << QByteArray("a,b\n1,2\n3\n") << -1 << false << "A N 1,0; B N 1,0"
        << "Zeile 3: 1 Werte statt 2 wie in der ersten Zeile."
        << "1";
  }
  void importDialog() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, separator);
    TempDir dir;
    CsvImportDialog dialog(QString::fromStdString(dir.Write("in.csv", bytes.toStdString())));
    // Options are read, changed and written back whole, so only the separator differs from what
    // the dialog detected.
    if (separator >= 0) {
      CsvImportOptions options = dialog.Options();
      options.Separator = static_cast<char>(separator);
      dialog.SetOptions(options);
    }
    // CanImport and the enabled state of the OK button are checked against the same column, so the
    // two must agree.
    QTEST(dialog.CanImport(), "canImport");
    QTEST(Child<QPushButton>(dialog, "ButtonOK")->isEnabled(), "canImport");
    QTEST(Fields(*Child<QTableWidget>(dialog, "CsvFields")), "fields");
    QTEST(Child<QPlainTextEdit>(dialog, "CsvErrors")->toPlainText(), "errors");
    auto* preview = Child<QTableWidget>(dialog, "CsvPreview");
    // An empty preview reads as "", which is what the refused row expects.
    QTEST(preview->rowCount() > 0 ? preview->item(0, 0)->text() : QString(), "firstValue");
  }

  // Changing a choice in the dialog reads the file again with it.
  void importDialogFollowsItsChoices() {
    TempDir dir;
    // The data line is two two-byte UTF-8 sequences. The file is detected as code page 65001, and
    // the column needs 2 characters of text in the default target.
    CsvImportDialog dialog(QString::fromStdString(dir.Write("in.csv", "a\n\xC3\xA4\xC3\xA4\n")));
    QCOMPARE(dialog.Options().SourceCodePage, uint16_t(65001));
    QCOMPARE(dialog.Analysis().Columns.at(0).Needs.Text, uint8_t(2));
    auto* target = Child<QComboBox>(dialog, "CsvTargetCodePage");
    // With UTF-8 as the target code page, each of the two characters takes 2 bytes, so the same
    // column now needs 4.
    target->setCurrentIndex(target->findData(65001));
    QCOMPARE(dialog.Analysis().Columns.at(0).Needs.Text, uint8_t(4));
    auto* encoding = Child<QComboBox>(dialog, "CsvEncoding");
    // Re-reading the file as 1252 turns each of the four bytes into its own character. The preview
    // then holds four characters, given here in their UTF-8 form.
    encoding->setCurrentIndex(encoding->findData(1252));
    QCOMPARE(Child<QTableWidget>(dialog, "CsvPreview")->item(0, 0)->text(),
             QString::fromUtf8("\xC3\x83\xC2\xA4\xC3\x83\xC2\xA4"));
  }

  void importCommand_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("chooseFile");
    // -1 means no dialog result is scripted, because the command must stop before the import
    // dialog.
    QTest::addColumn<int>("dialogResult");  // -1: no dialog expected
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("imported") << QByteArray("a,b\nx,1\n") << true << int(QDialog::Accepted) << true
                              << QStringList{"open", "dialog"} << "";
    QTest::newRow("file dialog cancelled")
        << QByteArray("a\n") << false << -1 << false << QStringList{"open"} << "";
    QTest::newRow("import dialog cancelled") << QByteArray("a\n") << true << int(QDialog::Rejected) << false
                                             << QStringList{"open", "dialog"} << "";
    // An empty file, or one of null bytes, is refused right after the open dialog with a message,
    // and no import dialog is shown.
    QTest::newRow("empty file needs no dialog")
        << QByteArray() << true << -1 << false << QStringList{"open", "message"}
        << "Die CSV-Datei \"in.csv\" kann nicht importiert werden.\r\nDie Datei ist leer.";
    QTest::newRow("zero bytes need no dialog")
        << QByteArray(4096, '\0') << true << -1 << false << QStringList{"open", "message"}
        << "Die CSV-Datei \"in.csv\" kann nicht importiert werden.\r\nDie Datei enthält Nullbytes: Sie ist "
           "keine Textdatei, sondern binär (oder UTF-16, das nicht gelesen wird).";
    // Bad lines do not stop the dialog from being accepted. The command itself refuses afterwards
    // and shows the first bad line.
    QTest::newRow("bad lines refused after the dialog")
        << QByteArray("a,b\n1\n") << true << int(QDialog::Accepted) << false
        << QStringList{"open", "dialog", "message"}
        << "Die CSV-Datei \"in.csv\" wurde nicht importiert.\r\nZeile 2: 1 Werte statt 2 wie in der ersten "
           "Zeile.";
  }
  void importCommand() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, chooseFile);
    QFETCH(int, dialogResult);
    QFETCH(bool, imported);
    TempDir dir;
    const QString path = QString::fromStdString(dir.Write("in.csv", bytes.toStdString()));
    FakePrompter prompts;
    // An empty path scripts the open dialog as cancelled.
    prompts.Path(chooseFile ? path : QString());
    if (dialogResult >= 0) prompts.DialogResult(dialogResult);
    QString chosen;
    // The command returns the new table only on success, and writes the chosen path only then.
    // Otherwise `chosen` stays empty.
    const std::unique_ptr<TSimpleDBase> table = ImportCsvCommand(nullptr, prompts, &chosen);
    QCOMPARE(table != nullptr, imported);
    QCOMPARE(chosen, imported ? path : QString());
    QTEST(Kinds(prompts), "shown");
    QFETCH(QString, message);
    QCOMPARE(prompts.Log.last().Kind == "message" ? prompts.Log.last().Text : QString(), message);
    if (table) {
      std::string value;
      // In the "imported" row the first data value is "x", so record 1, field 1 here is the first
      // value under the header.
      table->DBreadData(1, 1, value);
      QCOMPARE(value, std::string("x"));
    }
    prompts.Verify();
  }

  // Type, length and decimals typed into the field list are taken, and a
  // choice that would cut or refuse a value keeps OK disabled, saying why.
  void importDialogTakesEditedTypes_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("problem");
    // The file holds one value, 1.25, which is guessed as PREIS N 5,2. Column 2 of the field list
    // is the type, 3 the length and 4 the decimals.
    QTest::newRow("number as text") << 2 << "c" << "PREIS C 5,0" << "";
    // An unknown type is still shown as typed, but it blocks the import with the list of allowed
    // types.
    QTest::newRow("no such type") << 2 << "x" << "PREIS X 5,2" << "PREIS: Der Typ ist C, N, F, L oder D.";
    QTest::newRow("wider number") << 3 << "12" << "PREIS N 12,2" << "";
    // A length of 3 with 2 decimals breaks the rule that a number needs two more digits than
    // decimals, since 3 < 2 + 2.
    QTest::newRow("too narrow") << 3 << "3" << "PREIS N 3,2" << "PREIS: Eine Zahl hat höchstens 20 Stellen und 15 Dezimalen, zwei Stellen mehr als Dezimalen.";
    // 1.25 has 2 decimals, so 1 would round it, and the import is refused.
    QTest::newRow("decimals lost") << 4 << "1" << "PREIS N 5,1" << "PREIS: Werte haben 2 Dezimalen; weniger würden sie runden.";
    // Choosing D sets the length to 8 with no decimals. It is refused because 1.25 is not a date.
    QTest::newRow("date for numbers") << 2 << "D" << "PREIS D 8,0" << "PREIS: Nicht jeder Wert ist ein Datum.";
  }
  void importDialogTakesEditedTypes() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    TempDir dir;
    CsvImportDialog dialog(QString::fromStdString(dir.Write("in.csv", "Preis\n1.25\n")));
    auto* fields = Child<QTableWidget>(dialog, "CsvFields");
    QCOMPARE(Fields(*fields), QString("PREIS N 5,2"));
    // Editing the cell's text is all it takes for the dialog to take the change, as the following
    // checks show.
    fields->item(0, column)->setText(text);
    QTEST(Fields(*fields), "fields");
    const CsvColumn& taken = dialog.Analysis().Columns.at(0);
    // The analysed column must match what the list shows, so the display and the options the
    // import uses cannot drift apart.
    QCOMPARE(QStringLiteral("PREIS %1 %2,%3").arg(QLatin1Char(taken.Type)).arg(taken.Length).arg(taken.Decimals),
             Fields(*fields));
    QCOMPARE(dialog.CanImport(), problem.isEmpty());
    QCOMPARE(Child<QPushButton>(dialog, "ButtonOK")->isEnabled(), problem.isEmpty());
    QCOMPARE(Child<QPlainTextEdit>(dialog, "CsvErrors")->toPlainText(), problem);
  }

  // The ragged-lines choice reads the file again with it.
  void importDialogPadsOrSkipsRaggedLines() {
    TempDir dir;
    CsvImportDialog dialog(QString::fromStdString(dir.Write("in.csv", "a,b\n1,2\n3\n")));
    QVERIFY(!dialog.CanImport());
    auto* ragged = Child<QComboBox>(dialog, "CsvRagged");
    // Padding fills the short line, keeping 2 data rows and making import possible. Skipping it
    // below leaves 1 row.
    ragged->setCurrentIndex(ragged->findData(int(CsvRagged::Pad)));
    QVERIFY(dialog.CanImport());
    QCOMPARE(dialog.Analysis().Rows, uint64_t(2));
    QVERIFY(Child<QLabel>(dialog, "CsvSummary")->text().contains("1 Zeilen aufgefüllt"));
    ragged->setCurrentIndex(ragged->findData(int(CsvRagged::Skip)));
    QCOMPARE(dialog.Analysis().Rows, uint64_t(1));
    QVERIFY(Child<QLabel>(dialog, "CsvSummary")->text().contains("1 Zeilen übersprungen"));
    QCOMPARE(dialog.Options().Ragged, CsvRagged::Skip);
  }

  // The file changed while the dialog was open: refused, no table.
  void importCommandRefusesAChangedFile() {
    TempDir dir;
    const QString path = QString::fromStdString(dir.Write("in.csv", "a\nx\n"));
    FakePrompter prompts;
    // The action runs while the dialog is showing, before it returns Accepted. It adds a line to
    // the same file, so the check against the previewed contents fails. `dir` is captured by
    // reference so the write reaches the same folder.
    prompts.Path(path).DialogResult(QDialog::Accepted, [&](QDialog&) { dir.Write("in.csv", "a\nx\ny\n"); });
    QVERIFY(!ImportCsvCommand(nullptr, prompts));
    QCOMPARE(Kinds(prompts), QStringList({"open", "dialog", "message"}));
    QCOMPARE(prompts.Log.last().Text, QString("Die CSV-Datei \"in.csv\" wurde nicht importiert.\r\nDie Datei hat "
                                              "sich seit der Vorschau geändert; bitte erneut importieren."));
    prompts.Verify();
  }

  // "In die geöffnete Tabelle importieren": the rows go behind the open
  // table's records, columns to the fields of their names, as one undo
  // step; a value that does not fit leaves the table as it was.
  void importIntoTheOpenTable() {
    WindowFixture window;
    DbfBytes table;
    // The open table has NAME as 6 characters and PREIS as numeric, 6 wide with 2 decimals, and
    // holds one record, "Alt".
    table.LanguageDriver(0x03).Field("NAME", 'C', 6).Field("PREIS", 'N', 6, 2);
    table.Row({"Alt", "1.00"});
    window.Open(window.Write("t.dbf", table.Build()));
    QCOMPARE(Child<QAction>(*window.Form, "FileImportCsvIntoTableAction")->text(),
             QString("In die geöffnete Tabelle importieren"));

    // The CSV header names fields in any case: "name" and "Preis" find NAME and PREIS, while
    // "Farbe" has no field. The empty Preis in the second line leaves that record's price blank.
    window.Prompts.Path(window.Write("neu.csv", "Preis;Farbe;name\n2,5;rot;Anna\n;blau;Bert\n"))
        .DialogResult(QDialog::Accepted, [](QDialog& D) {
          // Row 1 of the field list is the Farbe column, and it shows that it will not be carried
          // over.
          QCOMPARE(Child<QTableWidget>(D, "CsvFields")->item(1, 1)->text(), QString("(nicht übernommen)"));
          QVERIFY(Child<QLabel>(D, "CsvSummary")->text().contains("nicht übernommen: Farbe"));
        });
    TriggerAction(*window.Form, "FileImportCsvIntoTableAction");
    QCOMPARE(Kinds(window.Prompts), QStringList({"open", "dialog"}));
    TSimpleDBase& engine = *window.Form->Table().Engine();
    // Two CSV lines are appended behind the one existing record, giving 3.
    QCOMPARE(engine.Table.RecordCount, 3u);
    // Value takes the field first and the record second: "Anna" lands in NAME of record 2, padded
    // to 6 characters.
    QCOMPARE(window.Value(1, 2), std::string("Anna  "));
    // "2,5" from the semicolon file is stored right-aligned in 6 characters with 2 decimals.
    QCOMPARE(window.Value(2, 2), std::string("  2.50"));
    QCOMPARE(window.Value(1, 3), std::string("Bert  "));
    QCOMPARE(window.Form->Table().GridModel()->RecordCount(), 3);
    QVERIFY(engine.IsModified());

    // A single undo removes both appended records, so the whole import was one undo step.
    TriggerAction(*window.Form, "EditUndoAction");
    QCOMPARE(engine.Table.RecordCount, 1u);
    QCOMPARE(window.Form->Table().GridModel()->RecordCount(), 1);
    QCOMPARE(window.Value(1, 1), std::string("Alt   "));
    window.Prompts.Verify();

    window.Prompts.Clear();
    window.Prompts.Path(window.Write("lang.csv", "NAME\nKurz\nViel zu lang\n")).DialogResult(QDialog::Accepted);
    TriggerAction(*window.Form, "FileImportCsvIntoTableAction");
    QCOMPARE(window.Prompts.Log.last().Text,
             QString("Die CSV-Datei \"lang.csv\" wurde nicht importiert; die Tabelle ist unverändert.\r\n"
                     "Zeile 3, Spalte 1 (NAME): Der Wert ist 12 Bytes lang, das Feld nur 6."));
    // "Kurz" would have fit, but nothing is appended: a failing value refuses the whole import.
    QCOMPARE(engine.Table.RecordCount, 1u);
    QCOMPARE(window.Form->Table().GridModel()->RecordCount(), 1);
    window.Prompts.Verify();
  }
};

// QTEST_MAIN creates the application object the widgets need. The .moc include below is required
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(CsvDialogsTest)
#include "CsvDialogsTest.moc"
