#!/usr/bin/env bash
# Pictures of the wine record on sample wine 1, one per tab, in English and
# French (with a French locale), opened through the launcher under a
# 1024x768 virtual display, then the wine being edited and a new wine:
# /tmp/corkhaven-winesheet/winesheet-<EN|FR>-<tab>-<name>.png
# Usage: bench/winesheet/screenshot.sh [build folder] [wine key]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/bench/shot-sandbox.sh"
build=${1:-$here/build}
wine=${2:-1}
out=/tmp/corkhaven-winesheet
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target winesheet_harness -j4 >/dev/null
mkdir -p "$out"
for lang in EN FR; do
  shot_open "$build" bench/winesheet/winesheet_harness
  shot_settings "[GlobalSettings]\nLanguage=$lang\nFirstStart=0\nShowInternetLookupAssistant=0\n"
  locale=en_GB.UTF-8
  [ "$lang" = FR ] && locale=fr_FR.UTF-8
  LANG=$locale shot_run 1024x768 "$sandbox/program/winesheet_harness" --data "$sandbox/data/Corkhaven" \
    --wine "$wine" --shots "$out"
  shot_close
done
