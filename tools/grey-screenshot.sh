#!/usr/bin/env bash
# Takes docs/grey-font.png as a user sees a grey font in the glyph editor: a
# real editor under Xvfb and openbox started on DejaVu Sans imported at 4 bits
# a dot, its 'a' open in the glyph editor, a level chosen on the palette and
# stepped with ], and the ends of the letter's hook drawn in it.
# Needs xvfb, openbox, xdotool, x11-utils, imagemagick and fonts-dejavu-core;
# run from the source folder after a build:
#   xvfb-run -a -s "-screen 0 1024x768x24" bash tools/grey-screenshot.sh
set -euo pipefail
source "$(dirname "$0")/window-shot.sh"
out=${1:-docs/grey-font.png}
work=$(mktemp -d)
trap 'rm -rf "$work"; kill $(jobs -p) 2>/dev/null || true' EXIT
export XDG_CONFIG_HOME=$work/config  # windows open where a first run puts them

build/cli/dotsmith-cli import /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --bpp 4 \
  --pixel-size 24 -o "$work/dejavu-4bit.bdf" >/dev/null
export XDG_DATA_HOME=$work/data  # its recovery file goes with the rest
openbox >/dev/null 2>&1 &
sleep 1
build/ui/dotsmith "$work/dejavu-4bit.bdf" >/dev/null 2>&1 &
sleep 2
editor=$(xdotool search --sync --onlyvisible --name "Dotsmith" | head -1)
xdotool windowactivate --sync "$editor"
xdotool windowmove --sync "$editor" 10 40
xdotool key ctrl+g
sleep 0.5
xdotool type --delay 20 "a"
xdotool key Return
sleep 0.5
xdotool key F4
sleep 1
window=$(xdotool search --sync --onlyvisible --name "^Glyph$" | head -1 || true)
xdotool windowactivate --sync "$window"
xdotool windowmove --sync "$window" 10 40
xdotool windowsize --sync "$window" 640 680
sleep 0.5
xdotool key ctrl+0  # the whole letter in view
sleep 0.5
# Places in the window's pixels at this size: level 7's swatch on the
# palette, stepped a level darker with ], then the hook's two ends, drawn in
# it. (openbox keeps Alt+click for moving windows, so the level is not
# picked from the glyph here.)
xdotool mousemove --window "$window" 182 643 click 1
sleep 0.3
xdotool key bracketright
for place in "197 270" "348 270"; do
  xdotool mousemove --window "$window" $place click 1
  sleep 0.2
done
xdotool mousemove --window "$window" 5 5
sleep 0.5
shoot "$window" "$out"
