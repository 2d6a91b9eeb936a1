#!/usr/bin/env bash
# The runnable game folder opens the window "Kelva's world" of 1024 by 768 and paces its frames to 10 ms each.
# Needs DISPLAY (the test command starts a virtual X server).
set -u
gamedir=$1
work=$(mktemp -d)
cp -r "$gamedir/." "$work/"
cd "$work"
# The player's files go to the scratch folder, not to the account running the tests.
export XDG_DATA_HOME="$work/xdg"
# The game's own frame report (every five seconds) says how many frames it drew.
KELVA_FPS=1 ./kelva > out.txt 2>&1 &
pid=$!
# The game is waited for, so that its window is gone before the next test looks for one.
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
window=$(timeout 20 xdotool search --sync --pid $pid --name "^Kelva's world$" | head -1)
[ -n "$window" ] || { echo "no window"; cat out.txt; exit 1; }
geometry=$(xdotool getwindowgeometry "$window" | grep Geometry | awk '{print $2}')
[ "$geometry" = "1024x768" ] || { echo "window is $geometry"; exit 1; }

# Paced, the game never draws more than a frame per 10 ms, whatever the machine's load: a loaded machine only
# slows it. How much of a core it takes is measured, not asserted, by tests/benchmarks/window_cpu.sh.
for i in $(seq 1 300); do grep -q "^frames per second: " out.txt && break; sleep 0.1; done
report=$(grep -m1 "^frames per second: " out.txt)
[ -n "$report" ] || { echo "no frame report within 30 s"; cat out.txt; exit 1; }
echo "$report"
fps=$(echo "$report" | awk '{print $4}')
awk -v fps="$fps" 'BEGIN { exit !(fps > 0 && fps <= 101) }' || { echo "frames are not paced to 10 ms"; exit 1; }
kill -0 $pid 2>/dev/null || { echo "the game ended by itself"; cat out.txt; exit 1; }
echo "window: ok"
