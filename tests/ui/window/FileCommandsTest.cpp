// New, Open, Save, Save As and closing: their questions, messages and the
// state and files they leave behind.
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "Clock.h"
#include "DbfBytes.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

// The question every closing or New asks about the fresh table; the exact text, with its \r\n
// break and quoted name, is compared, while Open's own question differs in form, with no quotes
// and a blank before "Shall".
const QString kSaveChangesNew = QStringLiteral("File \"New.dbf\"\r\nShall I save the Unsaved Changes ?");
// Save's own confirmation; the two blanks on each side of the quoted name are part of what is
// compared.
const QString kSaveQuestionNew =
    QStringLiteral("Do You really want to SAVE all changes\r\nin file  \"New.dbf\"  ?");

// A two-field table whose padding shows in the checks: NAME is C(6), so "Bert" reads back as "Bert
// ", and QTY is N(4), so 7 reads back right-aligned as "   7".
std::string TwoRecords() {
  DbfBytes table;
  table.Field("NAME", 'C', 6).Field("QTY", 'N', 4);
  table.Row({"Anna", "12"}).Row({"Bert", "7"});
  return table.Build();
}

}  // namespace

// Registering the answer type lets it be a QTest data column, both alone and inside QList<B>.
Q_DECLARE_METATYPE(Prompter::Button)

class FileCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Every save writes today's date; the tests fix it to 17 December 2026
  // so that the files they expect are the same on every day.
  void init() {
    // Three header bytes (year counted from 1900, then month and day), the same ones passed to
    // LastUpdate below, so a saved file can be compared byte for byte with one built apart.
    const uint8_t today[3] = {126, 12, 17};
    // Fixed before the fixture builds the window, so any save made during the test already uses
    // it.
    DbaseFile::SetTodayForTests(today);
    Window = std::make_unique<WindowFixture>();
  }
  void cleanup() {
    Prompts().Verify();
    Window.reset();
    // Cleared only after the window is gone, since destroying it is the last thing that could
    // still save.
    DbaseFile::SetTodayForTests(nullptr);
  }

  void NewWithoutChangesAsksNothing() {
    // The write makes the table differ, and clearing Modified by hand then tests that New goes by
    // the flag alone and asks nothing.
    Form().Table().Engine()->DBwriteData("x", 1, 1);
    Form().Table().Engine()->Table.Modified = false;
    TriggerAction(Form(), "FileNewAction");
    QVERIFY(Prompts().Log.isEmpty());
    // Ten blanks because the new table's single field NEW_DB is C(10), as the saved files below
    // show.
    QCOMPARE(Form().Table().Cells(1, 1), QString(10, QLatin1Char(' ')));
    QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());
  }

  // Yes runs Save with its own question; the new table comes once the
  // changes are saved, and a cancelled save keeps everything, as Cancel
  // does: the changes are never dropped behind the user's Yes.
  void NewWithChangesAsksFirst_data() {
    // Answers are queued in the order the prompts come; Texts lists every prompt shown; Renewed
    // says the grid holds the new table; Written says New.dbf exists in the fixture's folder.
    QTest::addColumn<QList<B>>("Answers");
    QTest::addColumn<QStringList>("Texts");
    QTest::addColumn<bool>("Renewed");
    QTest::addColumn<bool>("Written");
    // Yes to the changes question leads to Save's question; Cancel there keeps the table and its
    // Modified flag, and writes nothing.
    QTest::newRow("Yes then Cancel") << QList<B>{B::Yes, B::Cancel}
                                     << QStringList{kSaveChangesNew, kSaveQuestionNew} << false << false;
    QTest::newRow("Yes then Yes") << QList<B>{B::Yes, B::Yes}
                                  << QStringList{kSaveChangesNew, kSaveQuestionNew} << true << true;
    QTest::newRow("No") << QList<B>{B::No} << QStringList{kSaveChangesNew} << true << false;
    QTest::newRow("Cancel") << QList<B>{B::Cancel} << QStringList{kSaveChangesNew} << false << false;
  }
  void NewWithChangesAsksFirst() {
    QFETCH(QList<B>, Answers);
    QFETCH(QStringList, Texts);
    QFETCH(bool, Renewed);
    QFETCH(bool, Written);
    // Writing through the engine marks the table modified, and the view update puts the text into
    // the grid, which is read back below.
    Form().Table().Engine()->DBwriteData("changed", 1, 1);
    TriggerAction(Form(), "ViewUpdateAction");
    for (B answer : Answers)
      Prompts().Answer(answer);
    TriggerAction(Form(), "FileNewAction");
    QCOMPARE(Prompts().Texts(), Texts);
    // Trimmed because the C(10) cell holds "changed" padded with three blanks.
    QCOMPARE(Form().Table().Cells(1, 1).trimmed(), Renewed ? QString() : QStringLiteral("changed"));
    QCOMPARE(Form().Table().Engine()->Table.Modified, !Renewed);
    QCOMPARE(QFile::exists(Window->PathOf("New.dbf")), Written);
  }

  void OpenLoadsTheTableAndSelectsTheFirstCell() {
    const QString path = Window->Write("kunden.dbf", TwoRecords());
    Form().Table().Engine()->DBwriteData("x", 1, 1);
    // No lets Open go on without saving; the queued path is what the file dialog returns, and the
    // dialog's filter text is logged as the second prompt.
    Prompts().Answer(B::No).Path(path);
    TriggerAction(Form(), "FileOpenAction");
    QCOMPARE(Prompts().Texts(),
             QStringList({QStringLiteral("File New.dbf\r\n Shall I save the Unsaved Changes ?"),
                          QStringLiteral("Dbase File (*.dbf)")}));
    QCOMPARE(Form().Table().FileName(), QStringLiteral("kunden.dbf"));
    // The folder is kept with a trailing slash.
    QCOMPARE(Form().Table().FileDir(), QString::fromStdString(Window->Dir.Dir()) + QStringLiteral("/"));
    QCOMPARE(Form().Table().PanelText(0), QStringLiteral("kunden.dbf"));
    QCOMPARE(Form().Table().Cells(2, 2), QStringLiteral("   7"));
    QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QVERIFY(!Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    QVERIFY(Form().Table().IsCellSelected());
    QCOMPARE(Form().Table().SelectedColumn(), 1);
    QCOMPARE(Form().Table().SelectedRecordRow(), 1);
    // The box shows the first cell without the padding that the C(6) grid cell carries.
    QCOMPARE(Child<QLineEdit>(Form(), "EditInput")->text(), QStringLiteral("Anna"));
    // The third panel describes the selected field, NAME: length 6, type C, no decimals.
    QCOMPARE(Form().Table().PanelText(2), QStringLiteral("FLength = 6  FType = C  DigitsAfter = 0"));
    // The sort menu is rebuilt with one entry per field: two here, the second titled "2  QTY" with
    // an object name numbered the same.
    QCOMPARE(Child<QMenu>(Form(), "MenuItemSortDB")->actions().size(), 2);
    QCOMPARE(Child<QMenu>(Form(), "MenuItemSortDB")->actions().at(1)->text(), QStringLiteral("2  QTY"));
    QCOMPARE(Child<QMenu>(Form(), "MenuItemSortDB")->actions().at(1)->objectName(),
             QStringLiteral("MenuItemSortField2"));
    // Every column, the marks included, is sized to its content: the marks'
    // column to the wider of its title "Flag" and a mark, plus a header
    // margin on either side of the text and of the cell.
    QHeaderView* marks = Child<QTableView>(Form(), "StringGrid1")->verticalHeader();
    const int margin = marks->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, marks);
    const int text = qMax(marks->fontMetrics().horizontalAdvance(QStringLiteral("Flag")),
                          marks->fontMetrics().horizontalAdvance(QStringLiteral("*")));
    // Four margins: one on each side of the text, and one on each side of the cell.
    QCOMPARE(Form().Table().ColWidth(0), text + 4 * margin);
    QVERIFY(text + 4 * margin != 40);  // else the check above would not see a missed sizing
  }

  void OpenCancelledAtTheQuestionDoesNothing() {
    Form().Table().Engine()->DBwriteData("x", 1, 1);
    // Cancel at the first question stops Open before the dialog: one prompt only, the sort menu
    // still holds the single entry of the new table, and the change stays marked.
    Prompts().Answer(B::Cancel);
    TriggerAction(Form(), "FileOpenAction");
    QCOMPARE(Prompts().Log.size(), 1);
    QCOMPARE(Child<QMenu>(Form(), "MenuItemSortDB")->actions().size(), 1);
    QVERIFY(Form().Table().Engine()->Table.Modified);
  }

  void OpenCancelledInTheDialogStillRebuildsTheSortMenu() {
    // An empty path is a cancelled dialog; no question comes first, since nothing has changed.
    Prompts().Path(QString());
    TriggerAction(Form(), "FileOpenAction");
    QCOMPARE(Form().Table().FileName(), QStringLiteral("New.dbf"));
    QCOMPARE(Child<QMenu>(Form(), "MenuItemSortDB")->actions().size(), 1);
    // Row 0 of the grid holds the field names, so the single entry reads "1  NEW_DB".
    QCOMPARE(Child<QMenu>(Form(), "MenuItemSortDB")->actions().at(0)->text(),
             QStringLiteral("1  ") + Form().Table().Cells(1, 0));
  }

  // A failed load is named in words where it can be, names the file, and
  // leaves the window's names, grid and save commands as they were.
  void OpenFailuresAreReported_data() {
    // Reason is the code line and Help the explanation after the path; an empty Reason marks the
    // folder case, whose text is built apart below.
    QTest::addColumn<QString>("File");
    QTest::addColumn<QString>("Reason");
    QTest::addColumn<QString>("Help");
    // The code, the file, then what it means and what to do.
    QTest::newRow("missing") << QStringLiteral("gone.dbf") << QStringLiteral("IO error code -33051")
                             << QStringLiteral(
                                    "\r\rDie Datei wurde nicht gefunden; "
                                    "vielleicht wurde sie inzwischen verschoben oder gelöscht.");
    QTest::newRow("not a table") << QStringLiteral("sql.dbf") << QStringLiteral("IO error code -33013")
                                 << QStringLiteral(
                                        "\r\rOrvella kann diese Tabelle nicht lesen: "
                                        "ihr Versionsbyte 0x8E steht für dBase IV mit SQL-Tabelle. Bitte "
                                        "dort als dBase III speichern.");
    QTest::newRow("empty") << QStringLiteral("empty.dbf") << QStringLiteral("IO error code -33011")
                           << QStringLiteral(
                                  "\r\rDie Datei ist leer; sie enthält keine "
                                  "Tabelle.");
    // A folder never reaches the engine: it is called a folder.
    QTest::newRow("folder") << QStringLiteral("tables.dbf") << QString() << QString();
    // The header's count is looked at before the file's size, so no count
    // the grid cannot hold ever reaches it.
    QTest::newRow("more records than the grid shows")
        << QStringLiteral("many.dbf") << QStringLiteral("IO error code -33017")
        << QStringLiteral(
               "\r\rDie Tabelle hat laut ihrem Kopf mehr als 2.147.483.647 Datensätze; so "
               "viele kann Orvella im Fenster nicht zeigen. Sie wird nicht geöffnet (orvella-tool kann sie "
               "lesen).");
  }
  void OpenFailuresAreReported() {
    QFETCH(QString, File);
    QFETCH(QString, Reason);
    QFETCH(QString, Help);
    // gone.dbf is never written, so it is the missing case; the others are built here: a table
    // with the version byte named in the expected help, an empty file, a folder with a table's
    // name, and a header claiming 2147483653 records, six more than 2147483647, over one stored
    // row.
    Window->Write("sql.dbf", DbfBytes().Field("A", 'C', 2).Version(0x8E).Build());
    Window->Write("empty.dbf", std::string());
    QVERIFY(QDir().mkpath(Window->PathOf("tables.dbf")));
    Window->Write("many.dbf", DbfBytes().Field("A", 'C', 2).Row({"x"}).RecordCount(2147483653u).Build());
    // Unsaved changes, kept by a failed open along with their save commands.
    Form().Table().Document().MarkModified();
    const QString path = Window->PathOf(File.toStdString());
    // No answers the changes question so the open reaches the dialog and the failing load.
    Prompts().Answer(B::No).Path(path);
    TriggerAction(Form(), "FileOpenAction");
    QCOMPARE(Prompts().Log.last().Kind, QStringLiteral("message"));
    // For the empty file this gives "IO error code -33011\rDatei: <path>" followed by Help, which
    // itself begins with \r\r.
    const QString expected =
        Reason.isEmpty()
            ? QStringLiteral("\"") + path +
                  QStringLiteral("\" ist ein Ordner, keine Tabelle. Bitte eine .dbf-Datei darin öffnen.")
            : Reason + QStringLiteral("\rDatei: ") + path + Help;
    QCOMPARE(Prompts().Log.last().Text,
             QStringLiteral("Error in TOrvellaForm.OpenFileExecute()\r\r") + expected);
    QCOMPARE(Form().Table().FileName(), QStringLiteral("New.dbf"));
    QCOMPARE(Form().Table().PanelText(0), QStringLiteral("New.dbf"));
    // No minus sign in the second panel, so none of the negative codes above reaches it.
    QVERIFY(!Form().Table().PanelText(1).contains(QLatin1Char('-')));
    QCOMPARE(Form().Table().Cells(1, 0), QStringLiteral("NEW_DB"));
    // Still enabled: the marked changes outlived the failed open.
    QVERIFY(Child<QAction>(Form(), "FileSaveItem")->isEnabled());
  }

  void SaveAsksAndWritesUnderTheTablesName() {
    Form().Table().Engine()->DBwriteData("Zoe", 1, 1);
    Form().Table().Document().MarkModified();
    // The first attempt is cancelled at the question, so no file appears and saving stays
    // possible; the second is answered Yes.
    Prompts().Answer(B::Cancel);
    TriggerAction(Form(), "FileSaveAction");
    QVERIFY(!QFile::exists(Window->PathOf("New.dbf")));
    QVERIFY(Child<QAction>(Form(), "FileSaveItem")->isEnabled());

    Prompts().Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    // One question per attempt, both shown as warnings.
    QCOMPARE(Prompts().Texts(), QStringList({kSaveQuestionNew, kSaveQuestionNew}));
    QCOMPARE(Prompts().Log[0].Kind, QStringLiteral("warning"));
    QVERIFY(!Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    QVERIFY(!Child<QToolButton>(Form(), "ToolButtonSave")->isEnabled());
    QVERIFY(!Form().Table().Engine()->Table.Modified);
    DbfBytes expected;
    // The saved table: fixed header date, the single C(10) field, and the one record written
    // above.
    expected.LastUpdate(126, 12, 17).Field("NEW_DB", 'C', 10).Row({"Zoe"});
    QCOMPARE(Window->Read("New.dbf"), expected.Build());
  }

  void AFailedSaveIsReportedWithItsCode() {
    std::filesystem::create_directory(Window->Dir.Path("sub"));
    Window->Open(Window->Write("sub/t.dbf", TwoRecords()));
    Form().Table().Document().MarkModified();
    // The folder is removed after opening, so the write fails and the engine's code 3 is reported
    // with its German help.
    std::filesystem::remove_all(Window->Dir.Path("sub"));
    Prompts().Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    QCOMPARE(Prompts().Log.last().Text,
             QStringLiteral("Error in TOrvellaForm.FileSaveActionExecute:\r\rDBwriteFile(...) = 3"
                            "\r\rDen Ordner gibt es nicht. Bitte einen vorhandenen Ordner wählen."));
    // Saving stays enabled so the unsaved changes can still go elsewhere.
    QVERIFY(Child<QAction>(Form(), "FileSaveItem")->isEnabled());
  }

  // A file the user may only read opens; saving over it is refused with a
  // message that names the way out, and "Speichern als" writes elsewhere.
  void ReadOnlyFileOpensAndSaveSaysSo() {
    const std::string bytes = TwoRecords();
    const QString path = Window->Write("locked.dbf", bytes);
    // Read-only for everyone; opening must still work, which is checked before the root skip below
    // so those checks always run.
    QVERIFY(::chmod(path.toLocal8Bit().constData(), 0444) == 0);
    Window->Open(path);
    QCOMPARE(Form().Table().FileName(), QStringLiteral("locked.dbf"));
    QCOMPARE(Form().Table().Cells(1, 2), QStringLiteral("Bert  "));
    if (::geteuid() == 0) QSKIP("root may write any file, so the save would be allowed");
    Form().Table().Document().MarkModified();
    Prompts().Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    QCOMPARE(
        Prompts().Log.last().Text,
        QStringLiteral("Die Datei \"locked.dbf\" ist schreibgeschützt und wurde nicht gespeichert.\r"
                       "Bitte mit \"Speichern als\" unter einem anderen Namen oder in einem anderen Ordner "
                       "speichern."));
    // The refused save left the file's bytes as they were.
    QCOMPARE(Window->Read("locked.dbf"), bytes);
    QVERIFY(Child<QAction>(Form(), "FileSaveItem")->isEnabled());
    Prompts().Path(Window->PathOf("copy.dbf"));
    TriggerAction(Form(), "FileSaveAsAction");
    QVERIFY(QFile::exists(Window->PathOf("copy.dbf")));
  }

  void SaveAsWritesUnderTheNewName() {
    // Nothing has changed, so no question precedes the dialog.
    Prompts().Path(Window->PathOf("copy.dbf"));
    TriggerAction(Form(), "FileSaveAsAction");
    QCOMPARE(Form().Table().FileName(), QStringLiteral("copy.dbf"));
    QCOMPARE(Form().Table().PanelText(0), QStringLiteral("copy.dbf"));
    QVERIFY(QFile::exists(Window->PathOf("copy.dbf")));
    QCOMPARE(Prompts().Log.size(), 1);  // the dialog only: nothing to overwrite
  }

  void SaveAsOverAnExistingFileAsks_data() {
    QTest::addColumn<B>("Answer");
    QTest::newRow("Yes") << B::Yes;
    QTest::newRow("No") << B::No;
  }
  void SaveAsOverAnExistingFileAsks() {
    QFETCH(B, Answer);
    const std::string before = TwoRecords();
    const QString path = Window->Write("taken.dbf", before);
    Prompts().Path(path).Answer(Answer);
    TriggerAction(Form(), "FileSaveAsAction");
    // Entry 0 is the save dialog; entry 1 is the overwrite question.
    const FakePrompter::Shown box = Prompts().Log.at(1);
    QCOMPARE(box.Kind, QStringLiteral("system"));
    QCOMPARE(box.Title, QStringLiteral("Datei speichern als ..."));
    QCOMPARE(box.Text, QStringLiteral("Datei existiert bereits. Möchten Sie die Datei überschreiben ?"));
    if (Answer == B::No) {
      // No adds a last message, leaves the file's bytes and keeps the window's name.
      QCOMPARE(Prompts().Log.last().Text, QStringLiteral("Datei wurde NICHT überschrieben"));
      QCOMPARE(Window->Read("taken.dbf"), before);
      QCOMPARE(Form().Table().FileName(), QStringLiteral("New.dbf"));
    } else {
      // Yes adds no further prompt, and the file is replaced by the window's new table.
      QCOMPARE(Prompts().Log.size(), 2);
      // The new table held by the window: one blank record in NEW_DB.
      DbfBytes expected;
      expected.LastUpdate(126, 12, 17).Field("NEW_DB", 'C', 10).Row({""});
      QCOMPARE(Window->Read("taken.dbf"), expected.Build());
      QCOMPARE(Form().Table().FileName(), QStringLiteral("taken.dbf"));
    }
  }

  void SaveAsFailureKeepsTheNames() {
    // A folder that does not exist, so the write fails with code 3 and the names stay.
    Prompts().Path(Window->PathOf("missing/x.dbf"));
    TriggerAction(Form(), "FileSaveAsAction");
    QCOMPARE(Prompts().Log.last().Text,
             QStringLiteral("Error in TOrvellaForm.FileSaveAsActionExecute:\r\rDBwriteFile(...) = 3"
                            "\r\rDen Ordner gibt es nicht. Bitte einen vorhandenen Ordner wählen."));
    QCOMPARE(Form().Table().FileName(), QStringLiteral("New.dbf"));
  }

  void ClosingWithoutChangesAsksNothing() {
    TriggerAction(Form(), "FileExitApplicationAction");
    QVERIFY(!Form().isVisible());
    QVERIFY(Prompts().Log.isEmpty());
    // After closing, the window no longer holds an engine.
    QVERIFY(!Form().Table().Engine());
  }

  // A new table whose file does not exist yet is saved under its own name.
  void ClosingANewTable_data() {
    QTest::addColumn<B>("Answer");
    QTest::addColumn<bool>("Closed");
    QTest::addColumn<bool>("Written");
    QTest::newRow("Yes") << B::Yes << true << true;
    QTest::newRow("No") << B::No << true << false;
    QTest::newRow("Cancel") << B::Cancel << false << false;
  }
  // Close goes through the close query: Yes writes New.dbf and closes, No closes without writing,
  // Cancel keeps the window open.
  void ClosingANewTable() {
    QFETCH(B, Answer);
    QFETCH(bool, Closed);
    QFETCH(bool, Written);
    // The write marks the table modified, which is what makes closing ask.
    Form().Table().Engine()->DBwriteData("x", 1, 1);
    Prompts().Answer(Answer);
    Form().close();
    // The question ends with the file the changes go to.
    QCOMPARE(Prompts().Texts(),
             QStringList{kSaveChangesNew + QStringLiteral("\r\n\r\nGespeichert wird in: ") +
                         Window->PathOf("New.dbf")});
    // Shown as a confirmation, the only prompt for every answer.
    QCOMPARE(Prompts().Log[0].Kind, QStringLiteral("confirmation"));
    QCOMPARE(!Form().isVisible(), Closed);
    QCOMPARE(QFile::exists(Window->PathOf("New.dbf")), Written);
  }

  // An existing table is never overwritten at closing: the changes go to a
  // free numbered name beside it.
  void ClosingALoadedTableSavesBesideIt() {
    const std::string original = TwoRecords();
    Window->Open(Window->Write("kunden.dbf", original));
    // Leave exactly one number free, so the choice is known.
    for (int n = 0; n < 100; ++n)
      if (n != 37) Window->Write("kunden" + std::to_string(n) + ".dbf", "taken");
    Form().Table().Engine()->DBwriteData("Zoe", 1, 1);
    Prompts().Answer(B::Yes);
    Form().close();
    QCOMPARE(Prompts().Texts(),
             QStringList{QStringLiteral("File \"kunden37.dbf\"\r\nShall I save the Unsaved Changes ?\r\n\r\n"
                                        "Gespeichert wird in: ") +
                         Window->PathOf("kunden37.dbf") +
                         QStringLiteral(" (die geöffnete Datei bleibt unverändert)")});
    QVERIFY(!Form().isVisible());
    // After closing, the window names the file it saved to.
    QCOMPARE(Form().Table().FileName(), QStringLiteral("kunden37.dbf"));
    QCOMPARE(Window->Read("kunden.dbf"), original);
    // Header 32 + 2 descriptors + terminator, then record 1's deletion byte.
    QCOMPARE(Window->Read("kunden37.dbf").substr(32 + 64 + 1 + 1, 6), std::string("Zoe   "));
  }

  void ClosingWhenEveryNumberIsTakenAsksForAName() {
    const std::string original = TwoRecords();
    Window->Open(Window->Write("kunden.dbf", original));
    for (int n = 0; n < 100; ++n)
      Window->Write("kunden" + std::to_string(n) + ".dbf", "taken");
    Form().Table().Engine()->DBwriteData("Zoe", 1, 1);

    // Cancelling the dialog keeps the window open; a taken name is refused.
    Prompts().Answer(B::Yes).Path(QString());
    // Yes to the question, then an empty path: the cancelled dialog keeps the window open.
    QVERIFY(!Form().close());
    QVERIFY(Form().isVisible());
    Prompts().Answer(B::Yes).Path(Window->PathOf("kunden5.dbf"));
    // A taken name is refused with a message and the file keeps its "taken" content.
    QVERIFY(!Form().close());
    QCOMPARE(Prompts().Log.last().Text, QStringLiteral("Datei wurde NICHT überschrieben"));
    QCOMPARE(Window->Read("kunden5.dbf"), std::string("taken"));

    // Clearing the log makes the third attempt's prompts start again at entry 0.
    Prompts().Clear();
    Prompts().Answer(B::Yes).Path(Window->PathOf("rescued.dbf"));
    QVERIFY(Form().close());
    // With no number free, the question says the user will pick the place, and the next prompt is
    // the save dialog.
    QCOMPARE(Prompts().Log[0].Text,
             QStringLiteral("File \"kunden.dbf\"\r\nShall I save the Unsaved Changes ?\r\n\r\n"
                            "Alle nummerierten Namen sind vergeben; Sie wählen gleich selbst, wohin "
                            "gespeichert wird."));
    QCOMPARE(Prompts().Log[1].Kind, QStringLiteral("save"));
    QVERIFY(QFile::exists(Window->PathOf("rescued.dbf")));
    QCOMPARE(Window->Read("kunden.dbf"), original);
  }

  // A save that fails at closing is reported and the window stays open, so
  // nothing is lost without a word.
  void AFailedSaveAtClosingKeepsTheWindowOpen() {
    std::filesystem::create_directory(Window->Dir.Path("sub"));
    Window->Open(Window->Write("sub/t.dbf", TwoRecords()));
    Form().Table().Engine()->DBwriteData("Zoe", 1, 1);
    std::filesystem::remove_all(Window->Dir.Path("sub"));
    Prompts().Answer(B::Yes);
    // With its folder gone the file no longer exists, so the question names sub/t.dbf itself
    // rather than a numbered name; the save then fails and close returns false.
    QVERIFY(!Form().close());
    QCOMPARE(
        Prompts().Texts(),
        QStringList({QStringLiteral("File \"t.dbf\"\r\nShall I save the Unsaved Changes ?\r\n\r\n"
                                    "Gespeichert wird in: ") +
                         Window->PathOf("sub/t.dbf"),
                     QStringLiteral("Error in TOrvellaForm.FormCloseQuery:\r\rDBwriteFile(...) = 3\r\r"
                                    "Den Ordner gibt es nicht. Bitte einen vorhandenen Ordner wählen.")}));
    QVERIFY(Form().isVisible());
    QCOMPARE(Form().Table().FileName(), QStringLiteral("t.dbf"));
    // The failed save leaves the table marked modified, under its old name.
    QVERIFY(Form().Table().Engine()->Table.Modified);
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  FakePrompter& Prompts() { return Window->Prompts; }
  // Rebuilt in init and dropped in cleanup, which QTest runs around each test function and each
  // data row, so no window state crosses cases.
  std::unique_ptr<WindowFixture> Window;
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
