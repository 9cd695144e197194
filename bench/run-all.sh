#!/usr/bin/env bash
# Builds and runs every benchmark and prints each ratio against its reference:
# file writing and reading, the grid's repaint, and start-up time and peak
# memory of the editor against a bare Qt window (whole processes, offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/build.sh -DDOTSMITH_BENCH=ON >/dev/null

export QT_QPA_PLATFORM=offscreen
build/bench/imagemap_bench --benchmark_color=false | sed 's/\x1b\[[0-9;]*m//g' | grep -a '^ratio'
build/bench/paint_bench --benchmark_color=false | sed 's/\x1b\[[0-9;]*m//g' | grep -a '^ratio'

runs=${DOTSMITH_STARTUP_RUNS:-15}
measure() {  # prints "seconds kilobytes" for one run of the program
  local start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o /tmp/dotsmith-time.$$ "$1" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN {printf "%.4f", e - s}') $(cat /tmp/dotsmith-time.$$)"
}
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

: >/tmp/dotsmith-editor.$$
: >/tmp/dotsmith-bare.$$
measure build/bench/startup_editor >/dev/null  # warm the caches for both
measure build/bench/startup_bare >/dev/null
for ((i = 0; i < runs; i++)); do
  measure build/bench/startup_editor >>/tmp/dotsmith-editor.$$
  measure build/bench/startup_bare >>/tmp/dotsmith-bare.$$
done
editor_time=$(cut -d' ' -f1 /tmp/dotsmith-editor.$$ | median)
bare_time=$(cut -d' ' -f1 /tmp/dotsmith-bare.$$ | median)
editor_memory=$(cut -d' ' -f2 /tmp/dotsmith-editor.$$ | median)
bare_memory=$(cut -d' ' -f2 /tmp/dotsmith-bare.$$ | median)
rm -f /tmp/dotsmith-editor.$$ /tmp/dotsmith-bare.$$ /tmp/dotsmith-time.$$

awk -v e="$editor_time" -v b="$bare_time" -v em="$editor_memory" -v bm="$bare_memory" 'BEGIN {
  r = (b > 0) ? e / b : 0
  printf "ratio start-up time %.3fs / bare window %.3fs = %.2f (goal 1.15 or less: %s)\n", e, b, r, r <= 1.15 ? "met" : "not met"
  m = em / bm
  printf "ratio peak memory %d KB / bare window %d KB = %.2f (goal 1.10 or less: %s)\n", em, bm, m, m <= 1.10 ? "met" : "not met"
}'
