#!/bin/bash
# The long fuzz run (not part of the test command): every fuzz target in turn, on a copy of its corpus, for a given
# number of runs or a given time, whichever ends first; then one line per target with its runs, coverage and
# findings. CPU-heavy: it runs under "nice -n 19", one target at a time.
#
#   tests/fuzz/long_run.sh [-r RUNS] [-t SECONDS] [-b BUILD_DIR] [TARGET...]
#
# RUNS defaults to 1000000, SECONDS (the cap per target) to 3600, BUILD_DIR to build-fuzz (built here if missing).
# Works from any folder. Crash, leak, timeout and out-of-memory inputs go to BUILD_DIR/findings/long-TARGET-*.
set -u
runs=1000000
seconds=3600
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir="$source_dir/build-fuzz"
while getopts "r:t:b:" option; do
    case $option in
    r) runs=$OPTARG ;;
    t) seconds=$OPTARG ;;
    b) build_dir=$(cd "$OPTARG" && pwd) ;;
    *) sed -n '2,9p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

if [ ! -d "$build_dir/tests" ]; then
    CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -DKELVA_FUZZ=ON -DKELVA_ASSETS=OFF >/dev/null || exit 1
fi
nice -n 19 cmake --build "$build_dir" -j2 >/dev/null || exit 1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for program in "$build_dir"/tests/fuzz_*; do
        [ -x "$program" ] && targets+=("${program##*/fuzz_}")
    done
fi

findings_dir="$build_dir/findings"
mkdir -p "$findings_dir"
report=$(mktemp)
printf '%-14s %10s %8s %8s %8s %9s %8s %8s %s\n' target runs seconds cov ft corpus peak_MB slowest_s findings >"$report"
status=0
for name in "${targets[@]}"; do
    program="$build_dir/tests/fuzz_$name"
    [ -x "$program" ] || { echo "no fuzz target $name" >&2; status=1; continue; }
    corpus=$(mktemp -d)
    [ -d "$source_dir/tests/fuzz/corpus/$name" ] && cp -r "$source_dir/tests/fuzz/corpus/$name/." "$corpus/"
    options=""
    [ -f "$source_dir/tests/fuzz/$name.options" ] && options=$(cat "$source_dir/tests/fuzz/$name.options")
    log="$findings_dir/long-$name.log"
    rm -f "$findings_dir/long-$name-"*
    start=$(date +%s)
    echo "Fuzzing $name: up to $runs runs or $seconds s (log in $log)"
    # shellcheck disable=SC2086
    nice -n 19 "$program" -runs="$runs" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb=256 -print_final_stats=1 $options -artifact_prefix="$findings_dir/long-$name-" \
        "$corpus" >"$log" 2>&1
    code=$?
    elapsed=$(($(date +%s) - start))
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
    slowest=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$log" | tail -1)
    last=$(grep -E '^#[0-9]+' "$log" | tail -1)
    cov=$(echo "$last" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
    ft=$(echo "$last" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
    found=$(find "$findings_dir" -maxdepth 1 -name "long-$name-*" ! -name '*.log' | wc -l)
    corpus_size=$(find "$corpus" -type f | wc -l)
    [ "$code" -ne 0 ] && status=1
    printf '%-14s %10s %8s %8s %8s %9s %8s %8s %s\n' "$name" "${executed:-?}" "$elapsed" "${cov:-?}" "${ft:-?}" \
        "$corpus_size" "${peak:-?}" "${slowest:-?}" "$found" >>"$report"
    rm -rf "$corpus"
done
echo
cat "$report"
rm -f "$report"
exit $status
