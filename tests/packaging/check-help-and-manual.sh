#!/usr/bin/env bash
# Every command's synopsis and every option, with its description, that 'dotsmith-cli COMMAND --help'
# gives stand in the manual page's section of that command, and the page
# holds no command or option the help does not; the help's synopsis names
# each of its options.
set -euo pipefail
cli=$1 page=$2

unmark() { sed -e 's/[*]//g' -e 's/_\([^_ ]*\)_/\1/g' -e 's/\\_/_/g'; }
plain() { unmark | tr -s ' \t\n' ' '; }
section() {  # the page's text from "## COMMAND" to the next heading
  awk -v name="## $1" '$0 == name {on = 1; next} /^#/ {on = 0} on' "$page" | plain
}

status=0
# The commands are those 'dotsmith-cli --help' lists, and the page's COMMANDS
# are those and no others.
commands=$("$cli" --help | awk '/^Commands:/ {on = 1; next} /^$/ {on = 0} on {print $1}')
[[ -n $commands ]] || { echo "no commands in '$cli --help'"; exit 1; }
while read -r heading; do
  grep -qx "$heading" <<<"$commands" || { echo "$page: ## $heading is no command"; status=1; }
done < <(awk '/^# / {on = $0 == "# COMMANDS"; next} on && /^## / {print $2}' "$page")
for command in $commands; do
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
  # The synopsis names every option by one of its names, and no other.
  synopsis_options=$({ grep -oE '(^|[[ |])--?[a-z][a-z0-9-]*' <<<"$synopsis" || true; } |
                     sed 's/^[[ |]//' | sort -u)
  option_names=$(awk '/^OPTIONS/ {on = 1; next} on && /^    -/' <<<"$help" | cut -c5-26 |
                 grep -oE -- '--?[a-z][a-z0-9-]*' | { grep -vx -e -h -e --help || true; } | sort -u)
  for named in $synopsis_options; do
    grep -qxF -e "$named" <<<"$option_names" ||
      { echo "$command: the synopsis names $named, which is no option"; status=1; }
  done
  while read -r line; do
    field=$(sed 's/ *$//' <<<"${line:0:22}")
    names=$(grep -oE -- '--?[a-z][a-z0-9-]*' <<<"$field")
    [[ $names == -h* ]] && continue
    grep -qxF -f <(echo "$names") <<<"$synopsis_options" ||
      { echo "$command: the synopsis lacks $field"; status=1; }
  done < <(awk '/^OPTIONS/ {on = 1; next} on && /^    -/' <<<"$help" | sed 's/^    //')
  # And the page describes no option the command does not take: each entry
  # (a line of names, then its description indented by a tab) is in the help.
  names=$(awk '/^OPTIONS/ {on = 1; next} on && /^    -/' <<<"$help" | cut -c5-26 | sed 's/ *$//')
  while read -r entry; do
    grep -qxF -e "$entry" <<<"$names" || { echo "$command: the help lacks: $entry"; status=1; }
  done < <(awk -v name="## $command" '$0 == name {on = 1; next} /^#/ {on = 0}
             on && last ~ /^[*]-/ && /^\t/ {print last} {last = $0}' "$page" | unmark)
done
((status == 0)) && echo "the help and the page agree"
exit $status
