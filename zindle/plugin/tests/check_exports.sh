#!/bin/sh
# Checks the dynamic symbols a library defines, by their unmangled names.
# Usage: check_exports.sh exactly|includes LIBRARY NAME...
#   exactly:  the library defines these names and nothing else
#   includes: the library defines at least these names
set -eu
mode=$1 library=$2
shift 2
defined=$(nm -D --defined-only "$library" | awk 'NF >= 3 { sub(/@.*/, "", $3); print $3 }' | sort -u)
status=0
for name in "$@"; do
  if ! printf '%s\n' "$defined" | grep -qx -- "$name"; then
    echo "missing export: $name" >&2
    status=1
  fi
done
if [ "$mode" = exactly ]; then
  expected=$(printf '%s\n' "$@" | sort -u)
  extra=$(printf '%s\n' "$defined" | grep -vxF -- "$expected" || true)
  if [ -n "$extra" ]; then
    echo "unexpected exports:" >&2
    printf '%s\n' "$extra" >&2
    status=1
  fi
fi
[ $status -eq 0 ] && echo "$library: exports as expected"
exit $status
