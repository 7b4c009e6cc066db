// The dataset page's own table reader, its grid and its navigator.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "DBNavigator.h"
#include "DatasetFixture.h"
#include "DbfBytes.h"

namespace {

// Field values of the current record, as the grid would show them.
QStringList ShownValues(const TDbfDataset& Set) {
  // Reads each field's DisplayText in field order for the current record, so one call gives a row
  // that compares directly against an expected list.
  QStringList out;
  for (int i = 0; i < Set.FieldCount(); ++i)
    out << Set.Field(i)->DisplayText();
  return out;
}

// A one-field, one-row table used only as a source of sound bytes: the "header cut" case keeps its
// first 20 bytes.
std::string ValidTable() {
  return DbfBytes().Field("NAME", 'C', 6).Row({"ab"}).Build();
}

}  // namespace

// QTest runs every private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name reads with QFETCH.
class DbfDatasetTest : public QObject {
  Q_OBJECT

 private slots:
  void readsEveryTypeAndSkipsDeletedRecords() {
    TDatasetFixture fx;
    // Four rows are stored but the second carries the '*' deletion mark, so only three may be
    // read. The third row is all empty with "?" as its logical value. The fourth has "n" as its
    // logical value and the date 20211399, whose month 13 is no calendar month.
    std::string bytes = DbfBytes()
                            .Field("NAME", 'C', 6)
                            .Field("QTY", 'N', 5)
                            .Field("PRICE", 'N', 7, 2)
                            .Field("OK", 'L', 1)
                            .Field("SINCE", 'D', 8)
                            .Row({"M\xE4rz ", "12", "3.50", "T", "20210122"})
                            .Row({"gone", "1", "1.00", "F", "20200101"}, '*')
                            .Row({"", "", "", "?", ""})
                            .Row({"x", "-4", "0.25", "n", "20211399"})
                            .Build();
    fx.Open(bytes);
    QVERIFY(fx.DataSet.Active());
    // Four rows built, one marked deleted: 4 - 1 = 3.
    QCOMPARE(fx.DataSet.RecordCount(), 3);
    QCOMPARE(fx.DataSet.FieldCount(), 5);
    // The N type splits on its decimals: QTY is N(5) with none and reads as ftInteger, PRICE is
    // N(7,2) and reads as ftFloat.
    const TFieldType types[] = {TFieldType::ftString, TFieldType::ftInteger, TFieldType::ftFloat,
                                TFieldType::ftBoolean, TFieldType::ftDate};
    for (int i = 0; i < 5; ++i)
      QCOMPARE(fx.DataSet.Field(i)->DataType(), types[i]);
    // Numeric fields align right and character fields align left; the grid's columns take these
    // alignments over.
    QCOMPARE(fx.DataSet.Field(1)->Alignment(), taRightJustify);
    QCOMPARE(fx.DataSet.Field(0)->Alignment(), taLeftJustify);

    QList<QStringList> seen;
    // The First/Eof/Next walk visits each shown record once, and the deleted row is never among
    // them.
    for (fx.DataSet.First(); !fx.DataSet.Eof(); fx.DataSet.Next())
      seen << ShownValues(fx.DataSet);
    // Code page 1252 (driver 03h) turns byte E4 into "ä"; trailing blanks go,
    // a date that is no calendar date stays as stored.
    QCOMPARE(seen, (QList<QStringList>{{QString::fromUtf8("M\xC3\xA4rz"), "12", "3.50", "True", "2021-01-22"},
                                       {"", "", "", "", ""},
                                       {"x", "-4", "0.25", "False", "20211399"}}));
  }

