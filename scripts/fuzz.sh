#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs them on their seeds and dictionaries.
#
#   scripts/fuzz.sh                 every target for 300 s, one at a time
#   scripts/fuzz.sh -t 600 tokens   the named targets (without "fuzz_") for 600 s each
#   scripts/fuzz.sh -p 2            two targets at once
#   scripts/fuzz.sh -n 1000000      every target until a million executions (-t caps the time,
#                                   two hours a target unless given)
#   scripts/fuzz.sh --short         every target for a fixed number of runs on a throw-away
#                                   corpus (the test run; well under two minutes in all)
#
# A long run keeps each target's corpus in build-fuzz/corpus/<target>, its log in
# build-fuzz/logs/<target>.log, and adds one line "<target> <executions> <seconds> <exit code>"
# per run to build-fuzz/logs/executions.txt. A finding (crash, hang, sanitizer report, a non-finite
# number leaving a reader) is written to build-fuzz/findings/<target>/ and makes the script
# end with 1.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=
runs=
parallel=1
short=0
short_runs=${KRQ_FUZZ_SHORT_RUNS:-500}
targets=()
while (($#)); do
  case $1 in
    -t) seconds=$2; shift 2 ;;
    -p) parallel=$2; shift 2 ;;
    -n) runs=$2; shift 2 ;;
    --short) short=1; shift ;;
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done

[ -n "$seconds" ] || { [ -n "$runs" ] && seconds=7200 || seconds=300; }

build=$root/build-fuzz
# Only the fuzz targets and the libraries they read through are built here: no test.
[ ! -f "$build/CMakeCache.txt" ] || grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt" ||
  rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRQ_FUZZ=ON -DKRQ_TESTS=OFF \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${KRQ_FUZZ_BUILD_JOBS:-$(nproc)}" --target krq_fuzz_targets >/dev/null

if ((${#targets[@]} == 0)); then
  for f in fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

# The dictionary of each target's grammar.
dictionary() {
  case $1 in
    project_file|section_tables|added_sheet_piles|cal_file_dat|neire_trl|hikae_trl|yaita_fdm) echo csv ;;
    report_files|viewzov_layout) echo report ;;
    *) echo tokens ;;
  esac
}

# The sanitizers stop at the first report; freed memory is reused early and new memory is
# not filled, which keeps a run of a small reader fast without losing what it checks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:max_malloc_fill_size=0:quarantine_size_mb=16:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# A reader given a few kilobytes must end within a second and must not take memory in
# proportion to a count it read: 64 MB for one allocation is far beyond any file here.
common=(-timeout=1 -rss_limit_mb=2048 -malloc_limit_mb=64 -print_final_stats=1)

run_one() {
  local t=$1 corpus log findings
  local bin=$build/fuzz/fuzz_$t
  [ -x "$bin" ] || { echo "no target fuzz_$t" >&2; return 1; }
  local seeds=$root/fuzz/seeds/$t dict=$root/fuzz/dict/$(dictionary "$t").dict
  findings=$build/findings/$t
  mkdir -p "$findings"
  if ((short)); then
    corpus=$(mktemp -d)
    log=$(mktemp)
    if "$bin" "${common[@]}" -dict="$dict" -runs="$short_runs" -seed=1 \
        -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1; then
      echo "fuzz_$t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1) runs"
      rm -rf "$corpus" "$log"
      return 0
    fi
    echo "fuzz_$t: FINDING (see $findings)"
    tail -40 "$log"
    rm -rf "$corpus" "$log"
    return 1
  fi
  corpus=$build/corpus/$t
  log=$build/logs/$t.log
  mkdir -p "$corpus" "$build/logs"
  local status=0
  local limit=(-max_total_time="$seconds")
  [ -z "$runs" ] || limit+=(-runs="$runs")
  local started=$SECONDS
  "$bin" "${common[@]}" -dict="$dict" "${limit[@]}" \
    -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1)
  echo "$t ${execs:-0} $((SECONDS - started)) $status" >>"$build/logs/executions.txt"
  if ((status)); then
    echo "fuzz_$t: FINDING after ${execs:-?} executions (see $log and $findings)"
    return 1
  fi
  echo "fuzz_$t: ${execs} executions, nothing found"
}
export -f run_one dictionary
export build root short short_runs seconds runs
export common_s="${common[*]}"

status=0
if ((parallel > 1)); then
  printf '%s\n' "${targets[@]}" |
    xargs -P "$parallel" -I{} bash -c 'common=($common_s); run_one {}' || status=1
else
  for t in "${targets[@]}"; do run_one "$t" || status=1; done
fi
exit $status
