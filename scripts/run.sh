#!/usr/bin/env bash
# Installs, builds, and runs the main job: the calculation of the sample project.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh

# A working copy of the program folder, so that the run's files do not litter build/bin.
work=build/run
rm -rf "$work"
cp -r build/bin "$work"
cd "$work"
set +e
./krq_run sample.kq2 </dev/null
status=$?
set -e
if [ "$status" -ne 0 ]; then
  # The chain stops at the first program that does not exist yet; the calculation
  # programs that do exist run on the files the run has written, in the chain's order.
  echo "--- the calculation programs that exist, in the order of the chain"
  for program in BRELUND NEIRE HIKAE GOGAN ZEPHAL; do
    [ -x "./$program" ] || break
    echo "$program"
    ./"$program" </dev/null
  done
fi
echo "--- NEIRE.TRL (trial table of the front sheet pile)"
iconv -f CP932 -t UTF-8 NEIRE.TRL
if [ -f HIKAE.TRL ]; then
  echo "--- HIKAE.TRL (trial table of the tie member and the wale)"
  iconv -f CP932 -t UTF-8 HIKAE.TRL
fi
echo "--- results in $(pwd)"
