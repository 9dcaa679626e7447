#!/usr/bin/env bash
# The journeys of a new player (run inside xvfb_run.sh, which gives a fresh save folder): the
# first start answers the nickname prompt and plays a whole first session (the program itself
# then compares the save file with what the session implies); a second start must go on to the
# title without asking for a name.
# Usage: journey.sh <test_e2e_journey> <png_check> <picture folder>
set -u
journey=$1
png_check=$2
pictures=$3
nickname="Nova Wren"
save="$XDG_DATA_HOME/tessoria/savedata"
failed=0
fail() { echo "journey: $*" >&2; failed=1; }

rm -rf "$pictures"
mkdir -p "$pictures"
TESSORIA_STARTUP_LOG=1 timeout -k 10 900 "$journey" first "$pictures" "$nickname" >"$E2E_WORKDIR/first.out" 2>"$E2E_WORKDIR/first.err"
first=$?
cat "$E2E_WORKDIR/first.err" >&2
[ "$first" -eq 0 ] || fail "the first start's journey failed (status $first)"

# pf::show_message prints each message on stderr before its box shows.
grep -qF "Please do not leave blank !" "$E2E_WORKDIR/first.err" || fail "no message for an empty nickname"
grep -qF "Is it a bit too long? Please reduce from 17 words to 16 words ." "$E2E_WORKDIR/first.err" ||
    fail "no message for a 17-character nickname"

[ -f "$save" ] && cp "$save" "$pictures/savedata"

for picture in boot dialog result select_list select_panel select_start play pause title options; do
    "$png_check" "$pictures/$picture.png" 0.002 >/dev/null || fail "the picture $picture.png is missing or blank"
done

timeout -k 10 55 "$journey" again "$pictures" "$nickname" >"$E2E_WORKDIR/again.out" 2>"$E2E_WORKDIR/again.err"
again=$?
cat "$E2E_WORKDIR/again.err" >&2
[ "$again" -eq 0 ] || fail "the second start's journey failed (status $again)"

cat "$E2E_WORKDIR/first.out" "$E2E_WORKDIR/again.out"
exit "$failed"
