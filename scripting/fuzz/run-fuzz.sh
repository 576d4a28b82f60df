#!/usr/bin/env bash
# Builds the fuzz targets with clang (a separate CMake project) and fuzzes one for a bounded
# time on its seed corpus. Exits 77 (skipped) when clang is not installed.
# Usage: run-fuzz.sh <work folder> [seconds | build] [code | stream]
# code (qsp-fuzz) takes program text; stream (qsp-stream-fuzz) a code module's stored stream.
# The build runs QSP_FUZZ_BUILD_JOBS jobs (default: the processors), its output shown.
# The test run keeps inputs to 4 KB on one worker; the longer, deeper run
# (scripts/fuzz-scripting) sets QSP_FUZZ_DEEP=1: code inputs up to 64 KB with the deep
# dictionary and seeds, stream inputs up to 1 MB, QSP_FUZZ_JOBS workers (default 3).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$1"
seconds="${2:-60}"
target="${3:-code}"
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
# New inputs go to $work/new (or new-stream); the seed corpus stays as it is.
if [ "$target" = stream ]; then
  options=(-max_len=4096)
  seeds=("$here/corpus-stream")
  if [ "${QSP_FUZZ_DEEP:-0}" = 1 ]; then
    jobs="${QSP_FUZZ_JOBS:-3}"
    options=(-max_len=1048576 -jobs="$jobs" -workers="$jobs")
    # A seed of about 900 KB: a global procedure of 60,000 statements before the shipped code.
    mkdir -p "$work/seeds-large"
    source_file="$work/seeds-large/source"
    { printf 'procedure P;\r\nvar X: Integer;\r\nbegin\r\n'
      awk 'BEGIN { for (i = 0; i < 60000; ++i) printf "  X := X + 1;\r\n" }'
      printf 'end;'; } >"$source_file"
    size=$(stat -c %s "$source_file")
    { printf '\x01\x06\x0aTqsProgram\x0bProgramName\x06\x01P\x09ChildType\x02\x15\x06Source\x0c'
      printf "$(printf '\\x%02x' $((size & 255)) $((size >> 8 & 255)) $((size >> 16 & 255)) $((size >> 24)))"
      cat "$source_file"
      printf '\x00'
      cat "$here/corpus-stream/rep_winesheet-0.stream"; } >"$work/seeds-large/large.stream"
    rm "$source_file"
    seeds+=("$work/seeds-large")
  fi
  mkdir -p "$work/new-stream"
  cd "$work"
  "$work/build/qsp-stream-fuzz" "$work/new-stream" "${seeds[@]}" "${options[@]}" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -artifact_prefix="$work/artifacts/stream-" \
    -print_final_stats=1
elif [ "${QSP_FUZZ_DEEP:-0}" = 1 ]; then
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
