#!/usr/bin/env bash
# Runs the calibration journey (inside xvfb_run.sh) from a save file with a stored name, then
# checks that its screenshots show a frame and keeps them.
# Usage: calibration_run.sh <e2e_calibration_journey> <png_check> <folder to keep the screenshots in>
set -u
program=$1
png_check=$2
keep=$3

mkdir -p "$XDG_DATA_HOME/tessoria"
printf '[player]\nplayername=Nova\nlanguage=2\n[achieve]\nplaytimes=3\n' >"$XDG_DATA_HOME/tessoria/savedata"

shots="$E2E_WORKDIR/shots"
timeout 450 "$program" "$shots"
status=$?
if [ "$status" -ne 0 ]; then
    echo "calibration_run: the journey exited with status $status" >&2
    exit 1
fi
for shot in listening listen_done seeing options_offset result_timing not_lined_up; do
    "$png_check" "$shots/$shot.png" 0.02 || { echo "calibration_run: the screenshot $shot.png is blank" >&2; exit 1; }
done
mkdir -p "$keep" && cp "$shots"/*.png "$keep"/
