#!/usr/bin/env bash
# Takes docs/font-window.png as a user sees the Font window: a real editor
# under Xvfb and openbox with a font imported from xfonts-base, F2 pressed,
# a sample typed and set proportionally.
# Needs xvfb, openbox, xdotool, x11-utils, imagemagick and xfonts-base; run
# from the source folder after a build:
#   xvfb-run -a -s "-screen 0 1024x768x24" bash tools/font-window-screenshot.sh
set -euo pipefail
source "$(dirname "$0")/window-shot.sh"
out=${1:-docs/font-window.png}
work=$(mktemp -d)
trap 'rm -rf "$work"; kill $(jobs -p) 2>/dev/null || true' EXIT
export XDG_CONFIG_HOME=$work/config  # windows open where a first run puts them

build/cli/dotsmith-cli import /usr/share/fonts/X11/misc/7x14B.pcf.gz --range 32-126 \
  -o "$work/fixed.imp" >/dev/null
openbox >/dev/null 2>&1 &
sleep 1
build/ui/dotsmith "$work/fixed.imp" >/dev/null 2>&1 &
sleep 2
editor=$(xdotool search --sync --onlyvisible --name "Dotsmith" | head -1)
xdotool windowactivate --sync "$editor"
xdotool windowmove --sync "$editor" 10 40
xdotool key F2
sleep 1
window=$(xdotool search --sync --onlyvisible --name "^Font$" | head -1)
xdotool windowactivate --sync "$window"
xdotool windowsize --sync "$window" 600 560
xdotool key ctrl+a
xdotool type --delay 20 "Dotsmith: bitmap fonts 0123"
xdotool key alt+p  # proportional
sleep 0.5
shoot "$window" "$out"
