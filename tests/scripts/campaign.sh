#!/usr/bin/env bash
# One shipped level's journal replayed with "kelva --replay", judged by its kind (its name):
#   NN-name.journal           must still win the level it was composed on, in the designer's time that TIMES
#                             (assets/levels/times.txt) gives for it, when TIMES is named;
#   NN-name.skip-WHAT.journal a route that leaves a set piece or a trick out: must NOT win;
#   NN-name.secrets.journal   the "100 %" run: must win and find every secret of the level.
# Usage: campaign.sh GAME_FOLDER JOURNAL [TIMES]
set -u
gamedir=$1
journal=$2
times=${3:-}
name=$(basename "${journal%.journal}")
level_name=${name%%.*}
case "$name" in
    *.*.*) kind=unknown ;;
    *.skip-?*) kind=skip ;;
    *.secrets) kind=secrets ;;
    *.*) kind=unknown ;;
    *) kind=win ;;
esac
if [ "$kind" = unknown ]; then
    echo "$name.journal: unknown kind of journal; expected NN-name.journal, NN-name.skip-WHAT.journal or" \
         "NN-name.secrets.journal"
    exit 1
fi
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
unset DISPLAY
"$gamedir/kelva" --replay "$journal" > "$out" 2> "$err"
status=$?
result=$(tail -1 "$out")
recompose() {
    echo "If the level or the game changed on purpose, compose the journal again from its route:"
    echo "    tools/journal/compose_all.sh build $name"
}
if [ "$kind" = skip ]; then
    # Exit status 2 is a journal that cannot be replayed at all (changed level, damaged file): not a proof.
    if [ $status -eq 2 ] || ! echo "$result" | grep -q '^result: '; then
        echo "Level $level_name: the skip journal $name could not be replayed (exit status $status, last line: '$result')."
        cat "$err"
        recompose
        exit 1
    fi
    if echo "$result" | grep -q '^result: won'; then
        echo "Level $level_name: the skip journal $name WINS the level ($result): what it leaves out is not needed."
        echo "Make the level need it (no placed star that wins without it), then compose the journal again."
        exit 1
    fi
    echo "$name: $result (not won, as it must be)"
    exit 0
fi
if [ $status -eq 0 ] && echo "$result" | grep -qx "result: won in [0-9]*\.[0-9][0-9][0-9] s"; then
    echo "$name: $result"
    if [ "$kind" = secrets ]; then
        found=$(grep -E '^secrets: [0-9]+ of [0-9]+$' "$out" | tail -1)
        if [ -z "$found" ]; then
            echo "Level $level_name: the secrets journal $name wins, but the replay printed no 'secrets: N of M' line."
            exit 1
        fi
        n=$(echo "$found" | awk '{ print $2 }')
        m=$(echo "$found" | awk '{ print $4 }')
        if [ "$n" != "$m" ] || [ "$m" -eq 0 ]; then
            echo "Level $level_name: the secrets journal $name wins but finds $n of the level's $m secrets; it must find them all."
            exit 1
        fi
        echo "$name: $found"
        exit 0
    fi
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
echo "Level $level_name: its journal $name no longer wins it (exit status $status, last line: '$result')."
cat "$err"
recompose
echo "(or play the level with: build/game/kelva --record assets/levels/$name.journal levels/N.lvl)."
exit 1
