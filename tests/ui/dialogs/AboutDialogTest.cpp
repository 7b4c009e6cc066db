// The About box: its texts, its own pictures and the donation link, with the
// browser replaced by a recorder.
#include <QTest>
#include <QUrl>

#include "AboutDialog.h"

// Checks the About box's fixed texts, the pixel sizes of the pictures it draws itself, and the
// donation link's behaviour.
class AboutDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void textsAndPictures() {
    TAboutForm box;
    QCOMPARE(box.windowTitle(), QString("AboutForm"));
    QCOMPARE(box.Label7->text(), QString("Software written by"));
    QCOMPARE(box.StaticText2->text(),
             QString("This software is free so please donate to help support the software and site costs."));
    QCOMPARE(box.StaticText3->text(), QString("For support and questions"));
    QCOMPARE(box.StaticText4->text(), QString("please write to ") + OrvellaContacts::SupportEmail);
    QVERIFY(QString(OrvellaContacts::SupportEmail).contains('@'));
    QCOMPARE(DrawAuthorsBanner().size(), QSize(381, 57));
    QCOMPARE(DrawDonateButton().size(), QSize(175, 83));
    QVERIFY(!box.ButtonClose->isDefault() && !box.ButtonClose->autoDefault());
  }

  void donationPictureOpensThePageAndTheBoxStays() {
    QWidget window;
    // AboutFormOf hands out one box per owner: a second call with the same window returns the same
    // object.
    TAboutForm& box = AboutFormOf(&window);
    QCOMPARE(&AboutFormOf(&window), &box);
    QList<QUrl> opened;
    box.SetUrlOpener([&](const QUrl& Url) {
      opened << Url;
      return false;  // a browser that failed: nothing may change
    });
    box.show();
    QTest::mouseClick(box.Image1, Qt::LeftButton);
    // One left click calls the opener exactly once with the donation page; the box stays visible
    // although the opener reported failure.
    QCOMPARE(opened, QList<QUrl>{QUrl(OrvellaContacts::DonationPage)});
    QVERIFY(opened.first().isValid() && opened.first().scheme() == "https");
    QVERIFY(box.isVisible());
    // A right click opens nothing, so the list stays at one entry.
    QTest::mouseClick(box.Image1, Qt::RightButton);
    QCOMPARE(opened.size(), 1);
    box.ButtonClose->click();
    QVERIFY(box.isHidden());
  }
};

QTEST_MAIN(AboutDialogTest)
#include "AboutDialogTest.moc"
