#!/usr/bin/env bash
# The one test command: installs what is missing, configures, builds and runs
# every test with CTest, then builds the thread-sanitizer variant and runs the
# tests labelled "tsan" under it, then builds the address-sanitizer variant and
# runs the tests labelled "asan" under it. Exits non-zero on any failure.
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
(cd "$BUILD" && ctest --output-on-failure -j "$JOBS")

if [ "${VANTEL_SKIP_TSAN:-0}" != "1" ]; then
  TSAN_BUILD="${VANTEL_TSAN_BUILD_DIR:-$ROOT/build-tsan}"
  cmake -S . -B "$TSAN_BUILD" "${SANITIZED[@]}" -DVANTEL_SANITIZE=thread
  # Only the test programs labelled "tsan" (and what they need) are built here.
  IFS=";" read -r -a TSAN_TARGETS < "$TSAN_BUILD/tsan_targets.txt" || true
  if [ ${#TSAN_TARGETS[@]} -gt 0 ]; then
    cmake --build "$TSAN_BUILD" -j "$JOBS" --target "${TSAN_TARGETS[@]}"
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

if [ "${VANTEL_ASAN:-0}" = "1" ] || [ "${VANTEL_SKIP_ASAN:-0}" != "1" ]; then
  ASAN_BUILD="${VANTEL_ASAN_BUILD_DIR:-$ROOT/build-asan}"
  cmake -S . -B "$ASAN_BUILD" "${SANITIZED[@]}" -DVANTEL_SANITIZE=address
  ASAN_SELECTION=()
  if [ "${VANTEL_ASAN:-0}" = "1" ]; then
    cmake --build "$ASAN_BUILD" -j "$JOBS"
  else
    # Only the test programs labelled "asan" (and what they need) are built here.
    IFS=";" read -r -a ASAN_TARGETS < "$ASAN_BUILD/asan_targets.txt" || true
    if [ ${#ASAN_TARGETS[@]} -gt 0 ]; then
      cmake --build "$ASAN_BUILD" -j "$JOBS" --target "${ASAN_TARGETS[@]}"
    fi
    ASAN_SELECTION=(-L asan)
  fi
  # Any report ends the test process with an error; leaks are reported at exit.
  (cd "$ASAN_BUILD" &&
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    ctest --output-on-failure -j "$JOBS" "${ASAN_SELECTION[@]}")
fi
