#!/usr/bin/env bash
# A level built in the real editor with its keys and the mouse (the palette under Tab), saved through the file
# chooser under a new name, holds what was placed and the level-wide settings chosen, and opens again in the game.
# Needs DISPLAY. The game's window is found by its process, so other windows on the display do not matter.
set -u
gamedir=$1
work=$(mktemp -d)
cp -r "$gamedir/." "$work/"
cd "$work"
# The player's files go to the scratch folder, not to the account running the tests.
export XDG_DATA_HOME="$work/xdg"
levels="$work/xdg/kelva/user_levels"
fail() { echo "$1"; cat out.txt 2>/dev/null; exit 1; }
# Waits up to 20 s for a line of the game's output.
waitFor() { for i in $(seq 1 200); do grep -q "$1" out.txt && return 0; sleep 0.1; done; return 1; }

./kelva > out.txt 2>&1 &
pid=$!
# The game is waited for, so that its window is gone before the next test looks for one.
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
window=$(timeout 20 xdotool search --sync --pid $pid --name "^Kelva's world$" | head -1)
[ -n "$window" ] || fail "no window"
key() { xdotool key --window "$window" "$@"; sleep 0.2; }
hold() { xdotool keydown --window "$window" "$1"; sleep "$2"; xdotool keyup --window "$window" "$1"; sleep 0.2; }
# Holds Tab, clicks the palette entry in cell (column, row) of 128 pixels, and lets Tab go.
pick() {
    xdotool keydown --window "$window" Tab; sleep 0.4
    xdotool mousemove --window "$window" $(( $1 * 128 + 64 )) $(( $2 * 128 + 64 )); sleep 0.4
    xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep 0.2
    xdotool keyup --window "$window" Tab; sleep 0.3
}

# The intro, skipped, then the main menu's fourth line: the level editor.
for i in $(seq 1 50); do grep -q "^Loading main menu" out.txt && break; xdotool key --window "$window" Escape; sleep 0.4; done
waitFor "^Loading main menu" || fail "no main menu"
sleep 0.5
key Down Down Down Return
waitFor "^Loading level \[void\] with id 0 (editable)$" || fail "the editor did not open"
sleep 1

# Eight columns at 1024 pixels: the first decor block is entry 3 (cell 2, 0), the heroine entry 32 (7, 3) and the
# star entry 34 (1, 4), the effects coming last.
pick 2 0
key space
hold Right 0.4
key c space
pick 7 3
hold Up 0.3
key space space          # a second heroine is refused
pick 1 4
hold Left 1.0
key b
key t k k m              # theme 1, a limit of 20 s, unlimited mana

# Saved under a new name: the chooser's only line in an empty folder is the new-file line.
key s
sleep 0.5
xdotool mousemove --window "$window" 90 80; sleep 0.3
xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep 0.5
xdotool type --window "$window" --delay 100 built
sleep 0.3
key Return
for i in $(seq 1 100); do [ -f "$levels/built.lvl" ] && break; sleep 0.1; done
[ -f "$levels/built.lvl" ] || { ls -R "$work/xdg"; fail "the level was not saved as built.lvl"; }

# Back to the menu and out: Escape from the editor, Escape on the main page.
key Escape
sleep 0.5
key Escape
for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "the game did not quit from the menu"
wait $pid

# What the file holds: 4 entries of 20 bytes (no element placed here has parameters), then the trailer.
file="$levels/built.lvl"
int32() { od -An -t d4 -j "$1" -N 4 "$file" | tr -d ' '; }
[ "$(stat -c %s "$file")" = 101 ] || fail "built.lvl is $(stat -c %s "$file") bytes, expected 101"
[ "$(int32 0)" = 4 ] || fail "built.lvl holds $(int32 0) elements, expected 4"
types=$(for k in 0 1 2 3; do int32 $(( 4 + 20 * k )); done | sort | tr '\n' ' ')
[ "$types" = "1 1 3 6 " ] || fail "built.lvl holds the types $types, expected two blocks, the heroine and a star"
[ "$(int32 84)" = 1 ] || fail "theme $(int32 84), expected 1"
[ "$(od -An -t d8 -j 88 -N 8 "$file" | tr -d ' ')" = 20 ] || fail "the time limit is not 20"
[ "$(int32 97)" = -1 ] || fail "initial mana $(int32 97), expected -1"

# The saved level opens again in the game: a level it cannot open would be refused with status 2.
./kelva --record again.journal "$file" > out.txt 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --pid $pid --name "^Kelva's world$" | head -1)
[ -n "$window" ] || fail "no window for the saved level"
waitFor "^Loading level .*built.lvl with id 0$" || fail "the saved level was not opened"
sleep 1
# Escape pauses the level; the pause's third line leaves it.
xdotool key --window "$window" Escape
sleep 0.5
xdotool key --window "$window" Down Down Return
for i in $(seq 1 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "the pause did not leave the saved level"
wait $pid
status=$?
[ $status -eq 0 ] || fail "playing the saved level: exit status $status, expected 0"
echo "editor: ok"
