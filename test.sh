#!/usr/bin/env bash
# Installs what is missing, builds Orvella with its tests and runs them all:
# the normal build, the engine under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded fuzzing run.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== build and tests"
# The presets live in CMakePresets.json; window tests run without a display.
cmake --preset dev
cmake --build --preset dev
ctest --preset dev -j "$jobs"

echo "== all tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$jobs"

echo "== fuzzing the engine for ${ORVELLA_FUZZ_SECONDS:=60} seconds"
cmake --preset fuzz
cmake --build --preset fuzz
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
# New inputs go to a scratch folder; the kept seeds stay as they are.
build-fuzz/fuzz/orvella_fuzz -max_total_time="$ORVELLA_FUZZ_SECONDS" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -artifact_prefix=build-fuzz/ -print_final_stats=1 "$found" fuzz/corpus
