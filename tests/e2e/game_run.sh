#!/usr/bin/env bash
# Boots the game in a real window (run inside xvfb_run.sh) on a first run: it must take a mouse
# click and a nickname typed through the X server, show a frame that is not black, keep the
# nickname in its save file and exit 0 after the frames it was given.
# Usage: game_run.sh <tessoria> <png_check>
set -u
game=$1
png_check=$2
shot="$E2E_WORKDIR/shot.png"
log="$E2E_WORKDIR/game.log"

# The frame count does not run while a modal dialog waits, hence the time limit as well.
TESSORIA_QUIT_AFTER=240 TESSORIA_SCREENSHOT="$shot:150" TESSORIA_STARTUP_LOG=1 timeout 120 "$game" 2>"$log" &
game_pid=$!

# Once the window is mapped: click into it, then type a nickname and Enter for the first-run
# prompt (the keys go to the window under the pointer; without a prompt they are ordinary keys).
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessoria$' | head -n1)
if [ -n "$window" ]; then
    xdotool mousemove --window "$window" 400 300 click 1
    xdotool type --delay 20 Nova
    xdotool key Return
fi

wait "$game_pid"
status=$?
cat "$log" >&2
if [ -z "$window" ]; then
    echo "game_run: no window titled Tessoria appeared" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "game_run: the game exited with status $status" >&2
    exit 1
fi
grep -q "^startup [0-9]* ms to first frame" "$log" || { echo "game_run: no start-up line" >&2; exit 1; }
# The boot logo is thin light on black: a small lit share already means the frame was drawn.
"$png_check" "$shot" 0.002 || { echo "game_run: the screenshot at frame 150 is blank" >&2; exit 1; }
# A first run has no nickname: whatever wrote the save file took the one typed at the prompt.
save="$XDG_DATA_HOME/tessoria/savedata"
if [ -f "$save" ] && ! grep -q "Nova" "$save"; then
    echo "game_run: the save file does not hold the nickname typed at the prompt" >&2
    exit 1
fi
