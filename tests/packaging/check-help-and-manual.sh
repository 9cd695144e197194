#!/usr/bin/env bash
# Every command's synopsis and every option, with its description, that 'dotsmith-cli COMMAND --help'
# gives stand in the manual page's section of that command.
set -euo pipefail
cli=$1 page=$2

plain() { sed -e 's/[*]//g' -e 's/_\([^_ ]*\)_/\1/g' -e 's/\\_/_/g' | tr -s ' \t\n' ' '; }
section() {  # the page's text from "## COMMAND" to the next heading
  awk -v name="## $1" '$0 == name {on = 1; next} /^#/ {on = 0} on' "$page" | plain
}

status=0
for command in check show diff import export render compose; do
  text=$(section "$command")
  if [[ -z $text ]]; then echo "$command: no section in $page"; status=1; continue; fi
  help=$("$cli" "$command" --help)
  synopsis=$(awk '/^SYNOPSIS/ {on = 1; next} /^$/ {on = 0} on' <<<"$help" | tr -s ' \t\n' ' ' | sed 's/^ //; s/ $//')
  if [[ $text != *"$synopsis"* ]]; then
    echo "$command: the page lacks the synopsis: $synopsis"; status=1
  fi
  while read -r option; do
    [[ $option == "-h, --help"* ]] && continue
    # "-o, --output FILE      Write to FILE." is "-o, --output FILE Write to FILE." on the page
    entry=$(tr -s ' ' <<<"$option")
    if [[ $text != *"$entry"* ]]; then echo "$command: the page lacks: $entry"; status=1; fi
  done < <(awk '/^OPTIONS/ {on = 1; next} on && /^    -/' <<<"$help" | sed 's/^    //')
done
((status == 0)) && echo "the help and the page agree"
exit $status
