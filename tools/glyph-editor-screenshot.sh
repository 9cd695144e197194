#!/usr/bin/env bash
# Takes docs/glyph-editor.png as a user sees the glyph editor: a real editor
# under Xvfb and openbox with a font imported from xfonts-base, F4 pressed, a
# few dots drawn with the keyboard and a line with the mouse.
# Needs xvfb, openbox, xdotool, x11-utils, imagemagick and xfonts-base; run
# from the source folder after a build:
#   xvfb-run -a -s "-screen 0 1024x768x24" bash tools/glyph-editor-screenshot.sh
set -euo pipefail
source "$(dirname "$0")/window-shot.sh"
out=${1:-docs/glyph-editor.png}
work=$(mktemp -d)
trap 'rm -rf "$work"; kill $(jobs -p) 2>/dev/null || true' EXIT

build/cli/dotsmith-cli import /usr/share/fonts/X11/misc/7x14B.pcf.gz --range 32-126 \
  -o "$work/fixed.imp" >/dev/null
export XDG_DATA_HOME=$work/data  # its recovery file goes with the rest
openbox >/dev/null 2>&1 &
sleep 1
build/ui/dotsmith "$work/fixed.imp" >/dev/null 2>&1 &
sleep 2
editor=$(xdotool search --sync --onlyvisible --name "Dotsmith" | head -1)
xdotool windowactivate --sync "$editor"
xdotool windowmove --sync "$editor" 10 40
xdotool key ctrl+g
sleep 0.5
xdotool type --delay 20 "E"
xdotool key Return
xdotool key F4
sleep 1
window=$(xdotool search --sync --onlyvisible --name "^Glyph$" | head -1)
xdotool windowactivate --sync "$window"
xdotool windowsize --sync "$window" 520 600
sleep 0.5
# The keyboard: a cursor walk and Space, as an accent over the E.
xdotool key Right Right Right space Right space Down Left space
sleep 0.3
shoot "$window" "$out"
