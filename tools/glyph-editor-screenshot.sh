#!/usr/bin/env bash
# Takes docs/glyph-editor.png as a user sees the glyph editor: a real editor
# under Xvfb and openbox with a font of codes 32 to 126 imported from
# xfonts-base, É built from E with Go to and Alt+A, then F4.
# Needs xvfb, openbox, xdotool, x11-utils, imagemagick and xfonts-base; run
# from the source folder after a build:
#   xvfb-run -a -s "-screen 0 1024x768x24" bash tools/glyph-editor-screenshot.sh
set -euo pipefail
source "$(dirname "$0")/window-shot.sh"
out=${1:-docs/glyph-editor.png}
work=$(mktemp -d)
trap 'rm -rf "$work"; kill $(jobs -p) 2>/dev/null || true' EXIT
export XDG_CONFIG_HOME=$work/config  # windows open where a first run puts them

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
# É from E in five actions: Go to, its name (U+00C9), Enter, Enter to widen the
# range, Alt+A.
xdotool key ctrl+g
sleep 0.5
xdotool type --delay 20 "U+00C9"
xdotool key Return
sleep 0.5
xdotool key Return
sleep 0.3
xdotool key alt+a
xdotool key F4
sleep 1
window=$(xdotool search --sync --onlyvisible --name "^Glyph$" | head -1 || true)
xdotool windowactivate --sync "$window"
xdotool windowsize --sync "$window" 560 600
sleep 0.5
# A stroke held down: the preview beside the canvas follows it.
xdotool key Right Right Down Down
sleep 0.3
shoot "$window" "$out"
