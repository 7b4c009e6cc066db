// Work split into parts that run side by side: reading a large file, building
// the text of many records. Each part runs on a thread of its own where one
// can be had; where the system refuses a thread, the caller's thread runs
// that part too, so the work is always done.
#pragma once

#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// Runs Work(0) .. Work(Parts - 1) and returns when all have ended: part 0 on
// the caller's thread, the others on helpers. Work must not throw.
template <typename TWork>
void RunSideBySide(std::size_t Parts, const TWork& Work) {
  std::vector<std::thread> helpers;
  for (std::size_t part = 1; part < Parts; ++part) {
    try {
      helpers.emplace_back([&Work, part] { Work(part); });
    } catch (const std::system_error&) {
      break;  // no thread to be had: the caller's thread runs the rest
    }
  }
  Work(std::size_t{0});
  for (std::size_t part = helpers.size() + 1; part < Parts; ++part)
    Work(part);
  for (std::thread& helper : helpers)
    helper.join();
}

// The number of parts worth running side by side: one per processor, at
// most Most, at least one.
inline std::size_t SideBySideParts(std::size_t Most) {
  const std::size_t processors = std::thread::hardware_concurrency();
  return processors == 0 ? 1 : (processors < Most ? processors : Most);
}
