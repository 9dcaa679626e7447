#!/usr/bin/env bash
# One part of a new player's journey (run inside xvfb_run.sh, which gives a fresh save folder).
# "first" answers the nickname prompt, plays the tutorial and leaves the options (the program
# itself then compares the save file with what the part implies); a second start must then go
# on to the title without asking for a name. A later part ("hard", "autoplay", "lenient") starts
# from the save file the parts before it leave, which the program prepares, and compares the
# file at its end in the same way.
# Usage: journey.sh <part> <test_e2e_journey> <png_check> <picture folder>
set -u
part=$1
journey=$2
png_check=$3
pictures=$4
nickname="Nova Wren"
save="$XDG_DATA_HOME/tessoria/savedata"
failed=0
fail() { echo "journey: $*" >&2; failed=1; }

rm -rf "$pictures"
mkdir -p "$pictures"
# The program waits on the game with frame limits of its own; the time limit only stops a hung run.
TESSORIA_STARTUP_LOG=1 timeout -k 10 900 "$journey" "$part" "$pictures" "$nickname" >"$E2E_WORKDIR/$part.out" 2>"$E2E_WORKDIR/$part.err"
status=$?
cat "$E2E_WORKDIR/$part.err" >&2
[ "$status" -eq 0 ] || fail "the part '$part' failed (status $status)"
[ -f "$save" ] && cp "$save" "$pictures/savedata"

case $part in
first)
    # pf::show_message prints each message on stderr before its box shows.
    grep -qF "Please do not leave blank !" "$E2E_WORKDIR/first.err" || fail "no message for an empty nickname"
    grep -qF "Is it a bit too long? Please reduce from 17 words to 16 words ." "$E2E_WORKDIR/first.err" ||
        fail "no message for a 17-character nickname"
    pictures_wanted="boot dialog result" ;;
hard) pictures_wanted="select_list select_panel select_start play pause title options" ;;
*) pictures_wanted="" ;;
esac
for picture in $pictures_wanted; do
    "$png_check" "$pictures/$picture.png" 0.002 >/dev/null || fail "the picture $picture.png is missing or blank"
done

if [ "$part" = first ]; then
    timeout -k 10 120 "$journey" again "$pictures" "$nickname" >"$E2E_WORKDIR/again.out" 2>"$E2E_WORKDIR/again.err"
    again=$?
    cat "$E2E_WORKDIR/again.err" >&2
    [ "$again" -eq 0 ] || fail "the second start's journey failed (status $again)"
    cat "$E2E_WORKDIR/again.out"
fi

cat "$E2E_WORKDIR/$part.out"
exit "$failed"
