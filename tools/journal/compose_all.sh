#!/usr/bin/env bash
# Composes the journal of every shipped level's route (or of the routes named) on the levels of a build, and
# prints each one's result; for a level's own route (NN-name.route) its winning time is the designer's time.
# The kinds of route, told by the name: NN-name.route must win; NN-name.skip-WHAT.route leaves a set piece or a
# trick out and must NOT win; NN-name.secrets.route (the "100 %" run) must win (the campaign test also checks that
# it finds every secret). The exit status is 1 when any of them ends otherwise.
# Usage: tools/journal/compose_all.sh BUILD_FOLDER [NAME ...]   (NAME: 07-the-coloured-stair, 07-x.skip-puzzle...)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: tools/journal/compose_all.sh BUILD_FOLDER [NAME ...]}
shift
cmake --build "$build" -j2 --target kelva_compose levels datapack books >/dev/null
if [ $# -eq 0 ]; then
    set -- $(cd assets/levels && ls *.route | sed 's/\.route$//')
fi
status=0
for name in "$@"; do
    route=assets/levels/$name.route
    line=$("$build/tools/journal/kelva_compose" "$build/game" "$route" "assets/levels/$name.journal" 2>&1 |
           grep -E '^result:|\.route:[0-9]+:' || true)
    case "$name" in
        *.skip-?*)
            if echo "$line" | grep -q '^result: not won'; then
                echo "$name: $line (a skip route: fine)"
            else
                echo "$name: $line (a skip route must NOT win)"
                status=1
            fi ;;
        *)
            echo "$name: $line"
            echo "$line" | grep -q '^result: won' || status=1 ;;
    esac
done
exit $status
