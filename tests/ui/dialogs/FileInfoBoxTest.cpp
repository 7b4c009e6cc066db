// The file information box shows the window's table as it is at the moment
// the box is opened.
#include <QPointer>
#include <QTest>

#include "DbaseSimpleAccess.h"
#include "FileInfoBox.h"

namespace {

QStringList Shown(const TFileInfoBox& Box) {
  return {Box.FileName2->text(), Box.NumFields2->text(), Box.NumRecords2->text(), Box.Version2->text(),
          Box.Memo2->text()};
}

}  // namespace

class FileInfoBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheTableAtEveryOpening() {
    QWidget window;
    TSimpleDBase engine;
    QCOMPARE(engine.DBnewTable(1252), 0);
    QString fileName = "New.dbf";
    auto open = [&]() -> TFileInfoBox& {
      TFileInfoBox& box = FileInfoBoxOf(
          &window, [&] { return fileName; }, [&] { return &engine; });
      box.show();
      return box;
    };

    TFileInfoBox& box = open();
    QCOMPARE(box.windowTitle(), QString("Datei-Informationen"));
    QCOMPARE(Shown(box), (QStringList{"New.dbf", "1", "1", "dBase III", "keine Memodatei"}));
    box.OKButton->click();
    QVERIFY(box.isHidden());

    // Unsaved changes show; the same box comes back from either menu.
    QCOMPARE(engine.DBsetNewFieldData("PRICE", 'N', 6), 0);
    QCOMPARE(engine.AddField("PRICE", 'N', 6), 0);
    QCOMPARE(engine.PrepareTempRecordBuffer(), 0);
    QCOMPARE(engine.DBaddRecord(0), 0);
    fileName = "Kunden.dbf";
    QCOMPARE(&open(), &box);
    QCOMPARE(Shown(box), (QStringList{"Kunden.dbf", "2", "2", "dBase III", "keine Memodatei"}));

    // The record count is read as an unsigned 32-bit number.
    engine.Table.RecordCount = 4294967295u;
    box.FormActivate();
    QCOMPARE(box.NumRecords2->text(), QString("4294967295"));
    QVERIFY(box.OKButton->isDefault());
  }

  void withoutEngineKeepsTheLabels() {
    QWidget window;
    TFileInfoBox box(
        &window, [] { return QString("a.dbf"); }, [] { return nullptr; });
    box.FormActivate();
    QCOMPARE(Shown(box), (QStringList{"a.dbf", "NumFields2", "NumRecords2", "Version2", "Memo2"}));
  }

  void boxDiesWithItsOwner() {
    auto* window = new QWidget;
    QPointer<TFileInfoBox> box(&FileInfoBoxOf(
        window, [] { return QString(); }, [] { return nullptr; }));
    QCOMPARE(box->parentWidget(), window);
    delete window;
    QVERIFY(box.isNull());
  }
};

QTEST_MAIN(FileInfoBoxTest)
#include "FileInfoBoxTest.moc"
