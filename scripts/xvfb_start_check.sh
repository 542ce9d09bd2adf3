#!/usr/bin/env bash
# Starts the desktop program under a virtual X server from a copy of the program folder
# and checks that it is still running after a few seconds (no crash at start-up).
set -u
program_dir=$1
command -v xvfb-run >/dev/null 2>&1 || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$program_dir"/. "$work/"
unset QT_QPA_PLATFORM
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
timeout 6 xvfb-run -a "$work/KRQ_WIN" >"$work/out.txt" 2>&1
rc=$?
if [ "$rc" -eq 124 ]; then
  echo "KRQ_WIN ran under Xvfb"
  exit 0
fi
echo "KRQ_WIN ended at start-up with $rc"
cat "$work/out.txt"
exit 1
