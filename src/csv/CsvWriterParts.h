// The quick way CSV values leave the record bytes: which values are plain
// numbers, and the table of what each byte reads as in a single-byte page.
// Internal to the CSV library.
#pragma once

#include <cstddef>
#include <string>

#include "CodePages.h"
#include "CsvWriter.h"
#include "DbaseSimpleAccess.h"

namespace CsvWriterParts {

inline bool Blank(char C) {
  return C == ' ' || C == '\t' || C == '\0';
}

inline bool Digit(char C) {
  return C >= '0' && C <= '9';
}

// Sign, digits with at most one point, an exponent: what a spreadsheet
// reads as a number and never as a formula.
inline bool PlainNumber(const char* Value, std::size_t Size) {
  std::size_t i = 0;
  if (i < Size && (Value[i] == '+' || Value[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < Size && Digit(Value[i]))
    ++i, ++digits;
  if (i < Size && Value[i] == '.') {
    ++i;
    while (i < Size && Digit(Value[i]))
      ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < Size && (Value[i] == 'e' || Value[i] == 'E')) {
    ++i;
    if (i < Size && (Value[i] == '+' || Value[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < Size && Digit(Value[i]))
      ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == Size;
}

inline bool PlainNumber(const std::string& Value) {
  return PlainNumber(Value.data(), Value.size());
}

// Where the table's page reads byte by byte, each byte's reading one after
// the other is the value's text: the values of plain C, N, F, L and D
// fields are then written straight from the record bytes through one table,
// without the engine's checks and conversion per value. A value that needs
// anything more (quotes, a formula guard) goes the general way.
class ByteReadings {
 public:
  ByteReadings(const TSimpleDBase& Table, const CsvExportOptions& Options) : Chosen(Options) {
    const uint16_t page = Table.Table.CodePage;
    if (CodePages::IsMultiByte(page)) return;
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      const std::string reading = CodePages::ToUtf8(page, &byte, 1);
      // A single-byte page reads a byte as one character of the first
      // plane: three UTF-8 bytes at most.
      if (reading.empty() || reading.size() > 3) return;
      std::memcpy(Readings[b].Bytes, reading.data(), reading.size());
      Readings[b].Length = static_cast<uint8_t>(reading.size());
      if (reading.size() == 1 && reading[0] == byte) Class[b] |= kItself;
      if (reading.size() == 1 && Blank(reading[0])) Class[b] |= kBlank;
      for (char c : reading)
        if (c == Options.Separator || c == '"' || c == '\r' || c == '\n') Class[b] |= kQuoted;
    }
    Usable = true;
  }
  // True for a field whose text is its bytes' readings (a date's cut into
  // YYYY-MM-DD): no memo, system, null or binary value.
  bool Reads(const TSimpleDBase& Table, uint32_t Field) const {
    if (!Usable || !Table.FieldEditable(Field) || Table.FieldNullable(Field)) return false;
    const char type = Table.Table.Fields[Field - 1].FieldType;
    return type == 'C' || type == 'N' || type == 'F' || type == 'L' || type == 'D';
  }
  // Appends the value as it goes into the file when it needs no quotes and
  // no guard (a decimal comma is put in); false, with Out as it was, when
  // it does.
  bool AppendPlain(const uint8_t* Bytes, uint32_t Length, char Type, bool Decimal, std::string& Out) const {
    if (Type == 'D') return AppendDate(Bytes, Length, Out);
    while (Length > 0 && (Class[Bytes[Length - 1]] & kBlank))
      --Length;
    while (Type != 'C' && Length > 0 && (Class[*Bytes] & kBlank)) {
      ++Bytes;
      --Length;
    }
    if (Length == 0) return true;
    const char* text = reinterpret_cast<const char*>(Bytes);
    const bool signedStart = *Bytes == '+' || *Bytes == '-';
    if (Chosen.GuardFormulas && Readings[*Bytes].Length == 1) {
      const char first = Readings[*Bytes].Bytes[0];
      if (first == '=' || first == '@' || first == '\t' || first == '\r') return false;
      if (signedStart && !PlainNumber(text, Length)) return false;
    }
    // The text is built on the stack (a long C field in pieces) and
    // appended: Out grows only by what it gets.
    const std::size_t start = Out.size();
    char piece[1024];
    std::size_t used = 0;
    uint8_t seen = 0;
    for (uint32_t i = 0; i < Length; ++i) {
      if (used > sizeof piece - 4) Out.append(piece, std::exchange(used, 0));
      const uint8_t byte = Bytes[i];
      seen |= Class[byte];
      std::memcpy(piece + used, Readings[byte].Bytes, 4);
      used += Readings[byte].Length;
    }
    if (seen & kQuoted) {
      Out.resize(start);
      return false;
    }
    Out.append(piece, used);
    if (Chosen.DecimalComma && Decimal && PlainNumber(text, Length)) {
      const std::size_t point = Out.find('.', start);
      if (point != std::string::npos) {
        // A comma beside commas needs quotes.
        if (Chosen.Separator == ',') {
          Out.resize(start);
          return false;
        }
        Out[point] = ',';
      }
    }
    return true;
  }

 private:
  // A date of eight digits as YYYY-MM-DD, a blank one and 00000000 (no
  // date to the writers that leave it) as nothing.
  bool AppendDate(const uint8_t* Bytes, uint32_t Length, std::string& Out) const {
    bool digits = Length == 8, blank = true, zeros = Length == 8;
    for (uint32_t i = 0; i < Length; ++i) {
      digits = digits && Bytes[i] >= '0' && Bytes[i] <= '9';
      zeros = zeros && Bytes[i] == '0';
      blank = blank && (Class[Bytes[i]] & kBlank);
    }
    if (blank || zeros) return true;
    if (!digits) return false;
    const char* d = reinterpret_cast<const char*>(Bytes);
    const char iso[10] = {d[0], d[1], d[2], d[3], '-', d[4], d[5], '-', d[6], d[7]};
    Out.append(iso, sizeof iso);
    return true;
  }

  static constexpr uint8_t kItself = 1, kBlank = 2, kQuoted = 4;
  struct Reading {
    char Bytes[4] = {};
    uint8_t Length = 0;
  };
  const CsvExportOptions& Chosen;
  Reading Readings[256];
  uint8_t Class[256] = {};
  bool Usable = false;
};

}  // namespace CsvWriterParts
