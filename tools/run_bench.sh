#!/usr/bin/env bash
# Runs every benchmark program and prints one table of their figures.
set -uo pipefail
build=$1
shopt -s nullglob
printf '%-34s %14s %14s\n' benchmark "real time" "cpu time"
status=0
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  if ! out=$("$b" --benchmark_format=csv 2>/dev/null); then
    echo "$(basename "$b"): failed" >&2
    status=1
  fi
  printf '%s\n' "$out" | awk -F, 'NR > 1 && $1 !~ /^name/ && NF > 4 {
      gsub(/"/, "", $1); printf "%-34s %11.3f %-2s %11.3f %-2s\n", $1, $3, $5, $4, $5 }'
done
exit $status
