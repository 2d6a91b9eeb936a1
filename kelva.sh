#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Kelva, and plays it or runs every test.
#   ./kelva.sh play    install what is missing, build, start the game
#   ./kelva.sh test    install what is missing, build, run every test (unit, window, sanitizers, fuzzers)
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)

build_packages=(build-essential cmake pkg-config freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libpng-dev
    libjpeg-dev libxml2-dev zlib1g-dev libopenal-dev libalut-dev libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev
    fonts-dejavu-core fonts-dejavu-extra libfreetype-dev)
run_packages=(xvfb xauth libgl1-mesa-dri)
test_packages=(xdotool clang libclang-rt-14-dev lintian appstream desktop-file-utils)

install_missing() {
    local missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "These Debian packages are missing. Install them, then run this command again:"
        echo "sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}

build() {
    # The game, its tools and assets, and the tests that need them (levels, journals, the program itself); the
    # GoogleTest suite is built and run once, in the sanitizer build below, and the benchmarks only by hand.
    # Optimised as the levels' journals were recorded (-O2), without debugging information: the same machine code,
    # about a quarter quicker to compile.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
        "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" -DKELVA_UNIT_TESTS=OFF -DKELVA_BENCHMARKS=OFF >/dev/null
    cmake --build build -j2
}

# Counts of everything the test command ran, printed as one closing line.
passed=0
failed=0

run_ctest() { # $1: build dir, then extra ctest arguments
    local dir=$1
    shift
    local log
    log=$(mktemp)
    local status=0
    ctest --test-dir "$dir" --output-on-failure -j2 "$@" 2>&1 | tee "$log" || status=1
    local line
    line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1 || true)
    if [ -n "$line" ]; then
        local total bad
        bad=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
        total=$(echo "$line" | sed -E 's/.* failed out of ([0-9]+).*/\1/')
        passed=$((passed + total - bad))
        failed=$((failed + bad))
    else
        failed=$((failed + 1))
    fi
    rm -f "$log"
    count_shard_cases "$dir"
    return $status
}

# A test named *_shard_N_of_M runs a share of a GoogleTest binary's cases in one process: count its cases, not it.
# A passed shard adds the cases it passed; a failed one the cases it failed (at least one, if it crashed).
count_shard_cases() { # $1: build dir whose last ctest run is counted
    local journal=$1/Testing/Temporary/LastTest.log
    [ -f "$journal" ] || return 0
    local counts
    counts=$(awk '
        /^[0-9]+\/[0-9]+ Test: / { name = $3; shard = (name ~ /_shard_[0-9]+_of_[0-9]+$/); ok = 0; bad = 0; next }
        shard && /^\[       OK \] / { ok++ }
        shard && /^\[  FAILED  \] [^ ]+ \(/ { bad++ }
        shard && /^Test Passed\./ { shards_passed++; cases_passed += ok }
        shard && /^Test Failed|^Test (Timeout|SEGFAULT|Exception|Not Run)|^Test Child aborted/ {
            shards_failed++; cases_failed += (bad > 0 ? bad : 1) }
        END { print shards_passed + 0, cases_passed + 0, shards_failed + 0, cases_failed + 0 }' "$journal")
    local shards_passed cases_passed shards_failed cases_failed
    read -r shards_passed cases_passed shards_failed cases_failed <<<"$counts"
    passed=$((passed - shards_passed + cases_passed))
    failed=$((failed - shards_failed + cases_failed))
}

# A private virtual X server for the tests that open a window; stopped when the script ends.
start_virtual_display() {
    local n
    for n in $(seq 90 140); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            break
        fi
    done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
    export DISPLAY=":$n"
    local i
    for i in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && return 0
        sleep 0.1
    done
    echo "The virtual X server did not start"
    exit 1
}

case "${1:-}" in
play)
    install_missing "${build_packages[@]}" "${run_packages[@]}"
    build
    cd build/game
    if [ -z "${DISPLAY:-}" ]; then
        echo "No display: starting the game inside a virtual X server."
        exec xvfb-run -a -s "-screen 0 1024x768x24" ./kelva
    fi
    exec ./kelva
    ;;
test)
    install_missing "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"
    build
    status=0
    start_virtual_display
    run_ctest build || status=1

    # The whole GoogleTest suite under AddressSanitizer and UndefinedBehaviorSanitizer, built by clang together with the
    # fuzz targets (one build for both), and a 10 s run of every fuzzer among its tests. Leaks are checked
    # everywhere but in the window tests, whose OpenGL driver keeps its own allocations until the process ends
    # (tests/CMakeLists.txt). -O1 with line tables only: quick to build, and reports still name file and line. The suite
    # runs as 8 shards, each a process running its share of the cases (starting a process under the sanitizers costs
    # more than most cases); the closing line counts the cases.
    CC=clang CXX=clang++ cmake -S . -B build-asan-fuzz -DCMAKE_BUILD_TYPE=Debug -DKELVA_SANITIZE=ON -DKELVA_FUZZ=ON \
        -DKELVA_ASSETS=OFF -DKELVA_TEST_SHARDS=8 "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" \
        "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" >/dev/null
    cmake --build build-asan-fuzz -j2
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1
    run_ctest build-asan-fuzz || status=1

    echo "Total: $passed passed, $failed failed"
    [ $failed -eq 0 ] && [ $status -eq 0 ]
    ;;
*)
    echo "usage: $0 play|test"
    exit 2
    ;;
esac
