#!/usr/bin/env bash
# Each page renders without a warning from man and groff.
set -euo pipefail
status=0
for page in "$@"; do
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  if [[ -n $warnings ]]; then
    echo "$page:"; echo "$warnings"; status=1
  else
    echo "$page: no warnings"
  fi
done
exit $status
