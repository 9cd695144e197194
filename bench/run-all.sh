#!/usr/bin/env bash
# Builds and runs every benchmark and prints each ratio against its reference:
# saving and loading the largest font against writing and reading its bytes,
# the grid's repaint against one fill, and start-up time and peak memory of
# the editor against a Qt window with one label and one button (whole
# processes, offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/build.sh -DDOTSMITH_BENCH=ON >/dev/null

export QT_QPA_PLATFORM=offscreen
build/bench/imagemap_bench --benchmark_color=false | sed 's/\x1b\[[0-9;]*m//g' | grep -a '^ratio'
build/bench/paint_bench --benchmark_color=false | sed 's/\x1b\[[0-9;]*m//g' | grep -a '^ratio'

runs=${DOTSMITH_STARTUP_RUNS:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
measure() {  # appends "seconds kilobytes" for one run of the program to its file
  local start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$work/time" "build/bench/$1" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN {printf "%.4f", e - s}') $(cat "$work/time")" >>"$work/$1"
}
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

programs=(startup_editor startup_label startup_bare)
for program in "${programs[@]}"; do measure "$program"; : >"$work/$program"; done  # warm the caches
for ((i = 0; i < runs; i++)); do
  for program in "${programs[@]}"; do measure "$program"; done
done
for program in "${programs[@]}"; do
  declare "${program#startup_}_time=$(cut -d' ' -f1 "$work/$program" | median)"
  declare "${program#startup_}_memory=$(cut -d' ' -f2 "$work/$program" | median)"
done

# The reference is a window with one label and one button, the least a window
# with text costs; the bare window's figure stands beside it.
awk -v e="$editor_time" -v l="$label_time" -v b="$bare_time" \
    -v em="$editor_memory" -v lm="$label_memory" -v bm="$bare_memory" 'BEGIN {
  r = e / l
  printf "ratio start-up time %.3fs / label window %.3fs = %.2f (goal 1.05 or less: %s); bare window %.3fs\n", e, l, r, r <= 1.05 ? "met" : "not met", b
  m = em / lm
  printf "ratio peak memory %d KB / label window %d KB = %.2f (goal 1.05 or less: %s); bare window %d KB\n", em, lm, m, m <= 1.05 ? "met" : "not met", bm
}'
