#!/usr/bin/env bash
# The bytes of LVGL fonts' glyph bitmaps, dotsmith-cli's beside lv_font_conv's:
# DejaVu Sans at 16, 48 and 96 px, ASCII and Cyrillic, at 2, 4 and 8 bits a
# pixel, plain and compressed. lv_font_conv comes from the npm registry into
# a temporary folder; it renders with its own rasteriser and truncates each
# pixel to the depth where the import rounds, so the levels differ and only
# the sizes compare. The last column codes lv_font_conv's own levels (its
# plain font, read back) compressed: the coders compared on the same glyphs.
# Not run by CI (it needs the network).
#
#   bench/lvgl-sizes.sh [path/to/dotsmith-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/cli/dotsmith-cli}")
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -x "$cli" ] || { echo "no dotsmith-cli at $cli: build first or name it" >&2; exit 2; }
[ -f "$font" ] || { echo "DejaVu Sans is not installed ($font)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
npm install --silent --no-audit --no-fund --prefix "$work/npm" lv_font_conv >>"$work/log"
converter="$work/npm/node_modules/.bin/lv_font_conv"

# The bytes of the glyph_bitmap array of a C font.
bitmap_bytes() {
    awk '/glyph_bitmap\[\] = \{/ { inside = 1; next }
         inside && /^\};/ { exit }
         inside { gsub(/\/\*[^*]*\*\//, ""); n += gsub(/0x[0-9a-fA-F]+/, "") }
         END { print n + 0 }' "$1"
}

row() { printf '%-8s %-4s %-4s %-11s %12s %12s %14s  %s\n' "$@"; }
row glyphs px bpp bitmaps lv_font_conv dotsmith "its levels" verdict
larger=0
for range in ascii cyrillic; do
    case $range in
        ascii) theirs=0x20-0x7E ours=32-126 ;;
        cyrillic) theirs=0x410-0x44F ours=U+0410-U+044F ;;
    esac
    for px in 16 48 96; do
        for bpp in 2 4 8; do
            "$cli" import "$font" --pixel-size "$px" --bpp "$bpp" --range "$ours" \
                -o "$work/font.bdf" --force >>"$work/log"
            "$converter" --font "$font" -r "$theirs" --size "$px" --bpp "$bpp" --format lvgl \
                --no-compress -o "$work/their_levels.c" >>"$work/log"
            "$cli" import "$work/their_levels.c" -o "$work/their_levels.bdf" --force >>"$work/log"
            for kind in plain compressed; do
                their_flags=(--no-compress)
                our_flags=()
                if [ "$kind" = compressed ]; then
                    their_flags=()
                    our_flags=(--compress)
                fi
                "$converter" --font "$font" -r "$theirs" --size "$px" --bpp "$bpp" \
                    --format lvgl "${their_flags[@]}" -o "$work/theirs.c" >>"$work/log"
                their_bytes=$(bitmap_bytes "$work/theirs.c")
                recoded=-
                if "$cli" export "$work/font.bdf" --format lvgl "${our_flags[@]}" \
                    -o "$work/ours.c" --force 2>>"$work/log"; then
                    our_bytes=$(bitmap_bytes "$work/ours.c")
                    "$cli" export "$work/their_levels.bdf" --format lvgl "${our_flags[@]}" \
                        -o "$work/recoded.c" --force
                    recoded=$(bitmap_bytes "$work/recoded.c")
                    if [ "$our_bytes" -le "$their_bytes" ]; then
                        verdict=ok
                    else
                        verdict="larger by $((our_bytes - their_bytes))"
                        larger=1
                    fi
                else
                    our_bytes=-
                    verdict="refused: LVGL 9 cannot decompress it"
                fi
                row "$range" "$px" "$bpp" "$kind" "$their_bytes" "$our_bytes" "$recoded" "$verdict"
            done
        done
    done
done
exit $larger
