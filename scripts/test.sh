#!/usr/bin/env bash
# Installs, builds and runs every test; then builds the engines and the core again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs their tests once more; then runs
# every fuzz target of fuzz/ for a fixed number of runs on its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKRQ_WITH_GUI=OFF -DKRQ_SANITIZE=ON
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=0
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 600)

# Every reader of an outside file, a short fuzz run each (scripts/fuzz.sh runs them long).
unset ASAN_OPTIONS
bash scripts/fuzz.sh --short
