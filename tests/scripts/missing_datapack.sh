#!/usr/bin/env bash
# A program with no shipped data beside it (nor installed) stops with status 1 before opening a window, and its
# message names the folders it looked in.
set -u
kelva=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/elsewhere"
cp "$kelva" "$work/bin/kelva"
installed=$(strings "$kelva" | grep -m1 '/share/kelva$')
if [ -n "$installed" ] && [ -f "$installed/datapack.bin" ]; then
    echo "the game is installed in $installed: nothing to test here"
    exit 0
fi
cd "$work/elsewhere"
env -u DISPLAY HOME="$work" XDG_DATA_HOME="$work/xdg" "$work/bin/kelva" > out.txt 2> err.txt
status=$?
[ $status -eq 1 ] || { echo "exit status $status, expected 1"; cat out.txt err.txt; exit 1; }
grep -q "^Kelva's world booting$" out.txt || { echo "no booting line"; cat out.txt; exit 1; }
grep -q "^kelva: cannot find the game's data (datapack.bin, books.xml and levels/). Looked in: $work/bin $work/bin/../share/kelva " err.txt \
    || { echo "the message does not say where it looked"; cat err.txt; exit 1; }
[ ! -e "$work/xdg" ] || { echo "the player's folder was made without the game's data"; exit 1; }
[ -z "$(ls -A "$work/elsewhere" | grep -v -e out.txt -e err.txt)" ] || { echo "files written"; exit 1; }
echo "missing data: ok"
