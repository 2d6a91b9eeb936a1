#!/usr/bin/env bash
# Fails when a file of game/world includes one of game/editor, or when World.cpp reaches 480 lines (it holds the
# level's frame: play, pause, clock, HUD order and editing hooks; its clock and HUD are the next to move out).
set -u
game=$1
found=$(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](editor/|\.\./editor/)' "$game"/world/*.hpp "$game"/world/*.cpp)
if [ -n "$found" ]; then
    echo "game/world includes the editor:"
    echo "$found"
    exit 1
fi
# Also by bare name: a file of game/editor included without its folder.
for header in "$game"/editor/*.hpp; do
    name=$(basename "$header")
    if grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]$name[\">]" "$game"/world/*.hpp "$game"/world/*.cpp; then
        echo "game/world includes $name of the editor"
        exit 1
    fi
done
lines=$(wc -l < "$game/world/World.cpp")
if [ "$lines" -ge 480 ]; then
    echo "game/world/World.cpp has $lines lines (fewer than 480 expected)"
    exit 1
fi
echo "game/world includes nothing of game/editor; World.cpp has $lines lines"
