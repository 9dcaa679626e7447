#!/usr/bin/env bash
# Runs a command against a private Xvfb server: starts one on a free display (Xvfb picks it and
# reports it once it accepts clients), points DISPLAY and a fresh XDG_DATA_HOME at it, runs the
# command and stops the server again. The command's exit status is the script's.
set -u

workdir=$(mktemp -d "${TMPDIR:-/tmp}/tessoria-e2e.XXXXXX")
displayfile="$workdir/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$displayfile" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
cleanup() {
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

for _ in $(seq 1 200); do
    [ -s "$displayfile" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "xvfb_run: Xvfb did not start:" >&2
        cat "$workdir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
if [ ! -s "$displayfile" ]; then
    echo "xvfb_run: Xvfb gave no display number" >&2
    exit 1
fi

export DISPLAY=":$(head -n1 "$displayfile")"
export XDG_DATA_HOME="$workdir/data-home"
export E2E_WORKDIR="$workdir"
export SDL_AUDIODRIVER=dummy
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
mkdir -p "$XDG_DATA_HOME"

"$@"
