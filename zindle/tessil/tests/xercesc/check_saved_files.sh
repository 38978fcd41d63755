#!/bin/sh
# Saves sample documents with the serializer, then checks them with tools of their own:
# xmllint validates them against the test schemas, Python's xml.etree parses them.
set -eu
tests="$1"
fixtures="$2"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

TESSIL_SAVE_DIR="$out" "$tests" --gtest_filter='SavedFiles.*' >"$out/run.log" 2>&1 || { cat "$out/run.log"; exit 1; }

count=0
for file in "$out"/*-sample.xml; do
  schema="$fixtures/schema/$(basename "$file" -sample.xml).xsd"
  xmllint --noout --schema "$schema" "$file"
  /usr/bin/python3 -c 'import sys, xml.etree.ElementTree as et; et.parse(sys.argv[1])' "$file"
  head -c 3 "$file" | od -An -tx1 | grep -q "ef bb bf" || { echo "$file: no byte-order mark"; exit 1; }
  count=$((count + 1))
done
[ "$count" -ge 2 ] || { echo "expected at least two sample files, found $count"; exit 1; }
echo "$count saved files validated"
