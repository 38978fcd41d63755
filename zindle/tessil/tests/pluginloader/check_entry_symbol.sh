#!/bin/sh
# The plug-in's entry function is exported under its plain, unmangled C name.
set -eu
library="$1"
symbol="$2"
if nm -D --defined-only "$library" | grep -Eq " T ${symbol}\$"; then
  echo "$symbol exported by $library"
else
  echo "$symbol is not exported unmangled by $library:"
  nm -D --defined-only "$library"
  exit 1
fi
