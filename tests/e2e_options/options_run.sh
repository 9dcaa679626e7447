#!/usr/bin/env bash
# Runs the options journey (inside xvfb_run.sh) from a save file with a stored name, one
# finished play and the Japanese language, then checks that its three screenshots show a frame.
# Usage: options_run.sh <e2e_options_journey> <png_check> <folder to keep the screenshots in>
set -u
program=$1
png_check=$2
keep=$3

mkdir -p "$XDG_DATA_HOME/tessoria"
cat >"$XDG_DATA_HOME/tessoria/savedata" <<'SAVE'
[player]
playername=Nova
language=0
[achieve]
playtimes=1
SAVE

shots="$E2E_WORKDIR/shots"
# The journey waits on the game with frame limits of its own; the time limit only stops a hung run.
timeout 560 "$program" "$shots"
status=$?
if [ "$status" -ne 0 ]; then
    echo "options_run: the journey exited with status $status" >&2
    exit 1
fi
for shot in title player_data options_list; do
    # Texts, lines and bars light a fair share of each of these screens.
    "$png_check" "$shots/$shot.png" 0.1 || { echo "options_run: the screenshot $shot.png is blank" >&2; exit 1; }
done
mkdir -p "$keep" && cp "$shots"/title.png "$shots"/player_data.png "$shots"/options_list.png "$keep/"
exit 0
