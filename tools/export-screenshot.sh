#!/usr/bin/env bash
# Takes docs/export.png as a user sees the Export dialog: a real editor under
# Xvfb and openbox with clock digits of DejaVu Sans at 56 pixels, Ctrl+Shift+E
# pressed and a name typed for the u8g2 font.
# Needs xvfb, openbox, xdotool, x11-utils, imagemagick and fonts-dejavu-core;
# run from the source folder after a build:
#   xvfb-run -a -s "-screen 0 1024x768x24" bash tools/export-screenshot.sh
set -euo pipefail
source "$(dirname "$0")/window-shot.sh"
out=${1:-docs/export.png}
# A folder of its own with a name that reads well in the paths the dialog shows.
work=${TMPDIR:-/tmp}/clock
mkdir "$work" || { echo "$work is in the way: move it, or set TMPDIR" >&2; exit 1; }
trap 'rm -rf "$work"; kill $(jobs -p) 2>/dev/null || true' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data  # as a first run, touching no other

build/cli/dotsmith-cli import /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --pixel-size 56 \
  --chars 0123456789: -o "$work/clock.bdf" >/dev/null
openbox >/dev/null 2>&1 &
sleep 1
build/ui/dotsmith "$work/clock.bdf" >/dev/null 2>&1 &
sleep 2
editor=$(xdotool search --sync --onlyvisible --name "Dotsmith" | head -1)
xdotool windowactivate --sync "$editor"
xdotool key ctrl+shift+e
sleep 1
window=$(xdotool search --sync --onlyvisible --name "^Export$" | head -1)
xdotool windowactivate --sync "$window"
xdotool windowmove --sync "$window" 10 40
xdotool windowsize --sync "$window" 720 640
sleep 0.5
# The first field after the format and the file is the C name.
xdotool key Tab Tab Tab
xdotool type --delay 20 "clock_56"
sleep 0.5
shoot "$window" "$out"
