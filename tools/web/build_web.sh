#!/usr/bin/env bash
# Builds the game for the browser into <out>/site: index.html, tessoria.js, tessoria.wasm and
# tessoria.data (the data folder as a preloaded package).
# With --journey it builds the browser journey's game beside it into <out>/journey
# (tests/web_journey), which `make test` plays.
# Usage: tools/web/build_web.sh <desktop build dir> <out dir> [--journey]
# The data comes from the desktop build's content generator (`make web` runs it first); the
# libraries from tools/web/build_libs.sh.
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

mkdir -p "$OUT/site"
if [ ! -f "$OUT/cmake/build.ninja" ]; then
  cmake -S "$ROOT" -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PREFIX/toolchain.cmake" \
    -DTESSORIA_WEB_DATA="$DESKTOP/data" -DTESSORIA_WEB_SITE="$OUT/site" >"$OUT/configure.log" 2>&1 ||
    { cat "$OUT/configure.log" >&2; exit 1; }
fi
cmake --build "$OUT/cmake" --target tessoria
cp "$ROOT/src/platform/web/index.html" "$OUT/site/index.html"
if [ "$JOURNEY" = --journey ]; then
  cmake --build "$OUT/cmake" --target tessoria_journey
  cp "$ROOT/src/platform/web/index.html" "$OUT/journey/index.html"
fi
du -ab "$OUT/site" | sort -k2 | awk '{ printf "%10d  %s\n", $1, $2 }'
