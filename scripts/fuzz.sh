#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own tree and runs one or all of them.
#
#   scripts/fuzz.sh                      every target, 60 seconds each, one after the other
#   scripts/fuzz.sh TARGET [SECONDS]     one target (a folder name under fuzz/, e.g. settings)
#   scripts/fuzz.sh all SECONDS          every target for SECONDS each
#
#   VANTEL_FUZZ_BUILD_DIR   build tree (default build-fuzz)
#   VANTEL_JOBS             parallel build jobs
#   VANTEL_FUZZ_ARGS        extra libFuzzer options
#   VANTEL_FUZZ_SKIP_BUILD=1  run what is built (for several runs at once on one tree)
#
# New inputs found go to build-fuzz/fuzz/corpus/TARGET (the checked-in seeds are only read);
# crashes, leaks and time-outs to build-fuzz/fuzz/artifacts/TARGET. Exits non-zero on a finding.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

TARGET="${1:-all}"
SECONDS_EACH="${2:-60}"
BUILD="${VANTEL_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
JOBS="${VANTEL_JOBS:-$(nproc)}"

SKIP_BUILD="${VANTEL_FUZZ_SKIP_BUILD:-0}"
if [ "$SKIP_BUILD" != "1" ]; then
  bash scripts/install-deps.sh fuzz
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTEL_FUZZ=ON -DVANTEL_BUILD_TESTS=OFF -DVANTEL_BUILD_BENCHMARKS=OFF
fi

TARGETS=()
for dir in fuzz/*/; do
  name="$(basename "$dir")"
  if [ -f "fuzz/$name/${name}_fuzz.cpp" ]; then
    TARGETS+=("$name")
  fi
done
if [ "$TARGET" != "all" ]; then
  if [ ! -f "fuzz/$TARGET/${TARGET}_fuzz.cpp" ]; then
    echo "No fuzz target \"$TARGET\"; there are: ${TARGETS[*]}" >&2
    exit 2
  fi
  TARGETS=("$TARGET")
fi

BUILD_TARGETS=()
for name in "${TARGETS[@]}"; do BUILD_TARGETS+=("${name}_fuzz"); done
if [ "$SKIP_BUILD" != "1" ]; then
  cmake --build "$BUILD" -j "$JOBS" --target "${BUILD_TARGETS[@]}"
fi

# Seconds one input may take. A project's password is hashed with a deliberate work factor, which
# the sanitizers slow down to about a second per key derivation; a loaded machine needs more.
time_limit() {
  case "$1" in
    project_settings) echo 60 ;;
    *) echo 10 ;;
  esac
}

# Options of one target from fuzz/TARGET/options when it has one: a libFuzzer flag per line,
# paths relative to the repository; given after the defaults above, they override them.
target_options() {
  local file="fuzz/$1/options"
  if [ -f "$file" ]; then
    grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$file" || true
  fi
}

status=0
for name in "${TARGETS[@]}"; do
  corpus="$BUILD/fuzz/corpus/$name"
  artifacts="$BUILD/fuzz/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  echo "== $name: $SECONDS_EACH s"
  # shellcheck disable=SC2086
  if ! "$BUILD/fuzz/${name}_fuzz" "$corpus" "fuzz/$name/corpus" \
      -max_total_time="$SECONDS_EACH" -max_len=4096 -timeout="$(time_limit "$name")" -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" $(target_options "$name") ${VANTEL_FUZZ_ARGS:-}; then
    echo "== $name: finding, see $artifacts" >&2
    status=1
  fi
done
exit $status
