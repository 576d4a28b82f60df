#!/usr/bin/env bash
# Compiles (and runs) large and pathological sources with qsp-run and prints, for each, the
# size of the source, the wall time, the peak memory (RSS) and the first line qsp-run printed.
# Usage: compile-bench.sh [path/to/qsp-run]
# Last figures (RelWithDebInfo, shared 8-core machine): report-code-10mb 3.1 s, 118 MB (11.8x the
# source); one-program-10mb 3.2 s, 155 MB (15.5x); statements-80000 0.5 s, 31 MB; declarations-40000
# 39 MB; procedures-10000 21 MB. Nodes and values come from exact-size slabs (no malloc header or
# rounding), Integer literal operands are held inline, only programs and calls carry a result
# slot (an operator node is 80 bytes), short name lists are searched without tables. What
# remains is mostly operator and statement nodes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
qsp="${1:-}"
if [ -z "$qsp" ]; then
  for candidate in "$here"/../../build*/scripting/tools/qsp-run; do
    if [ -x "$candidate" ]; then qsp="$candidate"; break; fi
  done
fi
if [ -z "$qsp" ] || [ ! -x "$qsp" ]; then
  echo "qsp-run not found: build the qsp-run target and pass its path" >&2
  exit 2
fi
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (Debian package time)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/large-sources.py" "$work"
printf '%-20s %9s %8s %10s %7s  %s\n' source size time peak peak/src "qsp-run says"
for file in "$work"/*.qsp; do
  name="$(basename "$file" .qsp)"
  size=$(stat -c %s "$file")
  # Exit 1 (a compile error) is an expected answer for the limits.
  /usr/bin/time -f '%e %M' -o "$work/time" "$qsp" "$file" >"$work/out" 2>&1 || true
  read -r seconds peak < <(tail -n 1 "$work/time")
  said="$(head -c 200 "$work/out" | head -n 1 | sed "s|$work/||")"
  awk -v n="$name" -v s="$size" -v t="$seconds" -v p="$peak" -v w="$said" \
    'BEGIN { printf "%-20s %8.1fM %7.2fs %9.0fM %7.1f  %s\n", n, s / 1048576, t, p / 1024, p * 1024 / s, w }'
done
