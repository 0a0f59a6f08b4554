#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game.
# Without arguments: on a display it opens the window on the main menu; without a
# display it says so and plays the headless demo (the autoplayer flies one Timer round and
# the end state is printed). Any arguments go to the game instead (./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ $# -gt 0 ]; then
  exec ./build/release/orbivore "$@"
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/orbivore
fi
echo "No display: playing the headless demo (one autoplayed Timer round)."
exec ./build/release/orbivore --headless --scene timer2 --autoplay --seed 7 --frames 4500 --summary
