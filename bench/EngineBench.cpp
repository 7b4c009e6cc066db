// Times the engine on a generated table and prints each figure beside a
// plain read of the same file, the yardstick for what the disk and memory
// can do. Usage: orvella_bench [records] [directory]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DbaseSimpleAccess.h"
#include "GenerateTable.h"

namespace {

// Best of Runs, in seconds: the least disturbed run.
double Time(int Runs, const std::function<void()>& Work) {
  double best = 1e30;
  for (int i = 0; i < Runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    Work();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

void Report(const char* What, double Seconds, double Yardstick) {
  std::printf("%-34s %9.3f s  (%5.2f x plain read)\n", What, Seconds, Seconds / Yardstick);
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t records = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 1000000;
  std::string dir = argc > 2 ? argv[2] : ".";
  std::string path = dir + "/orvella-bench.dbf";
  if (!GenerateTable(path, records)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  std::ifstream probe(path, std::ios::binary | std::ios::ate);
  const auto fileSize = static_cast<std::size_t>(probe.tellg());
  std::printf("table: %u records, %zu bytes, %s\n", records, fileSize, path.c_str());

  double plain = Time(3, [&] {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::unique_ptr<char[]> buffer(new char[fileSize]);
    std::size_t got = std::fread(buffer.get(), 1, fileSize, f);
    std::fclose(f);
    if (got != fileSize) std::abort();
  });
  Report("plain read of the file", plain, plain);

  TSimpleDBase db;
  double load = Time(3, [&] {
    if (db.DBreadFile(path) != 0) std::abort();
  });
  Report("DBreadFile", load, plain);

  std::size_t bytes = 0;
  double readAll = Time(1, [&] {
    std::string value;
    for (uint32_t f = 0; f <= db.Table.FieldCount; ++f)
      for (uint32_t r = 1; r <= db.Table.RecordCount; ++r) {
        db.DBreadData(f, r, value);
        bytes += value.size();
      }
  });
  Report("DBreadData of every value", readAll, plain);
  std::printf("(%zu value bytes read)\n", bytes);
  std::remove(path.c_str());
  return 0;
}