  void cursorMovesLikeADataset() {
    TDatasetFixture fx;
    fx.Open(DbfBytes().Field("N", 'N', 2).Row({"1"}).Row({"2"}).Row({"3"}).Build());
    // After Last the cursor stands on the last record with Eof already true, and its field still
    // reads "3"; Prior then clears Eof.
    fx.DataSet.Last();
    QVERIFY(fx.DataSet.Eof());
    QCOMPARE(fx.DataSet.Field(0)->DisplayText(), QString("3"));
    fx.DataSet.Prior();
    QCOMPARE(fx.DataSet.CurrentRow(), 1);
    QVERIFY(!fx.DataSet.Eof());
    fx.DataSet.First();
    // Prior on the first record does not move: Bof turns true and the row stays 0.
    fx.DataSet.Prior();
    QVERIFY(fx.DataSet.Bof());
    QCOMPARE(fx.DataSet.CurrentRow(), 0);

    TDatasetFixture empty;
    // A table with a field but no rows: First leaves Eof true, the row at -1 and the bookmark
    // empty.
    empty.Open(DbfBytes().Field("N", 'N', 2).Build());
    empty.DataSet.First();
    QVERIFY(empty.DataSet.Eof());
    QCOMPARE(empty.DataSet.CurrentRow(), -1);
    QVERIFY(empty.DataSet.GetBookmark().IsEmpty());
  }

