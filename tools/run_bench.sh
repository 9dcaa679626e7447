#!/usr/bin/env bash
# Runs every measurement of a build and prints one table: each figure, its time, the baseline
# measured beside it, their ratio, the target and whether it is within it. The benchmarks are
# judged by the ratio: each has a baseline in the same program (the least that its work can cost,
# run in the same process and conditions), so the verdict says more about the code than about the
# machine; their absolute times stay in the table for reference. The clock programs, start-up and
# memory of the real game under a private Xvfb, and the generation of the whole data set on two
# cores have no baseline and keep absolute targets.
# A missed target is only printed; the exit status is non-zero when a program fails to run or
# gives no figure. When the browser libraries are built (make web-libs), the chart-load, play-frame
# and mixer benchmarks follow as WebAssembly under node (tools/web/run_bench_web.sh).
#   run_bench.sh BUILD_DIR
#   BENCH_QUICK=1       skip the slow parts (the clock programs and the data generation)
#   BENCH_REPETITIONS   runs of each benchmark, of which the median is taken (default 3)
set -uo pipefail
build=$(cd "${1:?usage: run_bench.sh BUILD_DIR}" && pwd) || exit 1
quick=${BENCH_QUICK:-0}
repetitions=${BENCH_REPETITIONS:-3}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/tessoria-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
rows=$work/rows      # figure, time, baseline, ratio, target, result: one tab-separated line per figure
status=0

note() { printf '%s\n' "$*" >&2; }

# A measured figure as text: three significant digits in UNIT.
show() { awk -v v="$1" -v u="$2" 'BEGIN { printf (v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : v >= 1 ? "%.2f" : "%.3f") " %s", v, u }'; }

# add_row FIGURE VALUE UNIT LIMIT [TARGET] [EXTRA]: a figure without a baseline that must stay
# under LIMIT, both in UNIT. An empty VALUE is a figure the program did not give. EXTRA follows
# the measured value.
add_row() {
    local figure=$1 value=$2 unit=$3 limit=$4 target=${5:-} extra=${6:-}
    [ -n "$target" ] || target="< $limit $unit"
    if [ -z "$value" ]; then
        printf '%s\t%s\t-\t-\t%s\t%s\n' "$figure" "no figure" "$target" "FAILED" >>"$rows"
        status=1
        return
    fi
    printf '%s\t%s\t-\t-\t%s\t%s\n' "$figure" "$(show "$value" "$unit")${extra:+ $extra}" "$target" \
        "$(awk -v v="$value" -v l="$limit" 'BEGIN { print v + 0 < l + 0 ? "ok" : "over" }')" >>"$rows"
}

# add_ratio_row FIGURE VALUE BASELINE UNIT TARGET_RATIO [EXTRA]: a benchmark judged by its time
# over its baseline's, both measured in this run.
add_ratio_row() {
    local figure=$1 value=$2 base=$3 unit=$4 target=$5 extra=${6:-}
    if [ -z "$value" ] || [ -z "$base" ]; then
        printf '%s\t%s\t%s\t-\t< %s×\tFAILED\n' "$figure" "${value:+$(show "$value" "$unit")}${value:-no figure}" \
            "${base:+$(show "$base" "$unit")}${base:-no figure}" "$target" >>"$rows"
        status=1
        return
    fi
    awk -v f="$figure" -v v="$value" -v b="$base" -v t="$target" \
        -v m="$(show "$value" "$unit")${extra:+ $extra}" -v n="$(show "$base" "$unit")" 'BEGIN {
        r = b > 0 ? v / b : 0
        printf "%s\t%s\t%s\t%.1f×\t< %s×\t%s\n", f, m, n, r, t, (b > 0 && r < t ? "ok" : "over")
    }' >>"$rows"
}

