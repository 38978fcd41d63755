#!/bin/sh
# Ends the X server that start.sh started, by the process id it recorded (only while that process
# is still an X server: the number may have passed to another process since).
state="$1"
if [ -f "$state/pid" ]; then
  pid="$(cat "$state/pid")"
  if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "Xvfb" ]; then
    kill "$pid" 2>/dev/null || true
  fi
fi
rm -f "$state/pid" "$state/display"
exit 0
