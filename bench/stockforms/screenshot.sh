#!/bin/sh
# Pictures of the exit, purchase and exits-by-number forms on the sample
# cellar, in English and in French, under a virtual display of 1024x768:
# /tmp/corkhaven-stock-EN-stockout.png ... /tmp/corkhaven-stock-FR-barcodes.png
# Usage: bench/stockforms/screenshot.sh [build folder]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target stockforms_harness -j4 >/dev/null
app="$build/app"
for lang in EN FR; do
  if [ "$lang" = FR ]; then locale=fr_FR.UTF-8; else locale=en_GB.UTF-8; fi
  sandbox=$(mktemp -d)
  mkdir -p "$sandbox/program" "$sandbox/home" "$sandbox/config" "$sandbox/etc" "$sandbox/run" \
    "$sandbox/data/Corkhaven"
  chmod 700 "$sandbox/run"
  for entry in "$app"/*; do ln -s "$entry" "$sandbox/program/"; done
  cp "$build/bench/stockforms/stockforms_harness" "$sandbox/program/"
  cp "$app/cave.dat" "$sandbox/data/Corkhaven/"
  HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config" \
  XDG_CONFIG_DIRS="$sandbox/etc" XDG_RUNTIME_DIR="$sandbox/run" CORKHAVEN_MSGBOX="$sandbox/boxes.txt" \
    LC_ALL=$locale LANG=$locale xvfb-run -a -s "-screen 0 1024x768x24" \
    "$sandbox/program/stockforms_harness" "$lang" "/tmp/corkhaven-stock-$lang"
  if [ -s "$sandbox/boxes.txt" ]; then echo "messages shown:"; cat "$sandbox/boxes.txt"; fi
  rm -rf "$sandbox"
done
