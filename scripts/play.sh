#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, else offscreen,
# writing screenshots into ./screenshots. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/release/skyvora "$@"
fi
mkdir -p screenshots
echo "no display: playing 300 frames (5 s) offscreen"
SDL_VIDEODRIVER=offscreen build/release/skyvora --offscreen --frames 300 --screenshot screenshots/skyvora.png "$@"
echo "the last frame is in $(pwd)/screenshots/skyvora.png"
