#!/usr/bin/env bash
# "kelva --record FILE LEVEL.lvl" opens the level at once, pauses on Escape, ends the program (status 0) when it is
# left through the pause's "Back to the menu",
# and leaves a journal holding what was pressed, which replays to the same result every time; a level the game
# cannot open is refused with status 2. Needs DISPLAY.
set -u
gamedir=$1
demo=$2 # the tests' demo level (the journals below are made for its layout, not for the shipped level 1)
work=$(mktemp -d)
cp -r "$gamedir/." "$work/"
cd "$work"
cp "$demo" levels/1.lvl
# The player's files go to the scratch folder, not to the account running the tests.
export XDG_DATA_HOME="$work/xdg"
fail() { echo "$1"; cat out.txt 2>/dev/null; exit 1; }
./kelva --record run.journal levels/1.lvl > out.txt 2>&1 &
pid=$!
# The game is waited for, so that its window is gone before the next test looks for one.
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
window=$(timeout 20 xdotool search --sync --pid $pid --name "^Kelva's world$" | head -1)
[ -n "$window" ] || fail "no window"
# A loaded machine may take a while between the window and the first frame.
for i in $(seq 1 200); do grep -q "^Loading level" out.txt && break; sleep 0.1; done
grep -q "^Loading level levels/1.lvl with id 0$" out.txt || fail "the level was not opened at once"
sleep 1
# Right stays held until the game has ended: on a loaded machine a whole run can be a handful of frames, and a
# press and a release that reach the same frame leave no frame with the arrow held. The events go to the window
# alone (not through the server's keyboard), so nothing stays held for the next test.
xdotool keydown --window "$window" Right
sleep 0.8
xdotool key --window "$window" Escape
sleep 1
kill -0 $pid 2>/dev/null || fail "Escape ended the program instead of pausing the level"
# The pause's third line: back to the menu, which ends a test run.
xdotool key --window "$window" Down Down Return
for i in $(seq 1 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "the pause's way back to the menu did not end the program"
wait $pid
status=$?
[ $status -eq 0 ] || fail "exit status $status, expected 0"
[ -f run.journal ] || fail "no journal"
[ ! -e run.journal.tmp ] || fail "the temporary file was left"
grep -q "^Journal written: run.journal (" out.txt || fail "no line saying the journal was written"
grep -q "^level levels/1.lvl$" run.journal || fail "the journal does not name the level as given"
grep -q "^frame [0-9]* keys= arrows=r " run.journal || fail "the right arrow held is not in the journal"
grep -q "events=%1B" run.journal || fail "Escape is not in the journal"

# A level the game cannot open (cut short) is refused once the game is up, before any window frame: status 2.
head -c 20 levels/1.lvl > broken.lvl
timeout 20 ./kelva --record broken.journal broken.lvl > out.txt 2>&1
status=$?
[ $status -eq 2 ] || fail "recording a broken level: exit status $status, expected 2"
grep -q "^kelva: cannot open the level file broken.lvl: " out.txt || fail "recording a broken level: no message"
[ ! -e broken.journal ] || fail "a journal was written for a level never played"

unset DISPLAY
./kelva --replay run.journal > first.txt 2>&1
status=$?
[ $status -eq 1 ] || { cat first.txt; fail "replay: exit status $status, expected 1"; }
[ "$(tail -1 first.txt)" = "result: unfinished" ] || { cat first.txt; fail "replay: wrong result"; }
./kelva --replay run.journal > second.txt 2>&1
cmp -s first.txt second.txt || fail "two replays differ"
echo "record: ok"
