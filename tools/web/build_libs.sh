#!/usr/bin/env bash
# Builds every library the game links for the browser with Debian's emscripten, from Debian's own
# source packages of the versions the desktop build links, into a cache outside the work tree;
# Google Benchmark too, for the benchmark programs under node.
#
# Why it is built this way:
# - Emscripten's ports download from the internet; this machine reaches only Debian's mirror.
#   So the sources come through `apt-get source` with a private sources list (deb-src lines for
#   the machine's own mirror and suites), private lists and cache: the machine's apt
#   configuration is left as it is.
# - Each library is built once into <cache>/pkg/<name>-<version>-<hash>/; the hash covers the
#   compiler version, the flags, the recipe below and the keys of the libraries it builds
#   against, so a changed recipe rebuilds only what it touches. A warm run takes seconds.
# - The libraries are then merged into one prefix (<cache>/prefix: include/, lib/,
#   lib/pkgconfig, lib/cmake) with env.sh and toolchain.cmake for the later emcc build of the game.
#
# - With --threads the same libraries are built for an engine with threads (shared memory needs
#   every object compiled with atomics) into <cache>/prefix-threads; the flag is in each key.
#
# Usage: tools/web/build_libs.sh [--threads]  (cache: ${XDG_CACHE_HOME:-$HOME/.cache}/tessoria-web)
#   TESSORIA_WEB_CACHE=DIR   another cache folder
#   WEB_CFLAGS="-O2"         compile flags for every library (part of the cache key)
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
CACHE=${TESSORIA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessoria-web}
WEB_CFLAGS=${WEB_CFLAGS:--O2}
JOBS=${JOBS:-$(nproc)}
PREFIX=$CACHE/prefix
THREADS=0
if [ "${1:-}" = --threads ]; then
  THREADS=1
  WEB_CFLAGS="$WEB_CFLAGS -pthread"
  PREFIX=$CACHE/prefix-threads
fi

# Debian's /usr/bin/node does not look in Debian's module folder, where emcc's acorn lives.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

for tool in emcc emcmake emconfigure emmake cmake ninja pkg-config apt-get dpkg-source; do
  command -v "$tool" >/dev/null || { echo "build_libs: '$tool' is missing (run: make web-deps)" >&2; exit 1; }
done

# sed, not head: head leaves at its first line, and emcc, still writing, would fail the pipe.
EMCC_VERSION=$(emcc --version 2>/dev/null | sed -n 1p)
EM_TOOLCHAIN=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[ -f "$EM_TOOLCHAIN" ] || EM_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
T0=$(date +%s.%N)
mkdir -p "$CACHE"/{src,pkg,work,logs}

# name | source package | desktop -dev package | libraries it builds against
LIBS=(
  "zlib|zlib|zlib1g-dev|"
  "libpng|libpng1.6|libpng-dev|zlib"
  "freetype|freetype|libfreetype-dev|zlib"
  "libogg|libogg|libogg-dev|"
  "libvorbis|libvorbis|libvorbis-dev|libogg"
  "sdl2|libsdl2|libsdl2-dev|"
  "box2d|box2d|libbox2d-dev|"
  "glm|glm|libglm-dev|"
  "benchmark|benchmark|libbenchmark-dev|"
)
# The benchmark programs run without threads.
if [ "$THREADS" = 1 ]; then unset 'LIBS[${#LIBS[@]}-1]'; fi

