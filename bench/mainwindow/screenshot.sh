#!/usr/bin/env bash
# Pictures of the main window on the sample cellar, in English and in French,
# under a virtual display of that size: one per ribbon tab,
# /tmp/corkhaven-main-EN-RibbonTabBottles.png ... -FR-RibbonTabParams.png,
# and the help and welcome windows, /tmp/corkhaven-EN-help.png ... -FR-welcome.png.
# Usage: bench/mainwindow/screenshot.sh [build folder] [WIDTHxHEIGHT] [ribbon tab]
#   tabs: all (default), RibbonTabBottles, RibbonTabStats, RibbonTabParams
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/bench/shot-sandbox.sh"
build=${1:-$here/build}
size=${2:-1024x768}
tab=${3:-all}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target mainwindow_harness databases language_files images skins -j4 >/dev/null
for lang in EN FR; do
  shot_open "$build" bench/mainwindow/mainwindow_harness cave.dat DBREF.DAT
  shot_settings "[GlobalSettings]\nLanguage=$lang\nFirstStart=0\nDisplayStatsAtStartup=0\nAutoBackup=0\nOneBackupPerDay=0\n"
  shot_run "$size" "$sandbox/program/mainwindow_harness" --size "$size" --tab "$tab" --shot "/tmp/corkhaven-main-$lang.png" --windows "/tmp/corkhaven-$lang.png"
  shot_close
done
