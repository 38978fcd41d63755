#!/usr/bin/env bash
# Runs the main pass of the tests again and again on a busy machine: stress-ng keeps every core
# (and some memory) loaded while CTest runs the suite of an existing build tree with its usual
# parallelism. Stops at the first pass that fails and names its failed tests.
#
#   scripts/stress.sh [RUNS] [CTEST ARGS...]     e.g. scripts/stress.sh 3
#                                                     scripts/stress.sh 100 -R 'ComTest\.'
#   VANTEL_BUILD_DIR=DIR      the tree to test (default build/)
#   VANTEL_JOBS=N             test jobs (default: the number of cores)
#   VANTEL_STRESS_WORKERS=N   stress-ng CPU workers (default: the number of cores)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-3}"
shift || true
BUILD="${VANTEL_BUILD_DIR:-$ROOT/build}"
JOBS="${VANTEL_JOBS:-$(nproc)}"
WORKERS="${VANTEL_STRESS_WORKERS:-$(nproc)}"

bash "$ROOT/scripts/install-deps.sh" stress
export QT_QPA_PLATFORM=offscreen

stress-ng --cpu "$WORKERS" --vm 1 --vm-bytes 10% --timeout 0 --quiet &
stressor=$!
trap 'kill "$stressor" 2>/dev/null || true; wait "$stressor" 2>/dev/null || true' EXIT

for run in $(seq 1 "$RUNS"); do
  start=$(date +%s)
  if (cd "$BUILD" && ctest -j "$JOBS" --output-on-failure "$@" >"$BUILD/stress-$run.log" 2>&1); then
    echo "run $run of $RUNS: passed ($(grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$BUILD/stress-$run.log" || true), $(( $(date +%s) - start )) s)"
  else
    echo "run $run of $RUNS: FAILED (log: $BUILD/stress-$run.log)"
    sed -n '/The following tests FAILED/,$p' "$BUILD/stress-$run.log"
    exit 1
  fi
done
