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
./krq_run sample.kq2 </dev/null | tee krq_run.out
status=${PIPESTATUS[0]}
set -e
if ! grep -q -- '--- 計算結果' krq_run.out; then
  # The chain stopped before the five calculation programs had ended (a program of the
  # chain does not exist yet): the calculation programs that do exist run on the files
  # the run has written, in the chain's order, and the results follow.
  echo "--- krq_run ended with $status; the calculation programs that exist, in the order of the chain"
  for program in BRELUND NEIRE HIKAE GOGAN ZEPHAL; do
    [ -x "./$program" ] || break
    echo "$program"
    ./"$program" </dev/null
  done
  ./krq_run --results || true
fi
echo "--- the files of the run are in $(pwd)"
# The print data of the run as one PDF, laid out as the viewer shows and prints it.
set +e
./VIEWZOV --pdf report.pdf 2>viewzov.log
status=$?
# Forms still in the generic layout are noted in viewzov.log; what is missing is shown here.
grep -v -e '(注意)' -e 'XDG_RUNTIME_DIR' viewzov.log || true
set -e
if [ ! -f report.pdf ]; then
  echo "--- VIEWZOV could not write the report (exit code $status)"
  exit "$status"
fi
if [ "$status" -ne 0 ]; then
  # Figures that no report program draws yet are named above; their pages show a placeholder.
  echo "--- the report is not whole: VIEWZOV named what is missing (exit code $status)"
fi
echo "--- the report of the run: $(pwd)/report.pdf"
# The verdict of the run last: the sample is a sound design, so it reads "×はありません".
grep -- '^--- ×' krq_run.out || ./krq_run --results | grep -- '^--- ×' || true
