#!/usr/bin/env bash
# Runs the package's autopkgtest (debian/tests) on a testbed of this system's Debian release, as root:
#   run_autopkgtest.sh DEB SOURCE CACHE OUTPUT
# The testbed is a minimal root that debootstrap makes once in CACHE, seen through an overlay whose
# changes stay in memory, inside mount and process namespaces of this run's own: however the run
# ends, no mount, no process and no change to the cached root outlives it. What autopkgtest installs
# there (the package's and the tests' dependencies) comes from Debian's archive each run, so that a
# missing dependency shows; the downloaded files are kept in CACHE for the next run. autopkgtest's
# logs go to OUTPUT.
set -euo pipefail

if [ "${1-}" = --inside ]; then # in the namespaces: the testbed's mounts, then autopkgtest
    deb=$2 source=$3 root=$4 testbed=$5 downloads=$6 output=$7
    mount -t tmpfs -o mode=0755 tmpfs "$testbed"
    mkdir "$testbed/changes" "$testbed/overlay-work" "$testbed/root"
    mount -t overlay overlay \
        -o "lowerdir=$root,upperdir=$testbed/changes,workdir=$testbed/overlay-work" "$testbed/root"
    mount -t proc proc "$testbed/root/proc"
    mount -t sysfs sysfs "$testbed/root/sys"
    mount --rbind /dev "$testbed/root/dev"
    mount --bind "$downloads" "$testbed/root/var/cache/apt/archives"
    cp -L /etc/resolv.conf "$testbed/root/etc/resolv.conf"
    exec autopkgtest --output-dir "$output" --setup-commands 'apt-get update -q' \
        "$deb" "$source" -- chroot "$testbed/root"
fi

deb=$(realpath "$1") source=$(realpath "$2") cache=$3 output=$4
[ "$(id -u)" -eq 0 ] || { echo "the autopkgtest runs as root: debootstrap and the testbed's namespaces need it" >&2; exit 1; }
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?/etc/os-release names no release}")
mkdir -p "$cache"
cache=$(realpath "$cache")
root=$cache/$codename

# The root is made under another name and renamed once complete, so that a run cut short leaves
# nothing that a later run would take for a root.
if [ ! -d "$root" ]; then
    rm -rf "$root.partial"
    echo "making the testbed's root: debootstrap $codename"
    debootstrap --variant=minbase "$codename" "$root.partial" http://deb.debian.org/debian
    rm -f "$root.partial"/var/cache/apt/archives/*.deb
    mv "$root.partial" "$root"
fi

mkdir -p "$cache/testbed" "$cache/downloads/$codename/partial"
rm -rf "$output"
exec unshare --mount --pid --fork --kill-child --propagation private -- \
    bash "$0" --inside "$deb" "$source" "$root" "$cache/testbed" "$cache/downloads/$codename" "$output"
