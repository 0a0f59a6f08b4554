#!/usr/bin/env bash
# Game components may include platform headers, never the engine's internals or the front ends.
set -euo pipefail
cd "$(dirname "$0")/../src"
bad=$(grep -rnE '#include[[:space:]]+"(engine|app|desktop)/' arena modes battle frontend ads presentation input 2>/dev/null || true)
if [ -n "$bad" ]; then
  echo "Game code includes engine or front-end headers; use src/platform instead:"
  echo "$bad"
  exit 1
fi
echo "layering ok"
