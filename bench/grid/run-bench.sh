#!/bin/sh
# Builds and runs the grid export benchmark; prints times, the ratio to the floor and file sizes.
# Usage: bench/grid/run-bench.sh [build folder]   (default: build)
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target bench_gridexport -j4
exec "$build/bench/grid/bench_gridexport"
