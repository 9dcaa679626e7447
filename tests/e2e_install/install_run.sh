#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed game from another working
# directory (run inside xvfb_run.sh): it must find its data beside its bin folder, draw, and exit
# 0. A second start with the installed font removed must fail on the font even though the build
# tree still has one, which shows that the installed copy is the one read. Also checks the
# installed desktop entry, icon, font licence and chart tool.
# Usage: install_run.sh <cmake> <build folder> <png_check>
set -u
cmake=$1
build=$2
png_check=$3
prefix="$E2E_WORKDIR/prefix"
fail() { echo "install_run: $*" >&2; exit 1; }

# The test's install must not replace the manifest of a real `make install` (it lists what to
# remove when uninstalling).
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp "$manifest" "$E2E_WORKDIR/manifest.kept"
restore_manifest() {
    if [ -f "$E2E_WORKDIR/manifest.kept" ]; then cp "$E2E_WORKDIR/manifest.kept" "$manifest"
    else rm -f "$manifest"; fi
}
"$cmake" --install "$build" --prefix "$prefix" >"$E2E_WORKDIR/install.log" 2>&1
status=$?
cp "$manifest" "$E2E_WORKDIR/manifest.made" 2>/dev/null
restore_manifest
[ "$status" -eq 0 ] || { cat "$E2E_WORKDIR/install.log" >&2; fail "cmake --install exited with $status"; }
grep -qx "$prefix/bin/tessoria" "$E2E_WORKDIR/manifest.made" || fail "the install manifest does not list bin/tessoria"

for f in bin/tessoria bin/tsbtool; do
    [ -x "$prefix/$f" ] || fail "$f is not installed"
done
data="$prefix/share/tessoria"
for f in font.ttf font-LICENSE songlist.tsf sprites/manifest.tsv shaders/shader0.frag system_sound/title.ogg; do
    [ -s "$data/$f" ] || fail "share/tessoria/$f is missing or empty"
done
chart=$(find "$data/bitmap" -name '*.tsb' | sort | head -n1)
[ -n "$chart" ] || fail "no chart is installed"
"$prefix/bin/tsbtool" check "$chart" >/dev/null || fail "the installed tsbtool does not pass $chart"

entry="$prefix/share/applications/tessoria.desktop"
[ -f "$entry" ] || fail "the desktop entry is not installed"
for line in Type=Application Name=Tessoria Exec=tessoria Icon=tessoria; do
    grep -qx "$line" "$entry" || fail "the desktop entry has no line $line"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the desktop entry does not validate"
fi
icon="$prefix/share/icons/hicolor/256x256/apps/tessoria.png"
[ -f "$icon" ] || fail "the 256x256 icon is not installed"
size=$("$png_check" "$icon" 0.3) || fail "the icon is not a readable PNG with a drawn face: $size"
[[ "$size" == 256x256,* ]] || fail "the 256x256 icon measures $size"

# A player with a nickname, so the first-run prompt does not hold the frames.
mkdir -p "$XDG_DATA_HOME/tessoria"
printf '[player]\nplayername=Nova\n' >"$XDG_DATA_HOME/tessoria/savedata"

shot="$E2E_WORKDIR/shot.png"
(cd / && env -u TESSORIA_DATA TESSORIA_QUIT_AFTER=150 TESSORIA_SCREENSHOT="$shot:120" \
    timeout 60 "$prefix/bin/tessoria") 2>"$E2E_WORKDIR/game.log"
status=$?
[ "$status" -eq 0 ] || { cat "$E2E_WORKDIR/game.log" >&2; fail "the installed game exited with $status"; }
"$png_check" "$shot" 0.002 || fail "the installed game's screenshot at frame 120 is blank"

rm "$data/font.ttf"
(cd / && env -u TESSORIA_DATA SDL_VIDEODRIVER=offscreen TESSORIA_QUIT_AFTER=150 \
    timeout 60 "$prefix/bin/tessoria") 2>"$E2E_WORKDIR/nofont.log"
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "without its installed font the game exited with $status"
grep -q "font.ttf" "$E2E_WORKDIR/nofont.log" || fail "without its installed font no message names font.ttf"
exit 0
