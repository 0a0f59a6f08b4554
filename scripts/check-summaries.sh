#!/usr/bin/env bash
# Checks that a change leaves the game's runs exactly as they were: the run summaries of the
# Timer, Relax and Battle demos (with and without the autoplayer) are compared byte for byte
# with those of a reference build.
#
#   scripts/check-summaries.sh record DIR [ORBIVORE]   write the reference summaries to DIR
#   scripts/check-summaries.sh compare DIR [ORBIVORE]  compare a build's summaries with them
#
# ORBIVORE defaults to build/release/orbivore. Each run gets a fresh data folder, since the
# stored records change what a round shows. A typical use, before and after an optimisation:
#
#   scripts/check-summaries.sh record /tmp/summaries build/release/orbivore
#   ... change, rebuild ...
#   scripts/check-summaries.sh compare /tmp/summaries build/release/orbivore
set -euo pipefail

mode=${1:-}
dir=${2:-}
binary=${3:-build/release/orbivore}
if [[ "$mode" != record && "$mode" != compare ]] || [[ -z "$dir" ]]; then
    echo "usage: $0 record|compare DIR [ORBIVORE]" >&2
    exit 2
fi
if [[ ! -x "$binary" ]]; then
    echo "$0: $binary is not an executable; build it first or name another." >&2
    exit 2
fi

runs=(
    "timer2-autoplay|--scene timer2 --autoplay --seed 7 --frames 4500"
    "relax|--scene relax --seed 7 --frames 36000"
    "relax-autoplay|--scene relax --autoplay --seed 7 --frames 36000"
    "battle|--scene Level1 --seed 4 --frames 18000"
    "battle-autoplay|--scene Level1 --autoplay --seed 4 --frames 18000"
)

mkdir -p "$dir"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
for run in "${runs[@]}"; do
    name=${run%%|*}
    read -r -a flags <<<"${run#*|}"
    out="$scratch/$name.json"
    "$binary" --headless "${flags[@]}" --summary --data-dir "$scratch/data-$name" >"$out" 2>/dev/null
    if [[ "$mode" == record ]]; then
        cp "$out" "$dir/$name.json"
        echo "recorded $name"
    elif cmp -s "$out" "$dir/$name.json"; then
        echo "same     $name"
    else
        echo "CHANGED  $name"
        diff "$dir/$name.json" "$out" | head -20 || true
        failed=1
    fi
done
exit "$failed"
