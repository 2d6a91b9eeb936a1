#!/usr/bin/env bash
# Composes the journal of every shipped level (or of the levels named) from its route, on the levels of a build,
# and prints each level's winning time: the designer's time.
# Usage: tools/journal/compose_all.sh BUILD_FOLDER [NN-name ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: tools/journal/compose_all.sh BUILD_FOLDER [NN-name ...]}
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
    echo "$name: $line"
    echo "$line" | grep -q '^result: won' || status=1
done
exit $status
