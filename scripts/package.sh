#!/usr/bin/env bash
# Installs what building the Debian package needs and builds it, as Debian builds its own
# (dpkg-buildpackage with debhelper), from a copy of the sources: build-package/ising_<version>_<arch>.deb.
#   bash scripts/package.sh [--output FOLDER]   builds in FOLDER instead of build-package/
# DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES pass to the build as usual (nocheck: without the tests).
set -eEuo pipefail
out=
if [ "${1-}" = --output ]; then
    [ -n "${2-}" ] || { printf 'package.sh: --output needs a folder\n' >&2; exit 2; }
    out=$(realpath -m -- "$2") # as the caller named it, before the cd below
    shift 2
fi
[ $# -eq 0 ] || { printf 'package.sh: unknown argument "%s"; usage: package.sh [--output FOLDER]\n' "$1" >&2; exit 2; }
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh
out=${out:-$PWD/build-package}

step "checking the packages the package's build needs"
# The build runs the tests that need no display, so GoogleTest and shellcheck come too.
ensure_packages build-essential dpkg-dev debhelper cmake gettext libglut-dev libgtest-dev po4a python3 python3-babel shellcheck

# Only what an earlier run made here goes, so that any folder can be named.
rm -rf "$out/version" "$out"/ising[-_]*
# The version comes from project(), read from a folder configured for nothing else.
configure programs -B "$out/version"
version=$(project_version "$out/version")
step "checking that the package's version follows the project's"
check_package_version debian/changelog "$version"

step "copying the sources into $out/ising-$version"
mkdir -p "$out/ising-$version"
# Build folders stay out of the copy, and so does the output folder when it lies in the tree.
tar --exclude='./build*' --exclude=./.git --exclude=node_modules --exclude="./${out#"$PWD"/}" -cf - . |
    tar -xf - -C "$out/ising-$version"

step "building the package and running its tests"
(cd "$out/ising-$version" && dpkg-buildpackage -b -us -uc -J"$(jobs_count)")
deb=$(ls "$out/ising_${version}_"*.deb)
printf 'The package: %s\n' "$deb"
printf 'Install it with: sudo apt-get install %s   (remove it with: sudo apt-get purge ising)\n' "$deb"
