#!/usr/bin/env bash
# freeglut's source for the Windows build, as scripts/fetch-freeglut.sh fetches it from mirrors made
# here (file: URLs): taken from a mirror that holds only the upstream tarball (no .dsc, no
# .debian.tar.xz, as some mirrors serve Debian 13), from the next mirror when one lacks it, never
# when it is not the pinned file, and not fetched again once it is there.
# Usage: fetch_test.sh FOLDER (where the Windows build fetched the pinned tarball: build-windows/freeglut).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/support/shell_test.sh
source "$root/tests/support/shell_test.sh"
pinned=$(ls "$1"/freeglut_*.orig.tar.gz)
[ -f "$pinned" ] || { printf 'no one freeglut tarball in %s\n' "$1"; exit 1; }
tarball=$(basename "$pinned")

# mirror NAME [FILE]: an empty archive, or one whose freeglut folder holds FILE under the tarball's name.
mirror() {
    mkdir -p "$work/$1/pool/main/f/freeglut"
    [ $# -lt 2 ] || cp "$2" "$work/$1/pool/main/f/freeglut/$tarball"
    printf 'file://%s/\n' "$work/$1"
}
upstream_only=$(mirror upstream-only "$pinned")
empty=$(mirror empty)
head -c 1000 "$pinned" >"$work/truncated"
other=$(mirror other "$work/truncated")

# fetch FOLDER MIRRORS...: the script's run with these mirrors only, its output in FOLDER.log.
fetch() {
    local folder=$work/$1
    shift
    ISING_DEBIAN_MIRRORS=$(printf '%s\n' "$@") bash "$root/scripts/fetch-freeglut.sh" "$folder" >"$folder.log" 2>&1
}
fetched() { # FOLDER: the pinned file is there and unpacked
    if ! { cmp "$pinned" "$work/$1/$tarball" && grep -q 'PROJECT(freeglut' "$work/$1/source/CMakeLists.txt"; }; then
        cat "$work/$1.log"
        return 1
    fi
}
refused() { # FOLDER: the script failed, named the pinned sum, and kept no tarball
    if fetch "$@" || ! grep -q 'SHA-256 [0-9a-f]\{64\}' "$work/$1.log" || test -e "$work/$1/$tarball"; then
        cat "$work/$1.log"
        return 1
    fi
}

while IFS='|' read -r case folder mirrors; do
    # shellcheck disable=SC2086 # the mirrors are words
    check "$case" eval "fetch $folder $mirrors && fetched $folder"
done <<CASES
a mirror with the upstream tarball alone|alone|$upstream_only
the next mirror when the first lacks it|second|$empty $upstream_only
CASES
check "nothing taken from a mirror whose file is not the pinned one" refused wrong "$other"
check "nothing taken when no mirror has it" refused none "$empty"

# Fetched once: after that, a run with no mirror at all, or a broken unpacked copy, needs none.
check "a second run needs no mirror" eval "fetch alone $empty && fetched alone"
rm -rf "$work/alone/source/CMakeLists.txt" && printf 'stale\n' >"$work/alone/source.done"
check "a second run unpacks again what was unpacked from something else" eval "fetch alone $empty && fetched alone"
cp "$work/truncated" "$work/alone/$tarball"
check "a tarball cut short is fetched again" eval "fetch alone $upstream_only && fetched alone"
finish
