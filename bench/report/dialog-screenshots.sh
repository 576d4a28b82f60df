#!/bin/sh
# Pictures of the report options dialogs in English and French under Xvfb
# at 1024x768: <out folder>/<en|fr>/<library>-dialog.png.
# Usage: bench/report/dialog-screenshots.sh [build folder] [out folder]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
out=${2:-$build/screenshots/report-dialogs}
cmake --build "$build" --target report-samples all >/dev/null
for lang in EN FR; do
  low=$(echo $lang | tr A-Z a-z)
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/tools/report-samples" --out "$out/$low/pdf" --language $lang \
    --dialog-shots "$out/$low" rep_entries rep_futures rep_exits rep_cellarmap rep_cellarlog rep_labels
done
ls "$out"/en/*.png "$out"/fr/*.png
