#!/usr/bin/env bash
# "kelva --createdatapack a.png b.wav" writes the exact archive and exits 0 without a window;
# the option is recognised only as the exact first argument.
set -u
kelva=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'abc' > a.png
: > b.wav
env -u DISPLAY "$kelva" --createdatapack a.png b.wav > out.txt 2>&1
status=$?
[ $status -eq 0 ] || { echo "exit status $status"; cat out.txt; exit 1; }
expected=$(printf 'a.png\0\003\0\0\0abcb.wav\0\0\0\0\0' | od -An -tx1)
actual=$(od -An -tx1 datapack.bin)
[ "$expected" = "$actual" ] || { echo "archive differs:"; echo "$actual"; exit 1; }
[ "$(stat -c %s datapack.bin)" -eq 23 ] || { echo "archive is not 23 bytes"; exit 1; }

# An empty list gives an empty archive.
rm datapack.bin
env -u DISPLAY "$kelva" --createdatapack > /dev/null 2>&1 || { echo "empty list failed"; exit 1; }
[ -f datapack.bin ] && [ ! -s datapack.bin ] || { echo "empty list did not give an empty archive"; exit 1; }

# Another case, or a second position, is not the option: the game starts (and here stops on the missing pack).
rm datapack.bin
for args in "--CreateDataPack a.png" "play --createdatapack a.png"; do
    env -u DISPLAY "$kelva" $args > out.txt 2>&1
    grep -q "booting" out.txt || { echo "'$args' did not start the game"; cat out.txt; exit 1; }
    [ ! -e datapack.bin ] || { echo "'$args' built an archive"; exit 1; }
done
echo "createdatapack: ok"
