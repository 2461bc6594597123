#!/bin/sh
# replay-window-check.sh BINARY [SECONDS] [FAST-FORWARD] [OUT-DIR]
# Plays a guest match in a window under Xvfb with the mouse (xdotool clicks over the lanes until
# the run ends after SECONDS of game time, default 30), then plays the replay the window recorded
# headless and compares the two runs' end dumps byte for byte. FAST-FORWARD (default 1: real-time
# frames of uneven length) > 1 runs that many fixed frames per frame shown, to reach a result
# sooner (300 seconds at 8 is about 40 s on the wall clock). Exits 0 when both dumps are the same.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 BINARY [SECONDS] [FAST-FORWARD] [OUT-DIR]" >&2; exit 2; }
bin=$(realpath "$1") seconds=${2:-30} ff=${3:-1} out=${4:-$(mktemp -d)}
if [ -z "${REPLAY_CHECK_IN_XVFB:-}" ]; then
    REPLAY_CHECK_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 720x1280x24" "$0" "$bin" "$seconds" "$ff" "$out"
fi
mkdir -p "$out"
rm -rf "$out/data"
"$bin" --data-dir "$out/data" --scene Main --guest --seconds "$seconds" --fast-forward "$ff" \
    --dump-scene "$out/window.scene.json" --dump-prefs "$out/window.prefs.json" >"$out/window.out" 2>&1 &
game=$!
window=$(xdotool search --sync --onlyvisible --name "Woolly Lanes" | head -1)
# The window is 9:16 at whatever size it opened with: click across the lower third, lane by lane.
eval "$(xdotool getwindowgeometry --shell "$window")"
while kill -0 "$game" 2>/dev/null; do
    for lane in 1 3 5 7 9; do
        xdotool mousemove --window "$window" $((WIDTH * lane / 10)) $((HEIGHT * 7 / 10)) click 1 2>/dev/null || true
        sleep 0.2
    done
done
wait "$game" || { echo "the window's run failed:"; tail -5 "$out/window.out"; exit 1; }
replay=$(ls "$out/data/replays/"*.wlreplay | tail -1)
echo "recorded: $replay ($(stat -c %s "$replay") bytes)"
"$bin" --headless --replay "$replay" --dump-scene "$out/replay.scene.json" --dump-prefs "$out/replay.prefs.json"
status=0
for f in scene prefs; do
    if cmp -s "$out/window.$f.json" "$out/replay.$f.json"; then
        echo "same: $f dump"
    else
        echo "DIFFERS: $f dump ($out/window.$f.json against $out/replay.$f.json)"
        status=1
    fi
done
grep -o '"GameManager.mystate": "[A-Za-z]*"' "$out/replay.scene.json" || true
exit $status
