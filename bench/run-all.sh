#!/usr/bin/env bash
# Builds and runs every benchmark and prints each ratio against its reference:
# saving and loading the largest font against writing and reading its bytes,
# the u8g2 export against the GFX export and reading each firmware format
# against loading the image map, reading an outline font with its kerning
# against reading it without,
# the grid's repaint against one fill, a grey glyph's paint against a
# one-bit one's, GNU Unifont to BDF against pcf2bdf,
# opening unifont's BDF in the editor to its Font window against pcf2bdf,
# and start-up time and peak memory of
# the editor against a Qt window with one label and one button (whole
# processes, offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/build.sh -DDOTSMITH_BENCH=ON >/dev/null

export QT_QPA_PLATFORM=offscreen
# The windows the benchmarks open keep their places in settings of their own.
settings=$(mktemp -d)
export XDG_CONFIG_HOME=$settings
trap 'rm -rf "$settings" "${work:-}"' EXIT
build/bench/imagemap_bench --benchmark_color=false | sed 's/\x1b\[[0-9;]*m//g' | grep -a '^ratio'
build/bench/formats_bench --benchmark_color=false | sed 's/\x1b\[[0-9;]*m//g' | grep -a '^ratio'
build/bench/kerning_bench --benchmark_color=false | sed 's/\x1b\[[0-9;]*m//g' | grep -a '^ratio'
build/bench/paint_bench --benchmark_color=false | sed 's/\x1b\[[0-9;]*m//g' | grep -a '^ratio'

runs=${DOTSMITH_STARTUP_RUNS:-15}
work=$(mktemp -d)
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

# dotsmith-cli against pcf2bdf, each converting the same PCF font, whole processes.
font=/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz
zcat "$font" >"$work/6x13.pcf"
time_of() {  # median wall seconds of runs of the command
  for ((i = 0; i < runs; i++)); do
    local start=$EPOCHREALTIME
    "$@" >"$work/said" 2>&1
    local end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN {printf "%.5f\n", e - s}'
  done | median
}
import_time=$(time_of build/cli/dotsmith-cli import "$work/6x13.pcf" -o "$work/6x13.imp" --force --range 0-255)
pcf2bdf_time=$(time_of pcf2bdf -o "$work/6x13.bdf" "$work/6x13.pcf")
awk -v a="$import_time" -v b="$pcf2bdf_time" 'BEGIN {
  printf "ratio import of 6x13.pcf %.4fs / pcf2bdf %.4fs = %.2f (goal 1.50 or less: %s)\n", a, b, a / b, a / b <= 1.5 ? "met" : "not met"
}'

# GNU Unifont to BDF: from its PCF and from its .hex, against pcf2bdf making
# the same BDF from the PCF; and the peak memory of that conversion against
# the idle process, the glyphs' bitmap bytes and 30 MB.
unifont=/usr/share/fonts/X11/misc/unifont.pcf.gz
zcat "$unifont" >"$work/unifont.pcf"
pcf2bdf -o "$work/unifont-pcf2bdf.bdf" "$work/unifont.pcf"
unifont_pcf2bdf=$(time_of pcf2bdf -o "$work/u.bdf" "$work/unifont.pcf")
for source in "$work/unifont.pcf" /usr/share/unifont/unifont.hex; do
  convert_time=$(time_of build/cli/dotsmith-cli import "$source" -o "$work/u.bdf" --force)
  awk -v a="$convert_time" -v b="$unifont_pcf2bdf" -v s="${source##*/}" 'BEGIN {
    printf "ratio %s to BDF %.4fs / pcf2bdf %.4fs = %.2f (goal 1.50 or less: %s)\n", s, a, b, a / b, a / b <= 1.5 ? "met" : "not met"
  }'
done
# The editor opening unifont's BDF to a visible Font window, against pcf2bdf
# making that BDF.
open_time=$(time_of build/bench/startup_fontwindow "$work/unifont-pcf2bdf.bdf")
awk -v a="$open_time" -v b="$unifont_pcf2bdf" 'BEGIN {
  printf "ratio opening unifont.bdf to the Font window %.4fs / pcf2bdf %.4fs = %.2f (goal 2.00 or less: %s)\n", a, b, a / b, a / b <= 2 ? "met" : "not met"
}'
/usr/bin/time -f '%M' -o "$work/idle" build/cli/dotsmith-cli --version >"$work/said"
/usr/bin/time -f '%M' -o "$work/peak" build/cli/dotsmith-cli import "$work/unifont.pcf" -o "$work/u.bdf" --force >"$work/said"
# The bitmap bytes: two hexadecimal digits a byte in each row of each BITMAP.
bitmap_kb=$(awk '/^BITMAP/ {rows = 1; next} /^ENDCHAR/ {rows = 0} rows {bytes += length($0) / 2}
  END {printf "%d", bytes / 1024}' "$work/unifont-pcf2bdf.bdf")
awk -v p="$(cat "$work/peak")" -v i="$(cat "$work/idle")" -v b="$bitmap_kb" 'BEGIN {
  bound = i + 3 * b + 30 * 1024
  printf "ratio peak memory of unifont to BDF %d KB / idle %d KB + 3 x bitmaps %d KB + 30 MB = %.2f (goal 1.00 or less: %s)\n", p, i, b, p / bound, p <= bound ? "met" : "not met"
}'

# The reference is a window with one label and one button, the least a window
# with text costs; the bare window's figure stands beside it.
awk -v e="$editor_time" -v l="$label_time" -v b="$bare_time" \
    -v em="$editor_memory" -v lm="$label_memory" -v bm="$bare_memory" 'BEGIN {
  r = e / l
  printf "ratio start-up time %.3fs / label window %.3fs = %.2f (goal 1.05 or less: %s); bare window %.3fs\n", e, l, r, r <= 1.05 ? "met" : "not met", b
  m = em / lm
  printf "ratio peak memory %d KB / label window %d KB = %.2f (goal 1.05 or less: %s); bare window %d KB\n", em, lm, m, m <= 1.05 ? "met" : "not met", bm
}'
