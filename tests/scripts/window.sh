#!/usr/bin/env bash
# The runnable game folder opens the window "Kelva's world" of 1024 by 768 and paces its frames instead of
# taking a whole core. Needs DISPLAY (the test command starts a virtual X server).
set -u
gamedir=$1
work=$(mktemp -d)
cp -r "$gamedir/." "$work/"
cd "$work"
# The player's files go to the scratch folder, not to the account running the tests.
export XDG_DATA_HOME="$work/xdg"
./kelva > out.txt 2>&1 &
pid=$!
# The game is waited for, so that its window is gone before the next test looks for one.
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
window=$(timeout 20 xdotool search --sync --pid $pid --name "^Kelva's world$" | head -1)
[ -n "$window" ] || { echo "no window"; cat out.txt; exit 1; }
geometry=$(xdotool getwindowgeometry "$window" | grep Geometry | awk '{print $2}')
[ "$geometry" = "1024x768" ] || { echo "window is $geometry"; exit 1; }

# CPU used over two seconds of running frames, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep 1
before=$(ticks)
sleep 2
after=$(ticks)
hz=$(getconf CLK_TCK)
percent=$(( (after - before) * 100 / (2 * hz) ))
echo "CPU while running: $percent % of one core"
[ "$percent" -lt 90 ] || { echo "the frame loop takes a whole core"; exit 1; }
kill -0 $pid 2>/dev/null || { echo "the game ended by itself"; cat out.txt; exit 1; }
echo "window: ok"
