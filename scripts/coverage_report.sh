#!/usr/bin/env bash
# The coverage summary of an instrumented build whose tests have run: one
# pass of gcov over every counter file, then the share of functions and
# lines run per folder of the game's code.
# Usage: scripts/coverage_report.sh SOURCE_DIR BUILD_DIR JOBS
# Everything it writes goes into BUILD_DIR (gcovr checks an output path by
# creating and deleting it, so a report is never sent to a device).
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 SOURCE_DIR BUILD_DIR JOBS" >&2
  exit 2
fi
src=$1
out=$2
jobs=$3
gcovr -r "$src" --object-directory "$out" -e '.*/tests/.*' \
  -f "$src/(framework|game|render|frontend|scores|platform|tools)/" \
  --gcov-ignore-parse-errors -j "$jobs" --json "$out/coverage.json" --print-summary \
  | sed -n 's/^\(lines\|functions\):/all \1:/p'
for folder in framework game render frontend scores platform tools; do
  gcovr -r "$src" -a "$out/coverage.json" -f "$src/$folder/" --print-summary -o "$out/coverage-$folder.txt" \
    | sed -n "s/^\(lines\|functions\):/$folder \1:/p"
done
