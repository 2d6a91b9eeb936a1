#!/bin/bash
# The work of a frame in each shipped level, drawn for real: replays every journal (assets/levels/*.journal, or the
# levels named) in a window under a private virtual X server, unpaced, and prints per level the mean and worst work
# of a frame and the worst of the level's first second, as the game measures them (drawing, the copy to the screen
# included). On a software renderer these are the figures that overdraw and state changes move. Run by hand:
#   tools/journal/replay_frames.sh build/game [NN-name ...]      (REPLAY_FRAMES_DISPLAY: X display, default 96)
set -u
here=$(cd "$(dirname "$0")" && pwd); levels_dir="$here/../../assets/levels"
game=$(cd "${1:?game folder, e.g. build/game}" && pwd); shift
names=${*:-$(cd "$levels_dir" && ls | sed -n 's/^\([0-9][0-9]-[a-z-]*\)\.journal$/\1/p')}
display=:${REPLAY_FRAMES_DISPLAY:-96}
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
printf '| level | frames | mean frame (ms) | worst frame (ms) | worst of the first second (ms) | result |\n|---|---|---|---|---|---|\n'
for name in $names; do
    out=$(cd "$game" && DISPLAY=$display ALSOFT_DRIVERS=null KELVA_FPS=unpaced timeout 300 ./kelva \
        --replay "$levels_dir/$name.journal" --window 2>/dev/null)
    line=$(grep '^work per frame over' <<<"$out")
    result=$(tail -1 <<<"$out")
    if [[ -z $line ]]; then
        printf '| %s | - | - | - | - | %s |\n' "$name" "${result:-no output}"
        continue
    fi
    sed -E 's/work per frame over ([0-9]+) frames: mean ([0-9.]+) ms, worst ([0-9.]+) ms, worst of the first second ([0-9.]+) ms/\1 \2 \3 \4/' <<<"$line" |
        { read -r frames mean worst first; printf '| %s | %s | %s | %s | %s | %s |\n' "$name" "$frames" "$mean" "$worst" "$first" "$result"; }
done
