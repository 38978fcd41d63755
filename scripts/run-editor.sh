#!/usr/bin/env bash
# The one command that starts the editor on a fresh Debian 12 machine: installs what is missing,
# configures the build tree build/, builds the editor program vantel2 with its libraries, every
# block and device plug-in it loads and the marker generator its marker block starts (the target
# "editor"), and opens the editor on a project. Start runs the project's chart; its global
# variables show their live values in the table beside the chart.
#
#   scripts/run-editor.sh             the robot example, which drives the simulated robot
#   scripts/run-editor.sh PROJECT     another project file (relative to the current folder)
#   VANTEL_JOBS=N, VANTEL_BUILD_DIR=DIR, VANTEL_NO_BUILD=1   see scripts/build-for-run.sh
set -euo pipefail

# Without a desktop session Qt can only abort, and only after the whole build: say so first. An
# empty variable names no display either.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'EOF_TEXT'
The editor needs a desktop session (an X or Wayland display), and there is none here: neither
DISPLAY nor WAYLAND_DISPLAY names one (both are unset or empty). Start it from a desktop session,
or on a virtual X server:

    xvfb-run -a scripts/run-editor.sh [PROJECT]

or

    Xvfb :1 &
    DISPLAY=:1 scripts/run-editor.sh [PROJECT]

(xvfb-run and Xvfb come with the Debian package xvfb, which scripts/install-deps.sh installs.)
Nothing was installed or built.
EOF_TEXT
  exit 2
fi

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# A relative project path names a file below the folder the command was typed in.
PROJECT="$(realpath -m -- "${1:-$ROOT/examples/robot_square.vtpx}")"
VANTEL_BUILD_DIR="$(realpath -m -- "${VANTEL_BUILD_DIR:-$ROOT/build}")"
export VANTEL_BUILD_DIR

bash "$ROOT/scripts/build-for-run.sh" editor

exec "$VANTEL_BUILD_DIR/bin/vantel2" "$PROJECT"
