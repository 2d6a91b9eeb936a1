#!/bin/bash
# The soak (not part of the test command): builds kelva_soak and plays a level for 30 minutes of game time on the
# manual clock, printing the resident memory every game minute. With -s it builds and runs it under AddressSanitizer
# and UndefinedBehaviorSanitizer instead (memory then only reported: the sanitizers' own bookkeeping grows).
#
#   tests/soak/run_soak.sh [-s] [-m MINUTES] [-l LEVEL_FILE]
#
# The level defaults to the shipped first level when a build made it, else the demo level of the fuzz corpus.
# Works from any folder; CPU-heavy, so it runs under "nice -n 19".
set -u
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
minutes=30
sanitize=0
level=""
while getopts "sm:l:" option; do
    case $option in
    s) sanitize=1 ;;
    m) minutes=$OPTARG ;;
    l) level=$(cd "$(dirname "$OPTARG")" && pwd)/$(basename "$OPTARG") ;;
    *) sed -n '2,9p' "$0"; exit 2 ;;
    esac
done
if [ -z "$level" ]; then
    level="$source_dir/build/game/levels/1.lvl"
    [ -f "$level" ] || level="$source_dir/tests/fuzz/corpus/level/demo_level.lvl"
fi

if [ $sanitize -eq 1 ]; then
    build_dir="$source_dir/build-sanitize"
    flags=(-DKELVA_SANITIZE=ON -DKELVA_ASSETS=OFF)
    # A small quarantine keeps the sanitizer's memory near the program's own.
    export ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
    build_dir="$source_dir/build"
    flags=()
fi
cmake -S "$source_dir" -B "$build_dir" "${flags[@]}" >/dev/null || exit 1
nice -n 19 cmake --build "$build_dir" -j2 --target kelva_soak >/dev/null || exit 1

echo "Soak: $minutes game minutes of $level ($([ $sanitize -eq 1 ] && echo sanitizers || echo plain build))"
# The whole output is kept: the game's own "Loading level" lines show that the trips to the menu go back in.
log="$build_dir/soak.log"
start=$(date +%s)
KELVA_SOAK_MINUTES=$minutes KELVA_SOAK_LEVEL="$level" nice -n 19 "$build_dir/tests/kelva_soak" 2>&1 | tee "$log" |
    grep -E '^(minute|growth|[0-9]+ restarts)|FAILED|PASSED|Failure|Expected|Which is|ERROR|SUMMARY|runtime error'
status=${PIPESTATUS[0]}
echo "Levels loaded (\"Loading level\" lines, the first entry, restarts, trips back in and wins): $(grep -c '^Loading level' "$log")"
echo "Real time: $(($(date +%s) - start)) s; exit status $status; whole output in $log"
exit "$status"
