#!/usr/bin/env bash
# Takes docs/new-font.png as a user sees the New Font dialog: a real editor
# under Xvfb and openbox, Ctrl+Shift+N pressed, a cell of 40 x 56 for the
# digits 0-9 drawn from DejaVu Sans at 56 pixels, the preview showing them.
# Needs xvfb, openbox, xdotool, x11-utils, imagemagick and fonts-dejavu-core;
# run from the source folder after a build:
#   xvfb-run -a -s "-screen 0 1024x768x24" bash tools/newfont-screenshot.sh
set -euo pipefail
source "$(dirname "$0")/window-shot.sh"
out=${1:-docs/new-font.png}
work=$(mktemp -d)
trap 'rm -rf "$work"; kill $(jobs -p) 2>/dev/null || true' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data  # as a first run, touching no other

openbox >/dev/null 2>&1 &
sleep 1
build/ui/dotsmith >/dev/null 2>&1 &
sleep 2
editor=$(xdotool search --sync --onlyvisible --name "Dotsmith" | head -1)
xdotool windowactivate --sync "$editor"
xdotool key ctrl+shift+n
sleep 1
window=$(xdotool search --sync --onlyvisible --name "^New Font$" | head -1)
xdotool windowactivate --sync "$window"
xdotool windowmove --sync "$window" 10 40
xdotool windowsize --sync "$window" 920 400  # wide enough for the ten digits
sleep 0.5
# The cell's width has the focus, its height is next; the pixel size follows
# the height.
xdotool key ctrl+a
xdotool type --delay 20 "40"
xdotool key Tab ctrl+a
xdotool type --delay 20 "56"
# A label's key goes to its field: Listed, then the list beside it.
xdotool key alt+l Tab ctrl+a
xdotool type --delay 20 "0-9"
xdotool key alt+d Tab
xdotool type --delay 20 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
sleep 1
shoot "$window" "$out"
