#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor. A file named on
# the command line is found from the folder the script was started in.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
(
  cd "$source"
  bash scripts/setup.sh run
  bash scripts/build.sh -DBUILD_TESTING=OFF -DDOTSMITH_BENCH=OFF
)
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found. Start the editor on a virtual one with: xvfb-run -a $source/build/ui/dotsmith" >&2
  command -v xvfb-run >/dev/null ||
    echo "(xvfb-run comes with the packages xvfb and xauth: sudo apt-get install xvfb xauth)" >&2
  exit 1
fi
exec "$source/build/ui/dotsmith" "$@"
