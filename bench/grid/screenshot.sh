#!/bin/sh
# Pictures of the dish-pairing and friends windows and of the grid's print
# preview on the sample cellar, in English and French, under a virtual
# display: /tmp/corkhaven-grid-EN-pairing.png, -friends.png, -preview.png
# (and -pairing-window.png, -friends-window.png), the same with FR.
# Usage: bench/grid/screenshot.sh [build folder] [WIDTHxHEIGHT]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
size=${2:-1024x768}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target gridwindows_harness databases language_files images skins lingwerkps -j4 >/dev/null
app="$build/app"
for lang in EN FR; do
  sandbox=$(mktemp -d)
  mkdir -p "$sandbox/program" "$sandbox/home" "$sandbox/config" "$sandbox/etc" "$sandbox/run" \
    "$sandbox/data/Corkhaven"
  chmod 700 "$sandbox/run"
  for entry in "$app"/*; do ln -s "$entry" "$sandbox/program/"; done
  cp "$build/bench/grid/gridwindows_harness" "$sandbox/program/"
  cp "$app/cave.dat" "$app/DBREF.DAT" "$sandbox/data/Corkhaven/"
  printf '[GlobalSettings]\nLanguage=%s\nFirstStart=0\nDisplayStatsAtStartup=0\nAutoBackup=0\nOneBackupPerDay=0\n' \
    "$lang" >"$sandbox/data/Corkhaven/settings.ini"
  HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config" \
  XDG_CONFIG_DIRS="$sandbox/etc" XDG_RUNTIME_DIR="$sandbox/run" CORKHAVEN_MSGBOX="$sandbox/boxes.txt" \
    xvfb-run -a -s "-screen 0 ${size}x24" "$sandbox/program/gridwindows_harness" "/tmp/corkhaven-grid-$lang"
  if [ -s "$sandbox/boxes.txt" ]; then echo "messages shown:"; cat "$sandbox/boxes.txt"; fi
  rm -rf "$sandbox"
done
