#!/bin/sh
# Builds and runs the main data benchmarks; prints the load and backup ratios.
# Usage: bench/maindata/run-bench.sh [build folder]   (default: build)
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target bench_maindata -j4
exec "$build/bench/maindata/bench_maindata"
