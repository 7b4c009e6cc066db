// Reading CSV (RFC 4180 and its common relatives) one record at a time, so a
// file of any size passes through a small buffer: quoted values with
// separators, doubled quotes and line breaks in them, CR LF, LF or CR line
// ends, a UTF-8 byte-order mark. Values come out as UTF-8, converted from the
// file's encoding. Every record carries the line it starts on; a bad record
// says what is wrong and the reader goes on with the next line, except after
// an unterminated quote, which swallows the rest of the file.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class QIODevice;

struct CsvRecord {
  uint64_t Line = 0;  // 1-based line the record starts on
  std::vector<std::string> Values;
  // The values the line holds; more than Values keeps when it holds a
  // great many.
  std::size_t Count = 0;
  // A zero byte was read: the file holds binary data, not text.
  bool Binary = false;
  // Why the record cannot be used, and the line that shows it; empty for a
  // good record.
  QString Error;
  uint64_t ErrorLine = 0;
  // The 1-based column of the first value cut at Options::MaxValueBytes,
  // and the line it starts on; 0 when none was cut.
  uint32_t LongValue = 0;
  uint64_t LongValueLine = 0;
  bool Bad() const { return !Error.isEmpty(); }
};

class CsvReader {
 public:
  struct Options {
    char Separator = 0;         // ',', ';' or '\t'; 0: detected from the first record
    uint16_t CodePage = 65001;  // the file's encoding: 65001 UTF-8, else a single-byte page
    // A value of more bytes than this (in the file) is cut there and
    // marked in CsvRecord::LongValue; 0 for no limit.
    std::size_t MaxValueBytes = 0;
    // A record with another number of values than the first is passed on
    // as good (its Count tells); the reader's user decides.
    bool Ragged = false;
  };

  // Source must be open for reading and stay so while the reader is used.
  CsvReader(QIODevice& Source, const Options& Chosen);

  // The next record; false when the file has no more. Lines without any
  // byte are skipped. From the second record on, a record with another
  // number of values than the first is bad.
  bool Next(CsvRecord& Record);

  // The separator in use (detected once the first record was asked for).
  char Separator() const { return Sep; }
  // Bytes of the file consumed so far.
  qint64 Consumed() const { return Offset + Position; }
  // A hash of every byte read so far: two readings of the same bytes give
  // the same one, and a file changed in between (by another program, by
  // accident) another one.
  QByteArray Fingerprint() const { return Digest.Result(); }

  // The separator among ',', ';' and '\t' that the first record of Start
  // holds most often outside quotes; ',' when it holds none.
  static char DetectSeparator(const QByteArray& Start);
  // 65001 when Bytes start with a UTF-8 byte-order mark or are well-formed
  // UTF-8 (a sequence cut at the end counts as well-formed), else 1252.
  static uint16_t GuessEncoding(const QByteArray& Bytes);
  // The offset of the first byte that starts no well-formed UTF-8
  // sequence, or -1.
  static qint64 InvalidUtf8At(const char* Bytes, std::size_t Length);

 private:
  int Peek();
  int Get();
  bool Refill();
  void Start();
  // Reads one value (quoted or not) into Value; false after an unterminated
  // quote.
  bool ReadValue(std::string& Value, CsvRecord& Record, bool& TooLong);
  // Appends Count bytes to Value, up to MaxValueBytes; TooLong when cut.
  void Append(std::string& Value, const char* Bytes, std::size_t Count, bool& TooLong) const;
  // Bytes from Position up to Stop, CR, LF or the buffer's end.
  std::size_t PlainRun(char Stop) const;
  void SkipToLineEnd();
  // Counts the line ended by C (CR, LF, or CR taken with its LF).
  void LineEnd(int C);
  void Convert(CsvRecord& Record);
  void MarkBad(CsvRecord& Record, uint64_t Line, const QString& Text);

  // A fast 128-bit hash of a byte stream fed in pieces of any size: two
  // lanes over 8-byte words, so that it keeps up with reading from the page
  // cache (a cryptographic hash would cost as much as the reading itself).
  class StreamHash {
   public:
    void Add(const char* Bytes, std::size_t Count);
    QByteArray Result() const;

   private:
    void Word(uint64_t W);
    uint64_t A = 0x243F6A8885A308D3u, B = 0x13198A2E03707344u;
    uint64_t Total = 0;
    unsigned char Carry[8] = {};
    std::size_t Carried = 0;
  };

  QIODevice& Source;
  Options Chosen;
  char Sep = 0;
  QByteArray Buffer;
  StreamHash Digest;
  // Bytes that end a plain value (the separator, CR, LF) and a run inside
  // quotes (the quote, CR, LF).
  bool PlainStop[256] = {};
  bool QuotedStop[256] = {};
  int Position = 0;
  qint64 Offset = 0;  // of the buffer's first byte in the file
  uint64_t Line = 1;
  bool Started = false;
  bool Finished = false;
  std::size_t Expected = 0;          // values per record, from the first one
  std::vector<uint64_t> ValueLines;  // the line each value of a record starts on
};
