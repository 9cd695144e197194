#!/usr/bin/env bash
# Takes docs/editor.png as a user sees the editor: a real window with its
# caption under Xvfb and openbox, a glyph drawn with the mouse, saved with
# Ctrl+S, then one more dot so the caption shows the modified mark.
# Needs xvfb, openbox, xdotool, x11-utils and imagemagick; run from the source folder
# after a build: xvfb-run -a -s "-screen 0 1024x768x24" bash tools/editor-screenshot.sh
set -euo pipefail
out=${1:-docs/editor.png}
work=$(mktemp -d)
trap 'rm -rf "$work"; kill $(jobs -p) 2>/dev/null || true' EXIT
export XDG_CONFIG_HOME=$work/config  # windows open where a first run puts them

openbox >/dev/null 2>&1 &
sleep 1
build/ui/dotsmith >/dev/null 2>&1 &
sleep 2
window=$(xdotool search --sync --onlyvisible --name "Dotsmith" | head -1)
xdotool windowactivate --sync "$window"
info=$(xwininfo -id "$window")
X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
WIDTH=$(awk '/Width:/ {print $2}' <<<"$info")
HEIGHT=$(awk '/Height:/ {print $2}' <<<"$info")
box_x=$((X + 139)) box_y=$((Y + 11))  # the grid inside its panel
click() { xdotool mousemove $((box_x + $1 * 10 + 5)) $((box_y + $2 * 10 + 5)) click 1; }

for cell in "3 1" "4 1" "2 2" "5 2" "1 3" "6 3" "1 4" "6 4" "1 5" "2 5" "3 5" "4 5" "5 5" \
            "6 5" "1 6" "6 6" "1 7" "6 7" "1 8" "6 8"; do
  click $cell
done
xdotool key ctrl+s
sleep 1.5
xdotool type --delay 20 "$work/glyphs.imp"
xdotool key Return
sleep 1
click 10 1
sleep 0.5
# The window with its frame: openbox's caption bar is 19 pixels, its border 1.
import -window root -crop "$((WIDTH + 2))x$((HEIGHT + 21))+$((X - 1))+$((Y - 20))" +repage "$out"
echo "Wrote $out"
