#!/usr/bin/env bash
# The one command that shows the system at work on a fresh Debian 12 machine: installs what is
# missing, configures the build tree build/, builds the interpreter program and the run-time side
# of every block and device plug-in (the target "headless"), and runs the chart example headless. The interpreter prints every changed global variable as a line
# "## <name>;;<value> ##" every interval; the chart ends by itself and the program exits with 0.
#
#   scripts/run-example.sh                   the chart example, output every 100 ms
#   scripts/run-example.sh PROJECT           another project file (relative to the current folder)
#   VANTEL_INTERVAL=500 scripts/run-example.sh   another output interval (ms)
#   VANTEL_JOBS=N, VANTEL_BUILD_DIR=DIR, VANTEL_NO_BUILD=1   see scripts/build-for-run.sh
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# A relative project path names a file below the folder the command was typed in.
PROJECT="$(realpath -m -- "${1:-$ROOT/examples/count_to_100.vtp2}")"
INTERVAL="${VANTEL_INTERVAL:-100}"
VANTEL_BUILD_DIR="$(realpath -m -- "${VANTEL_BUILD_DIR:-$ROOT/build}")"
export VANTEL_BUILD_DIR

bash "$ROOT/scripts/build-for-run.sh" headless

echo
exec "$VANTEL_BUILD_DIR/bin/vantel_interpreter" --global-variable-output-interval "$INTERVAL" -f "$PROJECT"
