#!/usr/bin/env bash
# Takes docs/font-as-it-is.png as a user sees a font as it is: a real editor
# under Xvfb and openbox started on GNU Unifont's .hex file, the Font window
# scrolled to Cyrillic with its block list, Ж chosen and open in the glyph
# editor beside it, the whole screen.
# Needs xvfb, openbox, xdotool, x11-utils, imagemagick and unifont; run from
# the source folder after a build:
#   xvfb-run -a -s "-screen 0 1280x800x24" bash tools/font-as-it-is-screenshot.sh
set -euo pipefail
out=${1:-docs/font-as-it-is.png}
work=$(mktemp -d)
trap 'rm -rf "$work"; kill $(jobs -p) 2>/dev/null || true' EXIT
export XDG_CONFIG_HOME=$work/config  # windows open where a first run puts them

cp /usr/share/unifont/unifont.hex "$work/unifont.hex"
export XDG_DATA_HOME=$work/data  # its recovery file goes with the rest
openbox >/dev/null 2>&1 &
sleep 1
build/ui/dotsmith "$work/unifont.hex" >/dev/null 2>&1 &
sleep 3
editor=$(xdotool search --sync --onlyvisible --name "Dotsmith" | head -1)
xdotool windowactivate --sync "$editor"
xdotool windowmove --sync "$editor" 10 40
xdotool key F2
sleep 1
fonts=$(xdotool search --sync --onlyvisible --name "^Font$" | head -1)
xdotool windowmove --sync "$fonts" 10 260
xdotool windowsize --sync "$fonts" 600 500
xdotool windowactivate --sync "$fonts"
# Go to by name: the Font window scrolls to it.
xdotool key ctrl+g
sleep 0.5
xdotool type --delay 20 "cyrillic capital letter zhe"
xdotool key Return
sleep 1
xdotool key F4
sleep 1
glyph=$(xdotool search --sync --onlyvisible --name "^Glyph$" | head -1 || true)
xdotool windowmove --sync "$glyph" 640 40
xdotool windowsize --sync "$glyph" 600 560
xdotool windowactivate --sync "$glyph"
xdotool key m  # mirror left to right
sleep 0.5
import -window root "$out"
echo "Wrote $out"
