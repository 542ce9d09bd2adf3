#!/usr/bin/env bash
# Builds the whole system into build/ (programs and data in build/bin, the program folder).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRQ_WITH_GUI=ON
cmake --build build -j "$jobs"
