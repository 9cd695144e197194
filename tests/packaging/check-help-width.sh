#!/usr/bin/env bash
# Every --help of the editor and of each dotsmith-cli command fits 80 columns.
set -euo pipefail
editor=$1 cli=$2
status=0
check() {  # a name, then the command that prints the help
  local name=$1; shift
  local long
  long=$("$@" | awk 'length > 80 {printf "%d: %s\n", length, $0}')
  if [[ -n $long ]]; then echo "$name: lines past 80 columns:"; echo "$long"; status=1; fi
}
# The usage line names the program as it was started: as a user starts it, not by its build path.
check "dotsmith --help" bash -c 'exec -a dotsmith "$0" --help' "$editor"
check "dotsmith-cli --help" "$cli" --help
for command in check show diff import export render compose info; do
  check "dotsmith-cli $command --help" "$cli" "$command" --help
done
((status == 0)) && echo "every help fits 80 columns"
exit $status
