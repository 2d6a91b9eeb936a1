#!/usr/bin/env bash
# "cpack -G DEB" in the build folder makes a package of the same install under /usr, whose dependencies name the
# libraries the program links (found by dpkg-shlibdeps).
set -u
build=$1
cd "$build" || exit 1
rm -f kelva_*.deb
cpack -G DEB > cpack.log 2>&1 || { echo "cpack failed"; tail -20 cpack.log; exit 1; }
deb=$(ls kelva_*_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "no package"; exit 1; }
fail() { echo "$1"; dpkg-deb -I "$deb"; exit 1; }
[ "$(dpkg-deb -f "$deb" Package)" = "kelva" ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Section)" = "games" ] || fail "not in games"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libglut libopenal1 libalut0 libpng16-16 libjpeg libxml2 libstdc++6 libc6; do
    echo "$depends" | grep -q "$library" || fail "Depends lacks $library"
done
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | LC_ALL=C sort)
expected="./usr/bin/kelva
./usr/share/applications/kelva.desktop
./usr/share/doc/kelva/changelog.gz
./usr/share/doc/kelva/copyright
./usr/share/icons/hicolor/128x128/apps/kelva.png
./usr/share/icons/hicolor/16x16/apps/kelva.png
./usr/share/icons/hicolor/256x256/apps/kelva.png
./usr/share/icons/hicolor/32x32/apps/kelva.png
./usr/share/icons/hicolor/64x64/apps/kelva.png
./usr/share/kelva/books.xml
./usr/share/kelva/datapack.bin
./usr/share/kelva/designer_times.txt
$(ls game/levels/*.lvl | sed 's|^game/|./usr/share/kelva/|')
./usr/share/lintian/overrides/kelva
./usr/share/man/man6/kelva.6.gz
./usr/share/metainfo/kelva.metainfo.xml"
expected=$(echo "$expected" | LC_ALL=C sort)
[ "$files" = "$expected" ] || fail "package contents differ:
$files"
echo "package: ok ($deb)"
