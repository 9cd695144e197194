#!/usr/bin/env bash
# The completion offers commands, each command's options and option values,
# in both --opt VALUE and --opt=VALUE forms, and file names with spaces whole;
# its commands and options are those the CLI's help ($2) lists.
set -euo pipefail
source "$1"
cli=$(realpath "$2")  # it runs from a folder of its own below
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
compopt() { :; }  # outside a real completion, compopt has nothing to act on
complete_words() {
  COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=(); _dotsmith_cli
  local IFS='|'; echo "${COMPREPLY[*]}"
}
# The formats as the export's synopsis gives them: c|gfx|...
formats=$("$cli" export --help | sed -n 's/^ *\(dotsmith-cli export FILE \)\?--format \([a-z0-9|-]*\)$/\2/p')
[[ $formats == *"|"* ]] || { echo "no formats in '$cli export --help'"; exit 1; }
status=0
expect() {  # expected (candidates parted by '|'), then the words typed
  local expected=$1; shift
  local got; got=$(complete_words "$@")
  if [[ $got != "$expected" ]]; then echo "'$*': expected '$expected', got '$got'"; status=1; fi
}
expect "export" dotsmith-cli ex
expect "import" dotsmith-cli im
expect "--force|--format" dotsmith-cli export f.imp --f
expect "$formats" dotsmith-cli export f.imp --format ""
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
expect "$formats" dotsmith-cli export f.imp --format =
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

# The CLI's help is the one list of commands and options: the completion offers
# exactly those, and a value after each option that takes one.
same() {  # what, expected words, got words: equal as sets
  local want got
  want=$(tr ' |' '\n\n' <<<"$2" | sed '/^$/d' | sort)
  got=$(tr ' |' '\n\n' <<<"$3" | sed '/^$/d' | sort)
  if [[ $want != "$got" ]]; then
    echo "$1: the help gives '$(echo $want)', the completion '$(echo $got)'"; status=1
  fi
}
mkdir "$work/empty"
cd "$work/empty"  # no file name can complete "--" here
commands=$("$cli" --help | awk '/^Commands:/ {on = 1; next} /^$/ {on = 0} on {print $1}')
[[ -n $commands ]] || { echo "no commands in '$cli --help'"; exit 1; }
same "the commands" "$commands help --help --version" "$(complete_words dotsmith-cli "")"
same "help's commands" "$commands" "$(complete_words dotsmith-cli help "")"
for command in $commands; do
  names=() takes=()
  # "    -o, --output FILE      Write to FILE." : the names and value fill 22 columns.
  while IFS= read -r line; do
    field=${line:4:22}
    value=no
    for word in ${field//,/ }; do
      if [[ $word == -* ]]; then
        [[ $word == -h ]] || names+=("$word")
      else
        value=yes
      fi
    done
    for word in ${field//,/ }; do [[ $word == --* ]] && takes+=("$word=$value"); done
  done < <("$cli" "$command" --help | awk '/^OPTIONS/ {on = 1; next} on && /^    -/')
  same "$command's options" "${names[*]}" "$(complete_words dotsmith-cli "$command" -)"
  for pair in "${takes[@]}"; do
    option=${pair%=*}
    offered=$(complete_words dotsmith-cli "$command" "$option" --)
    if [[ ${pair#*=} == yes && -n $offered ]]; then
      echo "$command $option takes a value, but the completion offers options after it"; status=1
    elif [[ ${pair#*=} == no && -z $offered ]]; then
      echo "$command $option takes no value, but the completion offers no options after it"
      status=1
    fi
  done
done
((status == 0)) && echo "completions as expected"
exit $status
