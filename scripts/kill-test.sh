#!/usr/bin/env bash
# The crash-safety test at length: the game killed at random moments many times over, in a
# fresh data folder each run. The test command runs a few trials; this runs as many as asked.
#
#   scripts/kill-test.sh [TRIALS] [SECONDS] [SEED]
#
# TRIALS kills (default 500) within SECONDS at most (default 1200), on the sanitize build
# (cmake --preset sanitize && cmake --build --preset sanitize). SEED replays the random
# choices of an earlier run; the test prints the one it used.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=build/sanitize/tests/orbivore_tests
if [ ! -x "$tests" ]; then
  echo "No $tests: build the sanitize preset first (cmake --preset sanitize && cmake --build --preset sanitize)." >&2
  exit 2
fi
export ORBIVORE_KILL_TRIALS="${1:-500}"
export ORBIVORE_KILL_SECONDS="${2:-1200}"
if [ -n "${3:-}" ]; then export ORBIVORE_KILL_SEED="$3"; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
exec "$tests" --gtest_filter='CrashSafety.*'
