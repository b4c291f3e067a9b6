#!/usr/bin/env bash
# Makes the wine prefix that WINEPREFIX names, or brings it up to date for this wine, and waits until
# wine has written it out: wine's first start in a new prefix takes seconds, which no test should wait
# for. Usage: wine_prefix.sh WINE WINESERVER (wine's loader and its server tool).
set -euo pipefail
wine=$1 wineserver=$2
: "${WINEPREFIX:?the prefix to make}"
# wineboot returns before the prefix is written out; the server ends once it is.
"$wine" wineboot --init </dev/null >/dev/null 2>&1 || true
"$wineserver" -w
[ -f "$WINEPREFIX/system.reg" ] || {
    printf 'wine could not make its prefix %s\n' "$WINEPREFIX" >&2
    exit 1
}
