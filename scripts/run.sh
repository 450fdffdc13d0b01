#!/usr/bin/env bash
# Sets up, builds and starts the game: in a window when a display exists, otherwise one headless
# battle flown by the built-in pilot that prints its report. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  set -- --headless --level 1 --autoplay --report json
fi
exec build/release/overhawk "$@"
