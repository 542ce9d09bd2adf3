#!/usr/bin/env bash
# Installs, builds (Ninja) and runs every test; KRQ_JOBS sets the parallel jobs; then builds the
# engines, the reports and the core again with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, which compiles the instrumented code in half gcc's time) and runs their tests once
# more; then runs every fuzz target of fuzz/ for a fixed number of runs on its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
jobs=${KRQ_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)

# A tree made by another generator or compiler is made again.
[ ! -f build-asan/CMakeCache.txt ] || { grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build-asan/CMakeCache.txt &&
  grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' build-asan/CMakeCache.txt; } || rm -rf build-asan
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKRQ_WITH_GUI=OFF -DKRQ_SANITIZE=ON \
  -DKRQ_TESTS=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=0
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 600)

# Every reader of an outside file, a short fuzz run each (scripts/fuzz.sh runs them long).
unset ASAN_OPTIONS
bash scripts/fuzz.sh --short
