# Sourced by the picture scripts: a sandbox home, data and runtime folder, a
# program folder of links to the built one with a harness copied in, and a
# run under a virtual display with the sandbox's environment.
#
#   shot_open <build folder> <harness path in the build> [file of the program folder to copy into the data folder...]
#   shot_settings '<INI text>'          writes the data folder's settings.ini
#   shot_run <WIDTHxHEIGHT> <command...> runs it (the program folder is "$sandbox/program");
#                                       message boxes are recorded, or shown when shot_boxes=show
#   shot_close                          shows the recorded messages and removes the sandbox

shot_open() {
  shot_build=$(cd "$1" && pwd)
  sandbox=$(mktemp -d)
  mkdir -p "$sandbox/program" "$sandbox/home" "$sandbox/config" "$sandbox/etc" "$sandbox/run" \
    "$sandbox/data/Corkhaven"
  chmod 700 "$sandbox/run"
  for entry in "$shot_build/app"/*; do ln -s "$entry" "$sandbox/program/"; done
  cp "$shot_build/$2" "$sandbox/program/"
  shift 2
  [ $# -gt 0 ] || set -- cave.dat
  for file in "$@"; do cp "$shot_build/app/$file" "$sandbox/data/Corkhaven/"; done
}

shot_settings() {
  printf '%b' "$1" >"$sandbox/data/Corkhaven/settings.ini"
}

shot_run() {
  size=$1
  shift
  local boxes=(CORKHAVEN_MSGBOX="$sandbox/boxes.txt")
  [ "${shot_boxes:-}" = show ] && boxes=()
  env HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config" \
    XDG_CONFIG_DIRS="$sandbox/etc" XDG_RUNTIME_DIR="$sandbox/run" "${boxes[@]}" \
    xvfb-run -a -s "-screen 0 ${size}x24" "$@"
}

shot_close() {
  if [ -s "$sandbox/boxes.txt" ]; then echo "messages shown:"; cat "$sandbox/boxes.txt"; fi
  rm -rf "$sandbox"
}
