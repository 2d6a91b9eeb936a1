#!/usr/bin/env bash
# How much of a core the game's window takes, paced (the game as played) and unpaced (frames as fast as the machine
# draws them), with the game's own frame report: figures only, nothing asserted, since a loaded machine changes them.
# Usage: tests/benchmarks/window_cpu.sh build/game [SECONDS]   (needs DISPLAY, e.g. a virtual X server)
set -u
gamedir=$1
seconds=${2:-6}
hz=$(getconf CLK_TCK)
measure() {
    local setting=$1 work pid before after window
    work=$(mktemp -d)
    cp -r "$gamedir/." "$work/"
    ( cd "$work" && XDG_DATA_HOME="$work/xdg" KELVA_FPS=$setting exec ./kelva > out.txt 2>&1 ) &
    pid=$!
    window=$(timeout 20 xdotool search --sync --pid $pid --name "^Kelva's world$" | head -1)
    if [ -z "$window" ]; then echo "KELVA_FPS=$setting: no window"; kill $pid; wait $pid; rm -rf "$work"; return; fi
    sleep 1
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$seconds"
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    echo "KELVA_FPS=$setting: $(( (after - before) * 100 / (seconds * hz) )) % of one core over $seconds s;" \
         "$(grep -m1 '^frames per second: ' "$work/out.txt")"
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    rm -rf "$work"
}
measure 1
measure unpaced
