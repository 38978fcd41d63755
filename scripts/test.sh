#!/usr/bin/env bash
# The one test command: installs what is missing, configures, builds and runs
# every test with CTest, then runs the tests labelled "tsan" in the thread-sanitizer
# variant, then those labelled "asan" in the address-sanitizer variant; each variant
# is built while the tests before it run, in their idle time. Exits non-zero on any
# failure.
#
#   scripts/test.sh                  everything
#   VANTEL_SKIP_TSAN=1 scripts/test.sh   skip the thread-sanitizer pass
#   VANTEL_SKIP_ASAN=1 scripts/test.sh   skip the address-sanitizer pass
#   VANTEL_ASAN=1 scripts/test.sh    the address-sanitizer pass builds the whole tree with
#                                    AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)
#                                    and runs every test under them, not only those labelled
#                                    "asan"; with CC=clang CXX=clang++ (and another
#                                    VANTEL_*BUILD_DIR) every tree is built with clang
#   VANTEL_JOBS=N                    parallel build and test jobs
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

bash scripts/install-deps.sh

JOBS="${VANTEL_JOBS:-$(nproc)}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
# Paths below the tree are hashed relative to it, so a fresh clone in another folder (as CI
# makes) reuses what an earlier build of the same sources left in the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
export QT_QPA_PLATFORM=offscreen

BUILD="${VANTEL_BUILD_DIR:-$ROOT/build}"
# The test trees carry line tables only: enough for every report and backtrace, and much
# cheaper to compile and link than full debug information.
# A compiler warning in the project's own code fails the build (gcc).
COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTEL_DEBUG_LEVEL=1 -DVANTEL_WERROR=ON)
# The sanitizer trees build no benchmarks and are compiled with light optimisation, which the
# sanitizers advise anyway and which compiles them a tenth to a fifth faster.
SANITIZED=("${COMMON[@]}" -DVANTEL_OPTIMIZE_LEVEL=1 -DVANTEL_BUILD_BENCHMARKS=OFF)
# The main tree builds the benchmarks too, so that every target of a default build compiles; the
# test pass runs none of them. Its stress tests run once more under Valgrind's thread checker, which
# needs the client requests of the lock code compiled in.
cmake -S . -B "$BUILD" "${COMMON[@]}" -DVANTEL_BENCHMARKS_IN_ALL=ON -DVANTEL_RACE_CHECKER=ON
cmake --build "$BUILD" -j "$JOBS"

RUN_TSAN=0
if [ "${VANTEL_SKIP_TSAN:-0}" != "1" ]; then
  RUN_TSAN=1
fi
RUN_ASAN=0
if [ "${VANTEL_ASAN:-0}" = "1" ] || [ "${VANTEL_SKIP_ASAN:-0}" != "1" ]; then
  RUN_ASAN=1
fi
TSAN_BUILD="${VANTEL_TSAN_BUILD_DIR:-$ROOT/build-tsan}"
ASAN_BUILD="${VANTEL_ASAN_BUILD_DIR:-$ROOT/build-asan}"

# Each sanitizer tree is built while the tests before it run: the tests leave the processors idle
# for a good part of their time (they wait for windows, timers, peers and child programs), and the
# build runs only in that idle time (the idle scheduling class, else the lowest priority), so the
# tests' timing stays as it was. Beside a test run the build starts at most half as many compilers
# as there are processors (at least two), which keeps the memory of both within bounds on a large
# machine. Its output goes to a log in the tree, printed when the build is waited for.
BESIDE_JOBS=$(( JOBS / 2 > 2 ? JOBS / 2 : 2 ))
BESIDE_JOBS=$(( BESIDE_JOBS < JOBS ? BESIDE_JOBS : JOBS ))

