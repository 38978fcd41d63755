#!/usr/bin/env bash
# Readies the build tree for the run commands (scripts/run-example.sh, scripts/run-editor.sh):
# installs what is missing, configures the tree and builds the given targets.
#
#   scripts/build-for-run.sh TARGET...
#   VANTEL_BUILD_DIR=DIR   the build tree (default: build/ of the source tree)
#   VANTEL_JOBS=N          parallel build jobs
#   VANTEL_NO_BUILD=1      installs, configures and builds nothing: the tree is used as it is
set -euo pipefail

if [ "${VANTEL_NO_BUILD:-0}" = "1" ]; then
  exit 0
fi

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(realpath -m -- "${VANTEL_BUILD_DIR:-$ROOT/build}")"
cd "$ROOT"

bash scripts/install-deps.sh

JOBS="${VANTEL_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target "$@"
