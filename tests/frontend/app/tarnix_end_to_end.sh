#!/bin/sh
# Starts the game program headless in a fresh working folder that holds the generated
# data set: it must write its banner and start-up report to GameLog.txt, open both
# packs, keep its settings in the per-user folder and end with 0 on a close request; a
# fatal error (no video driver, a missing pack) must end in the report on the standard
# error stream, still with exit code 0. The game works in its own folder: a copy of it
# in the fresh folder, started from another folder, finds its data there and writes
# its log there.
#   tarnix_end_to_end.sh GAME DATASET   (DATASET: the working folder the build made)
set -u
game=$1
dataset=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
[ -f "$dataset/Data/2DArtd.mvt" ] && [ -f "$dataset/Data/Z-KorvathSFXd.mvk" ] || {
    echo "FAIL: no generated data set in $dataset"; exit 1; }
cp -R "$dataset/Data" "$work/Data"
cp "$game" "$work/Tarnix"
game="$work/Tarnix"
mkdir "$work/elsewhere"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null TARNIX_MESSAGEBOX=stderr TARNIX_ASSUME_FOREGROUND=1
export XDG_DATA_HOME="$work/userdata"
fail() { echo "FAIL: $*"; echo "--- GameLog.txt"; cat GameLog.txt 2>/dev/null; echo "--- stderr"; cat err.txt 2>/dev/null; exit 1; }

banner='Z-Korvath Started!
==================
Morvane Studios: Z-Korvath Demo
v1.2 demo'

settings="$XDG_DATA_HOME/Morvane Studios ZKorvath Demo/GameSettings.dat"

# Starts the game, waits until its set-up is done, and closes it: SIGTERM reaches the
# window as a close request.
run_and_close() {
    rm -f GameLog.txt
    (cd elsewhere && exec "$game") 2>err.txt &
    pid=$!
    i=0
    until grep -q -- "- Usable AGP Video Memory: " GameLog.txt 2>/dev/null; do
        i=$((i + 1))
        [ $i -gt 200 ] && { kill -KILL $pid; fail "set-up not done after 20 s"; }
        sleep 0.1
    done
    sleep 0.5
    kill -0 $pid 2>/dev/null || fail "the game ended before it was closed"
    # In its main loop with both packs open (each stays open for the whole run).
    for pack in Data/2DArtd.mvt Data/Z-KorvathSFXd.mvk; do
        ls -l /proc/$pid/fd 2>/dev/null | grep -q -- "$work/$pack\$" || { kill -KILL $pid; fail "$pack is not open"; }
    done
    kill -TERM $pid
    wait $pid
    status=$?
    [ $status -eq 0 ] || fail "exit status $status after a close request"
    [ -e elsewhere/GameLog.txt ] && fail "the log was written where the game was started"
}

# 1. The first run: banner, start-up report, settings saved at the release.
run_and_close
[ "$(head -n 4 GameLog.txt)" = "$banner" ] || fail "banner"
grep -q "^- DirectX Version: 0.0$" GameLog.txt || fail "no DirectX line in the report"
grep -q "^- Windows Version: Linux " GameLog.txt || fail "no system line in the report"
grep -q "^- Total Physical Memory: [0-9]* MB ([0-9]* Bytes)$" GameLog.txt || fail "no memory line in the report"
grep -q "Loading Settings File!" GameLog.txt && fail "a settings file was read on the first run"
grep -q "Exception Occured!" GameLog.txt && fail "a fatal error on the generated data"
grep -q -- "-Maximum VideoMemory Usage" GameLog.txt || fail "no release line"
grep -q "Saving Settings File!" GameLog.txt || fail "settings not saved"
# It ran on the main menu: the screen's pictures were loaded and are released at the end.
for sprite in "MVHugeSprite 'MenuStarGate'" "MVSprite 'SBackTileable'" "MVSprite 'Exit_h'"; do
    grep -q "Released $sprite" GameLog.txt || fail "the main menu was not loaded ($sprite)"
done
[ "$(wc -c < "$settings")" -eq 821 ] || fail "the settings file is not 821 bytes"

# 2. The next run reads them, before the movie and at set-up.
run_and_close
[ "$(grep -c "Loading Settings File!" GameLog.txt)" -eq 2 ] || fail "settings not read twice"
[ "$(wc -c < "$settings")" -eq 821 ] || fail "the settings file is not 821 bytes after the second run"

# 3. A fatal error before set-up: without a video driver the start-up report cannot
#    make the graphics system. It is reported as every fatal error is, with exit code 0.
rm -f GameLog.txt
SDL_VIDEODRIVER=nosuchdriver "$game" 2>err.txt
status=$?
[ $status -eq 0 ] || fail "exit status $status after a fatal error"
report="Exception Occured!
File: MVNDiagnosticsAndSystemInfo
Line: 79
Description: 'Could not create IDirect3D8'"
grep -q "Game Exception: Exception Occured!" err.txt || fail "no message box text"
grep -A3 "^Exception Occured!" GameLog.txt | head -n 4 > got.txt
[ "$(cat got.txt)" = "$report" ] || fail "report text in the log"

# 4. A fatal error at set-up: each pack missing in turn ends in its report.
for case in "2DArtd.mvt:77" "Z-KorvathSFXd.mvk:79"; do
    name=${case%:*}
    line=${case#*:}
    mv "Data/$name" "Data/$name.away"
    rm -f GameLog.txt
    "$game" 2>err.txt
    status=$?
    mv "Data/$name.away" "Data/$name"
    [ $status -eq 0 ] || fail "exit status $status without $name"
    report="Exception Occured!
File: TarnixApplicationManager
Line: $line
Description: 'File $name Not Found!'"
    grep -A3 "^Exception Occured!" GameLog.txt | head -n 4 > got.txt
    [ "$(cat got.txt)" = "$report" ] || fail "report text without $name"
    grep -q -- "-Maximum VideoMemory Usage" GameLog.txt || fail "no release step before the report without $name"
done
echo "ok"
