#!/bin/bash
# Figures of the diagram step that do not depend on the host: runs the BM_Profile rows of
# morlin_sim_bench under callgrind (instrumentation on only inside the steps, cache simulation on)
# and prints the instructions per firing at 100 and 2000 units, the first-level data-cache read
# misses per firing at 2000 units and the instructions per skipped firing.
#
#   scripts/engine-profile.sh [BENCH_PROGRAM]
#
# The program defaults to build/bench/morlin_sim_bench (VANTEL_BUILD_DIR names another tree).
set -euo pipefail

cd "$(dirname "$0")/.."
bench=${1:-${VANTEL_BUILD_DIR:-build}/bench/morlin_sim_bench}
if [ ! -x "$bench" ]; then
  echo "No benchmark program at $bench; build it with: cmake --build build --target morlin_sim_bench" >&2
  exit 1
fi
command -v valgrind >/dev/null || { echo "valgrind is missing: run scripts/install-deps.sh" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! valgrind --tool=callgrind --instr-atstart=no --cache-sim=yes --callgrind-out-file="$out/cg.out" \
  "$bench" --benchmark_filter='^BM_Profile' >"$out/bench.log" 2>"$out/valgrind.log"; then
  cat "$out/valgrind.log" >&2
  exit 1
fi

# Each dump is named "<what>-<units>-firings-<count>"; its totals line holds the events in the
# order of its "events:" line.
awk '
  FNR == 1 { name = ""; split("", column) }
  /^desc: Trigger: Client Request: / { name = $NF }
  /^events: / { for (i = 2; i <= NF; ++i) column[$i] = i - 1 }
  /^totals: / && name != "" && !(name in done) {
    done[name] = 1
    n = split(name, part, "-")
    firings = part[n]
    ir[part[1] "-" part[2]] = $(column["Ir"] + 1) / firings
    d1mr[part[1] "-" part[2]] = $(column["D1mr"] + 1) / firings
  }
  END {
    printf "instructions_per_firing_100       %.0f\n", ir["firing-100"]
    printf "instructions_per_firing_2000      %.0f\n", ir["firing-2000"]
    printf "d1_read_misses_per_firing_2000    %.1f\n", d1mr["firing-2000"]
    printf "instructions_per_skip_500         %.0f\n", ir["skip-500"]
  }
' "$out"/cg.out.*
