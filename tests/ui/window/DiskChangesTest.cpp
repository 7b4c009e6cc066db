// The table's files as another program changes them while the window holds
// the table: the question before a save would write over those changes, and
// the note in the status bar while the file on disk is not the one shown.
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

#include "DbfBytes.h"
#include "TableDocument.h"
#include "WindowFixture.h"

namespace {

using B = Prompter::Button;

const QString kReload = QStringLiteral("Neu laden");
const QString kSaveAnyway = QStringLiteral("Trotzdem speichern");
const QString kSaveElsewhere = QStringLiteral("Unter anderem Namen speichern");
const QString kCancel = QStringLiteral("Abbrechen");

// A table of one C field NAME holding Names, one record each.
std::string NamesTable(const QStringList& Names) {
  DbfBytes table;
  table.LanguageDriver(0x03).Field("NAME", 'C', 8);
  for (const QString& name : Names)
    table.Row({name.toStdString()});
  return table.Build();
}

// The names a table file on disk holds, read by an engine of its own.
QStringList NamesOnDisk(const QString& Path) {
  TSimpleDBase table;
  if (table.DBreadFile(QFile::encodeName(Path).toStdString()) != 0) return {QStringLiteral("<unreadable>")};
  QStringList names;
  for (uint32_t record = 1; record <= table.Table.RecordCount; ++record) {
    std::string value;
    table.DBreadData(1, record, value);
    names << QString::fromStdString(value).trimmed();
  }
  return names;
}

// Writes Bytes to Path as an editor that saves safely does: a new file
// renamed over the old one.
void ReplaceByRenaming(const QString& Path, const std::string& Bytes) {
  const std::string next = QFile::encodeName(Path).toStdString() + ".new";
  {
    std::FILE* out = std::fopen(next.c_str(), "wb");
    QVERIFY(out);
    QCOMPARE(std::fwrite(Bytes.data(), 1, Bytes.size(), out), Bytes.size());
    std::fclose(out);
  }
  QCOMPARE(std::rename(next.c_str(), QFile::encodeName(Path).constData()), 0);
}

// Writes Bytes into the file at Path itself, as a program that appends does.
void WriteInPlace(const QString& Path, const std::string& Bytes) {
  QFile file(Path);
  QVERIFY(file.open(QIODevice::ReadWrite));
  QCOMPARE(file.write(Bytes.data(), static_cast<qint64>(Bytes.size())), static_cast<qint64>(Bytes.size()));
}

const QStringList kLoaded{QStringLiteral("Anna"), QStringLiteral("Bert"), QStringLiteral("Cleo")};
const QStringList kEdited{QStringLiteral("Zoe"), QStringLiteral("Bert"), QStringLiteral("Cleo")};
const QStringList kAppended = kLoaded + QStringList{QStringLiteral("Dora"), QStringLiteral("Emil")};

}  // namespace

class DiskChangesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Window = std::make_unique<WindowFixture>(); }
  void cleanup() {
    Prompts().Verify();
    Window.reset();
  }

  // Another program appends two records while a cell is edited here; each
  // answer to the question does what it says, and the default keeps both.
  void SaveOverAChangedFileAsks_data() {
    QTest::addColumn<QString>("Choice");
    QTest::addColumn<QStringList>("OnDisk");  // kunden.dbf afterwards
    QTest::addColumn<QStringList>("Shown");   // the grid's first column
    QTest::addColumn<QString>("Name");        // the table's name afterwards
    QTest::addColumn<bool>("Modified");
    QTest::newRow("reload") << kReload << kAppended << kAppended << "kunden.dbf" << false;
    QTest::newRow("save anyway") << kSaveAnyway << kEdited << kEdited << "kunden.dbf" << false;
    QTest::newRow("under another name") << kSaveElsewhere << kAppended << kEdited << "kunden2.dbf" << false;
    QTest::newRow("cancel") << kCancel << kAppended << kEdited << "kunden.dbf" << true;
  }
  void SaveOverAChangedFileAsks() {
    QFETCH(QString, Choice);
    QFETCH(QStringList, OnDisk);
    QFETCH(QStringList, Shown);
    QFETCH(QString, Name);
    QFETCH(bool, Modified);
    const QString path = Window->Write("kunden.dbf", NamesTable(kLoaded));
    Window->Open(path);
    EditFirstName();
    WriteInPlace(path, NamesTable(kAppended));

    Prompts().Answer(B::Yes).Choose(Choice);
    if (Choice == kSaveElsewhere) Prompts().Path(Window->PathOf("kunden2.dbf"));
    TriggerAction(Form(), "FileSaveAction");

    const FakePrompter::Shown& asked = Prompts().Log.at(1);
    QCOMPARE(asked.Kind, QStringLiteral("choice"));
    QCOMPARE(asked.Title,
             QStringList({kReload, kSaveAnyway, kSaveElsewhere, kCancel}).join(QLatin1Char('|')));
    QVERIFY(
        asked.Text.startsWith(QStringLiteral("Die Datei \"kunden.dbf\" (oder ihre Memodatei) wurde von einem "
                                             "anderen Programm geändert")));
    QCOMPARE(NamesOnDisk(path), OnDisk);
    QCOMPARE(ShownNames(), Shown);
    QCOMPARE(Form().Table().FileName(), Name);
    QCOMPARE(Form().Table().Document().IsModified(), Modified);
    if (Choice == kSaveElsewhere) QCOMPARE(NamesOnDisk(Window->PathOf("kunden2.dbf")), kEdited);
  }

  // The question comes for a file replaced by renaming and for a memo file
  // changed on its own; never after the window's own saves.
  void OnlyOtherProgramsChangesAsk() {
    const QString path = Window->Write("kunden.dbf", NamesTable(kLoaded));
    Window->Open(path);
    EditFirstName();
    Prompts().Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    EditFirstName();
    Prompts().Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    QCOMPARE(Prompts().Log.size(), 2);
    QCOMPARE(NamesOnDisk(path), kEdited);

    // Save As onto the opened file's own name asks as well.
    ReplaceByRenaming(path, NamesTable(kAppended));
    EditFirstName();
    Prompts().Path(path).Answer(B::Yes).Choose(kCancel);
    TriggerAction(Form(), "FileSaveAsAction");
    QCOMPARE(Prompts().Log.last().Kind, QStringLiteral("choice"));
    QCOMPARE(NamesOnDisk(path), kAppended);
  }

  // A file deleted meanwhile holds nothing to write over: the save puts it
  // back without the question.
  void DeletedFileIsWrittenAgainWithoutAsking() {
    const QString path = Window->Write("kunden.dbf", NamesTable(kLoaded));
    Window->Open(path);
    EditFirstName();
    QVERIFY(QFile::remove(path));
    Prompts().Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    QCOMPARE(Prompts().Log.size(), 1);
    QCOMPARE(NamesOnDisk(path), kEdited);
  }

  // A time that moved while the bytes stayed (touch, a backup tool) is no
  // change; the same size with other bytes is.
  void TouchedFileDoesNotAsk() {
    const QString path = Window->Write("kunden.dbf", NamesTable(kLoaded));
    Window->Open(path);
    EditFirstName();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(!Form().Table().Document().ChangedOnDisk());
    Prompts().Answer(B::Yes);
    TriggerAction(Form(), "FileSaveAction");
    QCOMPARE(Prompts().Log.size(), 1);  // the save's own question only
    QCOMPARE(NamesOnDisk(path), kEdited);

    // Same length, other bytes: asked.
    WriteInPlace(path, NamesTable({QStringLiteral("Xaver"), QStringLiteral("Bert"), QStringLiteral("Cleo")}));
    QVERIFY(Form().Table().Document().ChangedOnDisk());
  }

  void ChangedMemoFileAsks() {
    MemoBytes memo(MemoBytes::Layout::DBase3);
    const uint32_t block = memo.Add("Notiz");
    const QString memoPath = Window->Write("notes.dbt", memo.Build());
    Window->Open(Window->Write("notes.dbf", DbfBytes()
                                                .Version(0x83)
                                                .LanguageDriver(0x03)
                                                .Field("NAME", 'C', 8)
                                                .Field("NOTE", 'M', 10)
                                                .Row({"Anna", MemoBytes::Pointer(block)})
                                                .Build()));
    EditFirstName();
    memo.Add("Fremd");
    WriteInPlace(memoPath, memo.Build());
    Prompts().Answer(B::Yes).Choose(kCancel);
    TriggerAction(Form(), "FileSaveAction");
    QCOMPARE(Prompts().Log.last().Kind, QStringLiteral("choice"));
    QVERIFY(Form().Table().Document().IsModified());
  }

  // While the table is held, a change by another program shows in the
  // status bar, in place or by renaming, again after each; a reload or the
  // window's own save takes the note away and is no change itself.
  void WatchNotesChangesInTheStatusBar() {
    const QString path = Window->Write("kunden.dbf", NamesTable(kLoaded));
    Window->Open(path);
    QVERIFY(!Form().Table().DiskNoteShown());
    QSignalSpy noted(&Form().Table().Document(), &TableDocument::ChangedOnDiskNoted);

    WriteInPlace(path, NamesTable(kAppended));
    QVERIFY(noted.wait(10000));
    QVERIFY(Form().Table().DiskNoteShown());
    Prompts().Answer(B::Yes).Choose(kReload);
    EditFirstName();
    TriggerAction(Form(), "FileSaveAction");
    QCOMPARE(ShownNames(), kAppended);
    QVERIFY(!Form().Table().DiskNoteShown());

    // Replaced by renaming: the new file is watched as the old one was.
    ReplaceByRenaming(path, NamesTable(kLoaded));
    QVERIFY(noted.wait(10000));
    QCOMPARE(noted.count(), 2);
    QVERIFY(Form().Table().DiskNoteShown());
    Prompts().Answer(B::Yes).Choose(kSaveAnyway);
    EditFirstName();
    TriggerAction(Form(), "FileSaveAction");
    QVERIFY(!Form().Table().DiskNoteShown());

    // The window's own save was no change; the next one by another program
    // is the third note, not the fourth.
    ReplaceByRenaming(path, NamesTable(kAppended));
    QVERIFY(noted.wait(10000));
    QCOMPARE(noted.count(), 3);
    QVERIFY(Form().Table().DiskNoteShown());
    // The file put there by renaming is itself watched: writing into it is
    // the next change.
    WriteInPlace(path, NamesTable(kLoaded));
    QVERIFY(noted.wait(10000));
    QCOMPARE(noted.count(), 4);
  }

 private:
  TOrvellaForm& Form() { return *Window->Form; }
  FakePrompter& Prompts() { return Window->Prompts; }
  void EditFirstName() {
    Form().Table().Engine()->DBwriteData("Zoe", 1, 1);
    Form().Table().Document().MarkModified();
    TriggerAction(Form(), "ViewUpdateAction");
  }
  QStringList ShownNames() const {
    QStringList names;
    for (int row = 1; row < Window->Form->Table().GridRowCount(); ++row)
      names << Window->Form->Table().Cells(1, row).trimmed();
    return names;
  }

  std::unique_ptr<WindowFixture> Window;
};

QTEST_MAIN(DiskChangesTest)
#include "DiskChangesTest.moc"
