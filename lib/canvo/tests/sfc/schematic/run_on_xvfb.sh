#!/bin/sh
# Runs a test program on the X server of the Xvfb fixture (state folder first, then the program
# and its arguments); exits with 77 (a skip) when the fixture has no server.
set -eu
state="$1"
shift
if [ ! -s "$state/display" ]; then
  echo "No X server of the test fixture: skipped" >&2
  exit 77
fi
DISPLAY=":$(cat "$state/display")" QT_QPA_PLATFORM=xcb exec "$@"
