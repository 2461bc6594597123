#!/bin/sh
# opponent-table.sh BINARY [POLICY] [MATCHES]
# Plays every autoplay strategy against the opponent POLICY (default clever): seeds 1 to 6,
# MATCHES guest matches each (default 50), headless, each run in a fresh data directory. Prints
# one line per strategy and seed, then a Markdown table of the wins per strategy.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 BINARY [POLICY] [MATCHES]" >&2; exit 2; }
bin=$1 policy=${2:-clever} matches=${3:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '{"opponent": "%s"}\n' "$policy" >"$work/settings.json"
echo "| strategy | seed 1 | seed 2 | seed 3 | seed 4 | seed 5 | seed 6 | won | mean match (s) |" >"$work/table"
echo "|---|---|---|---|---|---|---|---|---|" >>"$work/table"
for strategy in one-lane two-lanes cycle none bot; do
    row="| $strategy" total=0 seconds=0
    for seed in 1 2 3 4 5 6; do
        rm -rf "$work/data"
        "$bin" --headless --seed "$seed" --data-dir "$work/data" --config "$work/settings.json" \
            --autoplay --autoplay-strategy "$strategy" --matches "$matches" >"$work/out" 2>/dev/null
        summary=$(grep '^summary:' "$work/out")
        won=$(echo "$summary" | sed 's/.* won=\([0-9]*\).*/\1/')
        mean=$(echo "$summary" | sed 's/.* mean_seconds=\([0-9.]*\).*/\1/')
        echo "$strategy seed=$seed $summary"
        row="$row | $won/$matches"
        total=$((total + won))
        seconds=$(echo "$seconds + $mean" | bc -l)
    done
    echo "$row | $total/$((matches * 6)) ($(echo "100 * $total / ($matches * 6)" | bc) %) | $(printf '%.0f' "$(echo "$seconds / 6" | bc -l)") |" >>"$work/table"
done
echo
echo "opponent: $policy"
cat "$work/table"
