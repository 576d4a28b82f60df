#!/bin/sh
# Pictures of the producers, origins, dish pairing, pairings of one
# appellation, maturity and cellar summary windows on the starter cellar, in
# English and in French, on a 1024x768 virtual screen:
# /tmp/corkhaven-forms/<window>-EN.png and -FR.png.
# Usage: bench/forms/screenshot.sh [build folder] [out folder]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
out=${2:-/tmp/corkhaven-forms}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target forms_shot_harness form_prod form_origins form_dishpairing form_accord form_maturite \
  form_recap databases language_files images -j4 >/dev/null
mkdir -p "$out"
app="$build/app"
for lang in EN FR; do
  sandbox=$(mktemp -d)
  mkdir -p "$sandbox/program" "$sandbox/home" "$sandbox/config" "$sandbox/etc" "$sandbox/run" \
    "$sandbox/data/Corkhaven"
  chmod 700 "$sandbox/run"
  for entry in "$app"/*; do ln -s "$entry" "$sandbox/program/"; done
  cp "$build/bench/forms/forms_shot_harness" "$sandbox/program/"
  cp "$app/cave.dat" "$sandbox/data/Corkhaven/"
  printf '[GlobalSettings]\nLanguage=%s\n' "$lang" >"$sandbox/data/Corkhaven/settings.ini"
  HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config" \
  XDG_CONFIG_DIRS="$sandbox/etc" XDG_RUNTIME_DIR="$sandbox/run" CORKHAVEN_MSGBOX="$sandbox/boxes.txt" \
    xvfb-run -a -s "-screen 0 1024x768x24" "$sandbox/program/forms_shot_harness" "$out" "$lang"
  if [ -s "$sandbox/boxes.txt" ]; then echo "messages shown:"; cat "$sandbox/boxes.txt"; fi
  rm -rf "$sandbox"
done
