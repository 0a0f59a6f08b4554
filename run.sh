#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game.
# Extra arguments go to the game (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ $# -eq 0 ]; then
  exec ./build/release/orbivore --headless --summary
fi
exec ./build/release/orbivore "$@"
