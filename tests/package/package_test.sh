#!/usr/bin/env bash
# The Debian package as scripts/package.sh builds it: its files, its control fields, its version
# against the project's, its hardening, and what lintian, desktop-file-validate and appstreamcli say.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root" || exit 1
# shellcheck source=scripts/common.sh
source scripts/common.sh
trap - ERR
# shellcheck source=tests/shell_test.sh
source tests/shell_test.sh
# What project() sets, handed over by CMake.
version=${ISING_VERSION:?the version comes from CMake (ISING_VERSION)}
description=${ISING_DESCRIPTION:?the description comes from CMake (ISING_DESCRIPTION)}

# The version check itself: it passes on the real changelog and fails on one at another version.
check "the changelog is at the project's version" check_package_version debian/changelog "$version"
sed '1s/(\([^)]*\))/(\1.1)/' debian/changelog >"$work/changelog"
version_check_fails() { ! (check_package_version "$1" "$version"); }
check "a changelog at another version fails the check" version_check_fails "$work/changelog"

build_package() { bash scripts/package.sh >"$work/build.log" 2>&1 || { tail -n 30 "$work/build.log"; return 1; }; }
check "scripts/package.sh builds the package" build_package || { finish; exit 1; }
deb="build-package/ising_${version}_$(dpkg --print-architecture).deb"
check "the package lands as $deb" test -f "$deb"

# Its files, listed by hand.
expected_files="./usr/bin/ising-t1
./usr/bin/ising-t300
./usr/share/applications/ising-t1.desktop
./usr/share/applications/ising-t300.desktop
./usr/share/doc/ising/changelog.gz
./usr/share/doc/ising/copyright
./usr/share/icons/hicolor/128x128/apps/ising.png
./usr/share/icons/hicolor/16x16/apps/ising.png
./usr/share/icons/hicolor/24x24/apps/ising.png
./usr/share/icons/hicolor/256x256/apps/ising.png
./usr/share/icons/hicolor/32x32/apps/ising.png
./usr/share/icons/hicolor/48x48/apps/ising.png
./usr/share/icons/hicolor/64x64/apps/ising.png
./usr/share/man/man1/ising-t1.1.gz
./usr/share/man/man1/ising-t300.1.gz
./usr/share/metainfo/io.github.ising_contributors.ising.metainfo.xml"
check "the package holds exactly its files" same "$expected_files" \
    "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)"

# Its control fields.
field() { dpkg-deb -f "$deb" "$1"; }
check "Package" same ising "$(field Package)"
check "Version follows project()" same "$version" "$(field Version)"
check "Architecture" same "$(dpkg --print-architecture)" "$(field Architecture)"
check "Section" same science "$(field Section)"
check "the synopsis is project()'s description" same "$description" "$(field Description | head -n 1)"
check "Depends comes from the libraries the programs link" grep -qE '(^|, )libglut3\.12( |,|$)' <(field Depends)
check "...and libc" grep -qE '(^|, )libc6( |,|$)' <(field Depends)
# shellcheck disable=SC2016 # the substitution variables, as they stand in the file
check "debian/control names no library by hand" same 'Depends: ${shlibs:Depends}, ${misc:Depends}' \
    "$(grep '^Depends:' debian/control)"

# Hardening, read off the programs themselves.
dpkg-deb -x "$deb" "$work/tree"
validates_silently() { # desktop-file-validate passes and has nothing to say
    local out
    if ! out=$(desktop-file-validate "$1" 2>&1) || [ -n "$out" ]; then
        echo "$out"
        return 1
    fi
}
for program in ising-t300 ising-t1; do
    binary="$work/tree/usr/bin/$program"
    check "$program is position-independent" grep -q 'DYN (Position-Independent Executable' <(readelf -h "$binary")
    check "$program is bound at load time" grep -q 'BIND_NOW' <(readelf -d "$binary")
    check "$program has a read-only relocation segment" grep -q 'GNU_RELRO' <(readelf -lW "$binary")
    check "the menu entry of $program is valid, without even a hint" validates_silently \
        "$work/tree/usr/share/applications/$program.desktop"
    check "the menu entry of $program runs it without arguments" \
        grep -qx "Exec=$program" "$work/tree/usr/share/applications/$program.desktop"
done
check "the software-centre metadata is valid" appstreamcli validate --no-net \
    "$work/tree/usr/share/metainfo/io.github.ising_contributors.ising.metainfo.xml"

# lintian: no error and no warning; of its information tags, none about hardening or menu entries.
lintian_says() { # lintian's tags for the package, without its note about running as root
    local out status
    out=$(lintian "$@" "$deb" 2>&1)
    status=$?
    grep -v 'running with root privileges' <<<"$out"
    return $status
}
no_errors_or_warnings() {
    local out
    out=$(lintian_says --fail-on error,warning) || { echo "$out"; return 1; }
    ! grep -E '^(E|W):' <<<"$out"
}
no_hardening_or_menu_tags() { ! lintian_says -I --pedantic | grep -Ei 'hardening|desktop'; }
check "lintian finds no error or warning" no_errors_or_warnings
check "lintian's information tags say nothing of hardening or menu entries" no_hardening_or_menu_tags

finish
