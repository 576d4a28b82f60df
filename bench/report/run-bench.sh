#!/bin/sh
# Builds and runs the report benchmarks: a 10,000-wine catalogue through the
# engine against painting the same texts straight onto a PDF writer; then the
# cellar book against the catalogue through their libraries on a collector's
# cellar with label photos (time per page on 10,000 wines, peak memory on the
# preview and the output hook at 10,000 and 100,000; --quick leaves 100,000
# out). cellarbook-wait.sh then times the wait window from the main window.
# Usage: bench/report/run-bench.sh [build folder] [--quick]   (default: build)
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target bench_report bench_report_books -j4
"$build/bench/report/bench_report"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime "$build/bench/report/bench_report_books" $2
