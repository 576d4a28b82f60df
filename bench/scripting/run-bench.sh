#!/usr/bin/env bash
# Times the same programs in QSP (qsp-run), Lua 5.4 and Python 3, each as a whole process,
# `runs` times in turn, and prints the minimum and the median of each with the ratios of the
# medians. Outputs must agree.
# Usage: run-bench.sh [path/to/qsp-run] [runs]   (runs: 5 by default)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
programs="$here/programs"
qsp="${1:-}"
runs="${2:-5}"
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

# Wall time of one run in seconds; the output goes to the file named by $2.
time_once() {
  local start end
  start=$(date +%s.%N)
  "${@:3}" >"$2"
  end=$(date +%s.%N)
  eval "$1=\$(awk -v a=\"\$start\" -v b=\"\$end\" 'BEGIN { print b - a }')"
}

# "min median" of the numbers given.
min_median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.3f %.3f", v[1], m }'
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '%-8s %15s %15s %15s %8s %8s\n' program "qsp min/med" "lua min/med" "python min/med" qsp/lua qsp/py
status=0
for name in fib loop mod3 strings; do
  tq=(); tl=(); tp=()
  # The three run in turn, so that a busy machine slows them alike.
  for _ in $(seq "$runs"); do
    time_once t "$work/q" "$qsp" "$programs/$name.qsp"; tq+=("$t")
    time_once t "$work/l" lua5.4 "$programs/$name.lua"; tl+=("$t")
    time_once t "$work/p" python3 "$programs/$name.py"; tp+=("$t")
  done
  if ! cmp -s "$work/q" "$work/l" || ! cmp -s "$work/q" "$work/p"; then
    echo "$name: outputs differ: qsp '$(cat "$work/q")' lua '$(cat "$work/l")' python '$(cat "$work/p")'" >&2
    status=1
  fi
  read -r qmin qmed <<<"$(min_median "${tq[@]}")"
  read -r lmin lmed <<<"$(min_median "${tl[@]}")"
  read -r pmin pmed <<<"$(min_median "${tp[@]}")"
  awk -v n="$name" -v a="$qmin" -v b="$qmed" -v c="$lmin" -v d="$lmed" -v e="$pmin" -v f="$pmed" \
    'BEGIN { printf "%-8s %6.3f/%6.3fs %6.3f/%6.3fs %6.3f/%6.3fs %8.2f %8.2f\n", n, a, b, c, d, e, f, b / d, b / f }'
done
exit $status
