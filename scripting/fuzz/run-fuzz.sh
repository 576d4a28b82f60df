#!/usr/bin/env bash
# Builds the fuzz target with clang (a separate CMake project) and fuzzes for a bounded time
# on the seed corpus. Exits 77 (skipped) when clang is not installed.
# Usage: run-fuzz.sh <work folder> [seconds | build]
# The build runs QSP_FUZZ_BUILD_JOBS jobs (default: the processors), its output shown.
# The test run keeps inputs to 4 KB on one worker; the longer, deeper run
# (scripts/fuzz-scripting) sets QSP_FUZZ_DEEP=1: inputs up to 64 KB, the deep dictionary and
# seeds, QSP_FUZZ_JOBS workers (default 3).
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
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$work/build" -j"${QSP_FUZZ_BUILD_JOBS:-$(nproc)}"
[ "$seconds" = build ] && exit 0
mkdir -p "$work/new" "$work/artifacts"
# New inputs go to $work/new; the seed corpus stays as it is.
if [ "${QSP_FUZZ_DEEP:-0}" = 1 ]; then
  # One dictionary file: both lists.
  cat "$here/qsp.dict" "$here/qsp-deep.dict" >"$work/deep.dict"
  jobs="${QSP_FUZZ_JOBS:-3}"
  cd "$work"
  "$work/build/qsp-fuzz" "$work/new" "$here/corpus" "$here/corpus-deep" \
    -dict="$work/deep.dict" -max_total_time="$seconds" -max_len=65536 -len_control=10 -timeout=20 \
    -rss_limit_mb=4096 -jobs="$jobs" -workers="$jobs" -artifact_prefix="$work/artifacts/" -print_final_stats=1
else
  "$work/build/qsp-fuzz" "$work/new" "$here/corpus" \
    -dict="$here/qsp.dict" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1
fi
