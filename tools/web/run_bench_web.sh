#!/usr/bin/env bash
# Runs the chart-load, play-frame and mixer benchmarks natively and as WebAssembly under node, one
# program after the other in the same run, and prints each figure's native time, its time in the
# browser build and their ratio; then, where the site is built, a first start's bytes and time
# to its first screen at 12 Mbit/s in headless Chromium; where the journey's site is built, the
# page's sound on its output, the worklet's figures as ratios to the plain engine's, and what a
# play frame asks of WebGL there (its calls, its draws against the renderer's batches, the bytes
# it uploads against its vertices, its buffer re-allocations), and the frame callback's median
# and p95 with the CPU as it is and throttled 4x. The WebAssembly programs are built from bench/ against the
# browser libraries of build_libs.sh (Google Benchmark among them) by bench/web_build.cmake, with
# the game's browser build flags, into <web build>/bench; they read the real files through
# NODERAWFS, the desktop build's data among them.
#   run_bench_web.sh DESKTOP_BUILD_DIR [WEB_BUILD_DIR]     (default build-web)
#   BENCH_REPETITIONS   runs of each benchmark, of which the median is taken (default 3)
# The exit status is non-zero when a program fails to build or run, or gives no figure.
set -uo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
CACHE=${TESSORIA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessoria-web}
PREFIX=$CACHE/prefix
native=$(cd "${1:?usage: run_bench_web.sh DESKTOP_BUILD_DIR [WEB_BUILD_DIR]}" && pwd) || exit 1
web_root=${2:-build-web}
repetitions=${BENCH_REPETITIONS:-3}
programs=(bench_chart bench_play bench_audio)

note() { printf '%s\n' "$*" >&2; }

[ -f "$PREFIX/toolchain.cmake" ] && [ -f "$PREFIX/lib/libbenchmark.a" ] ||
  { note "run_bench_web: no Google Benchmark in $PREFIX (run tools/web/build_libs.sh)"; exit 1; }
[ -d "$native/data" ] || { note "run_bench_web: no game data in $native/data (build the desktop first)"; exit 1; }
command -v node >/dev/null || { note "run_bench_web: node is missing"; exit 1; }
# shellcheck source=/dev/null
. "$PREFIX/env.sh"

mkdir -p "$web_root"
web=$(cd "$web_root" && pwd)/bench
# Configured every time (a second), so that the data folder is always this desktop build's.
cmake -S "$ROOT" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PREFIX/toolchain.cmake" -DTESSORIA_WEB_DATA="$native/data" \
  -DCMAKE_PROJECT_tessoria_INCLUDE="$ROOT/bench/web_build.cmake" >"$web.configure.log" 2>&1 ||
  { cat "$web.configure.log" >&2; exit 1; }
