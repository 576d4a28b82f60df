#!/usr/bin/env bash
# Times the same three programs in QSP (qsp-run), Lua 5.4 and Python 3, each as a
# whole process (best of N runs), and prints the times and the ratios side by side.
# Usage: run-bench.sh [path/to/qsp-run] [runs]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
programs="$here/programs"
qsp="${1:-}"
runs="${2:-3}"
if [ -z "$qsp" ]; then
  for candidate in "$here"/../../build*/scripting/tools/qsp-run "$here"/../../build*/app/qsp-run; do
    if [ -x "$candidate" ]; then qsp="$candidate"; break; fi
  done
fi
if [ -z "$qsp" ] || [ ! -x "$qsp" ]; then
  echo "qsp-run not found: build the qsp-run target and pass its path" >&2
  exit 2
fi
for tool in lua5.4 python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

# Sets $best to the best wall time in seconds of `runs` runs and $output to the
# output of the last run.
best_time() {
  local start end elapsed
  best=""
  for _ in $(seq "$runs"); do
    start=$(date +%s.%N)
    output=$("$@")
    end=$(date +%s.%N)
    elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
    if [ -z "$best" ] || awk -v e="$elapsed" -v b="$best" 'BEGIN { exit !(e < b) }'; then best=$elapsed; fi
  done
  best=$(printf '%.3f' "$best")
}

printf '%-8s %9s %9s %9s %10s %10s\n' program qsp lua python qsp/lua qsp/python
status=0
for name in fib loop strings; do
  best_time "$qsp" "$programs/$name.qsp"; tq=$best; oq=$output
  best_time lua5.4 "$programs/$name.lua"; tl=$best; ol=$output
  best_time python3 "$programs/$name.py"; tp=$best; op=$output
  if [ "$oq" != "$ol" ] || [ "$oq" != "$op" ]; then
    echo "$name: outputs differ: qsp '$oq' lua '$ol' python '$op'" >&2
    status=1
  fi
  awk -v n="$name" -v q="$tq" -v l="$tl" -v p="$tp" \
    'BEGIN { printf "%-8s %8ss %8ss %8ss %10.2f %10.2f\n", n, q, l, p, q / l, q / p }'
done
exit $status
