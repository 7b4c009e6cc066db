// The paged text listing of the dataset page's grid, checked to the byte.
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include "CodePages.h"
#include "DatasetFixture.h"
#include "DbfBytes.h"
#include "GridTextExport.h"

namespace {

// A table with one N(3) field K holding 1..Count, its column 3 characters
// wide: title "K  ", data right-aligned.
std::string NumberedTable(int Count) {
  // Each record's K value is its 1-based number, so "7" stands in record 7.
  DbfBytes b;
  b.Field("K", 'N', 3);
  for (int i = 1; i <= Count; ++i)
    b.Row({std::to_string(i)});
  return b.Build();
}

// The listing the numbered table must give, built line by line.
std::string NumberedListing(int Count, int PerPage) {
  std::string out;
  for (int k = 0; k < Count; ++k) {
    // A page title opens every PerPage-th record. Each title after the first is preceded by a form
    // feed, and every line ends in CR LF. With 81 records and 80 per page, record index 80 gets
    // "\fK  \r\n".
    if (k % PerPage == 0) out += std::string(k == 0 ? "" : "\f") + "K  \r\n";
    std::string n = std::to_string(k + 1);
    // Right-aligns within 3 characters: "7" becomes "  7". This holds only up to 999, and the
    // tests use at most 161.
    out += std::string(3 - n.size(), ' ') + n + "\r\n";
  }
  return out;
}

QString DataLine(TDatasetFixture& Fx) {
  return DBGridToTextLines(Fx.Grid, 80, true).value(1);
}

}  // namespace

class GridTextExportTest : public QObject {
  Q_OBJECT

