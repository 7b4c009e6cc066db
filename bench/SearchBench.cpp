// Times finding and filtering on a generated table and prints each figure
// beside a plain read of the same file and the time it has to stay under.
// Usage: orvella_search_bench [records] [directory]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "DbaseSearch.h"
#include "DbaseSimpleAccess.h"
#include "GenerateTable.h"

namespace {

void Report(const char* What, double Seconds, double Yardstick, double Goal) {
  std::printf("%-44s %9.3f s  (%5.2f x plain read)  goal < %.1f s%s\n", What, Seconds, Seconds / Yardstick,
              Goal, Seconds < Goal ? "" : "  MISSED");
}

SearchQuery Query(const std::string& Text, uint32_t Field, MatchMode Mode, bool MatchCase = false) {
  SearchQuery q;
  q.Text = Text;
  q.Field = Field;
  q.Mode = Mode;
  q.MatchCase = MatchCase;
  return q;
}

}  // namespace

int main(int argc, char** argv) {
  BenchTable bench;
  if (!MakeBenchTable(argc, argv, "orvella-search-bench.dbf", bench)) return 1;
  const std::string& path = bench.Path;
  const double plain = PlainReadSeconds(bench);
  std::printf("%-44s %9.3f s\n", "plain read of the file", plain);

  TSimpleDBase db;
  if (db.DBreadFile(path) != 0) std::abort();

  // Finds that run through every cell of the table and wrap round without
  // a hit: the longest a find can take.
  struct FindCase {
    const char* What;
    SearchQuery Query;
  };
  const FindCase finds[] = {
      {"find, no hit, every field", Query("xylophon", 0, MatchMode::Contains)},
      {"find, no hit, every field, match case", Query("Xylophon", 0, MatchMode::Contains, true)},
      {"find, no hit, umlaut first", Query("\xC3\xBC"
                                           "berall",
                                           0, MatchMode::Contains)},  // überall
      {"find, no hit, date text", Query("1899-", 0, MatchMode::Contains)},
      {"find, no hit, equals a number", Query("12345678901", 0, MatchMode::Equals)},
      {"find, text the page cannot hold", Query("\xE5\x8C\x97\xE4\xBA\xAC", 0, MatchMode::Contains)},  // 北京
  };
  for (const FindCase& c : finds) {
    bool found = true;
    const double took = Time(3, [&] {
      uint32_t record = 0, field = 0;
      bool wrapped = false;
      found = FindNext(db, c.Query, 1, 1, false, record, field, wrapped);
    });
    Report(c.What, took, plain, 0.5);
    if (found) std::printf("  (unexpected hit)\n");
  }

  struct FilterCase {
    const char* What;
    SearchQuery Query;
  };
  const FilterCase filters[] = {
      {"filter NAME contains \"anna\"", Query("anna", 1, MatchMode::Contains)},
      {"filter NAME contains a word with umlaut", Query("\xC3\xA4rger", 1, MatchMode::Contains)},  // ärger
      {"filter CITY equals \"zoe\"", Query("zoe", 2, MatchMode::Equals)},
      {"filter QTY equals \"-5\"", Query("-5", 3, MatchMode::Equals)},
      {"filter QTY blank", Query("", 3, MatchMode::Blank)},
      {"filter PRICE not blank", Query("", 4, MatchMode::NotBlank)},
      {"filter BORN contains \"-02-\"", Query("-02-", 5, MatchMode::Contains)},
      {"filter NOTE contains \"99\"", Query("99", 7, MatchMode::Contains)},
  };
  for (const FilterCase& c : filters) {
    std::size_t hits = 0;
    const double took = Time(3, [&] { hits = FilterRecords(db, c.Query).size(); });
    Report(c.What, took, plain, 1.0);
    std::printf("  (%zu records)\n", hits);
  }

  // The same bytes read as a double-byte page: every value goes through
  // UTF-8 first. No goal is set for it; it shows what that way costs.
  if (db.ChooseCodePage(936) != 0) std::abort();
  const double doubleByte = Time(1, [&] {
    uint32_t record = 0, field = 0;
    bool wrapped = false;
    FindNext(db, Query("xylophon", 0, MatchMode::Contains), 1, 1, false, record, field, wrapped);
  });
  std::printf("%-44s %9.3f s  (%5.2f x plain read)\n", "find, no hit, every field, read as 936", doubleByte,
              doubleByte / plain);

  std::remove(path.c_str());
  return 0;
}
