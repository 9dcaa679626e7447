#!/usr/bin/env bash
# A data folder without font.ttf: the game must name the file and exit with a non-zero status.
# Runs without any X server through SDL's offscreen driver, where no message box can block.
# Usage: missing_font.sh <tessoria> <data folder>
set -u
game=$1
data=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tessoria-nofont.XXXXXX")
trap 'rm -rf "$work"' EXIT

cp -r "$data" "$work/data"
rm -f "$work/data/font.ttf"
XDG_DATA_HOME="$work/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TESSORIA_DATA="$work/data" \
    TESSORIA_QUIT_AFTER=600 timeout 60 "$game" 2>"$work/err"
status=$?
cat "$work/err" >&2
if [ "$status" -eq 0 ]; then
    echo "missing_font: the game exited 0 without its font" >&2
    exit 1
fi
if [ "$status" -eq 124 ]; then
    echo "missing_font: the game did not exit" >&2
    exit 1
fi
grep -q "font.ttf" "$work/err" || { echo "missing_font: no message names font.ttf" >&2; exit 1; }
