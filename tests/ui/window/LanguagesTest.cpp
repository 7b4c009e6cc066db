// The window in each of its languages: the texts as the sources have them
// without a translator (the C locale), German and English with the built-in
// translations; and which translation a system locale and a choice pick.
#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTest>

#include "DbfBytes.h"
#include "FiveRecords.h"
#include "Languages.h"
#include "WindowFixture.h"

// Lets the enum serve as a column type for addColumn and QFETCH in the locale test below.
Q_DECLARE_METATYPE(Languages::Choice)

class LanguagesTest : public QObject {
  Q_OBJECT

 private slots:
  // Installing an empty name returns to the source texts, so a language installed by one test does
  // not carry into the next.
  void cleanup() { Languages::Install(QString()); }

  // The source texts mix German (menus, status bar, pack message) with English (field line, sort
  // warning, close question). The German row therefore differs from them only in the English ones,
  // and the English row only in the German ones.
  void TheWindowShowsTheLanguageInstalled_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("languageMenu");
    QTest::addColumn<QString>("recordCount");
    QTest::addColumn<QString>("fieldLine");
    QTest::addColumn<QString>("packMessage");
    QTest::addColumn<QString>("sortWarningStart");
    QTest::addColumn<QString>("closeQuestionEnd");
    QTest::newRow("source texts") << QString() << "Datei"
                                  << "Sprache"
                                  << "Datensatz 1 von 5"
                                  << "FLength = 3  FType = C  DigitsAfter = 0"
                                  << "Es sind keine Datensätze als gelöscht markiert."
                                  << "--------------- WARNING"
                                  << "\r\n Shall I save the Unsaved Changes ?";
    QTest::newRow("German") << "de"
                            << "Datei"
                            << "Sprache"
                            << "Datensatz 1 von 5"
                            << "Feldlänge = 3  Feldtyp = C  Nachkommastellen = 0"
                            << "Es sind keine Datensätze als gelöscht markiert."
                            << "--------------- WARNUNG"
                            << "\r\n Sollen die ungespeicherten Änderungen gespeichert werden?";
    QTest::newRow("English") << "en"
                             << "File"
                             << "Language"
                             << "Record 1 of 5"
                             << "FLength = 3  FType = C  DigitsAfter = 0"
                             << "No records are marked as deleted."
                             << "--------------- WARNING"
                             << "\r\n Shall I save the Unsaved Changes ?";
  }
  // The window is built after Install, so it is created under the language just installed. It then
  // goes through menu titles, status panels and three prompts in turn.
  void TheWindowShowsTheLanguageInstalled() {
    QFETCH(QString, language);
    QVERIFY(Languages::Install(language));
    QCOMPARE(Languages::Installed(), language);
    WindowFixture window;
    TOrvellaForm& form = *window.Form;
    window.Open(window.Write("five.dbf", FiveRecords()));

    QTEST(Child<QMenu>(form, "FileMenu")->title(), "fileMenu");
    QTEST(Child<QMenu>(form, "ViewLanguageMenu")->title(), "languageMenu");
    QTEST(Child<QLabel>(form, "StatusPanel1")->text(), "recordCount");
    // Focusing field 1 makes StatusPanel2 describe that field, which has length 3, type C and no
    // decimals.
    form.Table().FocusCell(1, 2);
    QTEST(Child<QLabel>(form, "StatusPanel2")->text(), "fieldLine");

    // With no record marked in the five-record table, pack gives exactly one message and changes
    // nothing.
    TriggerAction(form, "EditPackAction");
    QCOMPARE(window.Prompts.Log.size(), 1);
    QTEST(window.Prompts.Log[0].Text, "packMessage");

    // A fixed text of the engine, translated where the window shows it.
    window.Prompts.Clear();
    // The answer is queued before the menu item fires, because the prompt comes up while trigger()
    // runs; record 3 is marked just before that sort.
    form.Table().Engine()->SetDeleteFlag(3);
    window.Prompts.Answer(Prompter::Button::Ok);
    // Item 1 is the second entry of the sort menu, so this depends on the menu's order.
    Child<QMenu>(form, "MenuItemSortDB")->actions().at(1)->trigger();
    QCOMPARE(window.Prompts.Log.size(), 1);
    QFETCH(QString, sortWarningStart);
    // Only the start of the warning is compared; on failure, QVERIFY2 prints the whole text.
    QVERIFY2(window.Prompts.Log[0].Text.startsWith(sortWarningStart), qPrintable(window.Prompts.Log[0].Text));

    // The sort changed the table: opening another asks about the change.
    window.Prompts.Clear();
    // Cancel answers the question about the changed table and stops the open.
    window.Prompts.Answer(Prompter::Button::Cancel);
    TriggerAction(form, "FileOpenAction");
    QCOMPARE(window.Prompts.Log.size(), 1);
    QFETCH(QString, closeQuestionEnd);
    QVERIFY2(window.Prompts.Log[0].Text.endsWith(closeQuestionEnd), qPrintable(window.Prompts.Log[0].Text));
    // This class's cleanup does not check the prompts, so the check is made here.
    window.Prompts.Verify();
  }

  // The engine's markers in the cells and the commands on a value follow
  // the language too; without a translator they stay as the engine has them.
  void CellMarkersAndValueCommandsFollowTheLanguage_data() {
    // An empty language means no translator, so the expected texts are the engine's own German.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("missingMemo");
    QTest::addColumn<QString>("setNull");
    QTest::newRow("source texts") << QString() << "<Memodatei fehlt>"
                                  << "Auf NULL setzen";
    QTest::newRow("English") << "en"
                             << "<Memo file missing>"
                             << "Set to NULL";
  }
  void CellMarkersAndValueCommandsFollowTheLanguage() {
    QFETCH(QString, language);
    QVERIFY(Languages::Install(language));
    WindowFixture window;
    // A dBase III table whose memo file is not there.
    window.Open(window.Write("notes.dbf", DbfBytes()
                                              .Version(0x83)
                                              .Field("NAME", 'C', 4)
                                              .Field("NOTE", 'M', 10)
                                              .Row({"Anna", MemoBytes::Pointer(1)})
                                              .Build()));
    // Cell (2,1) is the memo field of the only record. Its pointer refers to a memo file that was
    // never written, so the cell shows the marker instead of a value.
    QTEST(window.Form->Table().Cells(2, 1), "missingMemo");
    // The action's text is read directly, without opening any menu.
    QTEST(Child<QAction>(*window.Form, "EditSetNullAction")->text(), "setNull");
  }

  // The German translation leaves no English text of the window behind and
  // the English none of the German ones: a sample of both kinds.
  void EveryTranslationCoversBothKindsOfSourceText_data() {
    // Each row looks up one source text in one context, both directions. German rows take English
    // sources and English rows take German ones.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    QTest::newRow("de add field") << "de"
                                  << "TAddFieldDialog"
                                  << "Append Field to Database"
                                  << "Feld zur Datenbank hinzufügen";
    // The source must match to the character, including the carriage returns and the trailing
    // quote, or translate() returns the source unchanged.
    QTest::newRow("de open error") << "de"
                                   << "TOrvellaForm"
                                   << "Error in TOrvellaForm.OpenFileExecute()\r\r"
                                   << "Fehler in TOrvellaForm.OpenFileExecute()\r\r";
    QTest::newRow("de save question") << "de"
                                      << "TOrvellaForm"
                                      << "Do You really want to SAVE all changes\r\nin file  \""
                                      << "Wollen Sie wirklich alle Änderungen SPEICHERN\r\nin der Datei  \"";
    QTest::newRow("en menu") << "en"
                             << "TOrvellaForm"
                             << "Bearbeiten"
                             << "Edit";
    QTest::newRow("en result help") << "en"
                                    << "CommandMessages"
                                    << "Die Datei ist leer; sie enthält keine Tabelle."
                                    << "The file is empty; it holds no table.";
    QTest::newRow("en undo step") << "en"
                                  << "UndoStep"
                                  << "Datensatz löschen"
                                  << "Delete record";
  }
  // Only the translator is tested here, through QCoreApplication::translate, with no window built.
  void EveryTranslationCoversBothKindsOfSourceText() {
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QVERIFY(Languages::Install(language));
    QTEST(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()), "expected");
  }

  // TextLanguage turns a choice and a locale into a language code, or an empty one for the source
  // texts. de_AT still gives de, fr_FR falls back to en, and C gives source texts. An explicit
  // choice wins over the locale: German with C gives de.
  void TheLocaleAndTheChoicePickTheTranslation_data() {
    QTest::addColumn<Languages::Choice>("choice");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    const auto system = Languages::Choice::System;
    QTest::newRow("C locale: source texts") << system << "C" << QString();
    QTest::newRow("German") << system << "de_DE"
                            << "de";
    QTest::newRow("Austrian German") << system << "de_AT"
                                     << "de";
    QTest::newRow("English") << system << "en_US"
                             << "en";
    QTest::newRow("French has no translation") << system << "fr_FR"
                                               << "en";
    QTest::newRow("German chosen") << Languages::Choice::German << "C"
                                   << "de";
    QTest::newRow("English chosen") << Languages::Choice::English << "de_DE"
                                    << "en";
  }
  void TheLocaleAndTheChoicePickTheTranslation() {
    QFETCH(Languages::Choice, choice);
    QFETCH(QString, locale);
    QTEST(Languages::TextLanguage(choice, QLocale(locale)), "expected");
  }

  // The menu keeps the choice in the settings for the next start and says
  // when it takes effect; the system language removes it again.
  void TheLanguageMenuRemembersTheChoice() {
    // Test mode points QStandardPaths at test locations for the stored choice. Storing System
    // first fixes the starting state, so the System item is the one checked.
    QStandardPaths::setTestModeEnabled(true);
    Languages::StoreChoice(Languages::Choice::System);
    WindowFixture window;
    QMenu* menu = Child<QMenu>(*window.Form, "ViewLanguageMenu");
    QCOMPARE(menu->actions().size(), 3);
    QVERIFY(Child<QAction>(*window.Form, "ViewLanguageSystem")->isChecked());

    // The notice appears in the source German because no translation is installed during this
    // test. Picking a language only stores it.
    TriggerAction(*window.Form, "ViewLanguageEnglish");
    QCOMPARE(Languages::StoredChoice(), Languages::Choice::English);
    QCOMPARE(window.Prompts.Texts(),
             QStringList{QStringLiteral("Die gewählte Sprache gilt ab dem nächsten Start von Orvella.")});
    window.Prompts.Clear();

    // Returning to the system language stores System and shows no notice.
    TriggerAction(*window.Form, "ViewLanguageSystem");
    QCOMPARE(Languages::StoredChoice(), Languages::Choice::System);
    QVERIFY(window.Prompts.Log.isEmpty());
  }

  // No translation exists for xx, so Install refuses it and none is left installed.
  void AMissingTranslationIsRefused() {
    QVERIFY(!Languages::Install(QStringLiteral("xx")));
    QCOMPARE(Languages::Installed(), QString());
  }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(LanguagesTest)
#include "LanguagesTest.moc"
