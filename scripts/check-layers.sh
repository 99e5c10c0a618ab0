#!/bin/sh
# Checks every include line of the sources against the layering the build relies on:
#  - a folder includes only folders below it in the order below (never one above it,
#    never a sibling of the same rank); production code never includes the test tree;
#  - SDL and libcurl only in platform/ (SDL 1.2 also in the movie player, player/);
#  - no OpenAL, vorbis, ogg or theora header included from a header outside platform/
#    and the movie player, so that the game and the front end compile none of them.
# Usage: scripts/check-layers.sh [top of the tree]. Prints each offending line and
# exits 1 when there is one; 0 otherwise.
set -eu
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top"

find platform engine game frontend player tools bench tests \
    \( -name build -o -name corpus \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print 2>/dev/null |
LC_ALL=C sort |
xargs -r awk '
# Lower ranks sit lower. A file belongs to the longest folder of the table its path
# starts with; folders not in the table (tests/, bench/) may include any layer.
BEGIN {
    rank["platform/system"] = 0
    rank["platform/http"] = 1
    rank["platform/input"] = 1
    rank["platform/music"] = 1
    rank["platform/window"] = 1
    rank["platform/render"] = 2
    rank["engine/core"] = 10
    rank["engine/graphics"] = 11
    rank["engine/input"] = 11
    rank["engine/net"] = 11
    rank["engine/sound"] = 11
    rank["engine/app"] = 12
    rank["engine/diagnostics"] = 12
    rank["player/core"] = 14
    rank["player/display"] = 15
    rank["player"] = 16
    rank["game/hud"] = 20
    rank["game/objects"] = 21
    rank["game/weapons"] = 22
    rank["game/player"] = 23
    rank["game/enemies/mines"] = 24
    rank["game/enemies/walkers"] = 24
    rank["game/enemies/egyptian"] = 25
    rank["game/enemies/space"] = 25
    rank["game/enemies/underground"] = 25
    rank["game/level"] = 26
    rank["game/manager"] = 27
    rank["frontend/persist"] = 30
    rank["frontend/menu"] = 31
    rank["frontend/menus"] = 32
    rank["frontend/screens"] = 33
    rank["frontend/demo"] = 34
    rank["frontend/app"] = 35
    rank["tools"] = 50
    rank["tools/sampledata"] = 51
    rank["tools/autopilot"] = 52
    rank["tools/demo"] = 53
    bad = 0
}

function folder_of(path,    best, f) {
    best = ""
    for (f in rank)
        if (index(path, f "/") == 1 && length(f) > length(best))
            best = f
    return best
}

function report(what) {
    printf "%s:%d: %s: %s\n", FILENAME, FNR, what, $0
    bad = 1
}

FNR == 1 {
    from = folder_of(FILENAME)
    header = FILENAME ~ /\.h$/
    sdl_ok = FILENAME ~ /^(tests\/)?(platform|player)\//
    curl_ok = FILENAME ~ /^(tests\/)?platform\//
    codec_header_ok = FILENAME ~ /^(tests\/)?(platform|player)\// || FILENAME ~ /^tools\//
}

/^[ \t]*#[ \t]*include[ \t]*"/ {
    inc = $0
    sub(/^[^"]*"/, "", inc)
    sub(/".*$/, "", inc)
    if (from == "")
        next
    if (index(inc, "tests/") == 1) {
        report("production code includes the test tree")
        next
    }
    to = folder_of(inc)
    if (to == "" || to == from)
        next
    if (rank[to] > rank[from])
        report("includes upward (" from " is below " to ")")
    else if (rank[to] == rank[from])
        report("includes sideways (" from " and " to " are one layer)")
}

/^[ \t]*#[ \t]*include[ \t]*</ {
    inc = $0
    sub(/^[^<]*</, "", inc)
    sub(/>.*$/, "", inc)
    if (inc ~ /^SDL/ && !sdl_ok)
        report("SDL outside platform/ and the movie player")
    else if (inc ~ /^curl\// && !curl_ok)
        report("libcurl outside platform/")
    else if (header && inc ~ /^(AL|vorbis|ogg|theora)\// && !codec_header_ok)
        report("an audio or video codec header in a header outside platform/ and the movie player")
}

END { exit bad }
' || { echo "check-layers: the includes above break the layering (see scripts/check-layers.sh)." >&2; exit 1; }
