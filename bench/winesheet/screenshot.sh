#!/bin/sh
# Pictures of the wine record on sample wine 1, one per tab, in English and
# French, opened through the launcher under a 1024x768 virtual display:
# /tmp/corkhaven-winesheet/winesheet-<EN|FR>-<tab>-<name>.png
# Usage: bench/winesheet/screenshot.sh [build folder] [wine key]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
wine=${2:-1}
out=/tmp/corkhaven-winesheet
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target winesheet_harness -j4 >/dev/null
mkdir -p "$out"
app="$build/app"
for lang in EN FR; do
  sandbox=$(mktemp -d)
  mkdir -p "$sandbox/program" "$sandbox/home" "$sandbox/config" "$sandbox/etc" "$sandbox/run" \
    "$sandbox/data/Corkhaven"
  chmod 700 "$sandbox/run"
  for entry in "$app"/*; do ln -s "$entry" "$sandbox/program/"; done
  cp "$build/bench/winesheet/winesheet_harness" "$sandbox/program/"
  cp "$app/cave.dat" "$sandbox/data/Corkhaven/"
  printf '[GlobalSettings]\nLanguage=%s\nFirstStart=0\nShowInternetLookupAssistant=0\n' "$lang" \
    >"$sandbox/data/Corkhaven/settings.ini"
  HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config" \
  XDG_CONFIG_DIRS="$sandbox/etc" XDG_RUNTIME_DIR="$sandbox/run" CORKHAVEN_MSGBOX="$sandbox/boxes.txt" \
    xvfb-run -a -s "-screen 0 1024x768x24" \
    "$sandbox/program/winesheet_harness" --data "$sandbox/data/Corkhaven" --wine "$wine" --shots "$out"
  if [ -s "$sandbox/boxes.txt" ]; then echo "messages shown:"; cat "$sandbox/boxes.txt"; fi
  rm -rf "$sandbox"
done
