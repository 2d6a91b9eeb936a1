#!/usr/bin/env bash
# One fuzz target's short run (KELVA_FUZZ_SECONDS, 10 s by default; tests/fuzz/long_run.sh fuzzes for longer) over
# a copy of its corpus (tests/fuzz/corpus/NAME), with the target's own flags from tests/fuzz/NAME.options (the input
# length its files need). No single allocation may pass 256 MiB whatever the
# file. Crash, leak, timeout and out-of-memory inputs are kept in FINDINGS_FOLDER as NAME-*.
# Usage: fuzz.sh TARGET NAME SOURCE_FOLDER FINDINGS_FOLDER
set -u
target=$1
name=$2
source=$3
findings=$4
corpus=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$corpus" "$log"' EXIT
[ -d "$source/tests/fuzz/corpus/$name" ] && cp -r "$source/tests/fuzz/corpus/$name/." "$corpus/"
options=""
[ -f "$source/tests/fuzz/$name.options" ] && options=$(cat "$source/tests/fuzz/$name.options")
mkdir -p "$findings"
seconds=${KELVA_FUZZ_SECONDS:-10}
case "$seconds" in
'' | *[!0-9]*) echo "KELVA_FUZZ_SECONDS must be a number of seconds"; exit 1 ;;
esac
echo "Fuzzing $name for $seconds s"
# shellcheck disable=SC2086
if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=256 -print_final_stats=1 \
    $options -artifact_prefix="$findings/$name-" "$corpus" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$log" || true
    exit 0
fi
tail -40 "$log"
exit 1
