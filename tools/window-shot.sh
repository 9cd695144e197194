# Sourced by the screenshot scripts: shoot WINDOW OUT saves the window with
# its frame as a PNG, as a user sees it on the screen.
shoot() {
  local info x y width height
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  width=$(awk '/Width:/ {print $2}' <<<"$info")
  height=$(awk '/Height:/ {print $2}' <<<"$info")
  import -window root -crop "$((width + 2))x$((height + 21))+$((x - 1))+$((y - 20))" +repage "$2"
  echo "Wrote $2"
}
