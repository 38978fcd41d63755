#!/bin/sh
# Generates C headers and sources, then compiles each as C and as C++.
# Usage: check_c_syntax.sh TOOL FOLDER COMPILER
set -eu
tool=$1
folder=$2
compiler=$3
rm -rf "$folder"
mkdir -p "$folder"
"$tool" cgen "$folder"
test ! -e "$folder/unused.c"
count=0
for file in "$folder/main.c" "$folder/global.h" "$folder/sdf/sdf.h" "$folder/sdf/empty-header.h"; do
  for language in c c++; do
    "$compiler" -fsyntax-only -Wall -Wextra -Werror -x "$language" -I "$folder" "$file"
    count=$((count + 1))
  done
done
# A header included twice in one unit compiles only with a working guard.
printf '#include "sdf/sdf.h"\n#include "global.h"\n#include "sdf/sdf.h"\n' > "$folder/twice.c"
"$compiler" -fsyntax-only -Wall -Werror -x c -I "$folder" "$folder/twice.c"
echo "$count compilations and one double inclusion passed"
