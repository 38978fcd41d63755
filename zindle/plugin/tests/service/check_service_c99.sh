#!/bin/sh
# Compiles the C99 caller against the service header with the C compiler and runs it.
# Usage: check_service_c99.sh CC SOURCE INCLUDE_DIR LIBRARY_DIR WORK_DIR [FLAG...]
# The flags are those the library was built with that the caller needs too (sanitizers).
set -eu
cc=$1 source=$2 include=$3 libdir=$4 work=$5
shift 5
mkdir -p "$work"
"$cc" "$@" -std=c99 -pedantic-errors -Wall -Wextra -Werror -I"$include" "$source" \
  -L"$libdir" -lext_service -Wl,-rpath,"$libdir" -o "$work/service_c99"
"$work/service_c99"
