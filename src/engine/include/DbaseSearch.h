// Finding and filtering values in the table held, on the text the grid shows
// for them (the value converted to UTF-8, dates as YYYY-MM-DD).
//
// A million records have to be searched in well under a second, so values
// are never read one by one through DBreadData: in a single-byte code page
// the query is put into the page once (needle encoded, a case-folding table
// of the page's 256 characters) and matched against the record bytes
// themselves. Multi-byte pages and tables without a page are compared in
// UTF-8; other field types (memo, binary numbers, date-times) and values
// that may be null through the engine's text for the grid.
//
// Rules shared by every search:
// - Field 0 (the deletion byte) and Visual FoxPro's system fields (the null
//   flags) are never searched; marked records are.
// - Blanks are the bytes of code 0..32 (as everywhere in the engine).
// - Letter case counts only with MatchCase; otherwise letters are compared
//   lower-cased (ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"

enum class MatchMode : uint8_t {
  Contains,  // the text anywhere in the value; empty text is in every value
  Equals,    // the value without blanks at both ends is the text without them;
             // in N and F fields two numbers compare by value ("5" equals "  5.00")
  Blank,     // the value as stored holds nothing but blanks (a blank date too)
  NotBlank,  // the opposite of Blank
};

struct SearchQuery {
  std::string Text;    // UTF-8; not used by Blank and NotBlank
  uint32_t Field = 0;  // 1..FieldCount for one field, 0 for every field
  MatchMode Mode = MatchMode::Contains;
  bool MatchCase = false;
};

// A query prepared once for one table's code page and field layout. It keeps
// a reference to the table and reads the values at each call, so they may be
// edited in between; a change of fields, records or code page needs a new
// matcher.
class RecordMatcher {
 public:
  RecordMatcher(const TSimpleDBase& Db, const SearchQuery& Query);

  // Whether field Field of record Record (1-based) matches. False for field
  // 0, for a field the query does not search, and for a record or field
  // number beyond the table.
  bool Matches(uint32_t Field, uint32_t Record) const;
  // Whether any field the query searches matches in record Record.
  bool RecordMatches(uint32_t Record) const;
  // False when no value of the table can match (no record, no searched
  // field, or text the page cannot hold in any field searched): a caller
  // may skip the scan.
  bool CanMatch() const { return Possible; }

  // The fields searched, FirstField..LastField; empty (First > Last) when
  // the query names a field the table lacks.
  uint32_t FirstField() const { return First; }
  uint32_t LastField() const { return Last; }

 private:
  // How a field's value reaches the comparison.
  enum class ValueRoute : uint8_t {
    PageBytes,  // single-byte page, the bytes shown as they are (C, L, N, F)
    PageDate,   // single-byte page, a D field: the bytes with the two dashes
    Utf8,       // converted to UTF-8 first (multi-byte page or none), C, L, N, F, D
    Engine,     // any other type, a value that may be null: the engine's text
  };
  struct FieldPlan {
    FieldRange Span;
    ValueRoute Route = ValueRoute::Engine;
    bool Date = false;     // shown as YYYY-MM-DD
    bool Numeric = false;  // Equals compares numbers by value
    bool Possible = true;  // false when no value of this field can match
    // Utf8 route: a value whose bytes lack RawNeedle is passed over without
    // being converted.
    bool RawCheck = false;
  };

  // Text to look for, in the page or in UTF-8.
  struct Pattern {
    std::string Bytes;
    // What value bytes are read through: nothing, PageFold, or ASCII
    // lower-casing alone.
    enum class Folding : uint8_t { None, Page, Ascii } Fold = Folding::None;
    // The value bytes that read as Bytes[0]: candidates for a hit are found
    // by looking for these alone. StartCount 0: more than two, or no text.
    uint8_t Starts[2] = {0, 0};
    int StartCount = 0;
  };

  bool MatchPageBytes(const uint8_t* Bytes, std::size_t Length, bool Numeric) const;
  bool MatchUtf8(const std::string& Value, bool Date, bool Numeric) const;
  bool MatchCompared(const uint8_t* Bytes, std::size_t Length, const Pattern& Needle, bool Numeric) const;
  void FindStarts(Pattern& Needle) const;
  const uint8_t* FoldOf(const Pattern& Needle) const;
  // The single place where a value the search does not read from the bytes
  // itself is fetched: the engine's text for the grid. Record points at the
  // record's first byte.
  std::string EngineText(uint32_t Field, const uint8_t* Record) const;

  const TSimpleDBase& Db;
  MatchMode Mode;
  bool MatchCase;
  uint32_t First = 1;
  uint32_t Last = 0;
  bool Possible = false;
  std::vector<FieldPlan> Plans;  // index k-1 for field k
  // The query in the page (folded by PageFold unless MatchCase) and in
  // UTF-8 (lower-cased unless MatchCase); both trimmed for Equals.
  Pattern PageNeedle;
  Pattern TextNeedle;
  // An ASCII query as the bytes of a multi-byte page must hold it: every
  // ASCII character of the converted text is one byte of the value there.
  Pattern RawNeedle;
  bool PageNeedleValid = false;
  // The query as a number in canonical form (see the .cpp); empty when it is none.
  std::string NeedleNumber;
  uint8_t PageFold[256] = {};
};

// The next matching cell after (FromRecord, FromField) in reading order
// (fields left to right, then the next record), or the one before it when
// Backward. The start cell itself is not a candidate until the search has
// wrapped round: it is found last, with Wrapped set. FromField 0 stands
// before the record's first field, a FromField beyond the last field after
// its last; FromRecord 0 stands before the first record, a FromRecord beyond
// the last record after the last one. Past the end (or the start, going
// backward) the search goes on from the other end once; Wrapped says whether
// the hit lies there. False, with Record, Field and Wrapped untouched, when
// nothing matches anywhere.
bool FindNext(const TSimpleDBase& Db, const SearchQuery& Query, uint32_t FromRecord, uint32_t FromField,
              bool Backward, uint32_t& Record, uint32_t& Field, bool& Wrapped);

// The rows a view shows: Count rows of the first Fields fields, row r
// (1-based) showing record RecordOf(r), or record r where RecordOf is
// empty. A view that orders the records its own way, or shows some only.
struct RowsShown {
  uint32_t Count = 0;
  uint32_t Fields = 0;
  std::function<uint32_t(uint32_t Row)> RecordOf;
};
// FindNext over the rows of such a view, in the order it shows them:
// FromRecord and Record count rows there, not records.
bool FindNextInRows(const TSimpleDBase& Db, const SearchQuery& Query, const RowsShown& Rows, uint32_t FromRecord,
                    uint32_t FromField, bool Backward, uint32_t& Record, uint32_t& Field, bool& Wrapped);

// Record numbers (1-based, ascending) in which the query matches: in field
// Query.Field, or in any field when it is 0. Empty for a field the table lacks.
std::vector<uint32_t> FilterRecords(const TSimpleDBase& Db, const SearchQuery& Query);
