// The window on the desktop: a table named on the command line or dropped
// on the window opens, the recent-files list, the shortcuts, the file state
// in the status bar, where the closing question says the changes go, and
// the help line under a result code.
#include <QAction>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include "CloseSaveName.h"
#include "CommandMessages.h"
#include "DbaseErrors.h"
#include "DbfBytes.h"
#include "TableDocument.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

std::string Table(const std::string& Name, int Records) {
  DbfBytes table;
  table.Field("NAME", 'C', 6);
  for (int i = 0; i < Records; ++i)
    table.Row({Name + std::to_string(i)});
  return table.Build();
}

// Drags the files at Paths onto Window and drops them, as a file manager
// does; true when the window took them.
bool Drop(QWidget& Window, const QStringList& Paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : Paths)
    urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&Window, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&Window, &drop);
  return drop.isAccepted();
}

}  // namespace

Q_DECLARE_METATYPE(Prompter::Button)

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Window = std::make_unique<WindowFixture>(); }
  void cleanup() {
    Prompts().Verify();
    Window.reset();
  }

  // The command line's table opens as the open command opens it, without a
  // question for the untouched new table.
  void CommandLineOpensTheTable() {
    const QString path = Window->Write("kunden.dbf", Table("Anna", 3));
    Form().OpenTableFile(path);
    QVERIFY(Prompts().Log.isEmpty());
    QCOMPARE(Form().Table().FileName(), QStringLiteral("kunden.dbf"));
    QCOMPARE(Form().Table().PanelText(0), QStringLiteral("kunden.dbf"));
    QCOMPARE(Form().Table().GridRowCount(), 4);
    QCOMPARE(Form().Table().Cells(1, 3).trimmed(), QStringLiteral("Anna2"));
    QCOMPARE(Form().Table().GridRow(), 1);
    QCOMPARE(Child<QLabel>(Form(), "StatusPanel0")->toolTip(), path);
    // Enter or F2 edit at once: the keys go to the grid.
    QCOMPARE(Form().focusWidget(), Child<QTableView>(Form(), "StringGrid1"));
  }

  // A file the engine does not open keeps the message with its code
  // and says what wrote it.
  void CommandLineNamesWhatWroteARefusedFile() {
    std::string fox = Table("Anna", 1);
    fox[0] = '\x02';
    const QString path = Window->Write("fox.dbf", fox);
    Form().OpenTableFile(path);
    QCOMPARE(Prompts().Texts(),
             QStringList{
                 QStringLiteral("Error in TOrvellaForm.OpenFileExecute()\r\rIO error code -33013\rDatei: ") +
                 path +
                 QStringLiteral("\r\r"
                                "Orvella kann diese Tabelle nicht lesen: ihr Versionsbyte 0x02 steht "
                                "für FoxBASE. Bitte dort als dBase III speichern.")});
    QCOMPARE(Form().Table().FileName(), QStringLiteral("New.dbf"));
    QVERIFY(TOrvellaForm::RecentFiles().isEmpty());
  }

  // Bytes of every record that no field reads are named once at opening,
  // and the table opens.
  void RecordLongerThanItsFieldsIsNamed() {
    DbfBytes wide;
    wide.Field("A", 'C', 3).RecordLength(7).RawRecord(" x  abc");
    const QString path = Window->Write("wide.dbf", wide.Build());
    Form().OpenTableFile(path);
    QCOMPARE(Prompts().Texts(),
             QStringList{QStringLiteral("Der Tabellenkopf nennt 7 Bytes je Datensatz, die Feldbeschreibungen "
                                        "ergeben 4; die übrigen Bytes jedes Datensatzes gehören zu keinem Feld.")});
    QCOMPARE(Form().Table().FileName(), QStringLiteral("wide.dbf"));
    QCOMPARE(Form().Table().Cells(1, 1).trimmed(), QStringLiteral("x"));
  }

  // A dropped table opens after the usual question about unsaved changes;
  // Cancel keeps the table shown.
  void DropOpensAfterTheQuestion_data() {
    QTest::addColumn<B>("Answer");
    QTest::addColumn<QString>("Shown");
    QTest::newRow("No") << B::No << "dropped.dbf";
    QTest::newRow("Cancel") << B::Cancel << "New.dbf";
  }
  void DropOpensAfterTheQuestion() {
    QFETCH(B, Answer);
    QFETCH(QString, Shown);
    const QString path = Window->Write("dropped.dbf", Table("Bert", 2));
    TriggerAction(Form(), "EditAddRecordAction");
    QVERIFY(Form().Table().Engine()->Table.Modified);
    Prompts().Answer(Answer);
    QVERIFY(Drop(Form(), {path}));
    QCOMPARE(Prompts().Texts(),
             QStringList{QStringLiteral("File New.dbf\r\n Shall I save the Unsaved Changes ?")});
    QCOMPARE(Form().Table().FileName(), Shown);
  }

  // Only a local .dbf is taken; the first one among several.
  void DropTakesTheFirstTable() {
    const QString text = Window->Write("notes.txt", "text");
    const QString table = Window->Write("b.dbf", Table("B", 1));
    QVERIFY(!Drop(Form(), {text}));
    QCOMPARE(Form().Table().FileName(), QStringLiteral("New.dbf"));
    QVERIFY(Drop(Form(), {text, table, Window->Write("c.dbf", Table("C", 1))}));
    QCOMPARE(Form().Table().FileName(), QStringLiteral("b.dbf"));
  }

  // The last eight tables opened or saved, newest first, each once; the
  // menu offers them and opens the one chosen.
  void RecentFilesKeepTheLastEight() {
    QStringList opened;
    for (int i = 1; i <= 9; ++i) {
      opened.prepend(Window->Write("t" + std::to_string(i) + ".dbf", Table("R", i)));
      Form().OpenTableFile(opened.first());
    }
    Form().OpenTableFile(opened.at(3));
    QStringList expected = opened.mid(0, 8);
    expected.move(3, 0);
    QCOMPARE(TOrvellaForm::RecentFiles(), expected);
    QMenu* menu = Child<QMenu>(Form(), "FileRecentMenu");
    QCOMPARE(menu->actions().size(), 8);
    QVERIFY(menu->actions().at(0)->text().contains(QStringLiteral("t6.dbf")));
    TriggerAction(Form(), "FileRecentItem2");
    QCOMPARE(Form().Table().FileName(), QStringLiteral("t9.dbf"));
    QCOMPARE(Form().Table().GridRowCount(), 10);
    QVERIFY(Prompts().Log.isEmpty());
  }

  // Save As puts the new name on the list as well.
  void SaveAsIsRemembered() {
    Prompts().Path(Window->PathOf("copy.dbf"));
    TriggerAction(Form(), "FileSaveAsAction");
    QCOMPARE(TOrvellaForm::RecentFiles(), QStringList{Window->PathOf("copy.dbf")});
    QCOMPARE(Child<QMenu>(Form(), "FileRecentMenu")->actions().size(), 1);
  }

  // A table built in the window (an import) was never opened from a file:
  // its first save puts it on the list.
  void FirstSaveOfABuiltTableIsRemembered() {
    auto built = std::make_unique<TSimpleDBase>();
    built->DBnewTable(1252);
    Form().Table().Document().Adopt(std::move(built), Window->PathOf(""), QStringLiteral("import.dbf"));
    QVERIFY(TOrvellaForm::RecentFiles().isEmpty());
    Prompts().Answer(Prompter::Button::Yes);
    TriggerAction(Form(), "FileSaveAction");
    QCOMPARE(TOrvellaForm::RecentFiles(), QStringList{Window->PathOf("import.dbf")});
  }

  // Panel 1 follows the current cell and the number of records; a table
  // without fields counts its records.
  void StatusBarShowsTheCurrentRecord() {
    Form().OpenTableFile(Window->Write("k.dbf", Table("K", 3)));
    QCOMPARE(Form().Table().PanelText(1), QStringLiteral("Datensatz 1 von 3"));
    Form().Table().FocusCell(1, 3);
    QCOMPARE(Form().Table().PanelText(1), QStringLiteral("Datensatz 3 von 3"));
    TriggerAction(Form(), "EditAddRecordAction");
    QCOMPARE(Form().Table().PanelText(1), QStringLiteral("Datensatz 3 von 4"));
    QVERIFY(Form().Table().PanelText(3).startsWith(QStringLiteral("Codepage ")));

    DbfBytes bare;
    bare.Row({}).Row({});
    Prompts().Answer(B::No);
    Form().OpenTableFile(Window->Write("bare.dbf", bare.Build()));
    Prompts().Clear();
    QCOMPARE(Form().Table().PanelText(1), QStringLiteral("2 Datensätze"));
    QCOMPARE(Form().Table().GridRowCount(), 3);
    QVERIFY(Form().SortItems().empty());
    // The "Flag" title above the marks keeps its row.
    QVERIFY(Child<QTableView>(Form(), "StringGrid1")->horizontalHeader()->height() > 0);
  }

  // The mark follows the unsaved changes: a change sets it, saving clears it.
  void StatusBarMarksUnsavedChanges() {
    QCOMPARE(Form().Table().FileStateText(), QString());
    TriggerAction(Form(), "EditAddRecordAction");
    QCOMPARE(Form().Table().FileStateText(), QStringLiteral("geändert"));
    // Whole, even in a window as narrow as it gets.
    Form().resize(Form().minimumSizeHint());
    QCoreApplication::sendPostedEvents();
    QLabel* mark = Child<QLabel>(Form(), "StatusModified");
    QVERIFY(mark->width() >= mark->fontMetrics().horizontalAdvance(mark->text()));
    Prompts().Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    QCOMPARE(Form().Table().FileStateText(), QString());
    QCOMPARE(Form().Table().PanelText(0), QStringLiteral("New.dbf"));
  }

  void MenusOfferOpenAndTheStandardKeys_data() {
    QTest::addColumn<QByteArray>("Item");
    QTest::addColumn<QKeySequence>("Keys");
    QTest::newRow("new") << QByteArray("FileNewItem") << QKeySequence(QStringLiteral("Ctrl+N"));
    QTest::newRow("open") << QByteArray("FileOpenItem") << QKeySequence(QStringLiteral("Ctrl+O"));
    QTest::newRow("save") << QByteArray("FileSaveItem") << QKeySequence(QStringLiteral("Ctrl+S"));
    QTest::newRow("save as") << QByteArray("FileSaveAsItem") << QKeySequence(QStringLiteral("Ctrl+Shift+S"));
    QTest::newRow("quit") << QByteArray("FileExitApplicationItem") << QKeySequence(QStringLiteral("Ctrl+Q"));
    QTest::newRow("first record") << QByteArray("FirstRecordAction")
                                  << QKeySequence(QStringLiteral("Ctrl+Home"));
    QTest::newRow("last record") << QByteArray("LastRecordAction")
                                 << QKeySequence(QStringLiteral("Ctrl+End"));
  }
  void MenusOfferOpenAndTheStandardKeys() {
    QFETCH(QByteArray, Item);
    QFETCH(QKeySequence, Keys);
    QCOMPARE(Child<QAction>(Form(), Item.constData())->shortcut(), Keys);
  }

  // "Öffnen ..." runs the open command: its file dialog, then the table.
  void OpenItemRunsTheOpenCommand() {
    QCOMPARE(Child<QAction>(Form(), "FileOpenItem")->text(), QStringLiteral("Öffnen ..."));
    Prompts().Path(Window->Write("k.dbf", Table("K", 2)));
    TriggerAction(Form(), "FileOpenItem");
    QCOMPARE(Form().Table().FileName(), QStringLiteral("k.dbf"));
  }

  // Ctrl+End and Ctrl+Home on the grid go to the last and first record and
  // stay in the current column.
  void ControlEndAndHomeGoToTheLastAndFirstRecord() {
    DbfBytes table;
    table.Field("NAME", 'C', 6).Field("QTY", 'N', 4).Field("CITY", 'C', 8);
    for (int i = 0; i < 30; ++i)
      table.Row({"N" + std::to_string(i), std::to_string(i), "Ulm"});
    Form().OpenTableFile(Window->Write("k.dbf", table.Build()));
    Form().Table().FocusCell(2, 5);
    QTableView* grid = Child<QTableView>(Form(), "StringGrid1");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(Form().Table().GridRow(), 30);
    QCOMPARE(Form().Table().GridCol(), 2);
    QCOMPARE(Form().Table().SelectedRecordRow(), 30);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(Form().Table().GridRow(), 1);
    QCOMPARE(Form().Table().GridCol(), 2);
    QCOMPARE(Form().Table().SelectedColumn(), 2);
  }

  // The closing question ends by naming the file the changes go to, and
  // says the opened file stays.
  void CloseQuestionNamesTheTarget() {
    Window->Open(Window->Write("kunden.dbf", Table("K", 1)));
    TriggerAction(Form(), "EditAddRecordAction");
    Prompts().Answer(B::Cancel);
    QVERIFY(!Form().close());
    QVERIFY(Form().isVisible());
    const QString text = Prompts().Texts().value(0);
    const QRegularExpression pattern(
        QStringLiteral("^File \"(kunden\\d+\\.dbf)\"\r\nShall I save the Unsaved Changes "
                       "\\?\r\n\r\nGespeichert wird in: (.*) "
                       "\\(die geöffnete Datei bleibt unverändert\\)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    QCOMPARE(match.captured(2), Window->PathOf(match.captured(1).toStdString()));
  }

  void CloseSaveLineSaysWhereTheChangesGo_data() {
    QTest::addColumn<QString>("Target");
    QTest::addColumn<QString>("Opened");
    QTest::addColumn<QString>("Line");
    QTest::newRow("new table") << "/d/New.dbf"
                               << "/d/New.dbf"
                               << "\r\n\r\nGespeichert wird in: /d/New.dbf";
    QTest::newRow("beside the opened file")
        << "/d/kunden37.dbf"
        << "/d/kunden.dbf"
        << "\r\n\r\nGespeichert wird in: /d/kunden37.dbf (die geöffnete Datei bleibt unverändert)";
    QTest::newRow("every number taken")
        << ""
        << "/d/kunden.dbf"
        << "\r\n\r\nAlle nummerierten Namen sind vergeben; Sie wählen gleich selbst, wohin gespeichert wird.";
  }
  void CloseSaveLineSaysWhereTheChangesGo() {
    QFETCH(QString, Target);
    QFETCH(QString, Opened);
    QFETCH(QString, Line);
    QCOMPARE(CloseSaveLine(Target, Opened), Line);
  }

  // Every message with a code keeps its text and gains the help line; a
  // code without help leaves the message as it was.
  void ResultCodesGainAHelpLine_data() {
    QTest::addColumn<int>("Code");
    QTest::addColumn<int>("VersionByte");
    QTest::addColumn<QString>("Starts");
    QTest::newRow("FoxBASE") << int(DBResult::BadVersion) << 0x02
                             << "Orvella kann diese Tabelle nicht lesen: ihr Versionsbyte 0x02 steht für "
                                "FoxBASE.";
    QTest::newRow("dBase IV with SQL table")
        << int(DBResult::BadVersion) << 0x8E
        << "Orvella kann diese Tabelle nicht lesen: ihr Versionsbyte 0x8E "
           "steht für dBase IV mit SQL-Tabelle.";
    QTest::newRow("unknown version byte")
        << int(DBResult::BadVersion) << 0x99 << "Die Datei ist keine Tabelle, die Orvella lesen kann";
    QTest::newRow("dBase 7 fields kept") << int(DBResult::DBase7Table) << 0x04
                                         << "Die Tabelle ist eine dBase-7-Tabelle: Orvella zeigt und ändert";
    QTest::newRow("memo field kept") << int(DBResult::MemoFieldNotDeletable) << -1
                                     << "Ein Memofeld kann Orvella nicht löschen";
    QTest::newRow("header full of fields")
        << int(DBResult::TooManyFields) << -1 << "Die Tabelle hat schon so viele Felder, wie ihr Tabellenkopf";
    QTest::newRow("insert needs a new sort") << int(DBResult::SortFieldTooLarge) << -1
                                             << "Die Tabelle ist nach einem Feld sortiert, das inzwischen "
                                                "gelöscht ist";
    QTest::newRow("broken terminator")
        << int(DBResult::BadTerminator) << -1 << "Das Ende der Feldbeschreibungen ist nicht dort";
    QTest::newRow("disk full") << 28 << -1 << "Der Datenträger ist voll.";
    QTest::newRow("not written") << int(DBResult::RecordsNotWritten) << -1
                                 << "Die Datei wurde nicht vollständig geschrieben";
    QTest::newRow("no help") << 4 << -1 << "";
  }
  void ResultCodesGainAHelpLine() {
    QFETCH(int, Code);
    QFETCH(int, VersionByte);
    QFETCH(QString, Starts);
    const QString message = QStringLiteral("Error in TOrvellaForm.X:\r\rY(...) = ") + QString::number(Code);
    const QString shown = WithResultHelp(message, Code, VersionByte);
    if (Starts.isEmpty()) {
      QCOMPARE(shown, message);
      return;
    }
    QVERIFY2(shown.startsWith(message + QStringLiteral("\r\r") + Starts), qPrintable(shown));
    // One line: no break inside the help.
    QVERIFY(!shown.mid(message.size() + 2).contains(QLatin1Char('\r')));
  }

  // A read-only file's message already says what to do; other save
  // failures gain their help line.
  void SaveFailuresGainTheirHelpLine() {
    QCOMPARE(SaveFailureWithHelp("FileSaveActionExecute", 5, QStringLiteral("k.dbf")),
             SaveFailureMessage("FileSaveActionExecute", 5, QStringLiteral("k.dbf")));
    QCOMPARE(SaveFailureWithHelp("FileSaveActionExecute", 28, QStringLiteral("k.dbf")),
             QStringLiteral("Error in TOrvellaForm.FileSaveActionExecute:\r\rDBwriteFile(...) = 28\r\r") +
                 ResultCodeHelp(28));
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  FakePrompter& Prompts() { return Window->Prompts; }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
