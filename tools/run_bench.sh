#!/usr/bin/env bash
# Runs every benchmark program and prints one table of their figures.
set -euo pipefail
build=$1
shopt -s nullglob
printf '%-32s %14s %14s\n' benchmark "real time" "cpu time"
for b in "$build"/bench/*; do
  [ -x "$b" ] || continue
  "$b" --benchmark_format=csv 2>/dev/null | awk -F, 'NR > 1 && $1 !~ /^name/ {
      gsub(/"/, "", $1); printf "%-32s %11.3f %s %11.3f %s\n", $1, $3, $5, $4, $5 }'
done
