#!/usr/bin/env bash
# Writes platform/src/cp932_table.inc anew from the C library's CP932 converter.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O2 -o "$tmp/make_cp932_table" tools/cp932/make_cp932_table.cpp
"$tmp/make_cp932_table" > "$tmp/cp932_table.inc"
mv "$tmp/cp932_table.inc" platform/src/cp932_table.inc
