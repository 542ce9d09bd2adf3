#!/usr/bin/env bash
# Installs, builds, and runs the main job: the calculation chain on the sample project.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd build/bin
if [ -x ./krq_run ] && [ -f sample.kq2 ]; then
  ./krq_run sample.kq2
else
  # Until the calculation chain exists: the frame's probe on a sample run-information file.
  work=$(mktemp -d)
  cp ../../engines/frame/probe/CAL_DATA.INF "$work/"
  (cd "$work" && "$OLDPWD/KRQPROBE" && cat CAL_DATA.INF)
fi
