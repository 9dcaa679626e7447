#!/usr/bin/env bash
# Builds tools/web/smoke against the browser libraries of build_libs.sh and runs it under node.
# Usage: tools/web/run_smoke.sh [build dir]   (default build/web-smoke)
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
CACHE=${TESSORIA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessoria-web}
PREFIX=$CACHE/prefix
OUT=${1:-build/web-smoke}
FONT=${WEB_SMOKE_FONT:-/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc}

[ -f "$PREFIX/toolchain.cmake" ] || { echo "run_smoke: no $PREFIX (run tools/web/build_libs.sh)" >&2; exit 1; }
# shellcheck source=/dev/null
. "$PREFIX/env.sh"

mkdir -p "$OUT"
cmake -S "$HERE/smoke" -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PREFIX/toolchain.cmake" >"$OUT/configure.log" 2>&1 ||
  { cat "$OUT/configure.log" >&2; exit 1; }
cmake --build "$OUT"

wasm=$OUT/web_smoke.wasm
printf 'web_smoke.wasm: %s bytes\n' "$(stat -c %s "$wasm")"
args=()
if [ -f "$FONT" ]; then args+=("$FONT"); else echo "run_smoke: no $FONT; the glyph check is skipped" >&2; fi
# node 20's fetch cannot load a file path, which emscripten 3.1.6's loader tries first
node --no-experimental-fetch "$OUT/web_smoke.js" "${args[@]}"
