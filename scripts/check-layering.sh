#!/usr/bin/env bash
# Who may include whom: game components include platform headers only; the platform names
# nothing of the engine; the engine knows neither the runner nor the desktop front end; the
# runner knows the desktop front end only in app/desktop, which is built into its module.
# And the engine knows nothing of this game's content: no clip, shader, ad unit, game-services
# name, button or axis that the content defines is written in its sources.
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
# The game executable loads the SDL front end as a module (orbivore-desktop.so) only for a
# window; the rest of the runner reaches it through app/front_end.h, or it would link SDL.
refuse "The runner includes the desktop front end outside app/desktop (the module's sources); use app/front_end.h:" \
  "$(grep -rnE '#include[[:space:]]+"desktop/' app --exclude-dir=desktop || true)"

# The names the content defines: content/clips.json, content/config.json, the shaders the
# scene files name and the ones the game registers (their contracts in src/presentation).
if ! command -v jq >/dev/null; then
  echo "jq is missing; run scripts/install-deps.sh."
  exit 1
fi
content=../content
content_names() {
  jq -r '.clips | keys[]' "$content/clips.json" &&
    jq -r '(.advertising // {})[],
           ((.gameServices // {}) | (.leaderboards // {}), (.achievements // {}) | to_entries[] | .key, .value),
           ((.input // {}) | (.buttons // {}), (.axes // {}) | keys[])' "$content/config.json" &&
    find "$content" -name '*.json' -exec jq -r '.. | objects | select(has("shader")) | .shader | strings' {} + &&
    { grep -ho 'kShaderName = "[^"]*"' presentation/*.h || true; } | sed 's/.*= "\(.*\)"/\1/'
}
names="$(content_names)" || { echo "The content's names could not be read; check content/clips.json and content/config.json."; exit 1; }
# Shaders the engine registers itself ("Sprite/Flat") are the engine's, not the content's,
# even when a scene names them.
engine_shaders="$(grep -rhoE 'registerShader\(\{"[^"]*"' engine | sed 's/.*{"\(.*\)"/\1/' || true)"
found=""
while IFS= read -r name; do
  [ -n "$name" ] || continue
  if printf '%s\n' "$engine_shaders" | grep -qxF -- "$name"; then continue; fi
  # A built-in component's scene-file field may share a word with the content ("click").
  hits="$(grep -rnF -- "\"$name\"" engine | grep -v '\.field("' || true)"
  if [ -n "$hits" ]; then found+="$hits"$'\n'; fi
done < <(printf '%s\n' "$names" | sort -u)
refuse "The engine names the game's content; let the game register or configure it (content/, src/app/game_loader.cpp):" \
  "$(printf '%s' "$found" | sort -u)"

[ "$status" -eq 0 ] && echo "layering ok"
exit "$status"
