#!/bin/sh
# Checks the layering and the layout of the sources, then builds and runs every test
# twice: a normal build, then an AddressSanitizer + UndefinedBehaviorSanitizer build.
# All must pass.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/install-deps.sh
# Seconds long, before anything is built: every include line within the layering, and
# every file laid out as .clang-format says.
scripts/check-layers.sh
scripts/check-format.sh
jobs=$(nproc 2>/dev/null || echo 4)
# Half the cores for the tests: some play sound and video in real time.
test_jobs=$(( jobs > 2 ? jobs / 2 : 1 ))

run_build() {
    dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure --timeout 300 -j "$test_jobs"
}

run_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTARNIX_SANITIZE=ON
echo "All tests passed in both builds."
