#!/usr/bin/env bash
# Pictures of the six list editors on the starter cellar, in English and in
# French, on a 1024x768 virtual screen: /tmp/corkhaven-lists/<library>-EN.png
# and -FR.png, and right after a new row was saved, <library>-EN-saved.png
# and -FR-saved.png. Usage: bench/lists/screenshot.sh [build folder] [out folder]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/bench/shot-sandbox.sh"
build=${1:-$here/build}
out=${2:-/tmp/corkhaven-lists}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target lists_shot_harness list_scorelist list_typelist list_grapelist list_sizelist \
  list_ranklist list_awardlist databases language_files images -j4 >/dev/null
mkdir -p "$out"
for lang in EN FR; do
  shot_open "$build" bench/lists/lists_shot_harness
  shot_settings "[GlobalSettings]\nLanguage=$lang\n"
  shot_run 1024x768 "$sandbox/program/lists_shot_harness" "$out" "$lang"
  shot_run 1024x768 "$sandbox/program/lists_shot_harness" "$out" "$lang" --saved
  shot_close
done
