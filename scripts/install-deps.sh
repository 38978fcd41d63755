#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the benchmarks need.
# Idempotent: apt-get runs only when something is missing.
#
#   scripts/install-deps.sh          what the build and the tests need
#   scripts/install-deps.sh fuzz     also clang and its libFuzzer runtime (scripts/fuzz.sh)
#   scripts/install-deps.sh bench    also the reference peers that benchmarks compare with
#   scripts/install-deps.sh stress   also stress-ng, which loads the machine (scripts/stress.sh)
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake ninja-build ccache pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qtbase5-dev qttools5-dev-tools qttranslations5-l10n
  libboost1.74-all-dev
  libxerces-c-dev libxml2-utils
  libopencv-dev libopencv-contrib-dev poppler-utils
  zlib1g-dev
  libssl-dev
  python3 python3-numpy python3-scipy python3-networkx python3-skimage python3-sympy python3-lxml
  binutils lld strace valgrind
  xvfb fonts-dejavu-core
  libpython3.11-dev rt-tests util-linux
  libluajit-5.1-dev luajit
  nodejs
  libxcb1-dev xdotool x11-utils imagemagick pngcheck python3-pil python3-opencv python3-pyqt5
  ghostscript qpdf tesseract-ocr tesseract-ocr-deu xauth fonts-liberation2
  chromium
)
# Some Node builds bring npm themselves and conflict with Debian's package.
if ! command -v npm >/dev/null 2>&1; then
  PACKAGES+=(npm)
fi

BENCH_PEERS=0
for group in "$@"; do
  case "$group" in
    fuzz) PACKAGES+=(clang libclang-rt-14-dev) ;;
    bench) BENCH_PEERS=1 ;;
    stress) PACKAGES+=(stress-ng) ;;
    *) echo "Unknown package group \"$group\"" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The reference router for the connector router's comparison test, pinned by the lock file.
oracle="$(cd "$(dirname "$0")/.." && pwd)/lib/canvo/tests/routing/oracle"
if [ ! -f "$oracle/node_modules/libavoid-js/package.json" ] ||
   [ "$oracle/package-lock.json" -nt "$oracle/node_modules/.package-lock.json" ]; then
  # Without it the comparison test reports a skip; nothing else needs it.
  (cd "$oracle" && npm ci --no-audit --no-fund --silent >/dev/null) ||
    echo "npm ci failed in $oracle: the router's comparison test will be skipped" >&2
fi

# The OPC UA client that the OPC UA server's tests and benchmark drive, pinned by the lock file.
opcua_client="$(cd "$(dirname "$0")/.." && pwd)/lib/tyk/opcua/tests/client"
if [ ! -f "$opcua_client/node_modules/node-opcua-client/package.json" ] ||
   [ "$opcua_client/package-lock.json" -nt "$opcua_client/node_modules/.package-lock.json" ]; then
  # Without it the OPC UA client tests report a skip, naming this script.
  (cd "$opcua_client" && npm ci --no-audit --no-fund --silent >/dev/null) ||
    echo "npm ci failed in $opcua_client: the OPC UA client tests will be skipped" >&2
fi

# The reference OPC UA server of the OPC UA server's round-trip benchmark (built, not run by CI),
# fetched only on request: scripts/install-deps.sh bench
opcua_reference="$(cd "$(dirname "$0")/.." && pwd)/lib/tyk/opcua/bench/reference"
if [ "$BENCH_PEERS" = "1" ] && { [ ! -f "$opcua_reference/node_modules/node-opcua-server/package.json" ] ||
   [ "$opcua_reference/package-lock.json" -nt "$opcua_reference/node_modules/.package-lock.json" ]; }; then
  (cd "$opcua_reference" && npm ci --no-audit --no-fund --silent >/dev/null) ||
    echo "npm ci failed in $opcua_reference: the OPC UA benchmark skips its comparison" >&2
fi
