/*
 * Splits a device's bytes into CSV records, one per call to Next, reading 64 KiB chunks and
 * hashing each chunk in Digest as it arrives. The first call runs Start, which skips a UTF-8
 * byte-order mark, fixes the separator and fills the stop tables that PlainRun uses to take runs
 * of ordinary bytes straight from the buffer. ReadValue takes one value, quoted or not, and keeps
 * Line current, including breaks inside quotes. Problems do not throw: MarkBad notes the first one
 * on the record. Convert then checks each value or turns it into UTF-8, and the first record's
 * count of values becomes the one every later record is held to.
 */
#include "CsvReader.h"

#include <QCoreApplication>
#include <QIODevice>
#include <cstring>

#include "CodePages.h"

namespace {

// Bytes asked of the device per Refill; a value may span chunks, since ReadValue keeps reading
// after a run reaches the buffer's end.
constexpr qint64 kChunkBytes = 64 * 1024;
// Values of one record kept at most; more are counted, which is all a
// record of that many values needs: it cannot match a table's fields.
constexpr std::size_t kMaxValues = 4096;

constexpr uint64_t kHighBits = 0x8080808080808080u;
constexpr uint64_t kLowBits = 0x0101010101010101u;

// True when Text holds a zero byte or one above 0x7F, eight bytes at a time.
bool ZeroOrHigh(const std::string& Text) {
  const char* data = Text.data();
  const std::size_t size = Text.size();
  std::size_t i = 0;
  // Whole words first, copied with memcpy so the data need not be aligned; the last up to seven
  // bytes are checked one at a time below.
  for (; i + 8 <= size; i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, data + i, 8);
    // (w - 0x01..) & ~w & 0x80.. is nonzero exactly when a byte is zero.
    if ((w & kHighBits) != 0 || ((w - kLowBits) & ~w & kHighBits) != 0) return true;
  }
  for (; i < size; ++i)
    if (data[i] == '\0' || static_cast<unsigned char>(data[i]) >= 0x80) return true;
  return false;
}

uint64_t Rotated(uint64_t W, int Bits) {
  // Bits must lie between 1 and 63, because a shift by 64 is undefined; the callers use 17, 29 and
  // 31.
  return (W << Bits) | (W >> (64 - Bits));
}

// Line breaks (CR LF, LF or CR) in the first Length bytes of Text.
uint64_t LineBreaks(const std::string& Text, std::size_t Length) {
  uint64_t breaks = 0;
  for (std::size_t i = 0; i < Length; ++i)
    if (Text[i] == '\n' || (Text[i] == '\r' && (i + 1 >= Text.size() || Text[i + 1] != '\n'))) ++breaks;
  return breaks;
}

}  // namespace

CsvReader::CsvReader(QIODevice& From, const Options& Wanted) : Source(From), Chosen(Wanted) {}

void CsvReader::StreamHash::Word(uint64_t W) {
  A = Rotated((A ^ W) * 0x9E3779B97F4A7C15u, 29);
  B = Rotated(B + W * 0xC2B2AE3D27D4EB4Fu, 31) * 0x165667B19E3779F9u;
}

void CsvReader::StreamHash::Add(const char* Bytes, std::size_t Count) {
  Total += Count;
  std::size_t i = 0;
  // Bytes carried from the previous call are topped up to a whole word first, so the hash is the
  // same however the stream is cut: 5 bytes and then 3 give the same word as 8 at once.
  while (Carried > 0 && Carried < 8 && i < Count)
    Carry[Carried++] = static_cast<unsigned char>(Bytes[i++]);
  if (Carried == 8) {
    uint64_t w = 0;
    std::memcpy(&w, Carry, 8);
    Word(w);
    Carried = 0;
  }
  for (; i + 8 <= Count; i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, Bytes + i, 8);
    Word(w);
  }
  // Fewer than eight bytes are left; they wait in Carry for the next call or for Result.
  for (; i < Count; ++i)
    Carry[Carried++] = static_cast<unsigned char>(Bytes[i]);
}

