#!/bin/sh
# Compares the router with the reference router on the corpus. Exit 77 (skipped) when Node or the
# reference package is missing: scripts/install-deps.sh installs both.
here=$(dirname "$0")
if ! command -v node >/dev/null 2>&1; then
  echo "SKIP: node is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
if [ ! -f "$here/node_modules/libavoid-js/package.json" ]; then
  echo "SKIP: libavoid-js is not installed in $here/node_modules (scripts/install-deps.sh runs npm ci there)"
  exit 77
fi
exec node "$here/compare.mjs" "$@"
