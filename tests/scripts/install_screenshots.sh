#!/usr/bin/env bash
# Makes the README's pictures: the main menu and the first level, from the built game under a private virtual X
# server, half size. Usage: install_screenshots.sh GAME_FOLDER OUTPUT_FOLDER (needs Xvfb, xdotool, ImageMagick).
set -u
gamedir=$1
output=$2
work=$(mktemp -d)
for n in $(seq 150 199); do [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] && break; done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=":$n"
for i in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
mkdir -p "$output"
"$gamedir/kelva" --userdir "$work/player" > "$work/out.txt" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --pid $pid --name "^Kelva's world$" | head -1)
[ -n "$window" ] || { echo "no window"; cat "$work/out.txt"; exit 1; }
sleep 1
xdotool windowfocus "$window" 2>/dev/null
xdotool key Escape
for i in $(seq 1 200); do grep -q "^Loading main menu" "$work/out.txt" && break; sleep 0.1; done
sleep 1
shoot() { import -window root -crop 1024x768+0+0 -resize 50% -colors 128 "$output/$1"; }
shoot menu.png
xdotool key Return
sleep 0.5
xdotool key Down Return
for i in $(seq 1 200); do grep -q "^Loading level" "$work/out.txt" && break; sleep 0.1; done
sleep 2
shoot level.png
xdotool key Escape    # the pause
sleep 0.5
xdotool key Down Down Return
sleep 1
xdotool key Escape
for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
echo "screenshots written to $output"
