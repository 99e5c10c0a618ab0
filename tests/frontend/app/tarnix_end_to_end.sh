#!/bin/sh
# Starts the game program headless in a fresh working folder: it must write its
# banner to GameLog.txt and end with 0 on a close request; a fatal error must end in
# the report on the standard error stream, still with exit code 0.
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null TARNIX_MESSAGEBOX=stderr TARNIX_ASSUME_FOREGROUND=1
export XDG_DATA_HOME="$work/userdata"
fail() { echo "FAIL: $*"; echo "--- GameLog.txt"; cat GameLog.txt 2>/dev/null; echo "--- stderr"; cat err.txt 2>/dev/null; exit 1; }

banner='Z-Korvath Started!
==================
Morvane Studios: Z-Korvath Demo
v1.2 demo'

# 1. A run that is closed: SIGTERM reaches the window as a close request.
"$game" 2>err.txt &
pid=$!
i=0
until grep -q "v1.2 demo" GameLog.txt 2>/dev/null; do
    i=$((i + 1))
    [ $i -gt 200 ] && { kill -KILL $pid; fail "no banner after 20 s"; }
    sleep 0.1
done
sleep 0.5
kill -0 $pid 2>/dev/null || fail "the game ended before it was closed"
kill -TERM $pid
wait $pid
status=$?
[ $status -eq 0 ] || fail "exit status $status after a close request"
[ "$(head -n 4 GameLog.txt)" = "$banner" ] || fail "banner"
grep -q -- "-Maximum VideoMemory Usage" GameLog.txt || fail "no release line"

# 2. A fatal error during set-up: no video driver.
rm -f GameLog.txt
SDL_VIDEODRIVER=nosuchdriver "$game" 2>err.txt
status=$?
[ $status -eq 0 ] || fail "exit status $status after a fatal error"
report="Exception Occured!
File: GameWindow
Line: 361
Description: 'Registering window class failed!'"
grep -q "Game Exception: Exception Occured!" err.txt || fail "no message box text"
grep -A3 "^Exception Occured!" GameLog.txt | head -n 4 > got.txt
[ "$(cat got.txt)" = "$report" ] || fail "report text in the log"
echo "ok"
