#!/usr/bin/env bash
# Runs the libFuzzer harnesses of fuzz/ (docs/reliability.md), built by the fuzz preset.
#
#   scripts/fuzz.sh NAME SECONDS     fuzz one harness for SECONDS
#   scripts/fuzz.sh all SECONDS      every harness in turn, SECONDS each
#   scripts/fuzz.sh check NAME|all   the short run CTest makes: every input of the harness's
#                                    corpus, then a fixed number of mutations of them
#   scripts/fuzz.sh list             the harnesses' names
#
# Fuzzing reads fuzz/corpus/NAME and keeps the new inputs it finds in build/fuzz/found/NAME,
# so that the corpus in the repository stays small and chosen; a crash's input goes to
# build/fuzz/crashes/NAME/. Reproduce one with build/fuzz/fuzzers/NAME FILE. Once it is
# fixed, copy the input into fuzz/corpus/NAME, where every check runs it again.
#
# ORBIVORE_FUZZ_JOBS=N fuzzes with N processes at once (default 1); ORBIVORE_FUZZ_RUNS sets
# the mutations of a check (default 2000); ORBIVORE_FUZZERS names the folder of built
# harnesses (CTest passes it; otherwise the fuzz preset is built first).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
corpora="$root/fuzz/corpus"
dictionaries="$root/fuzz/dictionaries"
work="$root/build/fuzz"
# The harnesses write each input to files (the store's with fsync): in memory it costs less.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

usage() {
  sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
}

harnesses() {
  ls "$corpora"
}

ensure_built() {
  if [ -z "${ORBIVORE_FUZZERS:-}" ]; then
    (cd "$root" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j "${ORBIVORE_BUILD_JOBS:-4}")
    ORBIVORE_FUZZERS="$work/fuzzers"
  fi
}

known() {
  [ -d "$corpora/$1" ] || { echo "fuzz.sh: no harness \"$1\"; the harnesses are: $(harnesses | tr '\n' ' ')" >&2; exit 2; }
}

dictionary_of() {
  local name="$1"
  if [ -f "$dictionaries/$name.dict" ]; then echo "-dict=$dictionaries/$name.dict"; fi
}

fuzz_one() {
  local name="$1" seconds="$2"
  known "$name"
  mkdir -p "$work/found/$name" "$work/crashes/$name"
  local jobs="${ORBIVORE_FUZZ_JOBS:-1}" parallel=()
  if [ "$jobs" -gt 1 ]; then parallel=(-fork="$jobs"); fi
  echo "== $name: fuzzing for $seconds s"
  # shellcheck disable=SC2046
  "$ORBIVORE_FUZZERS/$name" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 "${parallel[@]}" \
    -artifact_prefix="$work/crashes/$name/" $(dictionary_of "$name") "$work/found/$name" "$corpora/$name"
}

check_one() {
  local name="$1"
  known "$name"
  local scratch
  scratch="$(mktemp -d)"
  mkdir -p "$work/crashes/$name"
  echo "== $name: the corpus and ${ORBIVORE_FUZZ_RUNS:-2000} mutations"
  # New inputs go to the scratch folder, never into the corpus of the repository. A fixed
  # seed makes the same mutations every time.
  local status=0
  # shellcheck disable=SC2046
  "$ORBIVORE_FUZZERS/$name" -runs="${ORBIVORE_FUZZ_RUNS:-2000}" -seed=1 -timeout=60 \
    -artifact_prefix="$work/crashes/$name/" $(dictionary_of "$name") "$scratch" "$corpora/$name" || status=$?
  rm -rf "$scratch"
  return "$status"
}

[ $# -ge 1 ] || usage
case "$1" in
  list)
    harnesses
    ;;
  check)
    [ $# -eq 2 ] || usage
    ensure_built
    if [ "$2" = all ]; then
      for name in $(harnesses); do check_one "$name"; done
    else
      check_one "$2"
    fi
    ;;
  *)
    [ $# -eq 2 ] && [[ "$2" =~ ^[0-9]+$ ]] || usage
    ensure_built
    if [ "$1" = all ]; then
      for name in $(harnesses); do fuzz_one "$name" "$2"; done
    else
      fuzz_one "$1" "$2"
    fi
    ;;
esac
