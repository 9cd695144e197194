#!/usr/bin/env bash
# Each row of a table of cases prints its name: a case struct without a
# PrintTo lists as a byte dump, and a pointer as an address that changes
# from build to build.
set -euo pipefail
ctest=$1 build=$2
listing=$("$ctest" --test-dir "$build" -N)
[[ $listing == *"GetParam() = "* ]] || { echo "no rows of cases in the listing of $build"; exit 1; }
dumps=$(grep -E '# GetParam\(\) = .*([0-9]+-byte object <|0x[0-9a-f]+ pointing to)' <<<"$listing" || true)
if [[ -n $dumps ]]; then
  echo "rows that print bytes or addresses, not their names (give the case a PrintTo):"
  echo "$dumps"
  exit 1
fi
echo "every row prints its name"
