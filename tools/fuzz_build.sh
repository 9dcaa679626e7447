#!/usr/bin/env bash
# Configures (once) and builds every fuzz target with clang into a build folder of their own.
# Usage: tools/fuzz_build.sh <source dir> <fuzz build dir>
set -euo pipefail
src=$1
out=$2
if [ ! -f "$out/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSORIA_FUZZ=ON
fi
cmake --build "$out" --target fuzz_all
