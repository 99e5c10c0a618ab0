#!/bin/sh
# Builds the game and starts it in its working folder (build/release/run).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc 2>/dev/null || echo 4)"
cd build/release/run
exec ./Tarnix "$@"
