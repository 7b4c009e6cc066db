#!/usr/bin/env bash
# Installs what is missing, builds Orvella with its tests and runs them all:
# the normal build, the engine under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded fuzzing run.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
# Window tests need no display.
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

echo "== all tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELLA_SANITIZE=ON \
  -DORVELLA_BUILD_BENCH=OFF
cmake --build build-sanitize
QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== fuzzing the engine for ${ORVELLA_FUZZ_SECONDS:=60} seconds"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORVELLA_FUZZ=ON -DORVELLA_BUILD_UI=OFF -DORVELLA_BUILD_BENCH=OFF -DBUILD_TESTING=OFF
cmake --build build-fuzz
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
# New inputs go to a scratch folder; the kept seeds stay as they are.
build-fuzz/fuzz/orvella_fuzz -max_total_time="$ORVELLA_FUZZ_SECONDS" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix=build-fuzz/ -print_final_stats=1 "$found" fuzz/corpus
