#!/bin/sh
# The layering check on small trees: each case writes one file into an otherwise clean
# tree and expects the check to pass or to fail naming the file's rule.
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run_case <pass|fail> <path> <include line> [expected text]
run_case() {
    expect=$1 path=$2 line=$3 text=${4:-}
    tree="$work/tree"
    rm -rf "$tree"
    mkdir -p "$tree/engine/core" "$tree/engine/graphics"
    printf '#pragma once\n' >"$tree/engine/core/GameString.h"
    printf '#include "engine/core/GameString.h"\n' >"$tree/engine/graphics/Sprite.h"
    mkdir -p "$tree/$(dirname "$path")"
    printf '%s\n' "$line" >>"$tree/$path"
    out=$("$check" "$tree" 2>&1)
    rc=$?
    if [ "$expect" = pass ] && [ $rc -ne 0 ]; then
        echo "FAIL: $path with '$line' should pass:"; echo "$out"; failures=$((failures + 1))
    elif [ "$expect" = fail ] && { [ $rc -eq 0 ] || ! printf '%s\n' "$out" | grep -F "$path:1: " | grep -qF "$text"; }; then
        echo "FAIL: $path with '$line' should fail with '$text', got ($rc):"; echo "$out"; failures=$((failures + 1))
    fi
}

run_case pass engine/graphics/Texture.cpp '#include "engine/core/GameString.h"'
run_case pass game/level/Level.cpp '#include "game/objects/WorldObject.h"'
run_case fail engine/core/GameFile.cpp '#include "engine/graphics/Sprite.h"' 'includes upward'
run_case fail engine/graphics/Sprite.cpp '#include "engine/app/ApplicationManager.h"' 'includes upward'
run_case fail game/objects/Debris.cpp '#include "game/level/Level.h"' 'includes upward'
run_case fail frontend/menu/Menu.cpp '#include "frontend/app/AppState.h"' 'includes upward'
run_case fail engine/sound/SoundLayer.cpp '#include "engine/graphics/Sprite.h"' 'includes sideways'
run_case fail engine/core/GameLog.cpp '#include "tests/support/TempDir.h"' 'production code includes the test tree'
run_case pass platform/window/SdlWindow.cpp '#include <SDL.h>'
run_case pass player/display/MovieDisplay.cpp '#include <SDL.h>'
run_case fail game/objects/Debris.cpp '#include <SDL.h>' 'SDL outside'
run_case fail frontend/app/Main.cpp '#include <SDL2/SDL.h>' 'SDL outside'
run_case fail engine/net/HttpClient.cpp '#include <curl/curl.h>' 'libcurl outside'
run_case fail player/core/Fetch.cpp '#include <curl/curl.h>' 'libcurl outside'
run_case pass engine/sound/SoundLayer.cpp '#include <AL/al.h>'
run_case fail engine/sound/SoundLayer.h '#include <AL/al.h>' 'codec header in a header'
run_case fail game/weapons/Gun.h '#include <vorbis/vorbisfile.h>' 'codec header in a header'
run_case pass platform/music/StreamCore.h '#include <AL/al.h>'
run_case pass player/core/TheoraMovie.h '#include <theora/theora.h>'

if [ $failures -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "all cases passed"
