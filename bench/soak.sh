#!/usr/bin/env bash
# A long windowed stereo run of the combat, with restarts, and its memory over time.
#   bench/soak.sh BINARY [SECONDS] [OUT_DIR] [EXTRA GAME ARGS…]
# The game runs in a real window under Xvfb (VR mode: both eyes and the lens pass), in real time.
# A scripted player loops every two minutes: into the combat from the mode chooser, rests the
# gaze on the fighters for 50 s (which also flies the craft at them), lets them have their way,
# presses restart whenever the game-over panel may be up, then goes back to the chooser (Escape),
# closes the interstitial the chooser shows, and goes in again. Every 10 s the script samples the
# game's resident memory into OUT_DIR/rss.csv (seconds, kB, the scene shown then); the game's log
# goes to OUT_DIR/game.log. Extra arguments go to the game (`--headless` for the same loops
# without a window, to tell the renderer's share from the rest).
set -euo pipefail
binary="$(realpath "$1")"
seconds="${2:-1800}"
out="${3:-$(mktemp -d)}"
shift $(($# < 3 ? $# : 3))
mkdir -p "$out"
out="$(realpath "$out")"
period=120

script="$out/soak.script"
{
    echo "# one loop every ${period}s: battle, defeat and restart, back to the chooser, in again"
    for ((t = 0; t < seconds; t += period)); do
        for d in 1 3 6; do echo "at $((t + d)) click PlaySpaceCombat"; done
        for ((i = 0; i < 100; ++i)); do echo "at $((t + 10 + i / 2)).$((i % 2 * 5)) look tag:Enemy"; done
        for ((d = 64; d <= 104; d += 4)); do echo "at $((t + d)) click RestartGame"; done
        echo "at $((t + 108)) key down Escape"
        echo "at $((t + 108)).2 key up Escape"
        for d in 111 113 115; do echo "at $((t + d)) click AdClose"; done
    done
    # The game gets a few seconds more than the loops, then quits by itself.
    echo "at $((seconds + 2)) quit"
} >"$script"

settings="$out/settings"
mkdir -p "$settings"
rm -f "$out/rss.csv" "$out/pid"
echo "seconds,rss_kB,scene" >"$out/rss.csv"
XDG_CONFIG_HOME="$settings" xvfb-run -a -s "-screen 0 1280x720x24" sh -c \
    'out="$1" binary="$2" script="$3"; shift 3
     echo $$ >"$out/pid"
     exec "$binary" --mode vr --scene VRWarning --seed 7 --input-script "$script" "$@" 2>"$out/game.log"' \
    sh "$out" "$binary" "$script" "$@" &
runner=$!
for _ in $(seq 50); do [ -s "$out/pid" ] && break; sleep 0.1; done
pid="$(cat "$out/pid")"
start=$(date +%s)
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    scene=$(grep -o '] scene: [A-Za-z]*' "$out/game.log" 2>/dev/null | tail -n 1 | cut -d' ' -f3 || true)
    [ -n "$rss" ] && echo "$(($(date +%s) - start)),$rss,$scene" >>"$out/rss.csv"
    sleep 10
done
wait "$runner" && status=0 || status=$?
echo "soak: exit $status, $(($(wc -l <"$out/rss.csv") - 1)) samples in $out/rss.csv"
exit "$status"
