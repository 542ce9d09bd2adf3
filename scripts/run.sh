#!/usr/bin/env bash
# Installs what the program folder needs, builds it (no test), and runs the main job: the
# calculation of the sample project through the whole chain, its results, and the report as
# one PDF. The last two lines are the verdict and the path of the PDF; the exit status is 0
# when the chain ran to its end and the PDF was written, otherwise 1.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --run
bash scripts/build.sh programs

# A working copy of the program folder, so that the run's files do not litter build/bin.
work=build/run
rm -rf "$work"
cp -r build/bin "$work"
cd "$work"
set +e
./krq_run sample.kq2 </dev/null | tee krq_run.out
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  echo "--- the chain stopped (krq_run ended with $status); the files of the run are in $(pwd)"
  exit 1
fi
# The print data of the run as one PDF, laid out as the viewer shows and prints it.
set +e
./VIEWZOV --pdf report.pdf 2>viewzov.log
viewer=$?
set -e
# Notices of the layout (forms still in the generic layout) stay in viewzov.log; anything
# else the viewer said is shown.
grep -v -e '(注意)' -e 'XDG_RUNTIME_DIR' viewzov.log || true
# The verdict: how many "×" the results show, or that a result file could not be read.
verdict=$(grep -e '^--- ×' -e '^--- 読めない' krq_run.out | tail -n 1 || true)
[ -n "$verdict" ] || verdict="--- no verdict: krq_run printed no results"
echo "--- the files of the run are in $(pwd)"
if [ ! -f report.pdf ]; then
  echo "$verdict"
  echo "--- VIEWZOV could not write the report (exit code $viewer)"
  exit 1
fi
if [ "$viewer" -ne 0 ]; then
  echo "--- the report is not whole: VIEWZOV named what is missing above (exit code $viewer)"
fi
# The verdict, then the PDF: the sample is a sound design, so it reads "×はありません".
echo "$verdict"
echo "--- the report of the run: $(pwd)/report.pdf"
