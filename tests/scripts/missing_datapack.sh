#!/usr/bin/env bash
# Without "datapack.bin" the game stops with the exact report and status 1, before opening a window.
set -u
kelva=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
env -u DISPLAY "$kelva" > out.txt 2> err.txt
status=$?
[ $status -eq 1 ] || { echo "exit status $status, expected 1"; cat out.txt err.txt; exit 1; }
grep -q "^Kelva's world booting$" out.txt || { echo "no booting line"; cat out.txt; exit 1; }
head -1 err.txt | grep -q "^ERROR : The program aborted unexpectedly. Please send these informations to the developing team for debug:$" \
    || { echo "report header differs"; cat err.txt; exit 1; }
grep -q "^Program version: 1.6$" err.txt || { echo "no version line"; cat err.txt; exit 1; }
grep -q "^Message: Datapack file missing: datapack.bin$" err.txt || { echo "no message line"; cat err.txt; exit 1; }
if grep -q "^Condition: " err.txt; then echo "a missing file has no condition line"; exit 1; fi
echo "missing datapack: ok"
