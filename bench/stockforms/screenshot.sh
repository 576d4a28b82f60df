#!/usr/bin/env bash
# Pictures of the exit, purchase and exits-by-number forms on the sample
# cellar, in English and in French, under a virtual display of 1024x768:
# /tmp/corkhaven-stock-EN-stockout.png ... /tmp/corkhaven-stock-FR-barcodes.png
# Usage: bench/stockforms/screenshot.sh [build folder]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/bench/shot-sandbox.sh"
build=${1:-$here/build}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target stockforms_harness -j4 >/dev/null
for lang in EN FR; do
  if [ "$lang" = FR ]; then locale=fr_FR.UTF-8; else locale=en_GB.UTF-8; fi
  shot_open "$build" bench/stockforms/stockforms_harness
  shot_settings "[GlobalSettings]\nLanguage=$lang\n"
  LC_ALL=$locale LANG=$locale shot_run 1024x768 "$sandbox/program/stockforms_harness" "$lang" "/tmp/corkhaven-stock-$lang"
  shot_close
done
