#!/usr/bin/env bash
# The cellar book from the real main window on the generated collector's
# cellar (bench_report_books makes it): the time from OK in its options
# dialog to the wait window, and the longest wait of the window system's
# events meanwhile and for three seconds after, under a virtual display.
# Usage: bench/report/cellarbook-wait.sh [build folder] [wines] [--filtered]   (default: build 100000)
#   --filtered: the grid's own filter hides some rows, so the book gets their keys
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/bench/shot-sandbox.sh"
build=${1:-$here/build}
wines=${2:-100000}
mode=--cellar-book
[ "${3:-}" = --filtered ] && mode=--cellar-book-filtered
cellar="$build/bench/report/collector_$wines.dat"
[ -f "$cellar" ] || { echo "no $cellar: run bench_report_books first" >&2; exit 2; }
cmake --build "$build" --target mainwindow_harness rep_cellarlog -j4 >/dev/null
shot_open "$build" bench/mainwindow/mainwindow_harness DBREF.DAT
cp "$cellar" "$sandbox/data/Corkhaven/cave.dat"
shot_settings "[GlobalSettings]\nLanguage=EN\nFirstStart=0\nDisplayStatsAtStartup=0\nAutoBackup=0\nOneBackupPerDay=0\n"
shot_run 1024x768 "$sandbox/program/mainwindow_harness" "$mode"
shot_close
