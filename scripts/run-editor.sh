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
cat >&2 <<TEXT
Built the editor, $source/build/ui/dotsmith, and the command line,
$source/build/cli/dotsmith-cli. To have both on the PATH in this shell:
    export PATH="$source/build/ui:$source/build/cli:\$PATH"
TEXT
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # A machine without a display (a server, a container) gets a virtual one.
  (cd "$source" && bash scripts/setup.sh display)
  echo "No display found. Start the editor on a virtual one with:" >&2
  echo "    xvfb-run -a $source/build/ui/dotsmith" >&2
  exit 1
fi
exec "$source/build/ui/dotsmith" "$@"
