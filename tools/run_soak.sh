#!/usr/bin/env bash
# The endurance run: many songs in a row with autoplay through the shipped screens.
#   1. <build dir>/soak: an ASan + UBSan build; SOAK_HEADLESS_PLAYS (100) plays on the headless
#      backend, with LeakSanitizer checking the heap at exit.
#   2. <build dir>/soak-window: an optimised build; SOAK_WINDOW_PLAYS (10) plays in a real window
#      under a private Xvfb server, in real time (the shortest songs).
# Each run has its own empty save folder. The game data is read from <build dir>/data (or
# $TESSORIA_DATA). Prints both summaries; exits non-zero when either run failed.
# Usage: tools/run_soak.sh <build dir>
set -u

if [ $# -ne 1 ]; then
    echo "usage: $0 <build dir>" >&2
    exit 2
fi
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
data=${TESSORIA_DATA:-$build/data}
headless_plays=${SOAK_HEADLESS_PLAYS:-100}
window_plays=${SOAK_WINDOW_PLAYS:-10}

if [ ! -f "$data/songlist.tsf" ]; then
    echo "run_soak: no game data in $data; build the game first" >&2
    exit 1
fi

build_soak() {
    local dir=$1
    shift
    mkdir -p "$dir"
    cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSORIA_SOAK=ON "$@" >"$dir/configure.log" 2>&1 ||
        { cat "$dir/configure.log" >&2; return 1; }
    cmake --build "$dir" --target tessoria_soak -j "$(nproc)"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tessoria-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 143' TERM INT

failed=0
headless_log=$build/soak/soak-headless.log
window_log=$build/soak-window/soak-window.log

# The allocator's quarantine holds freed blocks back so that a use after free is caught; its
# default of 256 MB fills over many plays and would hide the game's own figure in resident
# memory. 16 MB fills within the first play and still catches a use soon after the free.
# UBSan stops at the first finding so that it fails the run.
echo "== soak: $headless_plays plays, headless, ASan + LSan ($build/soak)"
if build_soak "$build/soak" -DTESSORIA_SANITIZE=ON; then
    mkdir -p "$work/headless"
    started=$(date +%s)
    XDG_DATA_HOME="$work/headless" TESSORIA_DATA="$data" \
        ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16:abort_on_error=0 \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        timeout -k 10 $((600 + 60 * headless_plays)) "$build/soak/bin/tessoria_soak" --headless "$headless_plays" \
        2>&1 | tee "$headless_log"
    status=${PIPESTATUS[0]}
    echo "soak headless: exit status $status after $(($(date +%s) - started)) s" | tee -a "$headless_log"
    [ "$status" -eq 0 ] || failed=1
else
    echo "soak headless: FAILED: the sanitized build did not build" | tee "$work/headless.failed"
    failed=1
fi

# The window run is not sanitized: the software renderer under ASan runs too slowly for real
# time, and the headless run has checked the same game code.
echo "== soak: $window_plays plays, real window under Xvfb ($build/soak-window)"
if build_soak "$build/soak-window"; then
    started=$(date +%s)
    TESSORIA_DATA="$data" timeout -k 10 $((300 + 300 * window_plays)) \
        "$src/tests/e2e/xvfb_run.sh" "$build/soak-window/bin/tessoria_soak" --window "$window_plays" \
        2>&1 | tee "$window_log"
    status=${PIPESTATUS[0]}
    echo "soak window: exit status $status after $(($(date +%s) - started)) s" | tee -a "$window_log"
    [ "$status" -eq 0 ] || failed=1
else
    echo "soak window: FAILED: the build did not build" | tee "$work/window.failed"
    failed=1
fi

echo "== soak: summaries"
for log in "$headless_log" "$window_log" "$work"/*.failed; do
    [ -f "$log" ] && grep -E '^soak ' "$log"
done
if grep -q "ERROR: LeakSanitizer" "$headless_log" 2>/dev/null; then
    echo "soak headless: LeakSanitizer reported leaks (see $headless_log)"
fi
[ "$failed" -eq 0 ] && echo "soak: passed" || echo "soak: FAILED"
exit "$failed"
