#!/bin/sh
# Ends the X server that start.sh started, by the process id it recorded.
state="$1"
if [ -f "$state/pid" ]; then
  kill "$(cat "$state/pid")" 2>/dev/null || true
  rm -f "$state/pid" "$state/display"
fi
exit 0
