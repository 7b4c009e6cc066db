// Timing for the benchmark programs.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

// Best of Runs, in seconds: the least disturbed run.
inline double Time(int Runs, const std::function<void()>& Work) {
  double best = 1e30;
  for (int i = 0; i < Runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    Work();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}
