#!/usr/bin/env bash
# Builds into build/ with Ninja (programs and data in build/bin, the program folder).
#   scripts/build.sh            everything: the program folder and every test
#   scripts/build.sh programs   the program folder alone, no test target
# KRQ_JOBS sets the number of parallel jobs (all cores when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRQ_WITH_GUI=ON)
[ "$target" = programs ] || options+=(-DKRQ_TESTS=ON)
# A build tree made by another generator is made again.
if [ -f build/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build/CMakeCache.txt; then
  rm -rf build
fi
cmake -S . -B build "${options[@]}"
cmake --build build -j "${KRQ_JOBS:-$(nproc)}" --target "$target"
