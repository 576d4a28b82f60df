#!/usr/bin/env bash
# Pictures of the boxes report code opens while a wine sheet prints (a ShowMessage, a compile
# error, a run past a limit), in English and French under a 1024x768 virtual display:
# <out folder>/<en|fr>-<case>.png
# Usage: bench/scripting/screenshot.sh [build folder] [out folder]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/bench/shot-sandbox.sh"
build=${1:-$here/build}
out=${2:-/tmp/corkhaven-script-boxes}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target bench_scripting_boxes rep_winesheet -j4 >/dev/null
mkdir -p "$out"
for lang in EN FR; do
  shot_open "$build" bench/scripting/bench_scripting_boxes
  shot_settings "[GlobalSettings]\nLanguage=$lang\nFirstStart=0\n"
  # The boxes open: no hook records them.
  shot_boxes=show shot_run 1024x768 "$sandbox/program/bench_scripting_boxes" \
    --database "$sandbox/data/Corkhaven/cave.dat" --app "$sandbox/program" --language "$lang" --shots "$out"
  shot_close
done
