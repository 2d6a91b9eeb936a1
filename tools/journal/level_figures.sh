#!/usr/bin/env bash
# The figures of every shipped journal (or of the journals named), from "kelva --replay JOURNAL --stats" on the
# levels of a build: one block per journal, its "stat NAME VALUE" lines and its result line.
# Usage: tools/journal/level_figures.sh BUILD_FOLDER [NAME ...]   (NAME: 07-the-coloured-stair, 07-x.skip-puzzle...)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: tools/journal/level_figures.sh BUILD_FOLDER [NAME ...]}
shift
if [ $# -eq 0 ]; then
    set -- $(cd assets/levels && ls *.journal | sed 's/\.journal$//')
fi
journals=$(pwd)/assets/levels
cd "$build/game"
for name in "$@"; do
    echo "$name:"
    (unset DISPLAY; ./kelva --replay "$journals/$name.journal" --stats 2>&1 || true) | grep -E '^(stat |secrets: |result: |kelva: )' |
        sed 's/^/    /'
done
