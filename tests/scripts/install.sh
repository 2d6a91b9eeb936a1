#!/usr/bin/env bash
# "cmake --install" into a scratch prefix gives exactly the expected tree; the installed program, started from
# another folder, finds its data, writes the player's files into $XDG_DATA_HOME/kelva and nowhere else; a game
# folder left by an older run hands its "saves.bin" over once. Needs DISPLAY.
set -u
build=$1
gamedir=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "$1"; [ -f "$work/out.txt" ] && cat "$work/out.txt"; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > /dev/null || fail "cmake --install failed"
expected="bin/kelva
share/applications/kelva.desktop
share/doc/kelva/changelog.gz
share/doc/kelva/copyright
share/icons/hicolor/128x128/apps/kelva.png
share/icons/hicolor/16x16/apps/kelva.png
share/icons/hicolor/256x256/apps/kelva.png
share/icons/hicolor/32x32/apps/kelva.png
share/icons/hicolor/64x64/apps/kelva.png
share/kelva/books.xml
share/kelva/datapack.bin
share/kelva/designer_times.txt
$(cd "$gamedir" && ls levels/*.lvl | sed 's|^|share/kelva/|')
share/lintian/overrides/kelva
share/man/man6/kelva.6.gz
share/metainfo/kelva.metainfo.xml"
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$(echo "$expected" | LC_ALL=C sort)" ] || fail "installed tree differs:
$actual"
grep -q '^Exec=kelva$' "$prefix/share/applications/kelva.desktop" || fail "the desktop entry does not start kelva"
grep -q '^Icon=kelva$' "$prefix/share/applications/kelva.desktop" || fail "the desktop entry has no icon"

"$prefix/bin/kelva" --version > "$work/out.txt" 2>&1 || fail "--version failed"
grep -q '^kelva 1.6$' "$work/out.txt" || fail "--version does not print the version"
"$prefix/bin/kelva" --help > "$work/out.txt" 2>&1 || fail "--help failed"
grep -q -- '--userdir DIR' "$work/out.txt" || fail "--help does not name --userdir"

# run PROGRAM [ARGUMENTS]: from $work/elsewhere with a private HOME and XDG_DATA_HOME, through the intro, into the
# options and "Back" (which writes the settings), then out of the menu.
run() {
    rm -rf "$work/elsewhere" "$work/home" "$work/xdg"
    mkdir -p "$work/elsewhere" "$work/home" "$work/xdg"
    (cd "$work/elsewhere" && HOME=$work/home XDG_DATA_HOME=$work/xdg exec "$@" > "$work/out.txt" 2>&1) &
    pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --pid $pid --name "^Kelva's world$" | head -1)
    [ -n "$window" ] || fail "no window"
    sleep 1
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key Escape # the intro
    for i in $(seq 1 200); do grep -q "^Loading main menu" "$work/out.txt" && break; sleep 0.1; done
    sleep 0.5
    xdotool key Down Down Return
    sleep 0.5
    xdotool key Return
    sleep 0.5
    # The menu may already be closing: a key sent to a window going away is no failure.
    xdotool key --window "$window" Escape 2>/dev/null
    for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null && fail "Escape from the menu did not end the program"
    wait $pid
    local status=$?
    pid=
    [ $status -eq 0 ] || fail "exit status $status, expected 0"
}

before=$(cd "$prefix" && find . | LC_ALL=C sort)
run "$prefix/bin/kelva"
[ "$(od -An -tx1 "$work/xdg/kelva/saves.bin" | tr -d ' \n')" = "0100000000000000" ] \
    || fail "no fresh saves.bin in the player's folder"
[ -f "$work/xdg/kelva/config.xml" ] || fail "the settings were not written into the player's folder"
[ -d "$work/xdg/kelva/user_levels" ] || fail "no user_levels in the player's folder"
# The graphics driver may keep a shader cache in ~/.cache: that is not the game's.
written=$(cd "$work" && find elsewhere home -mindepth 1 -not -path 'home/.cache*')
[ -z "$written" ] || fail "files written outside the player's folder: $written"
[ "$(cd "$prefix" && find . | LC_ALL=C sort)" = "$before" ] || fail "the installed tree was written to"

# --userdir: a folder named from where the game was started, used instead of $XDG_DATA_HOME/kelva.
run "$prefix/bin/kelva" --userdir mine
[ -f "$work/elsewhere/mine/saves.bin" ] && [ -f "$work/elsewhere/mine/config.xml" ] \
    || fail "--userdir mine: the player's files are not in elsewhere/mine"
[ ! -e "$work/xdg/kelva" ] || fail "--userdir mine: the default folder was made too"

# A build folder from an older run: its best times are taken over once, then left alone.
cp -r "$gamedir/." "$work/game/"
printf '\002\0\0\0\150\020\0\0\0\0\0\0' > "$work/game/saves.bin"
run "$work/game/kelva"
cmp -s "$work/game/saves.bin" "$work/xdg/kelva/saves.bin" || fail "the old saves.bin was not taken over"
grep -q "^Took over $work/game/saves.bin" "$work/out.txt" || fail "the take-over is not said"
echo "install: ok"
