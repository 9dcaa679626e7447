#!/usr/bin/env bash
# Plays the tutorial by autoplay in a real window (run inside xvfb_run.sh): the program must exit
# 0 after the play switched to the result with every note hit that an update met in its window
# (at any frame rate a note that a stalled frame jumped over is no fault of the play; with none
# the score is 100 %), and the screenshots at 3, 10 and 30 s into the song must show the field.
# Usage: tutorial_run.sh <tutorial_autoplay> <png_check> [folder to keep the screenshots in]
set -u
program=$1
png_check=$2
keep=${3:-}
moments=(3000 10000 30000)
log="$E2E_WORKDIR/play.log"

# The tutorial runs about 50 s; the time limit only stops a hung run.
TESSORIA_STARTUP_LOG=1 timeout 300 "$program" "$E2E_WORKDIR" "${moments[@]}" >"$log" 2>&1
status=$?
cat "$log" >&2
if [ "$status" -ne 0 ]; then
    echo "tutorial_run: the program exited with status $status" >&2
    exit 1
fi
line=$(grep "^result HIT" "$log")
read -r _ _ hit _ count _ score _ _ _ unmet _ <<<"$line"
if [ -z "$line" ] || [ $((hit + unmet)) -ne "$count" ] || { [ "$unmet" -eq 0 ] && [ "$score" != "100.00" ]; }; then
    echo "tutorial_run: autoplay did not hit every note an update met: \"$line\"" >&2
    exit 1
fi
for f in "${moments[@]}"; do
    shot="$E2E_WORKDIR/shot$f.png"
    [ -f "$shot" ] || { echo "tutorial_run: no screenshot at $f ms of the song" >&2; exit 1; }
    # The field's lanes, notes and HUD light a good part of the screen.
    "$png_check" "$shot" 0.05 || { echo "tutorial_run: the screenshot at $f ms of the song is blank" >&2; exit 1; }
    [ -n "$keep" ] && mkdir -p "$keep" && cp "$shot" "$keep/"
done
exit 0
