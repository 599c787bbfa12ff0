#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, else offscreen, writing screenshots into
# ./screenshots. Extra arguments go to the game; with --input FILE the game plays that script (its own "shot"
# lines write the screenshots, its "quit" ends the run).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
fi
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

mkdir -p screenshots
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/release/skyvora "$@"
fi
scripted=false
for argument in "$@"; do
    [ "$argument" = "--input" ] && scripted=true
done
if $scripted; then
    echo "no display: playing the script offscreen (at most an hour of game time)"
    SDL_VIDEODRIVER=offscreen build/release/skyvora --offscreen --frames 216000 "$@"
    echo "its screenshots are in $(pwd)/screenshots"
else
    echo "no display: playing 300 frames (5 s) offscreen"
    SDL_VIDEODRIVER=offscreen build/release/skyvora --offscreen --frames 300 --screenshot screenshots/skyvora.png "$@"
    echo "the last frame is in $(pwd)/screenshots/skyvora.png"
fi
