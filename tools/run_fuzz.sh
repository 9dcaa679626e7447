#!/usr/bin/env bash
# Runs every built fuzz target (or the ones named) for the given seconds with its seed corpus;
# fails on a finding. Run from the source folder (the seed corpora are fuzz/corpus/<name>).
# Usage: tools/run_fuzz.sh <fuzz build dir> <seconds> [fuzz_<name>...]
set -euo pipefail
build=$1
seconds=$2
shift 2
shopt -s nullglob
if [ $# -gt 0 ]; then
  targets=()
  for name in "$@"; do
    [ -x "$build/fuzz/$name" ] || { echo "fuzz: $name is not built in $build/fuzz" >&2; exit 1; }
    targets+=("$build/fuzz/$name")
  done
else
  targets=("$build"/fuzz/fuzz_*)
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets built" >&2
  exit 1
fi
passed=0
failed=0
for t in "${targets[@]}"; do
  [ -x "$t" ] || continue
  name=$(basename "$t")
  corpus_seed="fuzz/corpus/${name#fuzz_}"
  work="$build/corpus/${name#fuzz_}"
  mkdir -p "$work" "$build/artifacts"
  echo "fuzz: $name for ${seconds}s"
  args=("$work")
  [ -d "$corpus_seed" ] && args+=("$corpus_seed")
  if "$t" -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="$build/artifacts/$name-" \
       "${args[@]}" > "$build/$name.log" 2>&1; then
    passed=$((passed + 1))
    tail -n 1 "$build/$name.log"
  else
    failed=$((failed + 1))
    echo "fuzz: $name found a problem:" >&2
    tail -n 40 "$build/$name.log" >&2
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
