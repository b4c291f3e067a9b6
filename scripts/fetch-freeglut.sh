#!/usr/bin/env bash
# Fetches freeglut's source for the Windows build once: the one pinned upstream release, checked
# against its pinned SHA-256 and unpacked into FOLDER/source. A second run, with the tarball already
# in FOLDER, needs no network.
#   bash scripts/fetch-freeglut.sh FOLDER
# The tarball is Debian's copy of the upstream release (the same file in Debian 12's and 13's
# archives), fetched by apt's own downloader from the mirrors this system installs from, with
# deb.debian.org as the last resort. Debian's patches are not needed: its one patch (Debian 12)
# changes the shared library's soname, and the Windows build links freeglut statically.
set -eEuo pipefail
folder=$(realpath -m -- "${1:?usage: fetch-freeglut.sh FOLDER}") # as the caller named it, before the cd below
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

# The pin: the version and the SHA-256 of its tarball, as Debian's signed Sources indexes of
# bookworm (3.4.0-1) and trixie (3.4.0-4) both list it.
version=3.4.0
sha256=3c0bcb915d9b180a97edaebd011b7a1de54583a838644dcd42bb0ea0c6f3eaec
tarball=freeglut_$version.orig.tar.gz

# The archives this system installs its packages from, as apt itself reads its sources (either format).
mirrors() {
    # shellcheck disable=SC2016 # apt's own format, not the shell's
    apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 2>/dev/null | sort -u
    echo http://deb.debian.org/debian/
}

holds_pinned() { [ -f "$1" ] && [ "$(sha256sum "$1" | cut -d ' ' -f 1)" = "$sha256" ]; }

mkdir -p "$folder"
if ! holds_pinned "$folder/$tarball"; then
    step "fetching freeglut $version's source"
    rm -rf "${folder:?}/$tarball" "$folder/download"
    mkdir "$folder/download"
    # ISING_DEBIAN_MIRRORS (URLs, one a line) stands in for the system's mirrors, as the tests need;
    # whatever the mirror, the file is kept only when its sum is the pinned one.
    if [ -n "${ISING_DEBIAN_MIRRORS-}" ]; then
        mapfile -t urls <<<"$ISING_DEBIAN_MIRRORS"
    else
        mapfile -t urls < <(mirrors)
    fi
    for mirror in "${urls[@]}"; do
        # apt's downloader checks the sum and keeps nothing else; as this user, since apt's own
        # download user may not reach the build folder.
        if /usr/lib/apt/apt-helper -o APT::Sandbox::User="$(id -un)" download-file \
            "${mirror%/}/pool/main/f/freeglut/$tarball" "$folder/download/$tarball" "SHA256:$sha256"; then
            # A copy of its own: from a local mirror (file:) apt's downloader makes a link.
            cp -L "$folder/download/$tarball" "$folder/$tarball"
            break
        fi
        printf 'Not from %s; trying the next mirror\n' "$mirror"
    done
    rm -rf "$folder/download"
    holds_pinned "$folder/$tarball" || fail "no mirror gave $tarball with the SHA-256 $sha256"
fi

# Unpacked again only when what is there did not come from this tarball.
if [ "$(cat "$folder/source.done" 2>/dev/null)" != "$sha256" ]; then
    step "unpacking freeglut $version into $folder/source"
    rm -rf "$folder/source" "$folder/source.done"
    mkdir "$folder/source"
    tar -xzf "$folder/$tarball" -C "$folder/source" --strip-components=1
    printf '%s\n' "$sha256" >"$folder/source.done"
fi