# build_labelled TREE LABEL: builds only the test programs with the label (and what they need),
# as the tree's configuration listed them in LABEL_targets.txt.
build_labelled() {
  local targets=()
  IFS=";" read -r -a targets < "$1/$2_targets.txt" || true
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$1" -j "$BESIDE_JOBS" --target "${targets[@]}"
  fi
}
# build_tsan, build_asan: configure the tree and build what its pass runs.
build_tsan() {
  cmake -S . -B "$TSAN_BUILD" "${SANITIZED[@]}" -DVANTEL_SANITIZE=thread
  build_labelled "$TSAN_BUILD" tsan
}
build_asan() {
  cmake -S . -B "$ASAN_BUILD" "${SANITIZED[@]}" -DVANTEL_SANITIZE=address
  if [ "${VANTEL_ASAN:-0}" = "1" ]; then
    cmake --build "$ASAN_BUILD" -j "$BESIDE_JOBS"
  else
    build_labelled "$ASAN_BUILD" asan
  fi
}
# beside TREE FUNCTION: runs the function in the background in the idle time, its output in
# TREE.log; its process id in BESIDE_PID.
# The build runs in a process group of its own, which is stopped when this script ends early.
beside() {
  mkdir -p "$(dirname "$1")"
  set -m
  (
    chrt --idle -p 0 "$BASHPID" >/dev/null 2>&1 || renice -n 19 -p "$BASHPID" >/dev/null 2>&1 || true
    "$2"
  ) >"$1.log" 2>&1 &
  BESIDE_PID=$!
  set +m
  BESIDE_PIDS+=("$BESIDE_PID")
}
BESIDE_PIDS=()
trap 'for pid in "${BESIDE_PIDS[@]}"; do kill -- "-$pid" 2>/dev/null || true; done' EXIT
# finish TREE PID: waits for the build beside, prints its log and fails when it failed.
finish() {
  local status=0
  wait "$2" || status=$?
  cat "$1.log"
  if [ "$status" -ne 0 ]; then
    echo "The build of $1 failed (exit status $status)." >&2
    exit "$status"
  fi
}

if [ "$RUN_TSAN" = "1" ]; then
  beside "$TSAN_BUILD" build_tsan
  TSAN_PID=$BESIDE_PID
elif [ "$RUN_ASAN" = "1" ]; then
  beside "$ASAN_BUILD" build_asan
  ASAN_PID=$BESIDE_PID
fi
(cd "$BUILD" && ctest --output-on-failure -j "$JOBS")

if [ "$RUN_TSAN" = "1" ]; then
  finish "$TSAN_BUILD" "$TSAN_PID"
  if [ "$RUN_ASAN" = "1" ]; then
    beside "$ASAN_BUILD" build_asan
    ASAN_PID=$BESIDE_PID
  fi
  # TSan needs a low-entropy address layout; setarch -R turns address
  # randomisation off for the test processes only.
  # Under the sanitizer nearly every step of a run is late, so each test's execution thread, which
  # raises itself to nice -10 where it may, keeps its processor busy; with a test on every core
  # they left the tests' GUI threads (nice 0) too little time to see a run start within their
  # limits. Where the system allows it the pass runs at that nice value itself: the threads then
  # share the processors as equals, and the raise changes nothing.
  RAISED=()
  if [ "$(nice -n -10 nice 2>/dev/null)" = "-10" ]; then
    RAISED=(nice -n -10)
  fi
  (cd "$TSAN_BUILD" && "${RAISED[@]}" setarch "$(uname -m)" -R ctest --output-on-failure -j "$JOBS" -L tsan)
fi

if [ "$RUN_ASAN" = "1" ]; then
  finish "$ASAN_BUILD" "$ASAN_PID"
  ASAN_SELECTION=()
  if [ "${VANTEL_ASAN:-0}" != "1" ]; then
    ASAN_SELECTION=(-L asan)
  fi
  # Any report ends the test process with an error; leaks are reported at exit.
  (cd "$ASAN_BUILD" &&
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    ctest --output-on-failure -j "$JOBS" "${ASAN_SELECTION[@]}")
fi
