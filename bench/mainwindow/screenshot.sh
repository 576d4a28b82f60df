#!/bin/sh
# Pictures of the main window on the sample cellar, in English and in French,
# under a virtual display of that size: one per ribbon tab,
# /tmp/corkhaven-main-EN-RibbonTabBottles.png ... -FR-RibbonTabParams.png,
# and the help and welcome windows, /tmp/corkhaven-EN-help.png ... -FR-welcome.png.
# Usage: bench/mainwindow/screenshot.sh [build folder] [WIDTHxHEIGHT] [ribbon tab]
#   tabs: all (default), RibbonTabBottles, RibbonTabStats, RibbonTabParams
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
size=${2:-1024x768}
tab=${3:-all}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target mainwindow_harness databases language_files images skins -j4 >/dev/null
app="$build/app"
for lang in EN FR; do
  sandbox=$(mktemp -d)
  # A program folder of links to the built one, with the harness in it.
  mkdir -p "$sandbox/program" "$sandbox/home" "$sandbox/config" "$sandbox/etc" "$sandbox/run" \
    "$sandbox/data/Corkhaven"
  chmod 700 "$sandbox/run"
  for entry in "$app"/*; do ln -s "$entry" "$sandbox/program/"; done
  cp "$build/bench/mainwindow/mainwindow_harness" "$sandbox/program/"
  cp "$app/cave.dat" "$app/DBREF.DAT" "$sandbox/data/Corkhaven/"
  printf '[GlobalSettings]\nLanguage=%s\nFirstStart=0\nDisplayStatsAtStartup=0\nAutoBackup=0\nOneBackupPerDay=0\n' \
    "$lang" >"$sandbox/data/Corkhaven/settings.ini"
  HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config" \
  XDG_CONFIG_DIRS="$sandbox/etc" XDG_RUNTIME_DIR="$sandbox/run" CORKHAVEN_MSGBOX="$sandbox/boxes.txt" \
    xvfb-run -a -s "-screen 0 ${size}x24" \
    "$sandbox/program/mainwindow_harness" --size "$size" --tab "$tab" --shot "/tmp/corkhaven-main-$lang.png" \
    --windows "/tmp/corkhaven-$lang.png"
  if [ -s "$sandbox/boxes.txt" ]; then echo "messages shown:"; cat "$sandbox/boxes.txt"; fi
  rm -rf "$sandbox"
done
