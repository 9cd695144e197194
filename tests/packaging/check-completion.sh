#!/usr/bin/env bash
# The completion offers commands, each command's options and option values,
# in both --opt VALUE and --opt=VALUE forms, and file names with spaces whole.
set -euo pipefail
source "$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
compopt() { :; }  # outside a real completion, compopt has nothing to act on
complete_words() {
  COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=(); _dotsmith_cli
  local IFS='|'; echo "${COMPREPLY[*]}"
}
status=0
expect() {  # expected (candidates parted by '|'), then the words typed
  local expected=$1; shift
  local got; got=$(complete_words "$@")
  if [[ $got != "$expected" ]]; then echo "'$*': expected '$expected', got '$got'"; status=1; fi
}
expect "export" dotsmith-cli ex
expect "import" dotsmith-cli im
expect "--force|--format" dotsmith-cli export f.imp --f
expect "c|gfx|bdf|raw|pbasic|u8g2|u8x8|lvgl" dotsmith-cli export f.imp --format ""
expect "diff" dotsmith-cli di
expect "--encoding" dotsmith-cli import f.ttf --enc
expect "msb|lsb" dotsmith-cli export f.imp --bit-order ""
expect "--pixel-size" dotsmith-cli import f.ttf --pi
expect "--code" dotsmith-cli show f.imp --co
expect "info|import" dotsmith-cli i
expect "--space" dotsmith-cli export f.imp --sp
expect "--max-bytes" dotsmith-cli check f.imp --max
# --opt=VALUE as one word, and as bash splits it at the '='.
expect "--format=gfx" dotsmith-cli export f.imp --format=g
expect "c|gfx|bdf|raw|pbasic|u8g2|u8x8|lvgl" dotsmith-cli export f.imp --format =
expect "rows" dotsmith-cli export f.imp --layout = r
# A file name with a space completes whole, as one candidate.
touch "$work/my font.imp" "$work/other.txt"
expect "$work/my font.imp" dotsmith-cli export "$work/my"
expect "--first" dotsmith-cli show font.h --fi
expect "$work/my font.imp" dotsmith-cli export "$work/my font.imp" -o "$work/my"
expect "compose" dotsmith-cli comp
expect "--chars|--chars-from" dotsmith-cli compose f.bdf --cha
touch "$work/unifont.bdf"
expect "$work/unifont.bdf" dotsmith-cli info "$work/uni"
((status == 0)) && echo "completions as expected"
exit $status
