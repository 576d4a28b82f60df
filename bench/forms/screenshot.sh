#!/usr/bin/env bash
# Pictures of the producers, origins, dish pairing, pairings of one
# appellation, maturity, cellar summary (every chart tab), exits by number
# and purchase (its supplier list open) windows on the starter cellar, in
# English and in French, on a 1024x768 virtual screen:
# /tmp/corkhaven-forms/<window>-EN.png and -FR.png.
# Usage: bench/forms/screenshot.sh [build folder] [out folder]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/bench/shot-sandbox.sh"
build=${1:-$here/build}
out=${2:-/tmp/corkhaven-forms}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target forms_shot_harness form_prod form_origins form_dishpairing form_accord form_maturite \
  form_recap form_barcodes form_stockin databases language_files images -j4 >/dev/null
mkdir -p "$out"
for lang in EN FR; do
  shot_open "$build" bench/forms/forms_shot_harness
  shot_settings "[GlobalSettings]\nLanguage=$lang\n"
  shot_run 1024x768 "$sandbox/program/forms_shot_harness" "$out" "$lang"
  shot_close
done
