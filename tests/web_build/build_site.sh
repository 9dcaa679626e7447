#!/usr/bin/env bash
# The browser libraries (from their cache once built), then the site and the journey's site.
# Usage: build_site.sh <desktop build dir> <browser build dir>
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bash "$root/tools/web/build_libs.sh"
bash "$root/tools/web/build_web.sh" "$1" "$2" --journey
