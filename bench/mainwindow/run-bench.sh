#!/bin/sh
# Builds and runs the start-up benchmark of the main window on a generated
# 10,000-wine cellar; prints both start times and their ratio.
# Usage: bench/mainwindow/run-bench.sh [build folder]   (default: build)
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target bench_mainwindow databases language_files images skins -j4
exec "$build/bench/mainwindow/bench_mainwindow"
