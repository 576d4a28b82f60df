#!/bin/sh
# Pictures of the report preview window in English and French at 1024x768,
# under Xvfb: <out folder>/report-preview-en.png and report-preview-fr.png.
# Usage: bench/report/preview-screenshot.sh [build folder] [out folder]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
out=${2:-$build/screenshots}
mkdir -p "$out"
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target bench_report_preview -j4
for lang in "3 en" "4 fr"; do
  set -- $lang
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/report/bench_report_preview" "$1" "$out/report-preview-$2.png"
  echo "$out/report-preview-$2.png"
done
