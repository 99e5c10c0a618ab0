#!/bin/sh
# Builds what the game needs (the game, the movie player and the sample data) and
# starts it; it works in its own folder, build/release/run.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc 2>/dev/null || echo 4)" --target Tarnix MVNPlayer sample_data
exec build/release/run/Tarnix "$@"
