#!/usr/bin/env bash
# One shipped level's journal replayed with "kelva --replay": it must still win the level it was composed on.
# Usage: campaign.sh GAME_FOLDER JOURNAL
set -u
gamedir=$1
journal=$2
name=$(basename "${journal%.journal}")
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
unset DISPLAY
"$gamedir/kelva" --replay "$journal" > "$out" 2> "$err"
status=$?
result=$(tail -1 "$out")
if [ $status -eq 0 ] && echo "$result" | grep -qx "result: won in [0-9]*\.[0-9][0-9][0-9] s"; then
    echo "$name: $result"
    exit 0
fi
echo "Level $name: its journal no longer wins it (exit status $status, last line: '$result')."
cat "$err"
echo "If the level or the game changed on purpose, compose the journal again from its route:"
echo "    tools/journal/compose_all.sh build $name"
echo "(or play the level with: build/game/kelva --record assets/levels/$name.journal levels/N.lvl)."
exit 1
