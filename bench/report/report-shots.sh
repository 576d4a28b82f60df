#!/usr/bin/env bash
# Pictures of a report call in English and French on a 1024x768 virtual
# screen: the wait window of the cellar book on the 10,000-wine cellar of
# the benchmark (bench_report_books makes it), the print dialog, the Save as
# PDF file dialog and its question before replacing a file:
# <out folder>/<picture>-<en|fr>.png.
# Usage: bench/report/report-shots.sh [build folder] [out folder]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/bench/shot-sandbox.sh"
build=${1:-$here/build}
out=${2:-/tmp/corkhaven-report-shots}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target report_shot_harness rep_cellarlog databases language_files images -j4 >/dev/null
large="$build/bench/report/books_10000.dat"
[ -f "$large" ] || { echo "run bench/report/run-bench.sh --quick first (it makes $large)"; exit 2; }
mkdir -p "$out"
for lang in EN FR; do
  shot_open "$build" bench/report/report_shot_harness
  cp "$large" "$sandbox/data/Corkhaven/large.dat"
  shot_run 1024x768 "$sandbox/program/report_shot_harness" "$out" "$lang" \
    "$sandbox/data/Corkhaven/large.dat" "$sandbox/data/Corkhaven/cave.dat"
  shot_close
done
