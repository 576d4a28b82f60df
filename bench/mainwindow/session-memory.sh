#!/usr/bin/env bash
# The program's memory over one session (start, summary, cellar book,
# catalogue) on a collector's cellar of 100,000 wines with 600 label photos,
# against a previous build in the same run: the session harness is compiled
# against the previous build folder's own libraries, with its own flags.
# Usage: bench/mainwindow/session-memory.sh [build folder] [previous build folder] [bench_session_memory options]
#   (default: build, no previous build; options such as --wines 10000 --photos 60 --rounds 1)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
previous=${2:-}
shift $(($# < 2 ? $# : 2))
cmake --build "$build" --target bench_session_memory -j3 >/dev/null
args=()
if [ -n "$previous" ]; then
  previous=$(cd "$previous" && pwd)
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
  commands=$(cd "$previous" && ninja -t commands bench/mainwindow/mainwindow_harness)
  compile=$(printf '%s\n' "$commands" | grep -F 'MainWindowHarness.cpp.o -c')
  link=$(printf '%s\n' "$commands" | grep -F -- '-o bench/mainwindow/mainwindow_harness')
  compile=$(printf '%s' "$compile" | sed -E \
    -e "s# -MD -MT [^ ]+ -MF [^ ]+##" \
    -e "s# -o [^ ]+MainWindowHarness\.cpp\.o -c [^ ]+# -I$here/bench/maindata -o $out/session.o -c $here/bench/mainwindow/SessionMemoryHarness.cpp#")
  link=$(printf '%s' "$link" | sed -E \
    -e "s#[^ ]+/MainWindowHarness\.cpp\.o#$out/session.o#" \
    -e "s#-o bench/mainwindow/mainwindow_harness#-o $out/session_harness#")
  (cd "$previous" && eval "$compile" && eval "$link")
  args=(--previous "$previous/app" "$out/session_harness")
fi
"$build/bench/mainwindow/bench_session_memory" "${args[@]}" "$@"
