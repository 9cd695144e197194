#!/usr/bin/env bash
# The LVGL binary font's bytes against LVGL's own converter's for the same
# font, pixel size, characters and bits a pixel, plain: DejaVu Sans at 16, 48
# and 96 px, ASCII and Cyrillic, 1 to 8 bits. The converter comes from the
# npm registry into a folder of its own; neither it nor this script runs in
# CI. Usage: bench/lvgl-bin-sizes.sh [path/to/dotsmith-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/cli/dotsmith-cli}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[[ -x $cli ]] || { echo "no $cli: build first (scripts/build.sh)"; exit 2; }
[[ -f $font ]] || { echo "no $font (fonts-dejavu-core)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
npm install --prefix "$work" --no-audit --no-fund lv_font_conv >>"$work/log"
converter=$work/node_modules/.bin/lv_font_conv

printf '%-9s %4s %-8s %10s %10s\n' size bits chars converter dotsmith
for size in 16 48 96; do
  for chars in ascii cyrillic; do
    range=0x20-0x7E
    [[ $chars == cyrillic ]] && range=0x20-0x7E,0x410-0x44F
    for bpp in 1 2 4 8; do
      "$converter" --font "$font" --size "$size" --bpp "$bpp" --range "$range" \
        --format bin --no-compress -o "$work/theirs.bin" >>"$work/log"
      "$cli" import "$font" --pixel-size "$size" --bpp "$bpp" --range "${range//0x20-0x7E/32-126}" \
        -o "$work/font.bdf" --force >>"$work/log"
      "$cli" export "$work/font.bdf" --format lvgl-bin -o "$work/ours.bin" --force >>"$work/log"
      printf '%-9s %4s %-8s %10s %10s\n' "${size}px" "$bpp" "$chars" \
        "$(stat -c %s "$work/theirs.bin")" "$(stat -c %s "$work/ours.bin")"
    done
  done
done
