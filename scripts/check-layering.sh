#!/usr/bin/env bash
# Who may include whom: game components include platform headers only; the platform names
# nothing of the engine; the engine knows neither the runner nor the desktop front end.
set -euo pipefail
cd "$(dirname "$0")/../src"
status=0

refuse() {
  local what="$1" found="$2"
  if [ -n "$found" ]; then
    echo "$what"
    echo "$found"
    status=1
  fi
}

refuse "Game code includes engine or front-end headers; use src/platform instead:" \
  "$(grep -rnE '#include[[:space:]]+"(engine|app|desktop)/' arena modes battle frontend ads presentation input 2>/dev/null || true)"
refuse "Platform headers include the engine, the runner or a front end:" \
  "$(grep -rnE '#include[[:space:]]+"(engine|app|desktop)/' platform || true)"
refuse "Platform headers grant access by friendship; declare a nested EngineAccess instead:" \
  "$(grep -rnE 'friend[[:space:]]+(class|struct)' platform || true)"
refuse "The engine includes the runner or the desktop front end:" \
  "$(grep -rnE '#include[[:space:]]+"(app|desktop)/' engine || true)"

[ "$status" -eq 0 ] && echo "layering ok"
exit "$status"