log() { printf '%s\n' "$*" >&2; }
short_hash() { sha256sum | cut -c1-10; }
safe() { printf '%s' "$1" | tr ':~+' '_._'; }           # a version as a folder name
upstream() { local v=${1#*:}; printf '%s' "${v%-*}"; }  # 1:1.2.13.dfsg-1 -> 1.2.13.dfsg

# ---- the private apt set-up: source lists only, kept in the cache ------------------------------

APT_DIR=$CACHE/apt
APT_OPTS=(
  -o "Dir::Etc::SourceList=$APT_DIR/sources.list"
  -o "Dir::Etc::SourceParts=$APT_DIR/parts"
  -o "Dir::State::Lists=$APT_DIR/lists"
  -o "Dir::Cache=$APT_DIR/cache"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  -o "Dir::Etc::Preferences=/dev/null" -o "Dir::Etc::PreferencesParts=$APT_DIR/parts"
  -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1"
)
APT_READY=0

apt_ready() {
  [ "$APT_READY" = 1 ] && return 0
  mkdir -p "$APT_DIR"/{parts,lists/partial,cache/archives/partial}
  bash "$HERE/deb_src_lines.sh" > "$APT_DIR/sources.list"
  if [ ! -s "$APT_DIR/sources.list" ]; then
    log "build_libs: no Debian mirror found in /etc/apt/sources.list{,.d/}"; exit 1
  fi
  log "apt: updating the private source lists ($APT_DIR)"
  apt-get "${APT_OPTS[@]}" -qq update >"$CACHE/logs/apt-update.log" 2>&1 ||
    { cat "$CACHE/logs/apt-update.log" >&2; exit 1; }
  APT_READY=1
}

# Source versions the lists name for a package, newest first by dpkg's ordering.
source_versions() {
  local vs=() i j t
  mapfile -t vs < <(apt-cache "${APT_OPTS[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)
  for ((i = 1; i < ${#vs[@]}; i++)); do
    for ((j = i; j > 0; j--)); do
      dpkg --compare-versions "${vs[j-1]}" lt "${vs[j]}" || break
      t=${vs[j]}; vs[j]=${vs[j-1]}; vs[j-1]=$t
    done
  done
  [ ${#vs[@]} -gt 0 ] && printf '%s\n' "${vs[@]}"
  return 0
}

# Downloads and unpacks source package $1 at version $2 into $CACHE/src; 1 when it cannot.
fetch_source() {
  local pkg=$1 ver=$2 dir=$CACHE/src/$1/$(safe "$2")
  [ -f "$dir/.unpacked" ] && return 0
  rm -rf "$dir" && mkdir -p "$dir/dl"
  if ! (cd "$dir/dl" && apt-get "${APT_OPTS[@]}" -q source --download-only "$pkg=$ver") \
      >"$CACHE/logs/fetch-$pkg-$(safe "$ver").log" 2>&1; then
    rm -rf "$dir"; return 1
  fi
  (cd "$dir" && dpkg-source -x dl/*.dsc tree) >>"$CACHE/logs/fetch-$pkg-$(safe "$ver").log" 2>&1 ||
    { rm -rf "$dir"; return 1; }
  touch "$dir/.unpacked"
}

# Picks the source version to build for package $1 whose desktop build links $2 (may be empty):
# that very version when it downloads, else the newest one of the same upstream version that
# does (an old security update may be gone from the mirror, a newer one not yet on it).
# The choice is remembered, so a warm run needs no apt at all. Sets CHOSEN.
CHOSEN=
choose_source() {
  local pkg=$1 linked=$2 memo=$CACHE/src/$1/chosen-$(safe "${2:-candidate}") v
  if [ -f "$memo" ]; then
    v=$(cat "$memo")
    if [ -f "$CACHE/src/$pkg/$(safe "$v")/.unpacked" ]; then CHOSEN=$v; return 0; fi
  fi
  apt_ready
  local tries=()
  [ -n "$linked" ] && tries+=("$linked")
  while read -r v; do
    [ -z "$v" ] && continue
    if [ -z "$linked" ] || [ "$(upstream "$v")" = "$(upstream "$linked")" ]; then tries+=("$v"); fi
  done < <(source_versions "$pkg")
  local seen=" "
  for v in "${tries[@]}"; do
    case $seen in *" $v "*) continue ;; esac
    seen="$seen$v "
    if fetch_source "$pkg" "$v"; then
      printf '%s' "$v" > "$memo"
      CHOSEN=$v; return 0
    fi
    log "apt: $pkg $v does not download; trying another"
  done
  log "build_libs: no source of $pkg${linked:+ $(upstream "$linked")} could be downloaded"
  return 1
}

# ---- recipes: each runs in a fresh copy of the source tree; $STAGE is its install prefix -------
# $DEP_<name> is the install prefix of a library it builds against.

CMAKE_COMMON=()
cmake_common() {
  CMAKE_COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_C_FLAGS_RELEASE=$WEB_CFLAGS -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=$WEB_CFLAGS -DNDEBUG"
    "-DCMAKE_INSTALL_PREFIX=$STAGE" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF)
}

# zlib's own configure script (not autoconf).
recipe_zlib() {
  CFLAGS="$WEB_CFLAGS" emconfigure ./configure --static --prefix="$STAGE"
  emmake make -j"$JOBS" libz.a
  emmake make install
}

recipe_libpng() {
  cmake_common
  emcmake cmake -S . -B _build "${CMAKE_COMMON[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_EXECUTABLES=ON \
    "-DZLIB_INCLUDE_DIR=$DEP_zlib/include" "-DZLIB_LIBRARY=$DEP_zlib/lib/libz.a"
  cmake --build _build -j "$JOBS"
  cmake --install _build
  rm -f "$STAGE"/bin/png-fix-itxt* "$STAGE"/bin/pngfix*
}

# Only the modules a TrueType or OpenType (CFF) font needs; against our zlib, since FreeType's
# own copy of zlib clashes with it at link time (inflateValidate).
recipe_freetype() {
  cat > include/freetype/config/ftmodule.h <<'MODULES'
/* Tessoria's browser build: the drivers for TrueType and OpenType (CFF) fonts. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
  cmake_common
  emcmake cmake -S . -B _build "${CMAKE_COMMON[@]}" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON \
    "-DZLIB_INCLUDE_DIR=$DEP_zlib/include" "-DZLIB_LIBRARY=$DEP_zlib/lib/libz.a"
  cmake --build _build -j "$JOBS"
  cmake --install _build
}

# Autotools: libogg's CMake build finds no 16-bit type under emscripten.
recipe_libogg() {
  [ -x configure ] || autoreconf -fi
  CFLAGS="$WEB_CFLAGS" emconfigure ./configure --host=wasm32-unknown-none --prefix="$STAGE" \
    --disable-shared --enable-static
  emmake make -j"$JOBS"
  emmake make install
}

recipe_libvorbis() {
  [ -x configure ] || autoreconf -fi
  CFLAGS="$WEB_CFLAGS" PKG_CONFIG_LIBDIR="$DEP_libogg/lib/pkgconfig" \
    emconfigure ./configure --host=wasm32-unknown-none --prefix="$STAGE" \
    --disable-shared --enable-static --disable-docs --disable-examples --disable-oggtest \
    --with-ogg="$DEP_libogg"
  emmake make -j"$JOBS" -C lib
  emmake make -C lib install
  emmake make -C include install
  emmake make install-pkgconfigDATA
}

# Single-threaded build: emscripten drivers for video and audio; no threads, no shared objects.
recipe_sdl2() {
  cmake_common
  emcmake cmake -S . -B _build "${CMAKE_COMMON[@]}" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  cmake --build _build -j "$JOBS"
  cmake --install _build
}

recipe_box2d() {
  cmake_common
  emcmake cmake -S . -B _build "${CMAKE_COMMON[@]}" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  cmake --build _build -j "$JOBS"
  cmake --install _build
}

# Header-only: the headers of the source package, and a CMake package like Debian's.
recipe_glm() {
  mkdir -p "$STAGE/include" "$STAGE/lib/cmake/glm"
  cp -a glm "$STAGE/include/glm"
  find "$STAGE/include/glm" -type f ! \( -name '*.hpp' -o -name '*.inl' -o -name '*.h' \) -delete
  cat > "$STAGE/lib/cmake/glm/glmConfig.cmake" <<'CONFIG'
# GLM is header-only: one interface target, as Debian's libglm-dev provides.
get_filename_component(_glm_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_glm_prefix}/include")
endif()
set(GLM_INCLUDE_DIRS "${_glm_prefix}/include")
set(glm_FOUND TRUE)
CONFIG
  printf 'set(PACKAGE_VERSION "%s")\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n' \
    "$(upstream "$SRC_VERSION" | sed 's/+.*//')" > "$STAGE/lib/cmake/glm/glmConfigVersion.cmake"
}

# Google Benchmark, for the benchmark programs under node (tools/web/run_bench_web.sh), not the
# game. Single-threaded like the rest (its benchmarks start no threads) and without its own tests
# (they need GoogleTest); -Werror is off as in Debian's own build, and Debian's patches drop the
# version read from git tags, so the version is passed as debian/rules does.
recipe_benchmark() {
  cmake_common
  emcmake cmake -S . -B _build "${CMAKE_COMMON[@]}" "-DGIT_VERSION=$(upstream "$SRC_VERSION")" \
    -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
    -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_ENABLE_DOXYGEN=OFF -DBENCHMARK_INSTALL_DOCS=OFF \
    -DBENCHMARK_ENABLE_LIBPFM=OFF -DBENCHMARK_USE_BUNDLED_GTEST=OFF -DBENCHMARK_ENABLE_INSTALL=ON
  cmake --build _build -j "$JOBS"
  cmake --install _build
}

# ---- one library: its source and cache key, then its cached build or a new one ------------------

declare -A KEY STAGE_OF LINKED BUILT PKG_OF DEPS_OF
plan_one() {
  local name=$1 pkg=$2 devpkg=$3 deps=$4 linked ver dep depkeys=""
  linked=$(dpkg-query -W -f='${source:Version}' "$devpkg" 2>/dev/null || true)
  choose_source "$pkg" "$linked"; ver=$CHOSEN
  for dep in ${deps//,/ }; do depkeys="$depkeys ${KEY[$dep]}"; done
  KEY[$name]=$name-$(safe "$ver")-$( { printf '%s\n' "$EMCC_VERSION" "$WEB_CFLAGS" "$depkeys";
    declare -f "recipe_$name" cmake_common; } | short_hash)
  STAGE_OF[$name]=$CACHE/pkg/${KEY[$name]}
  LINKED[$name]=${linked:-"(not installed)"}; BUILT[$name]=$ver; PKG_OF[$name]=$pkg; DEPS_OF[$name]=$deps
}

build_one() {
  local name=$1 key=${KEY[$1]} stage=${STAGE_OF[$1]} ver=${BUILT[$1]} dep
  if [ -f "$stage/.built" ]; then log "cached: $key"; return 0; fi
  log "building: $key"
  local t=$(date +%s) logf=$CACHE/logs/$key.log work=$CACHE/work/$key
  rm -rf "$work" "$stage"
  cp -a "$CACHE/src/${PKG_OF[$name]}/$(safe "$ver")/tree" "$work"
  if ! (
      cd "$work"
      export STAGE=$stage SRC_VERSION=$ver
      for dep in ${DEPS_OF[$name]//,/ }; do export "DEP_$dep=${STAGE_OF[$dep]}"; done
      "recipe_$name"
    ) >"$logf" 2>&1; then
    log "build_libs: $name failed; the end of $logf:"; tail -n 40 "$logf" >&2
    rm -rf "$stage"; return 1
  fi
  find "$stage" -name '*.la' -delete
  rm -rf "$stage/share/man" "$stage/share/doc" "$work"
  printf '%s\n' "$ver" > "$stage/.built"
  log "built: $key in $(( $(date +%s) - t )) s"
}

for entry in "${LIBS[@]}"; do
  IFS='|' read -r name pkg devpkg deps <<<"$entry"
  plan_one "$name" "$pkg" "$devpkg" "$deps"
done

# Chains that build side by side (SDL's configure alone takes minutes of checks, one at a time);
# within a chain a library comes after those it builds against.
CHAINS=("zlib libpng freetype" "libogg libvorbis" "sdl2" "box2d glm")
[ "$THREADS" = 1 ] || CHAINS[3]+=" benchmark"
for entry in "${LIBS[@]}"; do
  case " ${CHAINS[*]} " in *" ${entry%%|*} "*) ;; *) log "build_libs: ${entry%%|*} is in no chain"; exit 1 ;; esac
done
build_chain() { local name; for name in $1; do build_one "$name" || return 1; done; }
pids=()
for chain in "${CHAINS[@]}"; do build_chain "$chain" & pids+=($!); done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" = 0 ] || exit 1

# ---- one prefix for the game's build -----------------------------------------------------------

keys=$(for entry in "${LIBS[@]}"; do printf '%s\n' "${KEY[${entry%%|*}]}"; done)
if [ ! -f "$PREFIX/.keys" ] || [ "$(cat "$PREFIX/.keys")" != "$keys" ]; then
  rm -rf "$PREFIX" && mkdir -p "$PREFIX"
  for entry in "${LIBS[@]}"; do
    name=${entry%%|*}; stage=${STAGE_OF[$name]}
    cp -a "$stage/." "$PREFIX/"
  done
  # pkg-config files, CMake packages and *-config scripts name their own install prefix and
  # those of the libraries they were built against
  for entry in "${LIBS[@]}"; do
    stage=${STAGE_OF[${entry%%|*}]}
    { grep -rlIF "$stage" "$PREFIX" || true; } | xargs -r sed -i "s|$stage|$PREFIX|g"
  done
  rm -f "$PREFIX/.built"

  cat > "$PREFIX/env.sh" <<ENV
# Source this before an emcc build against Tessoria's browser libraries (tools/web/build_libs.sh).
export TESSORIA_WEB_PREFIX="$PREFIX"
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
export PKG_CONFIG_PATH=
export NODE_PATH="/usr/share/nodejs\${NODE_PATH:+:\$NODE_PATH}"
# The libraries are static: \`pkg-config --static --cflags --libs sdl2 freetype2 libpng vorbisfile\`
# names their dependencies too; Box2D is -lbox2d. Link notes for the game:
#   -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['\$autoResumeAudioContext','\$dynCall']  (SDL's audio)
#   node runs the output only with --no-experimental-fetch (or link -sWASM_ASYNC_COMPILATION=0).
ENV
  cat > "$PREFIX/toolchain.cmake" <<CMAKE
# A CMake toolchain file for the game's browser build: emscripten's own, plus this prefix.
#   cmake -DCMAKE_TOOLCHAIN_FILE=$PREFIX/toolchain.cmake ...
include("$EM_TOOLCHAIN")
list(APPEND CMAKE_FIND_ROOT_PATH "$PREFIX")
list(APPEND CMAKE_PREFIX_PATH "$PREFIX")
set(ENV{PKG_CONFIG_LIBDIR} "$PREFIX/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# Static libraries: pkg-config must name the private dependencies (zlib, ogg, vorbis) too.
set(PKG_CONFIG_ARGN "--static" CACHE STRING "")
CMAKE
  printf '%s\n' "$keys" > "$PREFIX/.keys"
fi

{
  printf '%-10s %-28s %s\n' library "desktop build links" "built for the browser"
  for entry in "${LIBS[@]}"; do
    name=${entry%%|*}
    printf '%-10s %-28s %s\n' "$name" "${LINKED[$name]}" "${BUILT[$name]}"
  done
} | tee "$PREFIX/versions.txt"

printf '\nprefix: %s (source %s/env.sh)\n' "$PREFIX" "$PREFIX"
awk -v t0="$T0" -v t1="$(date +%s.%N)" 'BEGIN { printf "done in %.1f s\n", t1 - t0 }'
