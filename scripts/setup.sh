#!/usr/bin/env bash
# Installs what is missing on a fresh Debian 12 machine.
#   scripts/setup.sh        what the whole build and the tests need
#   scripts/setup.sh --run  only what the program folder's build and the main job need
set -euo pipefail
# The program folder: compiler, CMake with Ninja, the mold linker, Qt for the desktop program and the viewer
# with the Japanese texts of its standard dialogs, and the font that the viewer lays the reports out in.
packages=(cmake ninja-build mold g++ qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic)
tests=1
if [ "${1:-}" = "--run" ]; then
  tests=0
else
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth locales poppler-utils
    # The fuzz targets: clang with libFuzzer and the sanitizer runtimes.
    clang libclang-rt-dev)
fi
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${missing[@]}"
fi
((tests)) || exit 0

# A locale with a decimal comma, so that the tests that switch to it show that every number
# written to a file keeps its decimal point.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    $sudo_cmd sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'de_DE.UTF-8 UTF-8' | $sudo_cmd tee -a /etc/locale.gen >/dev/null
  fi
  $sudo_cmd locale-gen
fi
