#!/usr/bin/env bash
# Builds the fuzz target with clang (a separate CMake project) and fuzzes for a bounded time
# on the seed corpus. Exits 77 (skipped) when clang is not installed.
# Usage: run-fuzz.sh <work folder> [seconds | build]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$1"
seconds="${2:-60}"
clang=""
for candidate in clang++-14 clang++; do
  if command -v "$candidate" >/dev/null; then clang="$(command -v "$candidate")"; break; fi
done
if [ -z "$clang" ]; then
  echo "clang++ not found: fuzzing skipped"
  [ "$seconds" = build ] && exit 0
  exit 77
fi
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$here/project" -B "$work/build" "${generator[@]}" -DCMAKE_CXX_COMPILER="$clang" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/build" -j4 >/dev/null
[ "$seconds" = build ] && exit 0
mkdir -p "$work/new" "$work/artifacts"
# New inputs go to $work/new; the seed corpus stays as it is.
"$work/build/qsp-fuzz" "$work/new" "$here/corpus" \
  -dict="$here/qsp.dict" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1