QByteArray CsvReader::StreamHash::Result() const {
  // Works on a copy, so Result can be asked for at any time and later Adds go on from the
  // unchanged state.
  StreamHash last = *this;
  uint64_t tail = 0;
  std::memcpy(&tail, Carry, Carried);
  // The carried count in the top byte and the total length keep, for example, a trailing zero byte
  // apart from no byte at all.
  last.Word(tail ^ (uint64_t{Carried} << 56));
  last.Word(Total);
  // Each lane's last bits spread over all of it.
  const uint64_t lanes[2] = {last.A ^ (last.A >> 31) ^ Rotated(last.B, 17), last.B ^ (last.B >> 29) ^ last.A};
  return QByteArray(reinterpret_cast<const char*>(lanes), sizeof lanes);
}

char CsvReader::DetectSeparator(const QByteArray& Start) {
  const char candidates[3] = {',', ';', '\t'};
  int counts[3] = {0, 0, 0};
  bool quoted = false;
  // Only the first line is counted, and quotes toggle, so separators and line breaks inside quotes
  // do not count; on a tie the earlier candidate wins, so a line with none of them gives ','.
  for (char c : Start) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == '\r' || c == '\n') break;
      for (int i = 0; i < 3; ++i)
        if (c == candidates[i]) ++counts[i];
    }
  }
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (counts[i] > counts[best]) best = i;
  return candidates[best];
}

qint64 CsvReader::InvalidUtf8At(const char* Bytes, std::size_t Length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(Bytes);
  for (std::size_t i = 0; i < Length;) {
    char32_t c = 0;
    bool cut = false;
    const std::size_t step = CodePages::DecodeUtf8(bytes, Length, i, c, cut);
    // The offset of the first byte DecodeUtf8 refuses; -1 when every byte decodes.
    if (step == 0) return static_cast<qint64>(i);
    i += step;
  }
  return -1;
}

uint16_t CsvReader::GuessEncoding(const QByteArray& Bytes) {
  if (Bytes.startsWith("\xEF\xBB\xBF")) return CodePages::Utf8;
  const auto* bytes = reinterpret_cast<const unsigned char*>(Bytes.constData());
  const auto length = static_cast<std::size_t>(Bytes.size());
  for (std::size_t i = 0; i < length;) {
    char32_t c = 0;
    bool cut = false;
    const std::size_t step = CodePages::DecodeUtf8(bytes, length, i, c, cut);
    // A failure that DecodeUtf8 marks as cut still counts as UTF-8; any other failure gives code
    // page 1252.
    if (step == 0) return cut ? CodePages::Utf8 : 1252;
    i += step;
  }
  return CodePages::Utf8;
}

bool CsvReader::Refill() {
  // Offset grows by the chunk being replaced, so it stays the file position of Buffer's first
  // byte; Digest sees each byte once, as it is read.
  Offset += Buffer.size();
  Buffer = Source.read(kChunkBytes);
  Digest.Add(Buffer.constData(), static_cast<std::size_t>(Buffer.size()));
  Position = 0;
  return !Buffer.isEmpty();
}

int CsvReader::Peek() {
  // -1 at the end of the device; Peek may read the next chunk, which resets Position.
  if (Position >= Buffer.size() && !Refill()) return -1;
  return static_cast<unsigned char>(Buffer.constData()[Position]);
}

int CsvReader::Get() {
  const int c = Peek();
  if (c >= 0) ++Position;
  return c;
}

void CsvReader::Start() {
  Started = true;
  Refill();
  // The mark is skipped only when reading as UTF-8; otherwise it stays in the first value.
  if (Chosen.CodePage == CodePages::Utf8 && Buffer.startsWith("\xEF\xBB\xBF")) Position = 3;
  // Detection sees only the first chunk, so a longer first line is counted only up to that point.
  Sep = Chosen.Separator != 0 ? Chosen.Separator : DetectSeparator(Buffer.mid(Position));
  for (const char c : {Sep, '\r', '\n'})
    PlainStop[static_cast<unsigned char>(c)] = true;
  for (const char c : {'"', '\r', '\n'})
    QuotedStop[static_cast<unsigned char>(c)] = true;
}

void CsvReader::LineEnd(int C) {
  if (C == '\r' && Peek() == '\n') Get();
  ++Line;
}

void CsvReader::MarkBad(CsvRecord& Record, uint64_t At, const QString& Text) {
  // Only the first problem of a record is kept.
  if (Record.Bad()) return;
  Record.Error = Text;
  Record.ErrorLine = At;
}

