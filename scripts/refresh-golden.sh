#!/usr/bin/env bash
# Writes the golden summary again, after a change that alters the demo Timer round on
# purpose (its content, its rules, the engine's order): builds the release and sanitizer
# presets, writes tests/data/golden/timer-round-seed7.summary.json from the release build,
# then checks that both builds print it byte for byte and verify each other's replay.
# Review the diff before committing it: every value in it should change for a reason.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j 4
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j 4 --target orbivore
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
./build/release/orbivore --headless --scene timer2 --autoplay --seed 7 --frames 4500 --summary \
  --data-dir "$work/data" >tests/data/golden/timer-round-seed7.summary.json
./scripts/check-golden.sh build/release/orbivore build/sanitize/orbivore
./scripts/check-golden.sh build/sanitize/orbivore build/release/orbivore
git --no-pager diff --stat -- tests/data/golden
