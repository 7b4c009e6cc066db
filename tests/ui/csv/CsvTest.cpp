#include <QtTest>

class CsvTest : public QObject {
  Q_OBJECT
};

QTEST_MAIN(CsvTest)
#include "CsvTest.moc"
