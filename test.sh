#!/usr/bin/env bash
# Installs what is missing, builds Orvella with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
# Window tests need no display.
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"
