#!/bin/sh
# Pictures of the knowledge-base search dialog and upload window (sending,
# and stopped by a refused login, a refused certificate, a server without
# encryption while it is required), in English and French, under a 1024x768
# virtual display, against the local test servers:
# <folder>/knowledgebase-<search|upload|upload-login-refused|...>-<EN|FR>.png
# Usage: bench/winesheet/knowledgebase-screenshot.sh [build folder] [folder]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
servers="$here/plugins/winesheet/knowledgebase/tests/servers"
out=${2:-/tmp/corkhaven-knowledgebase}
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target knowledgebase_shots -j4 >/dev/null
mkdir -p "$out"
app="$build/app"
for lang in EN FR; do
  sandbox=$(mktemp -d)
  mkdir -p "$sandbox/program" "$sandbox/home" "$sandbox/config" "$sandbox/etc" "$sandbox/run" \
    "$sandbox/data/Corkhaven" "$sandbox/ftp"
  chmod 700 "$sandbox/run"
  for entry in "$app"/*; do ln -s "$entry" "$sandbox/program/"; done
  cp "$build/bench/winesheet/knowledgebase_shots" "$sandbox/program/"
  cp "$app/cave.dat" "$sandbox/data/Corkhaven/"
  /usr/bin/python3 "$servers/http_server.py" --log "$sandbox/http.log" --lifetime 30 >"$sandbox/http.port" &
  /usr/bin/python3 "$servers/ftp_server.py" --root "$sandbox/ftp" --log "$sandbox/ftp.log" --slow \
    --lifetime 30 >"$sandbox/ftp.port" 2>/dev/null &
  /usr/bin/python3 "$servers/ftp_server.py" --root "$sandbox/ftp" --log "$sandbox/ftps.log" \
    --tls-cert "$sandbox/server.pem" --lifetime 30 >"$sandbox/ftps.port" 2>/dev/null &
  sleep 1
  printf '[GlobalSettings]\nLanguage=%s\nFirstStart=0\n[KnowledgeBase]\nWebAddress=http://127.0.0.1:%s\nFtpHost=127.0.0.1\nFtpPort=%s\nFtpUser=uploader\nFtpPassword=secret\nUserName=Ma Cave\n' \
    "$lang" "$(head -1 "$sandbox/http.port")" "$(head -1 "$sandbox/ftp.port")" >"$sandbox/data/Corkhaven/settings.ini"
  HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config" \
  XDG_CONFIG_DIRS="$sandbox/etc" XDG_RUNTIME_DIR="$sandbox/run" CORKHAVEN_MSGBOX="$sandbox/boxes.txt" \
    xvfb-run -a -s "-screen 0 1024x768x24" \
    "$sandbox/program/knowledgebase_shots" --data "$sandbox/data/Corkhaven" --shots "$out" \
    --tls-port "$(head -1 "$sandbox/ftps.port")"
  if [ -s "$sandbox/boxes.txt" ]; then echo "messages shown:"; cat "$sandbox/boxes.txt"; fi
  kill $(jobs -p) 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$sandbox"
done
