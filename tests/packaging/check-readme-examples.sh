#!/usr/bin/env bash
# Runs a page's examples (the README's, docs/command-line.md's) as a reader
# would, one after another in a new folder: each indented "$ command" and the
# lines under it, which are what it prints (a last line "..." stands for more). The editor's own lines
# ("$ dotsmith FILE") and git's (a repository of its own, checked by
# check-git-textconv.sh) are passed over.
set -uo pipefail
readme=$1 cli_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PATH="$cli_dir:$PATH"

status=0 command="" expected=() count=0
run() {
  [[ -z $command ]] && return
  if [[ $command != "dotsmith "* && $command != "git "* ]]; then
    count=$((count + 1))
    local got
    got=$(cd "$work" && bash -c "$command" 2>&1 | tr -d '\r')
    local want
    want=$(printf '%s\n' "${expected[@]+"${expected[@]}"}")
    if ((${#expected[@]} > 0)) && [[ ${expected[-1]} == "..." ]]; then
      want=$(printf '%s\n' "${expected[@]:0:${#expected[@]}-1}")
      got=$(head -n "$((${#expected[@]} - 1))" <<<"$got")
    fi
    if [[ $got != "$want" ]]; then
      echo "$(basename "$readme"): \$ $command"
      diff <(echo "$want") <(echo "$got") | sed 's/^/  /'
      status=1
    fi
  fi
  command="" expected=()
}

continued=false
while IFS= read -r line; do
  if $continued; then
    command+=$'\n'"$line"
    [[ $line == *\\ ]] || continued=false
  elif [[ $line == "    \$ "* ]]; then
    run
    command=${line#    \$ }
    [[ $line == *\\ ]] && continued=true
  elif [[ -n $command && $line == "    "* ]]; then
    expected+=("${line#    }")
  else
    run
  fi
done <"$readme"
run
((count > 0)) || { echo "$readme shows no example"; status=1; }
((status == 0)) && echo "the $count examples of $(basename "$readme") print what it shows"
exit $status
