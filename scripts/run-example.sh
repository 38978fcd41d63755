#!/usr/bin/env bash
# The one command that shows the system at work on a fresh Debian 12 machine: installs what is
# missing, configures the build tree build/, builds the interpreter program and the plug-ins, and
# runs the chart example headless. The interpreter prints every changed global variable as a line
# "## <name>;;<value> ##" every interval; the chart ends by itself and the program exits with 0.
#
#   scripts/run-example.sh                   the chart example, output every 100 ms
#   scripts/run-example.sh PROJECT           another project file
#   VANTEL_INTERVAL=500 scripts/run-example.sh   another output interval (ms)
#   VANTEL_JOBS=N                            parallel build jobs
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

PROJECT="${1:-$ROOT/examples/count_to_100.vtp2}"
INTERVAL="${VANTEL_INTERVAL:-100}"

bash scripts/install-deps.sh

JOBS="${VANTEL_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

BUILD="${VANTEL_BUILD_DIR:-$ROOT/build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target vantel_interpreter block_plugins

echo
exec "$BUILD/bin/vantel_interpreter" --global-variable-output-interval "$INTERVAL" -f "$PROJECT"
