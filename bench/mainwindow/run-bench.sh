#!/bin/sh
# Builds and runs the main-window benchmark: the program of this build against
# the program of an anchor build (the previous one), both driven through the
# main window by a preloaded probe on a generated collector's cellar.
# Usage: bench/mainwindow/run-bench.sh [build folder] [anchor build folder] [bench_mainwindow options]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
anchor=${2:-}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target bench_mainwindow -j3
if [ -n "$anchor" ]; then
  exec "$build/bench/mainwindow/bench_mainwindow" --anchor "$anchor" "$@"
fi
exec "$build/bench/mainwindow/bench_mainwindow" "$@"
