#!/usr/bin/env bash
# Pictures of the dish-pairing and friends windows and of the grid's print
# preview on the sample cellar, in English and French, under a virtual
# display: /tmp/corkhaven-grid-EN-pairing.png, -friends.png, -preview.png
# (and -pairing-window.png, -friends-window.png), the same with FR; and the
# spreadsheet export of the grid, /tmp/corkhaven-grid-EN-exportation.xlsx.
# Usage: bench/grid/screenshot.sh [build folder] [WIDTHxHEIGHT]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/bench/shot-sandbox.sh"
build=${1:-$here/build}
size=${2:-1024x768}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target gridwindows_harness databases language_files images skins lingwerkps -j4 >/dev/null
for lang in EN FR; do
  shot_open "$build" bench/grid/gridwindows_harness cave.dat DBREF.DAT
  shot_settings "[GlobalSettings]\nLanguage=$lang\nFirstStart=0\nDisplayStatsAtStartup=0\nAutoBackup=0\nOneBackupPerDay=0\n"
  shot_run "$size" "$sandbox/program/gridwindows_harness" "/tmp/corkhaven-grid-$lang"
  shot_close
done
