#!/bin/sh
# Validates the catalogue and every catalogue fixture with xmllint: files named invalid*.xml must
# fail, all others must pass.
# Usage: check_schema.sh types.xsd types.xml fixture-folder
set -u
schema="$1"
catalogue="$2"
fixtures="$3"
status=0
check() {
  expected="$1"
  file="$2"
  if xmllint --noout --schema "$schema" "$file" >/dev/null 2>&1; then result=valid; else result=invalid; fi
  if [ "$result" != "$expected" ]; then
    echo "FAIL: $file is $result, expected $expected"
    status=1
  else
    echo "ok: $file is $result"
  fi
}
check valid "$catalogue"
for file in "$fixtures"/*.xml; do
  case "$(basename "$file")" in
    invalid*) check invalid "$file" ;;
    *) check valid "$file" ;;
  esac
done
exit $status
