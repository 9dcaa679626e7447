#!/usr/bin/env bash
# The browser libraries, without threads and with (from their cache once built), then the site and the journey's site.
# Usage: build_site.sh <desktop build dir> <browser build dir>
set -euo pipefail
# A step that stops the build says which, even when it printed nothing itself.
trap 'echo "build_site: \"$BASH_COMMAND\" failed with status $?" >&2' ERR
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bash "$root/tools/web/build_libs.sh"
bash "$root/tools/web/build_libs.sh" --threads
bash "$root/tools/web/build_web.sh" "$1" "$2" --journey
