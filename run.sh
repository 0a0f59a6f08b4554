#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game.
# Without arguments it plays the demo: the autoplayer flies one Timer round headless and
# the end state is printed. Any arguments go to the game instead (./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ $# -eq 0 ]; then
  echo "No display: playing the headless demo (one autoplayed Timer round)."
  exec ./build/release/orbivore --headless --scene timer2 --autoplay --seed 7 --frames 4500 --summary
fi
exec ./build/release/orbivore "$@"