note "building the WebAssembly benchmarks in $web"
cmake --build "$native" --target "${programs[@]}" >/dev/null || exit 1
cmake --build "$web" --target "${programs[@]}" >"$web.build.log" 2>&1 || { tail -n 40 "$web.build.log" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tessoria-bench-web.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0

# run KIND NAME COMMAND...: one program's runs appended to $work/KIND.csv.
run() {
  local kind=$1 name=$2
  shift 2
  note "running $name ($kind)"
  if ! "$@" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
      --benchmark_out="$work/out.csv" --benchmark_out_format=csv >"$work/$name.$kind.log" 2>&1; then
    note "$name ($kind) failed:"; cat "$work/$name.$kind.log" >&2
    status=1
  fi
  [ -f "$work/out.csv" ] && sed -n '/^name,/,$p' "$work/out.csv" >>"$work/$kind.csv"
  rm -f "$work/out.csv"
}

load=$(cut -d' ' -f1 /proc/loadavg)
: >"$work/native.csv"; : >"$work/wasm.csv"
for p in "${programs[@]}"; do
  run native "$p" "$native/bench/$p"
  # node runs the module as built: -sWASM_ASYNC_COMPILATION=0 needs no flag for node 20's fetch
  run wasm "$p" node "$web/bench/$p.js"
done

# name<TAB>median real time in ns, "error" for a run stopped with an error; names lose the
# suffixes that fixed iterations or repetitions add.
medians() {
  awk -F, '
    function ns(u) { return u == "ns" ? 1 : u == "us" ? 1e3 : u == "ms" ? 1e6 : 1e9 }
    $1 == "name" { next }
    {
      name = $1; gsub(/"/, "", name)
      aggregate = ""
      if (match(name, /_(mean|median|stddev|cv)$/)) { aggregate = substr(name, RSTART + 1); name = substr(name, 1, RSTART - 1) }
      gsub(/\/(iterations|repeats|min_time|threads):[^\/]*/, "", name)
      if (aggregate != "" && aggregate != "median") next
      if ($0 ~ /,true,/) value[name] = "error"
      else if (aggregate == "median" || !(name in value)) value[name] = $3 * ns($5)
    }
    END { for (n in value) printf "%s\t%s\n", n, value[n] }' "$1"
}
medians "$work/native.csv" >"$work/native.tsv"
medians "$work/wasm.csv" >"$work/wasm.tsv"

# figure<TAB>benchmark<TAB>unit: the figures of the table, each benchmark's baseline after it.
# The chart baseline converts the numbers with from_chars natively and with strtod in the
# browser build, whose standard library has no from_chars for reals: it is not the same work.
cat >"$work/figures" <<'FIGURES'
play frame, densest second of 5,000 notes	BM_PlayFrame	µs
  its baseline (writing the vertices)	BM_PlayFrameBaseline	µs
chart load, 10,000 notes	BM_ChartLoad/10000	ms
chart load, 100,000 notes	BM_ChartLoad/100000	ms
  their baseline, 100,000 notes (wasm: strtod)	BM_ChartLoadBaseline/100000	ms
mixer callback, 8 voices, 512 frames	BM_MixerCallback/8	µs
  its baseline (multiply-add)	BM_MixerCallbackBaseline/8	µs
FIGURES

awk -F'\t' -v native="$work/native.tsv" -v wasm="$work/wasm.tsv" '
  function show(v, u,   d) {
    if (v == "") return "no figure"
    if (v == "error") return "error"
    v /= (u == "µs" ? 1e3 : u == "ms" ? 1e6 : 1)
    return sprintf(v >= 100 ? "%.0f %s" : v >= 10 ? "%.1f %s" : "%.2f %s", v, u)
  }
  function width(s) { gsub(/[\200-\277]/, "", s); return length(s) }
  function pad(s, w) { while (width(s) < w) s = s " "; return s }
  function lpad(s, w) { while (width(s) < w) s = " " s; return s }
  BEGIN {
    while ((getline l < native) > 0) { split(l, f, "\t"); nat[f[1]] = f[2] }
    while ((getline l < wasm) > 0) { split(l, f, "\t"); was[f[1]] = f[2] }
    split("figure|native|wasm|ratio", head, "|")
    for (i = 1; i <= 4; ++i) w[i] = width(head[i])
  }
  {
    n = nat[$2]; m = was[$2]
    cell[NR, 1] = $1; cell[NR, 2] = show(n, $3); cell[NR, 3] = show(m, $3)
    ok = n != "" && m != "" && n != "error" && m != "error" && n > 0
    cell[NR, 4] = ok ? sprintf("%.1f×", m / n) : "-"
    if (!ok) failed = 1
    for (i = 1; i <= 4; ++i) if (width(cell[NR, i]) > w[i]) w[i] = width(cell[NR, i])
  }
  END {
    print pad(head[1], w[1]) "  " lpad(head[2], w[2]) "  " lpad(head[3], w[3]) "  " lpad(head[4], w[4])
    rule = ""; for (i = 1; i <= w[1] + w[2] + w[3] + w[4] + 6; ++i) rule = rule "-"; print rule
    for (r = 1; r <= NR; ++r)
      print pad(cell[r, 1], w[1]) "  " lpad(cell[r, 2], w[2]) "  " lpad(cell[r, 3], w[3]) "  " lpad(cell[r, 4], w[4])
    exit failed
  }' "$work/figures" || status=1
# The first start's bytes and time to its first screen on a mobile network, in headless Chromium.
if [ -f "$web_root/site/index.html" ]; then
  note "the first start at 12 Mbit/s (tools/web/first_start.py)"
  python3 "$HERE/first_start.py" "$web_root/site" || status=1
else
  note "no site in $web_root/site (make web): no figures of the first start"
fi
# The page's sound on its output, the worklet beside the plain engine in the same run.
journey_site=$web_root/journey
if [ -f "$journey_site/index.html" ]; then
  note "the page's sound: the worklet beside the plain engine (tests/web_sound/sound_check.py)"
  python3 "$ROOT/tests/web_sound/sound_check.py" "$journey_site" "$work/sound" || status=1
  note "a play frame's WebGL calls in the page (tests/web_draw/draw_check.py)"
  python3 "$ROOT/tests/web_draw/draw_check.py" "$journey_site" "$work/draw" || status=1
  note "the frame callback at 1x and 4x throttling (tools/web/frame_bench.py)"
  python3 "$HERE/frame_bench.py" "$journey_site" "$work/frames" || status=1
else
  note "no journey site in $journey_site (make web-journey): no figures of the page's sound and drawing"
fi
echo "Native: $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$native/CMakeCache.txt") build, $(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$native/CMakeCache.txt"); wasm: Release, emcc $(emcc --version | head -n1 | grep -o '[0-9]*\.[0-9]*\.[0-9]*' | head -n1), node $(node --version)."
echo "Medians of $repetitions runs each, on $(nproc) cores with a load average of $load at the start."
exit $status