void CsvReader::SkipToLineEnd() {
  for (int c = Peek(); c >= 0 && c != '\r' && c != '\n'; c = Peek())
    Get();
}

void CsvReader::Append(std::string& Value, const char* Bytes, std::size_t Count, bool& TooLong) const {
  // A MaxValueBytes of 0 means no limit. Past the limit the value is cut and TooLong set, but
  // reading goes on, so the rest of the record stays in place: with a limit of 10, 8 bytes held
  // and 5 to add, 2 are appended.
  if (Chosen.MaxValueBytes != 0 && Value.size() + Count > Chosen.MaxValueBytes) {
    Count = Chosen.MaxValueBytes > Value.size() ? Chosen.MaxValueBytes - Value.size() : 0;
    TooLong = true;
  }
  Value.append(Bytes, Count);
}

std::size_t CsvReader::PlainRun(char Stop) const {
  const char* data = Buffer.constData();
  const int size = Buffer.size();
  const bool* stops = Stop == '"' ? QuotedStop : PlainStop;
  int end = Position;
  while (end < size && !stops[static_cast<unsigned char>(data[end])])
    ++end;
  return static_cast<std::size_t>(end - Position);
}

bool CsvReader::ReadValue(std::string& Value, CsvRecord& Record, bool& TooLong) {
  // Runs of ordinary bytes are taken straight from the buffer; only the
  // bytes that end or escape something go through Get one by one.
  if (Peek() != '"') {
    while (Peek() >= 0) {
      const std::size_t run = PlainRun(Sep);
      Append(Value, Buffer.constData() + Position, run, TooLong);
      Position += static_cast<int>(run);
      // Stopped inside the buffer, so at a separator or line end; a run that reached the buffer's
      // end loops, and Peek reads the next chunk.
      if (Position < Buffer.size()) break;
    }
    return true;
  }
  Get();
  // The line of the opening quote, which the error at the end of the file names.
  const uint64_t opened = Line;
  for (;;) {
    if (Peek() < 0) {
      // Whatever else was wrong, this is what the user has to mend first.
      Record.ErrorLine = opened;
      Record.Error = QCoreApplication::translate(
          "CsvReader", "Das Anführungszeichen wird bis zum Dateiende nicht geschlossen.");
      Finished = true;
      return false;
    }
    const std::size_t run = PlainRun('"');
    Append(Value, Buffer.constData() + Position, run, TooLong);
    Position += static_cast<int>(run);
    // The run ended with the chunk; the next Peek refills the buffer.
    if (Position >= Buffer.size()) continue;
    const int c = Get();
    if (c == '"') {
      // Two quotes in a row stand for one literal quote; a single quote closes the value.
      if (Peek() != '"') break;
      Get();
      Append(Value, "\"", 1, TooLong);
      continue;
    }
    // A line break inside quotes is kept as the file has it (CR LF, LF or CR) and counted in Line.
    const char lineEnd[2] = {static_cast<char>(c), '\n'};
    const bool pair = c == '\r' && Peek() == '\n';
    if (pair) Get();
    Append(Value, lineEnd, pair ? 2 : 1, TooLong);
    ++Line;
  }
  const int c = Peek();
  // After the closing quote, anything other than a separator or line end makes the record bad, and
  // the rest of the line is dropped.
  if (c >= 0 && c != Sep && c != '\r' && c != '\n') {
    MarkBad(Record, Line,
            QCoreApplication::translate("CsvReader",
                                        "Nach dem schließenden Anführungszeichen fehlt das Trennzeichen."));
    SkipToLineEnd();
  }
  return true;
}

