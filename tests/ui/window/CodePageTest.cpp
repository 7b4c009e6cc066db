// The table's code page in the window: the chooser, the code-page box, the
// status bar, the file information box and the question at saving.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include "DbfBytes.h"
#include "FileInfoBox.h"
#include "WindowFixture.h"

namespace {

const QString kMoskva = QStringLiteral("Москва");
const std::string kMoskva1251 = "\xCC\xEE\xF1\xEA\xE2\xE0";

// A one-field table of Bytes under language-driver byte Driver.
std::string OneText(uint8_t Driver, const std::string& Bytes) {
  DbfBytes t;
  t.LanguageDriver(Driver).Field("NAME", 'C', 6).RawRecord(" " + Bytes + std::string(6 - Bytes.size(), ' '));
  return t.Build();
}

// Scripts the chooser: Page is picked and the dialog accepted.
void ChoosePage(FakePrompter& Prompts, uint16_t Page) {
  Prompts.DialogResult(QDialog::Accepted, [Page](QDialog& Dialog) {
    auto* list = Dialog.findChild<QComboBox*>(QStringLiteral("CodePageList"));
    QVERIFY(list);
    const int index = list->findData(Page);
    QVERIFY(index >= 0);
    list->setCurrentIndex(index);
  });
}

}  // namespace

class CodePageTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Window = std::make_unique<WindowFixture>(); }
  void cleanup() {
    Prompts().Verify();
    Window.reset();
  }

  void BoxStaysOnTheToolBarAtTheFirstWidth() {
    TOrvellaForm& form = *Window->Form;
    // Half of a 1280 pixel screen is the narrowest first width in use.
    for (int width : {640, 901}) {
      form.resize(width, 397);
      QTest::qWait(1);
      auto* box = Child<QLineEdit>(form, "EditCodePage");
      QVERIFY2(box->isVisible(), qPrintable(QString::number(width)));
      QVERIFY(box->geometry().right() <= Child<QToolBar>(form, "ToolBar1")->width());
    }
  }

  void StatusBarAndBoxNameThePageAndItsSource() {
    TOrvellaForm& form = *Window->Form;
    QCOMPARE(form.Table().PanelText(3), QStringLiteral("Codepage 1252 (Tabellenkopf)"));
    Window->Open(Window->Write("plain.dbf", OneText(0x00, "abc")));
    QCOMPARE(form.Table().PanelText(3), QStringLiteral("Codepage 1252 (nur ASCII-Text)"));
    Window->Open(Window->Write("utf.dbf", OneText(0x00, "K\xC3\xB6ln")));
    QCOMPARE(form.Table().PanelText(3), QStringLiteral("Codepage 65001 (erkannt)"));
    QCOMPARE(Child<QLineEdit>(form, "EditCodePage")->text(), QStringLiteral("65001 UTF-8"));
    QCOMPARE(form.Table().Cells(1, 1), QStringLiteral("Köln "));
  }

  void ChooserRereadsTheTextWithoutChangingAByte() {
    TOrvellaForm& form = *Window->Form;
    const std::string bytes = OneText(0x03, kMoskva1251);
    Window->Open(Window->Write("city.dbf", bytes));
    QCOMPARE(form.Table().Cells(1, 1), QStringLiteral("Ìîñêâà"));
    ChoosePage(Prompts(), 1251);
    TriggerAction(form, "ViewCodePageAction");
    QCOMPARE(form.Table().Cells(1, 1), kMoskva);
    QCOMPARE(Child<QLineEdit>(form, "EditCodePage")->text(), QStringLiteral("1251 Windows, Russian"));
    QCOMPARE(form.Table().PanelText(3), QStringLiteral("Codepage 1251 (gewählt)"));
    // The header names a page of its own: nothing to record, nothing to save.
    QVERIFY(!form.Table().Engine()->Table.Modified);
    QCOMPARE(Window->Read("city.dbf"), bytes);
    // Cancelled, the chooser changes nothing.
    Prompts().DialogResult(QDialog::Rejected);
    TriggerAction(form, "ViewCodePageAction");
    QCOMPARE(form.Table().Engine()->Table.CodePage, 1251);
  }

  // Many language-driver bytes name one page: the chooser lists every page
  // once, with its first row's text, the pages of Orvella's own charts too.
  void ChooserListsEachPageOnce() {
    QStringList texts;
    QList<uint16_t> pages;
    Prompts().DialogResult(QDialog::Rejected, [&](QDialog& Dialog) {
      auto* list = Dialog.findChild<QComboBox*>(QStringLiteral("CodePageList"));
      QVERIFY(list);
      for (int i = 0; i < list->count(); ++i) {
        pages.append(static_cast<uint16_t>(list->itemData(i).toUInt()));
        texts.append(list->itemText(i));
      }
    });
    TriggerAction(*Window->Form, "ViewCodePageAction");
    for (uint16_t page : pages)
      QCOMPARE(pages.count(page), 1);
    QCOMPARE(texts.value(pages.indexOf(437)), QStringLiteral("437 MS-DOS, U.S.A."));
    QCOMPARE(texts.value(pages.indexOf(895)), QStringLiteral("895 MS-DOS, Kamenicky (Czech)"));
    QCOMPARE(texts.value(pages.indexOf(860)), QStringLiteral("860 MS-DOS, Portuguese"));
    QVERIFY(pages.contains(620) && pages.contains(10006) && pages.contains(65001));
  }

  void ChooserIsInTheViewMenu() {
    auto* item = Child<QAction>(*Window->Form, "ViewCodePageItem");
    QCOMPARE(item->text(), QStringLiteral("Codepage wählen ..."));
    QVERIFY(item->isEnabled());
  }

  void SavingAsksToRecordAChosenPage_data() {
    QTest::addColumn<uint16_t>("Page");
    QTest::addColumn<bool>("Record");
    QTest::addColumn<int>("HeaderByte");
    QTest::addColumn<QString>("Cpg");  // the .cpg file's text afterwards; empty: none
    QTest::newRow("HeaderByteRecorded") << uint16_t{1251} << true << 0xC9 << QString();
    QTest::newRow("CpgRecorded") << uint16_t{65001} << true << 0x00 << QStringLiteral("UTF-8");
    QTest::newRow("Declined") << uint16_t{1251} << false << 0x00 << QString();
  }
  void SavingAsksToRecordAChosenPage() {
    QFETCH(uint16_t, Page);
    QFETCH(bool, Record);
    QFETCH(int, HeaderByte);
    QFETCH(QString, Cpg);
    TOrvellaForm& form = *Window->Form;
    Window->Open(Window->Write("t.dbf", OneText(0x00, "abc")));
    ChoosePage(Prompts(), Page);
    TriggerAction(form, "ViewCodePageAction");
    QVERIFY(form.Table().Engine()->Table.Modified);  // the choice can be saved
    Prompts().Answer(Prompter::Button::Yes).Answer(Record ? Prompter::Button::Yes : Prompter::Button::No);
    TriggerAction(form, "FileSaveAction");
    const QString description = QString::fromStdString(TSimpleDBase::CodePageDescription(Page));
    const QString where = Page == 65001 ? QStringLiteral("in einer .cpg-Datei neben der Tabelle")
                                        : QStringLiteral("im Tabellenkopf (Sprachtreiber-Byte)");
    QCOMPARE(Prompts().Log.size(), 3);  // the chooser, the save question, the record question
    QCOMPARE(Prompts().Log.at(2).Kind, QStringLiteral("confirmation"));
    QCOMPARE(Prompts().Log.at(2).Text, QStringLiteral("Die Tabelle nennt keine Codepage; gewählt ist ") +
                                           description + QStringLiteral(".\r\nSoll diese Codepage ") + where +
                                           QStringLiteral(" vermerkt werden, damit andere Programme den Text "
                                                          "ebenso lesen?"));
    QCOMPARE(static_cast<uint8_t>(Window->Read("t.dbf")[29]), HeaderByte);
    QCOMPARE(QString::fromStdString(Window->Read("t.cpg")), Cpg);
    QCOMPARE(form.Table().PanelText(3).startsWith(QStringLiteral("Codepage ") + QString::number(Page)), true);

    // Asked once for a choice: saving again asks only the save question.
    Prompts().Clear();
    form.Table().Document().MarkModified();
    Prompts().Answer(Prompter::Button::Yes);
    TriggerAction(form, "FileSaveAction");
    QCOMPARE(Prompts().Log.size(), 1);
  }

  // A table whose header and .cpg name no page is read in one assumed (only
  // ASCII) or recognised from its text; text beyond ASCII typed into it
  // makes saving ask, once, whether to record that page in the header,
  // else it goes into a .cpg file. ASCII typed does not ask.
  void SavingAsksToRecordAnUnnamedPageAfterTyping_data() {
    QTest::addColumn<QByteArray>("Stored");  // the first value's bytes as loaded
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<bool>("Asked");
    QTest::addColumn<bool>("Record");
    QTest::addColumn<int>("HeaderByte");
    QTest::addColumn<QString>("Cpg");  // the .cpg file's text afterwards; empty: none
    QTest::newRow("AsciiOnlyRecorded")
        << QByteArray("abc") << QStringLiteral("Größe") << true << true << 0x03 << QString();
    QTest::newRow("AsciiOnlyDeclined")
        << QByteArray("abc") << QStringLiteral("Größe") << true << false << 0x00 << QStringLiteral("CP1252");
    QTest::newRow("AsciiTyped") << QByteArray("abc") << QStringLiteral("xyz") << false << false << 0x00
                                << QString();
    QTest::newRow("RecognisedRecorded")
        << QByteArray("K\xF6ln") << QStringLiteral("Köln ß") << true << true << 0x03 << QString();
    QTest::newRow("RecognisedDeclined") << QByteArray("K\xF6ln") << QStringLiteral("Köln ß") << true << false
                                        << 0x00 << QStringLiteral("CP1252");
  }
  void SavingAsksToRecordAnUnnamedPageAfterTyping() {
    QFETCH(QByteArray, Stored);
    QFETCH(QString, Typed);
    QFETCH(bool, Asked);
    QFETCH(bool, Record);
    QFETCH(int, HeaderByte);
    QFETCH(QString, Cpg);
    TOrvellaForm& form = *Window->Form;
    DbfBytes table;
    table.LanguageDriver(0x00).Field("NAME", 'C', 6).Row({Stored.toStdString()}).Row({"abc"});
    Window->Open(Window->Write("t.dbf", table.Build()));
    QCOMPARE(form.Table().Engine()->Table.CodePage, uint16_t{1252});
    Window->DoubleClickCell(1, 2);
    Child<QLineEdit>(form, "EditInput")->setText(Typed);
    TriggerAction(form, "EditChangeField");
    Prompts().Clear();
    Prompts().Answer(Prompter::Button::Yes);
    if (Asked) Prompts().Answer(Record ? Prompter::Button::Yes : Prompter::Button::No);
    TriggerAction(form, "FileSaveAction");
    QCOMPARE(Prompts().Log.size(), Asked ? 2 : 1);
    if (Asked)
      QCOMPARE(
          Prompts().Log.at(1).Text,
          QStringLiteral("Die Tabelle nennt keine Codepage; gelesen wird sie in ") +
              QString::fromStdString(TSimpleDBase::CodePageDescription(1252)) +
              QStringLiteral(".\r\nSoll diese Codepage im Tabellenkopf (Sprachtreiber-Byte) vermerkt werden, "
                             "damit andere Programme den Text ebenso lesen?\r\nSonst wird sie in einer "
                             ".cpg-Datei neben der Tabelle vermerkt, damit der Text beim nächsten Öffnen "
                             "ebenso gelesen wird."));
    QCOMPARE(static_cast<uint8_t>(Window->Read("t.dbf")[29]), HeaderByte);
    // Text beyond ASCII read in a page nothing names keeps it for the next
    // open: in the header, or else in a .cpg file.
    QCOMPARE(QString::fromStdString(Window->Read("t.cpg")), Cpg);

    // Asked once: more such text and another save ask only the save
    // question; a table not asked yet is asked now.
    Window->DoubleClickCell(1, 1);
    Child<QLineEdit>(form, "EditInput")->setText(QStringLiteral("Ärger"));
    TriggerAction(form, "EditChangeField");
    Prompts().Clear();
    Prompts().Answer(Prompter::Button::Yes);
    if (!Asked) Prompts().Answer(Prompter::Button::No);
    TriggerAction(form, "FileSaveAction");
    QCOMPARE(Prompts().Log.size(), Asked ? 1 : 2);
  }

  void FileInformationNamesThePageAndItsSource() {
    TOrvellaForm& form = *Window->Form;
    Window->Write("t.cpg", "CP850");
    Window->Open(Window->Write("t.dbf", OneText(0x57, "abc")));
    QString shown;
    Prompts().DialogResult(QDialog::Accepted, [&shown](QDialog& Box) {
      // As the box's activation does when it is shown for real.
      static_cast<TFileInfoBox&>(Box).FormActivate();
      shown = Child<QLabel>(Box, "CodePage2")->text();
      QCOMPARE(Child<QLabel>(Box, "CodePage1")->text(), QStringLiteral("Codepage:"));
    });
    TriggerAction(form, "FileInfoAction");
    QCOMPARE(shown, QStringLiteral("850 MS-DOS, International (.cpg-Datei)"));
  }

 private:
  FakePrompter& Prompts() { return Window->Prompts; }
  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(CodePageTest)
#include "CodePageTest.moc"
