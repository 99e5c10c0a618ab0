#!/bin/sh
# Starts the game program headless in a fresh working folder that holds the generated
# data set: it must write its banner and start-up report to GameLog.txt, open both
# packs, keep its settings in the per-user folder and end with 0 on a close request (the
# termination or the hang-up signal), also one that comes while the movie plays, which
# ends the movie player first; refuse what is not a regular file in place of its
# settings; a fatal error (no video driver, a missing pack) must end in the report on the
# standard error stream and exit code 1, and so must running out of memory, after the
# release step. The game works in its own folder: a copy of it in the fresh folder,
# started from another folder, finds its data there and writes its log there.
#   tarnix_end_to_end.sh GAME DATASET FAILING_ALLOCATION
#   (DATASET: the working folder the build made; FAILING_ALLOCATION: the library that
#   makes one large allocation fail when preloaded)
set -u
game=$1
dataset=$2
failing_allocation=$3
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

# Starts the game, waits until its set-up is done, and closes it with the signal $1
# (TERM by default), which reaches the window as a close request.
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
    kill -"${1:-TERM}" $pid
    wait $pid
    status=$?
    [ $status -eq 0 ] || fail "exit status $status after a close request by SIG${1:-TERM}"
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

# 2. The next run reads them, before the movie and at set-up; a hang-up is a close
#    request as well, with the settings saved at the release.
run_and_close HUP
[ "$(grep -c "Loading Settings File!" GameLog.txt)" -eq 2 ] || fail "settings not read twice"
grep -q "Saving Settings File!" GameLog.txt || fail "settings not saved after a hang-up"
[ "$(wc -c < "$settings")" -eq 821 ] || fail "the settings file is not 821 bytes after the second run"

# 2b. A FIFO in place of the settings file is refused at once (it would hold the start
#     up for ever), and the save at the release puts a real file there; a folder in its
#     place is refused too, and its failed save is logged as such, never as saved.
rm -f "$settings"
mkfifo "$settings"
run_and_close
grep -q "^Settings File Not Read: Not a regular File .*GameSettings.dat!$" GameLog.txt || fail "FIFO not refused"
[ -f "$settings" ] && [ "$(wc -c < "$settings")" -eq 821 ] || fail "no settings file in place of the FIFO"
rm -f "$settings"
mkdir "$settings"
run_and_close
grep -q "^Settings File Not Saved: the old file could not be replaced!$" GameLog.txt || fail "failed save not logged"
grep -q "Saving Settings File!" GameLog.txt && fail "a failed save logged as saved"
rmdir "$settings"

# 3. A fatal error before set-up: without a video driver the start-up report cannot
#    make the graphics system. It is reported as every fatal error is, with exit code 1.
rm -f GameLog.txt
SDL_VIDEODRIVER=nosuchdriver "$game" 2>err.txt
status=$?
[ $status -eq 1 ] || fail "exit status $status after a fatal error"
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
    [ $status -eq 1 ] || fail "exit status $status without $name"
    report="Exception Occured!
File: TarnixApplicationManager
Line: $line
Description: 'File $name Not Found!'"
    grep -A3 "^Exception Occured!" GameLog.txt | head -n 4 > got.txt
    [ "$(cat got.txt)" = "$report" ] || fail "report text without $name"
    grep -q -- "-Maximum VideoMemory Usage" GameLog.txt || fail "no release step before the report without $name"
done
# 4b. Out of memory at set-up: the first allocation of a megabyte or more fails. The
#     release step runs (the settings are saved), then the report, and the exit code is 1.
rm -f GameLog.txt
LD_PRELOAD="$failing_allocation" TARNIX_TEST_FAIL_NEW_BYTES=1000000 ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
    "$game" 2>err.txt
status=$?
[ $status -eq 1 ] || fail "exit status $status when out of memory"
grep -q "^Description: 'Out Of Memory!'$" GameLog.txt || fail "no report when out of memory"
grep -q "Game Exception: Exception Occured!" err.txt || fail "no message box text when out of memory"
release=$(grep -n -m1 -- "-Maximum VideoMemory Usage" GameLog.txt | cut -d: -f1)
report=$(grep -n -m1 "^Exception Occured!$" GameLog.txt | cut -d: -f1)
[ -n "$release" ] && [ "$release" -lt "$report" ] || fail "no release step before the report when out of memory"

# 5. A close request while the movie plays: the game ends its movie player, then itself,
#    before its window opens. A copy of the game runs beside a stand-in player that
#    notes the signal it gets.
mkdir movie
cp "$game" movie/Tarnix
cat > movie/MVNPlayer <<'EOS'
#!/bin/sh
here=$(dirname "$0")
trap 'echo ended > "$here/player-ended.txt"; kill $pid; exit 0' TERM
sleep 60 </dev/null >/dev/null 2>&1 &
pid=$!
echo $$ > "$here/player.txt"
wait $pid
EOS
chmod +x movie/MVNPlayer
for signal in TERM HUP INT; do
    rm -f GameLog.txt movie/GameLog.txt movie/player.txt movie/player-ended.txt
    movie/Tarnix 2>err.txt &
    pid=$!
    i=0
    until [ -s movie/player.txt ]; do
        i=$((i + 1))
        [ $i -gt 200 ] && { kill -KILL $pid; fail "the movie player did not start"; }
        sleep 0.1
    done
    kill -$signal $pid
    wait $pid
    status=$?
    [ $status -eq 0 ] || fail "exit status $status after SIG$signal during the movie"
    [ -f movie/player-ended.txt ] || fail "the movie player was not ended on SIG$signal"
    kill -0 "$(cat movie/player.txt)" 2>/dev/null && fail "the movie player runs on after SIG$signal"
    # (The log is where the game runs: its working folder, or its own folder.)
    cat GameLog.txt movie/GameLog.txt 2>/dev/null | grep -q "^Z-Korvath Started!$" || fail "no banner before the movie"
    cat GameLog.txt movie/GameLog.txt 2>/dev/null | grep -q -- "- Usable AGP Video Memory: " &&
        fail "the game went on to set-up after SIG$signal"
done
echo "ok"
