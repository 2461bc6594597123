#!/bin/sh
# compare-dumps.sh OLD-BINARY NEW-BINARY [OUT-DIR]
# Plays the same two headless runs with both builds of woolly-lanes and compares what they leave:
# a 120 s autoplayed guest match and a series of 20 autoplayed matches, each with seed 7 in a
# fresh data directory. Exits 0 when every scene and prefs dump and the series' match lines are
# byte-identical, 1 when any differs (the differing files are named).
set -eu
[ $# -ge 2 ] || { echo "usage: $0 OLD-BINARY NEW-BINARY [OUT-DIR]" >&2; exit 2; }
old=$1 new=$2 out=${3:-$(mktemp -d)}

play() {  # play BINARY DIR
    rm -rf "$2"
    mkdir -p "$2/match-data" "$2/series-data"
    "$1" --headless --seed 7 --data-dir "$2/match-data" --scene Main --guest --autoplay --seconds 120 \
        --dump-scene "$2/match.scene.json" --dump-prefs "$2/match.prefs.json" >"$2/match.out" 2>&1
    "$1" --headless --seed 7 --data-dir "$2/series-data" --autoplay --matches 20 \
        --dump-scene "$2/series.scene.json" --dump-prefs "$2/series.prefs.json" >"$2/series.out" 2>&1
    # The summary's speed figures differ from run to run; the matches themselves must not.
    grep '^match=' "$2/series.out" >"$2/series.lines" || true
}

play "$old" "$out/old"
play "$new" "$out/new"
status=0
for f in match.scene.json match.prefs.json series.scene.json series.prefs.json series.lines; do
    if cmp -s "$out/old/$f" "$out/new/$f"; then
        echo "same: $f"
    else
        echo "DIFFERS: $f ($out/old/$f against $out/new/$f)"
        status=1
    fi
done
exit $status
