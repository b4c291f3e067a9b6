#!/usr/bin/env bash
# Installs what building the Debian package needs and builds it, as Debian builds its own
# (dpkg-buildpackage with debhelper), from a copy of the sources: build-package/ising_<version>_<arch>.deb.
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

step "checking the packages the package's build needs"
# The build runs the tests that need no display, so GoogleTest and shellcheck come too.
ensure_packages build-essential dpkg-dev debhelper cmake libglut-dev libgtest-dev shellcheck

# The version comes from project(), read from a folder configured for nothing else.
rm -rf build-package
configure build-package/version -DBUILD_TESTING=OFF
version=$(project_version build-package/version)
step "checking that the package's version follows the project's"
check_package_version debian/changelog "$version"

step "copying the sources into build-package/ising-$version"
mkdir -p "build-package/ising-$version"
tar --exclude='./build*' --exclude=./.git --exclude=node_modules -cf - . |
    tar -xf - -C "build-package/ising-$version"

step "building the package and running its tests"
(cd "build-package/ising-$version" && dpkg-buildpackage -b -us -uc -J"$(jobs_count)")
deb=$(ls "build-package/ising_${version}_"*.deb)
printf 'The package: %s\n' "$PWD/$deb"
printf 'Install it with: sudo apt-get install ./%s   (remove it with: sudo apt-get purge ising)\n' "$deb"
