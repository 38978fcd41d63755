#!/bin/sh
# Starts an X server on a free display for the editor's window tests and records its display
# number and process id in the given folder; stop.sh ends it. Exits with 77 (a skip) when Xvfb is
# not installed.
set -eu
state="$1"
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed" >&2; exit 77; }
mkdir -p "$state"
# A server that an earlier start left running is ended first: `ctest --repeat` runs this setup
# once per repeat and the stop only after the last, which left one server behind per repeat.
sh "$(dirname "$0")/stop.sh" "$state"
# -displayfd picks a free display itself and writes its number to the descriptor once it listens.
exec 3>"$state/display.tmp"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$state/xvfb.log" 2>&1 &
echo $! >"$state/pid"
exec 3>&-
tries=0
while [ ! -s "$state/display.tmp" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ] || ! kill -0 "$(cat "$state/pid")" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$state/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
tr -d '\n' <"$state/display.tmp" >"$state/display"
rm -f "$state/display.tmp"
echo "Xvfb on :$(cat "$state/display") (process $(cat "$state/pid"))"