 private slots:
  void pixelsToChars_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("chars");
    // 7 pixels make one character and the division truncates toward zero: 13 → 1, 14 → 2, 21 → 3,
    // and -8 → -1.
    for (auto [p, c] : {std::pair{0, 0}, {6, 0}, {7, 1}, {13, 1}, {14, 2}, {20, 2}, {21, 3}, {-8, -1}})
      QTest::addRow("%d px", p) << p << c;
  }
  void pixelsToChars() {
    QFETCH(int, pixels);
    QFETCH(int, chars);
    QCOMPARE(PixelsToChars(pixels), chars);
  }

  void paging_data() {
    QTest::addColumn<int>("records");
    QTest::newRow("empty table gives an empty file") << 0;
    QTest::newRow("one record") << 1;
    QTest::newRow("80 records, one page") << 80;
    QTest::newRow("81 records, form feed and a second title") << 81;
    QTest::newRow("161 records, three pages") << 161;
  }
  void paging() {
    QFETCH(int, records);
    TDatasetFixture fx;
    fx.Open(NumberedTable(records));
    // 21 pixels make a column 3 characters wide, which matches the widths NumberedListing writes.
    fx.Grid.Column(0)->SetWidth(21);
    const std::string path = fx.Dir.Path("out.txt");
    SaveDBGridAsText(fx.Grid, QString::fromStdString(path));
    // Even 0 records must create the file, and the file must then be empty.
    QVERIFY(std::filesystem::exists(path));
    QCOMPARE(TempDir::Read(path), NumberedListing(records, 80));
  }

  void shortPagesAndNoFormFeed() {
    TDatasetFixture fx;
    fx.Open(NumberedTable(3));
    fx.Grid.Column(0)->SetWidth(21);
    // With page length 2 and no form feed, the title simply repeats after every 2 records.
    QCOMPARE(DBGridToTextLines(fx.Grid, 2, false), (QStringList{"K  ", "  1", "  2", "K  ", "  3"}));
    // A page length below 1 cannot divide: one title line on top.
    QCOMPARE(DBGridToTextLines(fx.Grid, 0, true), (QStringList{"K  ", "  1", "  2", "  3"}));
  }

  void cellFilling_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("cell");
    // Widths in pixels divide by 7: 49 → 7 characters, 35 → 5, 28 → 4, 14 → 2.
    QTest::newRow("left") << 49 << int(taLeftJustify) << "ab"
                          << "ab     ";
    QTest::newRow("right") << 49 << int(taRightJustify) << "ab"
                           << "     ab";
    // "ab" centred in 7 leaves 5 blanks: 2 go left and the odd one goes right, giving 3 on the
    // right.
    QTest::newRow("centre") << 49 << int(taCenter) << "ab"
                            << "  ab   ";
    QTest::newRow("centre odd") << 35 << int(taCenter) << "abc"
                                << " abc ";
    QTest::newRow("unknown alignment as left") << 49 << 9 << "ab"
                                               << "ab     ";
    QTest::newRow("20 px is 2 chars") << 20 << int(taLeftJustify) << "a"
                                      << "a ";
    QTest::newRow("21 px is 3 chars") << 21 << int(taLeftJustify) << "a"
                                      << "a  ";
    QTest::newRow("longer than the column, never cut") << 14 << int(taRightJustify) << "abcd"
                                                       << "abcd";
    // The value is two characters, "ä" and the euro sign, so a 5-character column gets 3 blanks;
    // characters are counted, not UTF-8 bytes.
    QTest::newRow("UTF-8 sequences count once")
        << 35 << int(taRightJustify) << QString::fromUtf8("\xC3\xA4\xE2\x82\xAC")
        << QString::fromUtf8("   \xC3\xA4\xE2\x82\xAC");
    QTest::newRow("empty value filled") << 28 << int(taCenter) << ""
                                        << "    ";
  }
  // The title gets the same caption and alignment as the value, so the title line and the data
  // line must both equal the cell.
  void cellFilling() {
    QFETCH(int, width);
    QFETCH(int, alignment);
    QFETCH(QString, value);
    QFETCH(QString, cell);
    TDatasetFixture fx;
    // Language driver 03h matches the code page 1252 conversion, so the stored bytes read back as
    // the original characters.
    fx.Open(DbfBytes()
                .LanguageDriver(0x03)
                .Field("V", 'C', 10)
                .Row({CodePages::FromUtf8(1252, value.toStdString())})
                .Build());
    TDBGridColumn* column = fx.Grid.Column(0);
    column->SetWidth(width);
    column->SetAlignment(static_cast<TAlignment>(alignment));
    column->SetTitleAlignment(static_cast<TAlignment>(alignment));
    column->SetTitleCaption(value);
    const QStringList lines = DBGridToTextLines(fx.Grid, 80, true);
    QCOMPARE(lines, (QStringList{cell, cell}));
  }

  // Hidden and narrow columns are left out; cells are joined by one blank,
  // also after the form feed there is none; a long value pushes the rest.
  void columnSelectionAndSeparators() {
    // A is 28 px = 4 characters, HID is hidden, NAR at 6 px is 0 characters and is dropped, and D
    // at 14 px is 2 characters. The title line is "A   " + " " + " D".
    TDatasetFixture fx;
    DbfBytes b;
    b.Field("A", 'C', 8).Field("HID", 'C', 2).Field("NAR", 'C', 2).Field("D", 'N', 2);
    for (int i = 0; i < 81; ++i)
      b.Row({i == 80 ? "longtext" : "x", "h", "n", "7"});
    fx.Open(b.Build());
    fx.Grid.Column(0)->SetWidth(28);
    fx.Grid.Column(1)->SetVisible(false);
    fx.Grid.Column(2)->SetWidth(6);
    fx.Grid.Column(3)->SetWidth(14);
    fx.Grid.Column(3)->SetTitleAlignment(taRightJustify);
    const QStringList lines = DBGridToTextLines(fx.Grid, 80, true);
    // 1 title, 80 records, a second title, then 1 record: 83 lines.
    QCOMPARE(lines.size(), 83);
    QCOMPARE(lines[0], QString("A     D"));
    QCOMPARE(lines[1], QString("x     7"));
    QCOMPARE(lines[81], QString("\fA     D"));
    // "longtext" has 8 characters in a 4-character column; it is kept whole, and the blank and "
    // 7" follow it.
    QCOMPARE(lines[82], QString("longtext  7"));
  }

  void blobAndMemoCells() {
    TDatasetFixture fx;
    fx.Open(DbfBytes()
                .Version(0x83)
                .Field("NOTE", 'M', 10)
                .Field("PIC", 'B', 10)
                .Row({"         1", "         1"})
                .Build(),
            DbaseThreeMemo({"a long memo text"}));
    // 56 px is 8 characters, so each cell is "(memo)  " or "(blob)  ", joined by one blank.
    fx.Grid.Column(0)->SetWidth(56);
    fx.Grid.Column(1)->SetWidth(56);
    QCOMPARE(DataLine(fx), QString("(memo)   (blob)  "));
    // dgDisplayMemoText makes both the listing and the grid's model show the memo's text; the
    // 16-character text runs past the 8-character column uncut.
    fx.Grid.SetOptions(fx.Grid.Options() | dgDisplayMemoText);
    QCOMPARE(DataLine(fx), QString("a long memo text (blob)  "));
    QCOMPARE(fx.Grid.Model()->index(0, 0).data().toString(), QString("a long memo text"));
  }

  // The walk leaves the dataset where it was and the grid does not follow it.
  void restoresTheCurrentRecordQuietly() {
    TDatasetFixture fx;
    fx.Open(NumberedTable(5));
    fx.DataSet.MoveTo(2);
    QSignalSpy moved(&fx.DataSet, &TDbfDataset::RecordMoved);
    QSignalSpy enabled(&fx.DataSet, &TDbfDataset::ControlsEnabled);
    // The export disables and re-enables controls once around its walk, hence exactly one
    // ControlsEnabled and no RecordMoved.
    DBGridToTextLines(fx.Grid, 80, true);
    QCOMPARE(fx.DataSet.CurrentRow(), 2);
    QCOMPARE(fx.Grid.currentIndex().row(), 2);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(enabled.count(), 1);
    QVERIFY(!fx.DataSet.ControlsDisabled());
  }

  void closedDatasetWritesNothing() {
    TDatasetFixture fx;
    const std::string existing = fx.Dir.Write("New.txt", "old contents");
    const std::string fresh = fx.Dir.Path("Fresh.txt");
    // A closed dataset must throw before any file is opened: the existing file keeps its contents,
    // the new one is never created, and controls are not left disabled.
    for (const std::string& path : {existing, fresh}) {
      try {
        SaveDBGridAsText(fx.Grid, QString::fromStdString(path));
        QFAIL("a closed dataset was exported");
      } catch (const EDatabaseError& e) {
        QCOMPARE(QString(e.what()), QString("Operation cannot be performed on an inactive dataset"));
      }
      QVERIFY(!fx.DataSet.ControlsDisabled());
    }
    QCOMPARE(TempDir::Read(existing), std::string("old contents"));
    QVERIFY(!std::filesystem::exists(fresh));
  }

  void unwritableTargetIsReported() {
    TDatasetFixture fx;
    fx.Open(NumberedTable(1));
    const QString path = QString::fromStdString(fx.Dir.Path("missing-dir/out.txt"));
    // A path inside a directory that does not exist makes the export throw EFCreateError.
    QVERIFY_THROWS_EXCEPTION(EFCreateError, SaveDBGridAsText(fx.Grid, path));
  }
};

QTEST_MAIN(GridTextExportTest)
#include "GridTextExportTest.moc"
