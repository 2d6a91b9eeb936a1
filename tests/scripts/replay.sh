#!/usr/bin/env bash
# "kelva --replay FILE" without a window: the result line and exit status for a level won by walking to its star
# (won, 0), one left alive (unfinished, 1) and one lost to its time limit (lost, 1); the same output every run; exit status 2 with the file and line named
# for a changed or missing level, a malformed or missing journal, and a command line lacking its file.
set -u
gamedir=$1
demo=$2 # the tests' demo level (the journals below are made for its layout, not for the shipped level 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$gamedir/." "$work/"
cd "$work"
cp "$demo" levels/1.lvl
unset DISPLAY
fail() { echo "$1"; [ -f out.txt ] && cat out.txt; [ -f err.txt ] && cat err.txt; exit 1; }

# The heroine alone, theme 1, a time limit of 1 second, no tutorial, some mana.
printf '\001\0\0\0\003\0\0\0\0\0\0\0\054\0\0\0\234\377\377\377\0\0\0\0\001\0\0\0\001\0\0\0\0\0\0\0\0\144\0\0\0' > timed.lvl
[ "$(stat -c %s timed.lvl)" -eq 41 ] || fail "the timed level is not 41 bytes"

# Little-endian numbers for level files: le32 N (two's complement for negative N), le64 N.
le32() { local n=$(( $1 & 0xFFFFFFFF )); printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((n & 255)) $((n >> 8 & 255)) $((n >> 16 & 255)) $((n >> 24 & 255)))"; }
le64() { le32 "$1"; if [ "$1" -lt 0 ]; then le32 -1; else le32 0; fi; }
# The heroine a few pixels above a row of bricks (128 pixels square, placed by their centre), a star 500 pixels
# to her right at her chest's height; theme 0, no limit, no tutorial, some mana.
{
    le32 32
    le32 3; le32 0; le32 44; le32 -100; le32 0
    le32 6; le32 0; le32 544; le32 -100; le32 0
    for i in $(seq 0 29); do le32 1; le32 1; le32 $(( -1600 + 128 * i )); le32 34; le32 0; done
    le32 0; le64 -1; printf '\0'; le32 100
} > star.lvl
[ "$(stat -c %s star.lvl)" -eq $(( 4 + 32 * 20 + 17 )) ] || fail "the star level is not $(( 4 + 32 * 20 + 17 )) bytes"

# journal LEVEL FRAMES...: the header for LEVEL, then the given frame lines and the end.
journal() {
    local level=$1
    shift
    printf 'kelva-journal 1\nlevel %s\nsha256 %s\nnumber 0\nseed 7\nclock 1000000000\n' "$level" \
        "$(sha256sum "$level" | cut -d' ' -f1)"
    for option in is_french is_help_for_drop is_hair_rendering is_showing_selection is_inertia \
                  is_selecting_all_screen is_enemy_collision; do
        echo "option $option 0"
    done
    echo "window 1024 768"
    echo "start 0 keys= arrows= mouse=0,0 buttons= events="
    for line in "$@"; do echo "$line"; done
    echo "end"
}
still="keys= arrows= mouse=0,0 buttons= events="
escape="frame 10000 keys= arrows= mouse=0,0 buttons= events=%1B"

# expect JOURNAL STATUS LAST-LINE
expect() {
    ./kelva --replay "$1" > out.txt 2> err.txt
    local status=$?
    [ $status -eq "$2" ] || fail "$1: exit status $status, expected $2"
    [ "$(tail -1 out.txt)" = "$3" ] || fail "$1: last line is '$(tail -1 out.txt)', expected '$3'"
}

journal levels/1.lvl "frame 10000 keys= arrows=r mouse=0,0 buttons= events=%1C *200" \
    "frame 10000 keys=d arrows= mouse=300,200 buttons=l events=d *100" "$escape" > alive.journal
expect alive.journal 1 "result: unfinished"
cp out.txt first.txt
expect alive.journal 1 "result: unfinished"
cmp -s out.txt first.txt || fail "two replays of the same journal printed different things"