# Every benchmark program, its runs gathered in $work/bench.tsv as "name<TAB>real time in ns":
# the median of the repetitions (the single run when there is one), "error" for a run stopped
# with an error. Names lose the suffixes that fixed iterations or repetitions add.
run_benchmarks() {
    local b name found=0
    : >"$work/bench.csv"
    for b in "$build"/bench/bench_*; do
        [ -f "$b" ] && [ -x "$b" ] || continue
        found=1
        name=$(basename "$b")
        note "running $name"
        if ! "$b" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
            --benchmark_out="$work/out.csv" --benchmark_out_format=csv >"$work/$name.log" 2>&1; then
            note "$name failed:"
            cat "$work/$name.log" >&2
            status=1
        fi
        # Only the table of runs; the context lines before its header carry no figures.
        [ -f "$work/out.csv" ] && sed -n '/^name,/,$p' "$work/out.csv" >>"$work/bench.csv"
        rm -f "$work/out.csv"
    done
    [ "$found" = 1 ] || { note "no benchmark programs in $build/bench"; status=1; }
    awk -F, '
        function ns(u) { return u == "ns" ? 1 : u == "us" ? 1e3 : u == "ms" ? 1e6 : 1e9 }
        $1 == "name" { next }
        {
            name = $1; gsub(/"/, "", name)
            aggregate = ""
            if (match(name, /_(mean|median|stddev|cv)$/)) {
                aggregate = substr(name, RSTART + 1); name = substr(name, 1, RSTART - 1)
            }
            gsub(/\/(iterations|repeats|min_time|threads):[^\/]*/, "", name)
            if (aggregate != "" && aggregate != "median") next
            if (!(name in value)) order[++n] = name
            if ($0 ~ /,true,/) value[name] = "error"
            else if (aggregate == "median" || !(name in value)) value[name] = $3 * ns($5)
        }
        END { for (i = 1; i <= n; ++i) printf "%s\t%s\n", order[i], value[order[i]] }
    ' "$work/bench.csv" >"$work/bench.tsv"
    grep -P '\terror$' "$work/bench.tsv" | cut -f1 | sed 's/^/stopped with an error: /' >&2
}

# A benchmark's time in UNIT (ns, us, ms or s); empty when it did not run.
bench_time() {
    printf '%s\n' "$1" >>"$work/named"
    awk -F'\t' -v want="$1" -v unit="$2" '
        $1 == want && $2 != "error" {
            print $2 / (unit == "ns" ? 1 : unit == "us" ? 1e3 : unit == "ms" ? 1e6 : 1e9)
        }' "$work/bench.tsv"
}

# Each target is what a careful implementation of that work reaches over its baseline here, with
# room for the spread between runs; what keeps each above 1× is said beside it.
benchmark_rows() {
    local mixer
    : >"$work/named"
    # Beyond the multiply-add: reading each voice's ring, the per-sample gain ramp, the master
    # clamp and publishing the positions.
    mixer=$(bench_time BM_MixerCallback/8 us)
    add_ratio_row "mixer callback, 8 voices, 512 frames" "$mixer" "$(bench_time BM_MixerCallbackBaseline/8 us)" \
        "µs" 3.5 "$([ -n "$mixer" ] && awk -v v="$mixer" 'BEGIN { printf "(%.2f %% of the buffer)", 100 * v / (512 / 48000 * 1e6) }')"
    # Beyond writing the vertices: the image and frame look-up, the batch key check per sprite.
    add_ratio_row "sprite batch, 10,000 sprites" "$(bench_time BM_SpriteBatch/10000 us)" \
        "$(bench_time BM_SpriteBatchBaseline/10000 us)" "µs" 3
    # Beyond reading the numbers: splitting lines, parsing the fields, the tempo map, ordering
    # the notes by time and linking the holds. The small chart's millisecond varies more under
    # load, hence its wider target.
    add_ratio_row "chart load, 10,000 notes" "$(bench_time BM_ChartLoad/10000 ms)" \
        "$(bench_time BM_ChartLoadBaseline/10000 ms)" ms 6
    add_ratio_row "chart load, 100,000 notes" "$(bench_time BM_ChartLoad/100000 ms)" \
        "$(bench_time BM_ChartLoadBaseline/100000 ms)" ms 4
    # Beyond the vertices: the whole update (judgement, sounds, pools), the 3D projection of the
    # field and the recording of every draw call that the headless backend keeps for the tests.
    add_ratio_row "play frame, densest second of 5,000 notes" "$(bench_time BM_PlayFrame us)" \
        "$(bench_time BM_PlayFrameBaseline us)" "µs" 14
    # Beyond the lines: parsing every field of the catalogue and the save file, a best-score
    # look-up for each chart, the screen's objects.
    add_ratio_row "song select creation, 1,000 songs" "$(bench_time BM_SelectCreate/1000 ms)" \
        "$(bench_time BM_SelectCreateBaseline/1000 ms)" ms 30
    # The shipped library's size.
    add_ratio_row "song select creation, 49 songs" "$(bench_time BM_SelectCreate/49 ms)" \
        "$(bench_time BM_SelectCreateBaseline/49 ms)" ms 30
    add_row "text layout, 1,000 glyphs" "$(bench_time BM_TextLayout/1000 ms)" ms 0.2
    # Benchmarks added since, with no target named yet, still get their line.
    awk -F'\t' 'NR == FNR { named[$1]; next }
        !($1 in named) {
            v = $2; u = v == "error" ? "" : v < 1e3 ? "ns" : v < 1e6 ? "µs" : v < 1e9 ? "ms" : "s"
            if (u != "") v = sprintf("%.3g %s", v / (u == "ns" ? 1 : u == "µs" ? 1e3 : u == "ms" ? 1e6 : 1e9), u)
            printf "%s\t%s\t-\t-\t%s\t%s\n", $1, v, "none named", v == "error" ? "FAILED" : "-"
        }' "$work/named" "$work/bench.tsv" >>"$rows"
    ! grep -qP '\terror$' "$work/bench.tsv" || status=1
}

# The clock programs print their figures on their first line, and fail on a missed target after
# printing them: only a missing line counts as a failure here.
clock_rows() {
    local out p99 step
    note "running audio_clock (20 s)"
    out=$(SDL_AUDIODRIVER=dummy "$build/bench/audio_clock" 2>&1)
    p99=$(sed -n 's/^clock p99 error \([0-9.]*\) ms, max step .*/\1/p' <<<"$out")
    step=$(sed -n 's/^clock p99 error .* max step \([0-9.]*\) ms$/\1/p' <<<"$out")
    note "$out"
    add_row "audio clock p99 error" "$p99" ms 1
    add_row "audio clock max step" "$step" ms 2

    note "running play_clock (60 s)"
    out=$(SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 "$build/bench/play_clock" 2>&1)
    p99=$(sed -n 's/^corrections [0-9]*, clock p99 error \([0-9.]*\) ms$/\1/p' <<<"$out")
    note "$out"
    add_row "song clock p99 error" "$p99" ms 1
}

# Run inside xvfb_run.sh (private display, fresh XDG_DATA_HOME, dummy audio): starts the game
# $2 times with a save file that already holds a nickname, so no prompt waits, and prints
# "<ms to first frame> <resident kB after 2 s>" for each start.
startup_runs() {
    local game=$1 runs=$2 i log
    mkdir -p "$XDG_DATA_HOME/tessoria"
    printf '[player]\nplayername=Bench\n' >"$XDG_DATA_HOME/tessoria/savedata"
    for i in $(seq 1 "$runs"); do
        log=$E2E_WORKDIR/run$i.log
        TESSORIA_STARTUP_LOG=1 TESSORIA_QUIT_AFTER=150 timeout 60 "$game" 2>"$log" || {
            cat "$log" >&2
            return 1
        }
        awk '/^startup [0-9]+ ms to first frame/ { ms = $2 }
             /^resident [0-9]+ kB after/ { kb = $2 }
             END { if (ms != "" && kb != "") print ms, kb }' "$log"
    done
}

startup_rows() {
    local runs=5 out median_ms median_kb
    note "starting the game $runs times under Xvfb"
    export -f startup_runs
    out=$(bash "$source_dir/tests/e2e/xvfb_run.sh" bash -c 'startup_runs "$@"' _ "$build/bin/tessoria" "$runs")
    if [ "$(wc -l <<<"$out")" -ne "$runs" ]; then
        note "the game did not start $runs times: $out"
        out=""
    fi
    [ -z "$out" ] || note "ms to first frame and resident kB of each start:" $out
    median_ms=$([ -n "$out" ] && cut -d' ' -f1 <<<"$out" | sort -n | sed -n "$(((runs + 1) / 2))p")
    median_kb=$([ -n "$out" ] && cut -d' ' -f2 <<<"$out" | sort -n | sed -n "$(((runs + 1) / 2))p")
    add_row "start-up to first frame, Xvfb (median of $runs)" "$median_ms" ms 300
    add_row "resident memory after 2 s, Xvfb *" \
        "$([ -n "$median_kb" ] && awk -v k="$median_kb" 'BEGIN { print k / 1024 }')" MB 150
}

# The whole data set, as the build makes it, into a scratch folder on two cores.
content_rows() {
    local font license start end seconds=""
    font=$(sed -n 's/^TESSORIA_FONT_SOURCE:[A-Z]*=//p' "$build/CMakeCache.txt")
    license=$(sed -n 's/^TESSORIA_FONT_LICENSE:[A-Z]*=//p' "$build/CMakeCache.txt")
    note "generating the data set on cores 0 and 1"
    start=$(date +%s%N)
    if taskset -c 0,1 "$build/bin/content" --out "$work/data" --meta "$work/meta" \
        --font-source "$font" --font-license "$license" >"$work/content.log" 2>&1; then
        end=$(date +%s%N)
        seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { print (b - a) / 1e9 }')
    else
        cat "$work/content.log" >&2
    fi
    rm -rf "$work/data" "$work/meta"
    add_row "data set generation, 2 cores" "$seconds" s 240
}

# Timings read high on a busy machine: the table says how busy it was.
load=$(cut -d' ' -f1 /proc/loadavg)
run_benchmarks
benchmark_rows
if [ "$quick" = 1 ]; then
    note "BENCH_QUICK=1: the clock programs and the data generation are skipped"
else
    clock_rows
fi
startup_rows
[ "$quick" = 1 ] || content_rows

echo
# Widths count characters, not bytes: UTF-8 continuation bytes take no column.
awk -F'\t' '
    function width(s) { gsub(/[\200-\277]/, "", s); return length(s) }
    function pad(s, w) { while (width(s) < w) s = s " "; return s }
    function lpad(s, w) { while (width(s) < w) s = " " s; return s }
    function line(c,   i, out) {
        out = pad(c[1], w[1])
        for (i = 2; i <= 4; ++i) out = out "  " lpad(c[i], w[i])
        return out "  " pad(c[5], w[5]) "  " c[6]
    }
    NR == 1 { split("figure|time|baseline|ratio|target|result", head, "|"); for (i = 1; i <= 6; ++i) w[i] = width(head[i]) }
    { for (i = 1; i <= 6; ++i) { cell[NR, i] = $i; if (width($i) > w[i]) w[i] = width($i) } }
    END {
        print line(head)
        rule = ""; for (i = 1; i <= w[1] + w[2] + w[3] + w[4] + w[5] + 16; ++i) rule = rule "-"; print rule
        for (r = 1; r <= NR; ++r) { for (i = 1; i <= 6; ++i) c[i] = cell[r, i]; print line(c) }
    }' "$rows"
echo "* Mesa's llvmpipe software renderer accounts for about 100 MB of the resident memory."
echo "Measured on $(nproc) cores with a load average of $load at the start."

# The same benchmarks as WebAssembly under node, when the browser libraries are built.
web_cache=${TESSORIA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessoria-web}
echo
if [ -f "$web_cache/prefix/lib/libbenchmark.a" ] && command -v emcc >/dev/null && command -v node >/dev/null; then
    echo "In the browser build, under node:"
    bash "$source_dir/tools/web/run_bench_web.sh" "$build" "${WEB_BUILD:-$source_dir/build-web}" || status=1
else
    echo "The browser build's benchmarks are skipped: no browser libraries (make web-libs builds them)."
fi
exit $status
