#!/usr/bin/env bash
# Runs the package's autopkgtest (debian/tests) on a testbed of this system's Debian release, as root:
#   run_autopkgtest.sh DEB SOURCE CACHE OUTPUT
# The testbed is autopkgtest's own autopkgtest-virt-unshare: a root unpacked afresh for each run from
# a tarball of a minimal root, which debootstrap makes once in CACHE, and run in user, mount and
# process namespaces. Those map the testbed's users to subordinate IDs, which root is given here in
# a mount namespace of this run's own (a private /etc/subuid and /etc/subgid), so that nothing of the
# system changes and no mount or process outlives the run. What autopkgtest installs there (the
# package's and the tests' dependencies) comes from Debian's archive each run, so that a missing
# dependency shows; the downloaded files are kept in CACHE for the next run. autopkgtest's logs go
# to OUTPUT.
set -euo pipefail

if [ "${1-}" = --inside ]; then # in the mount namespace: the subordinate IDs, then autopkgtest
    deb=$2 source=$3 tarball=$4 unpacked=$5 downloads=$6 output=$7 codename=$8
    printf 'root:100000:65536\n' >"$unpacked.subid"
    mount --bind "$unpacked.subid" /etc/subuid
    mount --bind "$unpacked.subid" /etc/subgid
    exec autopkgtest --output-dir "$output" --setup-commands 'apt-get update -q' "$deb" "$source" -- \
        unshare --release "$codename" --tarball "$tarball" --unpack-dir "$unpacked" \
        --bind "$downloads" /var/cache/apt/archives
fi

deb=$(realpath "$1") source=$(realpath "$2") cache=$3 output=$4
[ "$(id -u)" -eq 0 ] || { echo "the autopkgtest runs as root: debootstrap and the testbed's namespaces need it" >&2; exit 1; }
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?/etc/os-release names no release}")
mkdir -p "$cache"
cache=$(realpath "$cache")
tarball=$cache/$codename.tar

# The tarball is made under another name and renamed once complete, so that a run cut short leaves
# nothing that a later run would take for one.
if [ ! -f "$tarball" ]; then
    rm -rf "$cache/$codename.partial" "$tarball.partial"
    echo "making the testbed's root: debootstrap $codename"
    debootstrap --variant=minbase "$codename" "$cache/$codename.partial" http://deb.debian.org/debian
    rm -f "$cache/$codename.partial"/var/cache/apt/archives/*.deb
    tar -C "$cache/$codename.partial" -cf "$tarball.partial" .
    rm -rf "$cache/$codename.partial"
    mv "$tarball.partial" "$tarball"
fi

mkdir -p "$cache/downloads/$codename/partial"
rm -rf "$output" "$cache/testbed"
mkdir "$cache/testbed"
exec unshare --mount --pid --fork --kill-child --mount-proc --propagation private -- \
    bash "$0" --inside "$deb" "$source" "$tarball" "$cache/testbed/root" "$cache/downloads/$codename" "$output" "$codename"