# Three seconds walking right, two standing while the closing curtain runs: won, in the same time every run.
journal star.lvl "frame 10000 keys= arrows=r mouse=0,0 buttons= events=%1C" \
    "frame 10000 keys= arrows=r mouse=0,0 buttons= events= *299" "frame 10000 $still *200" > star.journal
./kelva --replay star.journal > out.txt 2> err.txt
status=$?
[ $status -eq 0 ] || fail "star.journal: exit status $status, expected 0"
tail -1 out.txt | grep -qx "result: won in [0-9]*\.[0-9][0-9][0-9] s" || fail "star.journal: not won"
cp out.txt first.txt
./kelva --replay star.journal > out.txt 2> err.txt
cmp -s out.txt first.txt || fail "two replays of the winning journal printed different things"

journal timed.lvl "frame 10000 $still *300" "$escape" > timed.journal
expect timed.journal 1 "result: lost"

# A journal that ends while the heroine still lives, without leaving the level.
journal levels/1.lvl "frame 10000 $still *50" > short.journal
expect short.journal 1 "result: unfinished"

# refused MESSAGE ARGUMENTS...: exit status 2, exactly that message on the error stream, nothing played.
refused() {
    local message=$1
    shift
    ./kelva --replay "$@" > out.txt 2> err.txt
    local status=$?
    [ $status -eq 2 ] || fail "exit status $status for '$message', expected 2"
    grep -qxF -- "$message" err.txt || fail "no line '$message'"
    if grep -q "^result:" out.txt; then fail "a refused journal was played"; fi
}

cp timed.lvl changed.lvl
journal changed.lvl "$escape" > changed.journal
printf '\0' >> changed.lvl
digest=$(sha256sum changed.lvl | cut -d' ' -f1)
recorded=$(sha256sum timed.lvl | cut -d' ' -f1)
refused "kelva: changed.journal:3: the level file \"changed.lvl\" has changed since the journal was recorded (SHA-256 $digest, recorded $recorded)" changed.journal
rm changed.lvl
refused "kelva: changed.journal:2: the level file \"changed.lvl\" is missing or unreadable" changed.journal

# A level the game cannot open (its trailer cut off), though it is the very file recorded.
head -c 20 timed.lvl > broken.lvl
journal broken.lvl "$escape" > broken.journal
refused "kelva: broken.journal:2: the game cannot open the level file \"broken.lvl\"" broken.journal

journal levels/1.lvl "frame 10000 $still *3" "frame 300000 $still" "$escape" > slow.journal
refused "kelva: slow.journal:17: frame period out of range: \"300000\"" slow.journal
head -n 16 alive.journal > cut.journal
refused "kelva: cut.journal:17: the journal ends without its \"end\" line (cut short?)" cut.journal
refused "kelva: none.journal: cannot open the journal" none.journal
refused "kelva: unknown option after --replay FILE: --sideways" alive.journal --sideways

for option in --replay --record; do
    ./kelva $option > out.txt 2> err.txt
    status=$?
    [ $status -eq 2 ] || fail "'kelva $option' alone: exit status $status, expected 2"
    grep -q "^kelva: $option needs a journal file name" err.txt || fail "'kelva $option' alone: no message"
done
./kelva --record new.journal missing.lvl > out.txt 2> err.txt
status=$?
[ $status -eq 2 ] || fail "recording a missing level: exit status $status, expected 2"
grep -q "^kelva: cannot open the level file missing.lvl$" err.txt || fail "recording a missing level: no message"
for journal in missing_folder/run.journal levels; do
    ./kelva --record "$journal" levels/1.lvl > out.txt 2> err.txt
    status=$?
    [ $status -eq 2 ] || fail "recording into $journal: exit status $status, expected 2"
    grep -q "^kelva: cannot write the journal $journal " err.txt || fail "recording into $journal: no message"
done
echo "replay: ok"
