#!/usr/bin/env bash
# The output files of the chain on the reference project, byte for byte.
#
#   scripts/golden.sh PROGRAM_DIR            runs the chain and compares with the manifest
#   scripts/golden.sh --update PROGRAM_DIR   runs the chain and rewrites the manifest
#
# The chain runs through krq_run on sample.kq2 in a copy of the program folder (build/bin).
# Every file that the run creates or changes there is listed with its SHA-256, and so is
# krq_run's standard output (the results as the results dialog shows them). The only items
# that change from run to run are the clock's: the date and time in lines 3 to 8 of
# CAL_DATA.INF and the stamp at the head of the second line of every chapter (*.PDT); they
# are masked before hashing, so every other byte of those files is still compared.
# When the reference project changes on purpose, regenerate the manifest with
#   bash scripts/golden.sh --update build/bin
# and review the change of the results before committing it.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
manifest=$root/tools/golden/sample_chain.sha256

update=0
if [ "${1:-}" = "--update" ]; then
  update=1
  shift
fi
program_dir=$(cd "${1:?usage: golden.sh [--update] PROGRAM_DIR}" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$program_dir" "$work/bin"
(cd "$work/bin" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/before"

status=0
(cd "$work/bin" && ./krq_run sample.kq2 </dev/null >"$work/krq_run.out" 2>"$work/krq_run.err") ||
  status=$?
if [ "$status" -ne 0 ]; then
  echo "krq_run ended with $status:"
  cat "$work/krq_run.err"
  exit 1
fi

# The files the run created or changed, with the clock's items masked.
mkdir -p "$work/masked"
(cd "$work/bin" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/after"
changed=$(comm -13 <(sort "$work/before") <(sort "$work/after") | sed 's/^[0-9a-f]*  \.\///')
for name in $changed krq_run.out; do
  if [ "$name" = krq_run.out ]; then src=$work/krq_run.out; else src=$work/bin/$name; fi
  dst=$work/masked/$name
  mkdir -p "$(dirname "$dst")"
  case $name in
    CAL_DATA.INF) sed '3,8s/^[0-9]*/#/' "$src" >"$dst" ;;
    *.PDT) sed '2s/^[ 0-9]\{24\}/########################/' "$src" >"$dst" ;;
    *) cp "$src" "$dst" ;;
  esac
done
(cd "$work/masked" && find . -type f -print0 | sort -z | xargs -0 sha256sum |
  sed 's/  \.\//  /') >"$work/manifest"

if ((update)); then
  mkdir -p "$(dirname "$manifest")"
  cp "$work/manifest" "$manifest"
  echo "$(wc -l <"$manifest") files written to $manifest"
  exit 0
fi
if ! diff -u "$manifest" "$work/manifest" >"$work/diff"; then
  echo "The chain's output on the reference project differs from $manifest:"
  # The names of the files that differ, are missing, or are new.
  grep '^[-+][0-9a-f]' "$work/diff" | sed 's/^\([-+]\)[0-9a-f]*  /\1 /' | sort -k2 -u
  echo "(regenerate with: bash scripts/golden.sh --update build/bin, after reviewing why)"
  exit 1
fi
echo "$(wc -l <"$manifest") files of the chain are the same bytes as the manifest"
