#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer preset and runs every test, then builds
# everything once more with clang++ (warnings as errors) and runs the tests there too, so
# the tree stays clean under both compilers. Then the tsan preset builds the tests under
# ThreadSanitizer and runs the ones that cross threads (ThreadHandOff.*). Last, the fuzz
# harnesses: each runs over its corpus, every input that ever crashed one among them, and
# a fixed number of mutations (docs/reliability.md).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset sanitize
cmake --build --preset sanitize -j "$(nproc)"
ctest --preset sanitize -j "$(nproc)"
cmake --preset clang
cmake --build --preset clang -j "$(nproc)"
ctest --preset clang -j "$(nproc)"
cmake --preset tsan
cmake --build --preset tsan -j "$(nproc)"
ctest --preset tsan -j "$(nproc)"
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz -j "$(nproc)"
