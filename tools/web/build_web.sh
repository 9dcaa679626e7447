#!/usr/bin/env bash
# Builds the game for the browser into <out>/site: the engine (tessoria.js, tessoria.wasm) linked
# into <out>/cmake/engine, and the engine with threads (with tessoria.worker.js) that a
# cross-origin isolated page runs, linked into <out>/cmake-threads/engine, then packed with the game's data into a static site by
# tools/web/pack_site.py (the start page, the service worker, the packs, compressed copies).
# With --journey it builds the browser journey's game beside it into <out>/journey
# (tests/web_journey), which `make test` plays.
# Usage: tools/web/build_web.sh <desktop build dir> <out dir> [--journey]
# The data and the icons come from the desktop build's content generator (`make web` runs it
# first); the libraries from tools/web/build_libs.sh (and build_libs.sh --threads).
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

THREADS_PREFIX=$CACHE/prefix-threads
for p in "$PREFIX" "$THREADS_PREFIX"; do
  [ -f "$p/toolchain.cmake" ] || { echo "build_web: no $p (run make web-libs)" >&2; exit 1; }
done
[ -f "$DESKTOP/data/songlist.tsf" ] || { echo "build_web: no game data in $DESKTOP/data" >&2; exit 1; }
# shellcheck source=/dev/null
. "$PREFIX/env.sh"

# A build folder from before the engine was linked apart is configured afresh.
if [ -f "$OUT/cmake/CMakeCache.txt" ] && ! grep -q '^TESSORIA_WEB_ENGINE:' "$OUT/cmake/CMakeCache.txt"; then
  rm -rf "$OUT/cmake"
fi
# configure <dir> <prefix> [cmake options]: a build folder against one prefix's libraries.
configure() {
  local dir=$1 prefix=$2
  shift 2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" "$@" >"$dir.configure.log" 2>&1 ||
      { cat "$dir.configure.log" >&2; exit 1; }
  fi
}
configure "$OUT/cmake" "$PREFIX"
configure "$OUT/cmake-threads" "$THREADS_PREFIX" -DTESSORIA_WEB_THREADS=ON
targets=(tessoria)
[ "$JOURNEY" = --journey ] && targets+=(tessoria_journey)
cmake --build "$OUT/cmake" --target "${targets[@]}"
cmake --build "$OUT/cmake-threads" --target "${targets[@]}"

# Debian's python3 has fontTools and brotli (python3-fonttools, python3-brotli).
pack() {
  /usr/bin/python3 "$HERE/pack_site.py" --engine "$1" --engine-threads "$2" --data "$DESKTOP/data" --page "$ROOT/src/platform/web/site" \
    --icons "$DESKTOP/icons/hicolor" --source "$ROOT" --cache "$OUT/pack-cache" --out "$3" "${@:4}"
}
pack "$OUT/cmake/engine" "$OUT/cmake-threads/engine" "$OUT/site"
if [ "$JOURNEY" = --journey ]; then
  pack "$OUT/cmake/journey-engine" "$OUT/cmake-threads/journey-engine" "$OUT/journey"
  # The journey's second build, served over the first to see the update taken whole.
  pack "$OUT/cmake/journey-engine" "$OUT/cmake-threads/journey-engine" "$OUT/journey-next" --stamp next >/dev/null
fi
