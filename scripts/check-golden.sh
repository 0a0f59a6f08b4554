#!/usr/bin/env bash
# Holds a build of the game to the golden summary, tests/data/golden/timer-round-seed7.summary.json:
# the demo Timer round (seed 7, the autoplayer, 4500 frames) must print it byte for byte, and
# the replay it leaves must verify in this build and in the other one given.
#
#   scripts/check-golden.sh BUILD_TO_CHECK [OTHER_BUILD]
#
# The test command runs it on build/release/orbivore (with the sanitizer build as the other),
# so a release build that plays one bit differently from the sanitizer build fails a test.
# Exits 77 (a skipped test) when the build to check is missing or older than the other.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
golden="$root/tests/data/golden/timer-round-seed7.summary.json"
build="${1:?give the orbivore executable to check}"
other="${2:-}"

if [ ! -x "$build" ]; then
  echo "skipped: $build is not built; build it (cmake --preset release && cmake --build --preset release) to compare it."
  exit 77
fi
if [ -n "$other" ] && [ "$build" -ot "$other" ]; then
  echo "skipped: $build is older than $other; build it again to compare it."
  exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build" --headless --scene timer2 --autoplay --seed 7 --frames 4500 --summary --data-dir "$work/data" \
  --record "$work/round.orbivore-replay" >"$work/summary.json" 2>"$work/log.txt"
if ! cmp -s "$work/summary.json" "$golden"; then
  echo "$build does not print the golden summary:"
  diff "$golden" "$work/summary.json" || true
  echo "If the game changed on purpose, run scripts/refresh-golden.sh and commit the new file."
  exit 1
fi
"$build" --verify "$work/round.orbivore-replay"
if [ -n "$other" ] && [ -x "$other" ]; then
  # The replay one build recorded plays the same in the other.
  "$other" --verify "$work/round.orbivore-replay"
fi
echo "golden summary ok: $build"
