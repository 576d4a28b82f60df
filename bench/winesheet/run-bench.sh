#!/bin/sh
# Start time of the wine record on a generated 10,000-wine cellar: from the
# launcher call to the record shown and idle, beside the same launcher
# calling a plug-in that only connects and returns; prints both and the ratio.
# Usage: bench/winesheet/run-bench.sh [build folder] [runs]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
runs=${2:-20}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target winesheet_harness winesheet_cellar -j4 >/dev/null
app="$build/app"
cellar="$build/bench/winesheet/cellar"
mkdir -p "$cellar"
"$build/bench/winesheet/winesheet_cellar" "$app/DBREF.DAT" "$cellar/cave.dat"
measure() { # $1: library to stand as winesheet.so
  sandbox=$(mktemp -d)
  mkdir -p "$sandbox/program" "$sandbox/home" "$sandbox/config" "$sandbox/etc" "$sandbox/run" "$sandbox/data"
  chmod 700 "$sandbox/run"
  for entry in "$app"/*; do ln -s "$entry" "$sandbox/program/"; done
  rm -f "$sandbox/program/winesheet.so"
  cp "$1" "$sandbox/program/winesheet.so"
  cp "$build/bench/winesheet/winesheet_harness" "$sandbox/program/"
  cp "$cellar/cave.dat" "$sandbox/data/"
  HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config" \
  XDG_CONFIG_DIRS="$sandbox/etc" XDG_RUNTIME_DIR="$sandbox/run" CORKHAVEN_MSGBOX="$sandbox/boxes.txt" \
  QT_QPA_PLATFORM=offscreen "$sandbox/program/winesheet_harness" --data "$sandbox/data" --wine 5000 --bench "$runs"
  rm -rf "$sandbox"
}
record=$(measure "$app/winesheet.so")
floor=$(measure "$build/testplugins/testplugin_recorder.so")
echo "wine record shown and idle: $record ms (median of $runs)"
echo "connect-and-return plug-in: $floor ms"
awk -v r="$record" -v f="$floor" 'BEGIN { printf "ratio: %.2f\n", r / f }'
