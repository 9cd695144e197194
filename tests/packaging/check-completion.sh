#!/usr/bin/env bash
# The completion offers commands, each command's options and option values.
set -euo pipefail
source "$1"
complete_words() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=(); _dotsmith_cli; echo "${COMPREPLY[*]}"; }
status=0
expect() {  # expected, then the words typed
  local expected=$1; shift
  local got; got=$(complete_words "$@")
  if [[ $got != "$expected" ]]; then echo "'$*': expected '$expected', got '$got'"; status=1; fi
}
expect "export" dotsmith-cli ex
expect "import" dotsmith-cli im
expect "--force --format" dotsmith-cli export f.imp --f
expect "c gfx bdf raw" dotsmith-cli export f.imp --format ""
expect "diff" dotsmith-cli di
expect "--encoding" dotsmith-cli import f.ttf --enc
expect "msb lsb" dotsmith-cli export f.imp --bit-order ""
expect "--pixel-size" dotsmith-cli import f.ttf --pi
expect "--code" dotsmith-cli show f.imp --co
((status == 0)) && echo "completions as expected"
exit $status
