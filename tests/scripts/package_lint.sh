#!/usr/bin/env bash
# The Debian package as Debian's own checkers see it: lintian on the .deb, desktop-file-validate on the desktop
# entry and appstreamcli on the AppStream description must report nothing. A checker that is not installed is
# skipped (named on the output); with none of them installed the test is skipped (status 77).
# Usage: package_lint.sh BUILD_FOLDER SOURCE_FOLDER
set -u
build=$1
source=$2
ran=0
failed=0

report() {
    local name=$1 output=$2
    if [ -n "$output" ]; then
        echo "$name reports:"
        echo "$output"
        failed=1
    else
        echo "$name: clean"
    fi
}

if command -v desktop-file-validate > /dev/null; then
    ran=1
    report desktop-file-validate "$(desktop-file-validate "$source/assets/kelva.desktop" 2>&1)"
else
    echo "desktop-file-validate not installed (package desktop-file-utils): skipped"
fi

if command -v appstreamcli > /dev/null; then
    ran=1
    # --no-net: the screenshots' URLs are where the project publishes them, not fetched here.
    output=$(appstreamcli validate --no-net --pedantic --no-color "$build/kelva.metainfo.xml" 2>&1)
    status=$?
    # A clean file gives only the line saying so.
    output=$(echo "$output" | grep -v '^✔ Validation was successful\.$')
    [ $status -eq 0 ] || output="exit status $status
$output"
    report appstreamcli "$output"
else
    echo "appstreamcli not installed (package appstream): skipped"
fi

if command -v lintian > /dev/null; then
    ran=1
    packages=$(mktemp -d)
    trap 'rm -rf "$packages"' EXIT
    (cd "$build" && cpack -G DEB -B "$packages" > "$packages/cpack.log" 2>&1) ||
        { echo "cpack failed"; tail -20 "$packages/cpack.log"; exit 1; }
    deb=$(ls "$packages"/kelva_*.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || { echo "cpack made no package"; exit 1; }
    # Errors, warnings and pedantic remarks (informational tags are advice, not faults); the package's own
    # overrides explain what is accepted. Lintian's warning about being run as root is no remark on the package.
    report lintian "$(lintian --pedantic --tag-display-limit 0 "$deb" 2>&1 |
        grep -v '^running with root privileges is not recommended!$')"
    # The explained exceptions are the package's own overrides, each with its reason.
    dpkg-deb -c "$deb" | grep -q '\./usr/share/lintian/overrides/kelva$' || { echo "no lintian overrides file"; failed=1; }
else
    echo "lintian not installed: skipped"
fi

[ $ran -eq 1 ] || exit 77
exit $failed
