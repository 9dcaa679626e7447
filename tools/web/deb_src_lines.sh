#!/usr/bin/env bash
# Prints one-line `deb-src` entries for the mirrors and suites that this machine's apt already
# uses for binary packages, so that source packages come from the same place as the desktop
# build's libraries. Reads /etc/apt/sources.list and /etc/apt/sources.list.d/*.{list,sources}
# (deb822); only reads them, never changes the machine's apt configuration.
set -euo pipefail

ETC=${APT_ETC:-/etc/apt}

one_line() {  # deb [opts] uri suite comps...  ->  deb-src [opts] uri suite comps...
  sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$1" | sed -E 's/[[:space:]]*#.*$//'
}

deb822() {  # stanzas of Types/URIs/Suites/Components/Signed-By (key paths only), Enabled
  awk '
    function flush(   t, u, s, nt, nu, ns, i, j, k, opts) {
      if (types ~ /(^| )deb( |$)/ && uris != "" && suites != "" && enabled != "no") {
        opts = (signed ~ /^\// ? "[signed-by=" signed "] " : "")
        nu = split(uris, u, " "); ns = split(suites, s, " ")
        for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++)
          print "deb-src " opts u[i] " " s[j] (s[j] ~ /\/$/ ? "" : " " comps)
      }
      types = uris = suites = comps = signed = ""; enabled = "yes"; field = ""
    }
    BEGIN { enabled = "yes" }
    /^[[:space:]]*#/ { next }
    /^[[:space:]]*$/ { flush(); next }
    /^[[:space:]]/ { next }   # continuation lines (an inline key): not needed here
    {
      field = tolower($1); sub(/:$/, "", field); $1 = ""; val = $0
      gsub(/^[[:space:]]+|[[:space:]]+$/, "", val); gsub(/[[:space:]]+/, " ", val)
      if (field == "types") types = val
      else if (field == "uris") uris = val
      else if (field == "suites") suites = val
      else if (field == "components") comps = val
      else if (field == "signed-by") signed = val
      else if (field == "enabled") enabled = tolower(val)
    }
    END { flush() }
  ' "$1"
}

{
  [ -f "$ETC/sources.list" ] && one_line "$ETC/sources.list"
  for f in "$ETC"/sources.list.d/*.list; do [ -f "$f" ] && one_line "$f"; done
  for f in "$ETC"/sources.list.d/*.sources; do [ -f "$f" ] && deb822 "$f"; done
} | awk 'NF && !seen[$0]++'
