// The About box: its texts, its own pictures and the donation link, with the
// browser replaced by a recorder.
#include <QTest>
#include <QUrl>

#include "AboutForm.h"

// Checks the About box's fixed texts, the sizes of its drawn pictures, its layout at larger fonts,
// and the donation link, which goes through an opener the test records.
class AboutFormTest : public QObject {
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

  // Every text shows whole, at the design's font and at larger ones: the
  // box grows with its texts.
  void textsFitAtEveryFontSize_data() {
    QTest::addColumn<int>("PixelSize");
    QTest::newRow("design") << 13;
    QTest::newRow("larger") << 17;
    QTest::newRow("much larger") << 24;
  }
  void textsFitAtEveryFontSize() {
    QFETCH(int, PixelSize);
    TAboutForm box;
    // Labels that hold a pixmap are pictures, so they are skipped; only the text labels get the
    // new pixel size.
    for (QLabel* text : box.findChildren<QLabel*>()) {
      if (!text->pixmap().isNull()) continue;
      QFont f = text->font();
      f.setPixelSize(PixelSize);
      text->setFont(f);
    }
    box.show();
    // Waiting until the window is exposed lets the layout run, so the widths and heights checked
    // below are final.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    for (QLabel* text : {box.Label7, box.StaticText2, box.StaticText3, box.StaticText4}) {
      const QString name = text->objectName();
      // A text fits if its label is at least as wide as its minimum hint or if it wraps, and if it
      // is as tall as heightForWidth asks for at its actual width.
      QVERIFY2(text->width() >= text->minimumSizeHint().width() || text->wordWrap(), qPrintable(name));
      QVERIFY2(text->height() >= text->heightForWidth(text->width()), qPrintable(name));
      QVERIFY2(box.Panel1->rect().contains(text->geometry()), qPrintable(name));
    }
    // The close button must also stay within Panel1 after the box has grown.
    QVERIFY(box.Panel1->rect().contains(box.ButtonClose->geometry()));
  }

  void donationPictureOpensThePageAndTheBoxStays() {
    QWidget window;
    TAboutForm& box = AboutFormOf(&window);
    // A second AboutFormOf call for the same window returns the same box, not a new one.
    QCOMPARE(&AboutFormOf(&window), &box);
    QList<QUrl> opened;
    box.SetUrlOpener([&](const QUrl& Url) {
      opened << Url;
      return false;  // a browser that failed: nothing may change
    });
    box.show();
    // A left click on the picture calls the opener once with the donation page; a right click
    // calls nothing.
    QTest::mouseClick(box.Image1, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{QUrl(OrvellaContacts::DonationPage)});
    QVERIFY(opened.first().isValid() && opened.first().scheme() == "https");
    QVERIFY(box.isVisible());
    QTest::mouseClick(box.Image1, Qt::RightButton);
    QCOMPARE(opened.size(), 1);
    // The close button hides the box; it does not destroy it.
    box.ButtonClose->click();
    QVERIFY(box.isHidden());
  }
};

QTEST_MAIN(AboutFormTest)
#include "AboutFormTest.moc"
