#!/usr/bin/env bash
# Builds the game for the browser into <out>/site: the engine (tessoria.js, tessoria.wasm) linked
# into <out>/cmake/engine, then packed with the game's data into a static site by
# tools/web/pack_site.py (the start page, the service worker, the packs, compressed copies).
# With --journey it builds the browser journey's game beside it into <out>/journey
# (tests/web_journey), which `make test` plays.
# Usage: tools/web/build_web.sh <desktop build dir> <out dir> [--journey]
# The data and the icons come from the desktop build's content generator (`make web` runs it
# first); the libraries from tools/web/build_libs.sh.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
CACHE=${TESSORIA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessoria-web}
PREFIX=$CACHE/prefix
DESKTOP=$(cd "${1:?desktop build dir}" && pwd)
OUT=${2:?out dir}
JOURNEY=${3:-}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

[ -f "$PREFIX/toolchain.cmake" ] || { echo "build_web: no $PREFIX (run make web-libs)" >&2; exit 1; }
[ -f "$DESKTOP/data/songlist.tsf" ] || { echo "build_web: no game data in $DESKTOP/data" >&2; exit 1; }
# shellcheck source=/dev/null
. "$PREFIX/env.sh"

# A build folder from before the engine was linked apart is configured afresh.
if [ -f "$OUT/cmake/CMakeCache.txt" ] && ! grep -q '^TESSORIA_WEB_ENGINE:' "$OUT/cmake/CMakeCache.txt"; then
  rm -rf "$OUT/cmake"
fi
if [ ! -f "$OUT/cmake/build.ninja" ]; then
  cmake -S "$ROOT" -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PREFIX/toolchain.cmake" >"$OUT/configure.log" 2>&1 ||
    { cat "$OUT/configure.log" >&2; exit 1; }
fi
targets=(tessoria)
[ "$JOURNEY" = --journey ] && targets+=(tessoria_journey)
cmake --build "$OUT/cmake" --target "${targets[@]}"

# Debian's python3 has fontTools and brotli (python3-fonttools, python3-brotli).
pack() {
  /usr/bin/python3 "$HERE/pack_site.py" --engine "$1" --data "$DESKTOP/data" --page "$ROOT/src/platform/web/site" \
    --icons "$DESKTOP/icons/hicolor" --source "$ROOT" --cache "$OUT/pack-cache" --out "$2" "${@:3}"
}
pack "$OUT/cmake/engine" "$OUT/site"
if [ "$JOURNEY" = --journey ]; then
  pack "$OUT/cmake/journey-engine" "$OUT/journey"
  # The journey's second build, served over the first to see the update taken whole.
  pack "$OUT/cmake/journey-engine" "$OUT/journey-next" --stamp next >/dev/null
fi
