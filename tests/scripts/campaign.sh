#!/usr/bin/env bash
# One shipped level's journal replayed with "kelva --replay": it must still win the level it was composed on, in
# the designer's time that TIMES (assets/levels/times.txt) gives for it, when TIMES is named.
# Usage: campaign.sh GAME_FOLDER JOURNAL [TIMES]
set -u
gamedir=$1
journal=$2
times=${3:-}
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
    [ -z "$times" ] && exit 0
    won=$(echo "$result" | sed 's/^result: won in \([0-9]*\)\.\([0-9]*\) s$/\1\2/' | sed 's/^0*//')
    level=$((10#${name%%-*}))
    listed=$(sed 's/#.*//' "$times" | awk -v level="$level" '$1 == level { print $2 }')
    if [ "$listed" = "$won" ]; then
        echo "$name: the designer's time, $won ms, is the one listed"
        exit 0
    fi
    echo "Level $name: the designer's time listed in $times is '${listed:-none}' ms, the journal wins in $won ms."
    echo "Put \"$level $won\" on the level's line of $times."
    exit 1
fi
echo "Level $name: its journal no longer wins it (exit status $status, last line: '$result')."
cat "$err"
echo "If the level or the game changed on purpose, compose the journal again from its route:"
echo "    tools/journal/compose_all.sh build $name"
echo "(or play the level with: build/game/kelva --record assets/levels/$name.journal levels/N.lvl)."
exit 1
