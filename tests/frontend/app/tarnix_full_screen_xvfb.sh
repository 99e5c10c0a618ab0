#!/bin/sh
# Full screen, the default on a first start, on an X server of 1280 x 720 without and
# with a window manager: the window must cover the display and show the whole 800 x 600
# picture scaled to 960 x 720, centred between black bars. Checked on a screenshot of
# the X server. Skips (77) when Xvfb or the screenshot tools are missing; the case with
# a window manager is skipped when openbox is missing.
#   tarnix_full_screen_xvfb.sh GAME DATASET
set -u
game=$1
dataset=$2
for tool in Xvfb xwd xwininfo; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (xvfb, x11-apps, x11-utils)"; exit 77; }
done
work=$(mktemp -d)
server=
manager=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill -KILL $game_pid 2>/dev/null
    [ -n "$manager" ] && kill $manager 2>/dev/null
    [ -n "$server" ] && kill $server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp -R "$dataset/Data" "$work/Data"
cp "$game" "$work/Tarnix"
export SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null TARNIX_MESSAGEBOX=stderr TARNIX_ASSUME_FOREGROUND=1
fail() { echo "FAIL ($mode): $*"; cat "$work/GameLog.txt" 2>/dev/null | tail -20; exit 1; }

# The colour at x, y of an xwd screenshot as six hex digits.
pixel() {
    set -- "$1" "$2" $(od -An -tu4 --endian=big -N100 "$3")
    # Fields: header size, ..., byte order (8th), ..., bytes per line (13th), ..., colours (20th).
    x=$1 y=$2 size=$3 order=${10} line=${15} colours=${22}
    off=$((size + colours * 12 + y * line + x * 4))
    set -- $(od -An -tx1 -j$off -N4 "$work/shot.xwd")
    if [ "$order" -eq 0 ]; then echo "$3$2$1"; else echo "$2$3$4"; fi
}

# Prints what is wrong with the display now, nothing when all is right.
check_screen() {
    geometry=$(xwininfo -root -tree | grep "Z-Korvath Demo" | grep -o '[0-9]*x[0-9]*+[0-9-]*+[0-9-]*' | head -n 1)
    [ "$geometry" = "1280x720+0+0" ] || { echo "the window is $geometry, not over the display"; return; }
    xwd -root -silent > "$work/shot.xwd" || { echo "no screenshot"; return; }
    for point in "40 360" "150 100" "1130 600" "1270 360"; do
        [ "$(pixel $point "$work/shot.xwd")" = "000000" ] || { echo "no black bar at $point"; return; }
    done
    # The picture's own corners, its title and its bottom row: all on the display.
    lit=0
    for point in "165 5" "1114 5" "640 5" "165 714" "1114 714" "640 360"; do
        [ "$(pixel $point "$work/shot.xwd")" = "000000" ] || lit=$((lit + 1))
    done
    [ $lit -ge 5 ] || echo "the picture does not fill 160..1120 x 0..720 ($lit of 6 points lit)"
}

run_case() {
    mode=$1
    rm -rf "$work/user" "$work/GameLog.txt" "$work/display"
    export XDG_DATA_HOME="$work/user"
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    server=$!
    i=0
    until [ -s "$work/display" ]; do
        i=$((i + 1)); [ $i -gt 100 ] && fail "Xvfb did not start"; sleep 0.1
    done
    export DISPLAY=":$(cat "$work/display")"
    if [ "$mode" = "window manager" ]; then
        openbox >/dev/null 2>&1 &
        manager=$!
        sleep 1
    fi
    "$work/Tarnix" 2>"$work/err.txt" &
    game_pid=$!
    i=0
    until grep -q -- "- Usable AGP Video Memory: " "$work/GameLog.txt" 2>/dev/null; do
        i=$((i + 1)); [ $i -gt 600 ] && fail "set-up not done after 60 s"; sleep 0.1
    done
    # The window manager and the game's first frames may take a while on a busy
    # machine: the checks are repeated for up to 15 s before they count as failed.
    i=0
    while :; do
        i=$((i + 1))
        problem=$(check_screen)
        [ -z "$problem" ] && break
        [ $i -gt 30 ] && fail "$problem"
        sleep 0.5
    done
    kill -TERM $game_pid
    wait $game_pid
    game_pid=
    [ -n "$manager" ] && kill $manager 2>/dev/null
    manager=
    kill $server
    wait $server 2>/dev/null
    server=
    echo "ok: $mode"
}

run_case "no window manager"
if command -v openbox >/dev/null 2>&1; then
    run_case "window manager"
else
    echo "SKIP: openbox is not installed; only the case without a window manager ran"
fi
