#!/bin/sh
# Pictures of the six list editors on the starter cellar, in English and in
# French, on a 1024x768 virtual screen: /tmp/corkhaven-lists/<library>-EN.png
# and -FR.png. Usage: bench/lists/screenshot.sh [build folder] [out folder]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
out=${2:-/tmp/corkhaven-lists}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target lists_shot_harness list_scorelist list_typelist list_grapelist list_sizelist \
  list_ranklist list_awardlist databases language_files images -j4 >/dev/null
mkdir -p "$out"
app="$build/app"
for lang in EN FR; do
  sandbox=$(mktemp -d)
  mkdir -p "$sandbox/program" "$sandbox/home" "$sandbox/config" "$sandbox/etc" "$sandbox/run" \
    "$sandbox/data/Corkhaven"
  chmod 700 "$sandbox/run"
  for entry in "$app"/*; do ln -s "$entry" "$sandbox/program/"; done
  cp "$build/bench/lists/lists_shot_harness" "$sandbox/program/"
  cp "$app/cave.dat" "$sandbox/data/Corkhaven/"
  printf '[GlobalSettings]\nLanguage=%s\n' "$lang" >"$sandbox/data/Corkhaven/settings.ini"
  HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config" \
  XDG_CONFIG_DIRS="$sandbox/etc" XDG_RUNTIME_DIR="$sandbox/run" CORKHAVEN_MSGBOX="$sandbox/boxes.txt" \
    xvfb-run -a -s "-screen 0 1024x768x24" "$sandbox/program/lists_shot_harness" "$out" "$lang"
  if [ -s "$sandbox/boxes.txt" ]; then echo "messages shown:"; cat "$sandbox/boxes.txt"; fi
  rm -rf "$sandbox"
done