  // Each row gives the file bytes and a piece of text that the refusal's message must contain, so
  // the check names the cause without matching the whole text.
  void refusesUnsoundFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("inMessage");
    // The (data, size) constructor copies every byte, zero bytes included, which the built headers
    // contain.
    auto raw = [](const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); };
    QTest::newRow("empty file") << QByteArray() << "shorter than a table header";
    QTest::newRow("header cut") << raw(ValidTable().substr(0, 20)) << "shorter than a table header";
    // Table versions 30h and 04h are refused, and the message quotes the version in hex.
    QTest::newRow("visual foxpro") << raw(DbfBytes().Version(0x30).Field("A", 'C', 1).Build()) << "30h";
    QTest::newRow("dbase 7") << raw(DbfBytes().Version(0x04).Field("A", 'C', 1).Build()) << "04h";
    // The header claims 4000 bytes, more than the built file holds.
    QTest::newRow("header past end") << raw(DbfBytes().HeaderLength(4000).Field("A", 'C', 1).Build())
                                     << "header length";
    QTest::newRow("no fields") << raw(DbfBytes().Build()) << "no field";
    QTest::newRow("fields longer than record")
        << raw(DbfBytes().Field("A", 'C', 10).RecordLength(5).Build()) << "more bytes than a record";
    QTest::newRow("zero length field") << raw(DbfBytes().Field("A", 'C', 0).Build()) << "length 0";
    QTest::newRow("unknown type") << raw(DbfBytes().Field("A", 'X', 3).Build()) << "\"X\"";
    // Version 83h announces a memo file for the M field, but the fixture gets no memo bytes.
    QTest::newRow("memo file missing")
        << raw(DbfBytes().Version(0x83).Field("M", 'M', 10).Build()) << "memo file";
  }
  // A refused file must throw EDatabaseError and leave no trace: the dataset stays inactive,
  // ActiveChanged is never emitted and the grid gets no columns.
  void refusesUnsoundFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, inMessage);
    TDatasetFixture fx;
    // The spy is attached before Open, so an emission made during a failed open would be counted.
    QSignalSpy changed(&fx.DataSet, &TDbfDataset::ActiveChanged);
    try {
      fx.Open(bytes.toStdString());
      QFAIL("the table was opened");
    } catch (const EDatabaseError& e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(inMessage), e.what());
    }
    QVERIFY(!fx.DataSet.Active());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(fx.Grid.ColumnCount(), 0);
  }

  // First only a directory is set with no table name, then a name that is not in it; each Open
  // throws and the dataset stays closed.
  void missingFileAndMissingName() {
    TDatasetFixture fx;
    fx.DataSet.SetFilePath(QString::fromStdString(fx.Dir.Dir()));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, fx.DataSet.Open());
    fx.DataSet.SetTableName("absent.dbf");
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, fx.DataSet.Open());
    QVERIFY(!fx.DataSet.Active());
  }

  // A copy cut short must show the whole records it still holds.
  void headerPromisingMoreRecordsThanTheFileHolds() {
    TDatasetFixture fx;
    // The header promises 9 records. The file holds two whole ones and then three raw bytes, fewer
    // than a C(4) field alone needs. There is no end byte, so the count can only come from the
    // bytes actually present.
    fx.Open(DbfBytes()
                .Field("A", 'C', 4)
                .Row({"one"})
                .Row({"two"})
                .RawRecord(" th")
                .RecordCount(9)
                .NoEndByte()
                .Build());
    QCOMPARE(fx.DataSet.RecordCount(), 2);
    fx.DataSet.Last();
    QCOMPARE(fx.DataSet.Field(0)->DisplayText(), QString("two"));
  }

  // Every cut and every byte set to FFh either opens or is refused; reading
  // all values of what opens stays inside the file (run under ASan in CI).
  void damagedFilesNeverReadOutside() {
    // Version 8Bh with a memo field, so reading a value may go through the memo file as well as
    // through the table.
    const std::string table = DbfBytes()
                                  .Version(0x8B)
                                  .Field("NAME", 'C', 4)
                                  .Field("NOTE", 'M', 10)
                                  .Field("D", 'D', 8)
                                  .Row({"ab", "         1", "20210122"})
                                  .Row({"cd", "         2", ""})
                                  .Build();
    // A 64-byte memo header whose byte 20 gives 64 as the block size, followed by one block.
    std::string memo(64, '\0');
    memo[20] = 64;
    memo += std::string("\xFF\xFF\x08\x00\xF0\x00\x00\x00text", 12);
    // The variants are each cut of the table with the whole memo, each cut of the memo with the
    // whole table, and the table with each single byte set to FFh. None of the cuts keeps the
    // whole file, because both loops stop one short of the full size.
    std::vector<std::pair<std::string, std::string>> variants;
    for (std::size_t cut = 0; cut < table.size(); ++cut)
      variants.push_back({table.substr(0, cut), memo});
    for (std::size_t cut = 0; cut < memo.size(); ++cut)
      variants.push_back({table, memo.substr(0, cut)});
    for (std::size_t at = 0; at < table.size(); ++at) {
      std::string bad = table;
      bad[at] = '\xFF';
      variants.push_back({bad, memo});
    }
    // Counting the tables that opened keeps the test from passing while every variant is refused,
    // which would check no reads at all.
    int opened = 0;
    for (const auto& [bytes, memoBytes] : variants) {
      TDatasetFixture fx;
      // Each variant gets its own fixture, so the memo bytes of one run cannot leak into the next.
      fx.Dir.Write("table.dbt", memoBytes);
      try {
        fx.Open(bytes);
      } catch (const EDatabaseError&) {
        continue;
      }
      ++opened;
      for (fx.DataSet.First(); !fx.DataSet.Eof(); fx.DataSet.Next())
        for (int i = 0; i < fx.DataSet.FieldCount(); ++i) {
          // Both reads are made because they differ for memo fields: DisplayText shows the fixed
          // "(memo)" while AsString fetches the text from the memo file.
          fx.DataSet.Field(i)->AsString();
          fx.DataSet.Field(i)->DisplayText();
        }
    }
    QVERIFY(opened > 0);
  }

  void closedDatasetRefusesToMoveButKeepsCleanUpQuiet() {
    TDbfDataset set;
    // Pointers to member functions, so one loop calls each of the four moves through .* on the
    // same closed dataset.
    for (auto move : {&TDbfDataset::First, &TDbfDataset::Next, &TDbfDataset::Prior, &TDbfDataset::Last}) {
      try {
        (set.*move)();
        QFAIL("a closed dataset moved");
      } catch (const EDatabaseError& e) {
        QCOMPARE(QString(e.what()), QString("Operation cannot be performed on an inactive dataset"));
      }
    }
    // The bookmark calls on a closed dataset must not throw; an exception here would end the test
    // as a failure.
    TBookmark mark = set.GetBookmark();
    QVERIFY(mark.IsEmpty());
    set.GotoBookmark(mark);
    set.FreeBookmark(mark);
    set.EnableControls();  // unbalanced: must not go below zero
    QVERIFY(!set.ControlsDisabled());
  }

  void bookmarksAndDisabledControls() {
    TDatasetFixture fx;
    // The second row is deleted, so the shown rows hold 1, 3 and 4, and MoveTo(1) lands on the
    // record holding 3.
    fx.Open(DbfBytes().Field("N", 'N', 2).Row({"1"}).Row({"2"}, '*').Row({"3"}).Row({"4"}).Build());
    fx.DataSet.MoveTo(1);  // record 3: bookmarks name records, not rows
    TBookmark mark = fx.DataSet.GetBookmark();
    QSignalSpy moved(&fx.DataSet, &TDbfDataset::RecordMoved);
    QSignalSpy enabled(&fx.DataSet, &TDbfDataset::ControlsEnabled);
    // DisableControls nests: after two calls the first EnableControls only lowers the count and
    // emits nothing, and the second emits ControlsEnabled once.
    fx.DataSet.DisableControls();
    fx.DataSet.DisableControls();
    // While controls are disabled, neither Last nor GotoBookmark emits RecordMoved, yet the cursor
    // does move back to the bookmarked record.
    fx.DataSet.Last();
    fx.DataSet.GotoBookmark(mark);
    fx.DataSet.EnableControls();
    QCOMPARE(enabled.count(), 0);
    fx.DataSet.EnableControls();
    QCOMPARE(moved.count(), 0);
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(fx.DataSet.Field(0)->DisplayText(), QString("3"));
    // With controls enabled again, a plain move emits RecordMoved as usual: one emission.
    fx.DataSet.Next();
    QCOMPARE(moved.count(), 1);
  }

  void memoTexts_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("memo");
    auto raw = [](const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); };
    // dBase III: the text runs to the first 1Ah.
    QTest::newRow("dbase III memo file") << raw(DbfBytes()
                                                    .Version(0x83)
                                                    .Field("NOTE", 'M', 10)
                                                    .Row({"         2"})
                                                    .Row({""})
                                                    .Row({"        99"})
                                                    .Build())
                                         << raw(DbaseThreeMemo({"unused", "first\r\nsecond"}));
    // dBase IV: block size at byte 20, each block FF FF 08 00 and a length
    // that counts its own 8 bytes.
    std::string four(64, '\0');
    // With a block size of 64, block 1 begins at byte 1 × 64 = 64, right after the header, which
    // is where the concatenation four + block puts it.
    four[20] = 64;
    // The length is 15h = 21, made of the 8 bytes of this block head and the 13 bytes of
    // "first\r\nsecond".
    std::string block =
        std::string("\xFF\xFF\x08\x00", 4) + std::string("\x15\x00\x00\x00", 4) + "first\r\nsecond";
    // The block is filled to its full 64 bytes with 1Ah. The third row's block 4294967 lies far
    // past the 128-byte file.
    block.resize(64, '\x1A');
    QTest::newRow("dbase IV memo file") << raw(DbfBytes()
                                                   .Version(0x8B)
                                                   .Field("NOTE", 'M', 10)
                                                   .Row({"         1"})
                                                   .Row({""})
                                                   .Row({"   4294967"})
                                                   .Build())
                                        << raw(four + block);
    // No memo file announced: the text stands in the record, as Orvella's
    // own editor stores an M field.
    QTest::newRow("inline memo") << raw(DbfBytes()
                                            .Version(0x03)
                                            .Field("NOTE", 'M', 13)
                                            .Row({"first\r\nsecond"})
                                            .Row({""})
                                            .Row({""})
                                            .Build())
                                 << QByteArray();
  }
  void memoTexts() {
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, memo);
    TDatasetFixture fx;
    fx.Open(table.toStdString(), memo.toStdString());
    fx.DataSet.First();
    // The field pointer is taken once; after each Next the same object reads the new current
    // record.
    const TDbfField* note = fx.DataSet.Field(0);
    QCOMPARE(note->DataType(), TFieldType::ftMemo);
    QCOMPARE(note->DisplayText(), QString("(memo)"));
    QCOMPARE(note->AsString(), QString("first\r\nsecond"));
    fx.DataSet.Next();
    QCOMPARE(note->AsString(), QString());
    fx.DataSet.Next();  // a block number beyond the memo file reads empty
    QCOMPARE(note->AsString(), QString());
  }

  void gridMakesOneColumnPerFieldAndFollowsTheCursor() {
    TDatasetFixture fx;
    // The tester is attached before Open, so it also checks the model's signals while columns and
    // rows are added and when they are removed on Close.
    QAbstractItemModelTester tester(fx.Grid.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The rows give values for the first two fields only; the B field's cell shows "(blob)"
    // whatever it holds.
    fx.Open(DbfBytes()
                .Field("CUSTOMER", 'C', 3)
                .Field("N", 'N', 4)
                .Field("B", 'B', 10)
                .Row({"abc", "7"})
                .Row({"d", "8"})
                .Build());
    QCOMPARE(fx.Grid.ColumnCount(), 3);
    const TDBGridColumn* wide = fx.Grid.Column(0);
    QCOMPARE(wide->Title().Caption, QString("CUSTOMER"));
    // The width follows 8, the length of the title "CUSTOMER", which is larger than the field's
    // length of 3.
    QCOMPARE(wide->Width(), TDBGrid::DefaultColumnWidth(8));
    QCOMPARE(fx.Grid.Column(1)->Alignment(), taRightJustify);
    QCOMPARE(fx.Grid.Column(2)->Field()->DataType(), TFieldType::ftBlob);
    QCOMPARE(fx.Grid.Model()->rowCount(), 2);
    QCOMPARE(fx.Grid.Model()->index(1, 1).data().toString(), QString("8"));
    QCOMPARE(fx.Grid.Model()->index(0, 2).data().toString(), QString("(blob)"));
    QVERIFY(!fx.Grid.Options().testFlag(dgDisplayMemoText));

    // The cursor link works both ways: a dataset move sets the grid's current row, and a grid
    // click moves the dataset.
    fx.DataSet.Last();
    QCOMPARE(fx.Grid.currentIndex().row(), 1);
    fx.Grid.setCurrentIndex(fx.Grid.Model()->index(0, 1));
    QCOMPARE(fx.DataSet.CurrentRow(), 0);

    fx.Grid.Column(0)->SetVisible(false);
    QVERIFY(fx.Grid.isColumnHidden(0));
    // Closing the dataset empties the grid: no columns and no rows.
    fx.DataSet.Close();
    QCOMPARE(fx.Grid.ColumnCount(), 0);
    QCOMPARE(fx.Grid.Model()->rowCount(), 0);
  }

  // The navigator follows the dataset through its data source. Before Open every move is disabled,
  // on the first row First is disabled, and on the last row Next is disabled.
  void navigatorMovesTheDataset() {
    TDatasetFixture fx;
    TDBNavigator nav;
    nav.SetDataSource(&fx.Source);
    QVERIFY(!nav.Button(nbNext)->isEnabled());
    fx.Open(DbfBytes().Field("N", 'N', 2).Row({"1"}).Row({"2"}).Row({"3"}).Build());
    QVERIFY(!nav.Button(nbFirst)->isEnabled());
    nav.Button(nbLast)->click();
    QCOMPARE(fx.DataSet.CurrentRow(), 2);
    QVERIFY(!nav.Button(nbNext)->isEnabled());
    nav.Button(nbPrior)->click();
    QCOMPARE(fx.Grid.currentIndex().row(), 1);
    // Refresh keeps the cursor on the same row.
    nav.Button(nbRefresh)->click();
    QCOMPARE(fx.DataSet.CurrentRow(), 1);
    // The dataset cannot be edited, so the editing buttons stay disabled after every move.
    for (TNavigateButton b : {nbInsert, nbDelete, nbEdit, nbPost, nbCancel})
      QVERIFY(!nav.Button(b)->isEnabled());
  }
};

// QTEST_MAIN supplies main(): it creates the application object and runs every test slot of the
// class.
QTEST_MAIN(DbfDatasetTest)
#include "DbfDatasetTest.moc"
