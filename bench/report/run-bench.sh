#!/bin/sh
# Builds and runs the report benchmark: a 10,000-wine catalogue through the
# engine against painting the same texts straight onto a PDF writer.
# Usage: bench/report/run-bench.sh [build folder]   (default: build)
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target bench_report -j4
exec "$build/bench/report/bench_report"