void CsvReader::Convert(CsvRecord& Record) {
  for (std::size_t i = 0; i < Record.Values.size(); ++i) {
    std::string& value = Record.Values[i];
    // Values of plain ASCII without zero bytes need neither checking nor conversion.
    if (!ZeroOrHigh(value)) continue;
    const std::size_t zero = value.find('\0');
    if (zero != std::string::npos) {
      // Whatever else the line holds: this is no text file.
      Record.Binary = true;
      // A zero byte replaces any earlier problem, and no later value is converted.
      Record.Error.clear();
      // The line of the byte is the line where the value began, plus the line breaks before it
      // inside the value.
      MarkBad(Record, ValueLines[i] + LineBreaks(value, zero),
              QStringLiteral("Ein Nullbyte in Spalte %1: Die Datei enthält Binärdaten, keinen Text.").arg(i + 1));
      return;
    }
    const std::size_t mark = value.find("\xEF\xBB\xBF");
    if (Chosen.CodePage == CodePages::Utf8 && mark != std::string::npos) {
      MarkBad(Record, ValueLines[i] + LineBreaks(value, mark),
              QStringLiteral("Ein Byte-Order-Mark (das Zeichen U+FEFF) mitten in der Datei, in Spalte %1; "
                             "wurden hier Dateien aneinandergehängt?")
                  .arg(i + 1));
      continue;
    }
    if (Chosen.CodePage == CodePages::Utf8) {
      const qint64 bad = InvalidUtf8At(value.data(), value.size());
      if (bad >= 0)
        MarkBad(Record, ValueLines[i] + LineBreaks(value, static_cast<std::size_t>(bad)),
                QCoreApplication::translate("CsvReader", "Kein gültiges UTF-8 (Byte 0x%1).")
                    .arg(QString::number(static_cast<unsigned char>(value[static_cast<std::size_t>(bad)]), 16)
                             .toUpper()
                             .rightJustified(2, QLatin1Char('0'))));
    } else {
      // Values from a single-byte page become UTF-8, so every value leaves the reader in UTF-8.
      value = CodePages::ToUtf8(Chosen.CodePage, value.data(), value.size());
    }
  }
}

bool CsvReader::Next(CsvRecord& Record) {
  if (!Started) Start();
  // The values keep their room from row to row: a file of a million rows
  // then asks for memory only at its first.
  Record.Line = 0;
  Record.Count = 0;
  Record.Binary = false;
  Record.Error.clear();
  Record.ErrorLine = 0;
  Record.LongValue = 0;
  Record.LongValueLine = 0;
  std::vector<std::string>& values = Record.Values;
  // Once Finished, every call returns false with no values.
  if (Finished) {
    values.clear();
    return false;
  }
  // Blank lines before a record are skipped, though still counted in Line.
  for (;;) {
    const int c = Peek();
    if (c < 0) {
      Finished = true;
      values.clear();
      return false;
    }
    if (c != '\r' && c != '\n') break;
    LineEnd(Get());
  }
  Record.Line = Line;
  ValueLines.clear();
  std::size_t count = 0;
  std::string spare;  // the values past kMaxValues, read to be counted
  for (;;) {
    const bool kept = count < kMaxValues;
    // Values grow only when a row has more values than any row before it, and are cleared in place
    // otherwise.
    if (kept && count == values.size()) values.emplace_back();
    std::string& value = kept ? values[count] : spare;
    value.clear();
    bool tooLong = false;
    const uint64_t valueLine = Line;
    // False only for a quote still open at the end of the file; the record is handed out with that
    // error, and the next call returns false.
    if (!ReadValue(value, Record, tooLong)) {
      values.resize(std::min(count, kMaxValues));
      return true;
    }
    if (tooLong && Record.LongValue == 0) {
      // The 1-based column of the first value that was cut.
      Record.LongValue = static_cast<uint32_t>(count + 1);
      Record.LongValueLine = valueLine;
    }
    if (kept) ValueLines.push_back(valueLine);
    ++count;
    const int c = Peek();
    if (c == Sep) {
      Get();
      continue;
    }
    // At the end of the device there is no line end to take.
    if (c >= 0) LineEnd(Get());
    break;
  }
  values.resize(std::min(count, kMaxValues));
  Record.Count = count;
  // The first record, usually the header row, fixes Expected; with Ragged set, other counts pass
  // unmarked and are left to the caller.
  if (Expected == 0)
    Expected = count;
  else if (count != Expected && !Chosen.Ragged)
    MarkBad(Record, Record.Line,
            QCoreApplication::translate("CsvReader", "%1 Werte statt %2 wie in der ersten Zeile.")
                .arg(count)
                .arg(Expected));
  // Runs after the count check; a zero byte found here replaces a count error.
  Convert(Record);
  return true;
}
