#!/usr/bin/env bash
# Runs the package's autopkgtest (debian/tests) on a testbed of this system's Debian release, as root:
#   run_autopkgtest.sh DEB SOURCE CACHE WORK OUTPUT
# The testbed is a root unpacked afresh for each run, into WORK, from a tarball of a minimal root,
# which debootstrap makes in CACHE and makes again once it is a week old. CACHE is kept across runs
# and build folders (the package test names ~/.cache/ising/autopkgtest) and may be deleted at any
# time; WORK is this run's own. What autopkgtest installs there (the package's and the tests'
# dependencies) comes from Debian's archive each run, so that a missing dependency shows; the
# downloaded files are kept in CACHE for the next run. autopkgtest's logs go to OUTPUT.
#
# Where user namespaces can be made, the testbed is autopkgtest's own autopkgtest-virt-unshare, in
# user, mount and process namespaces. Those map the testbed's users to subordinate IDs, which root is
# given here in a mount namespace of this run's own (a private /etc/subuid and /etc/subgid), so that
# nothing of the system changes. Where none can be made (in a chroot, which the kernel refuses one,
# or a container that does), as there unshare may wait for ever, the run says so at once and uses
# autopkgtest-virt-chroot on the same unpacked root, in that mount namespace. Either way no mount
# or process outlives the run.
set -euo pipefail

# Seconds within which making a user namespace must have succeeded or failed, before it is taken
# for one that cannot be made.
USERNS_DEADLINE=10

if [ "${1-}" = --inside ]; then # in the mount namespace: the subordinate IDs, then autopkgtest
    deb=$2 source=$3 tarball=$4 unpacked=$5 downloads=$6 output=$7 codename=$8
    printf 'root:100000:65536\n' >"$unpacked.subid"
    mount --bind "$unpacked.subid" /etc/subuid
    mount --bind "$unpacked.subid" /etc/subgid
    if timeout --kill-after=2 "$USERNS_DEADLINE" unshare --user --map-auto --map-root-user true 2>"$unpacked.userns"; then
        echo "the testbed: autopkgtest-virt-unshare (a user namespace can be made here)"
        exec autopkgtest --output-dir "$output" --setup-commands 'apt-get update -q' "$deb" "$source" -- \
            unshare --release "$codename" --tarball "$tarball" --unpack-dir "$unpacked" \
            --bind "$downloads" /var/cache/apt/archives
    fi
    printf 'no user namespace for the testbed can be made here (unshare --user --map-auto: %s);\n' \
        "$(tr '\n' ' ' <"$unpacked.userns" | sed 's/ *$//; s/^$/no answer within '"$USERNS_DEADLINE"' s/')"
    echo "the testbed: autopkgtest-virt-chroot, as root, on the same root unpacked afresh"
    mkdir "$unpacked"
    tar -C "$unpacked" -xf "$tarball"
    mount -t proc proc "$unpacked/proc"
    mount --rbind /dev "$unpacked/dev"
    mount --bind "$downloads" "$unpacked/var/cache/apt/archives"
    cp -L /etc/resolv.conf "$unpacked/etc/resolv.conf" 2>/dev/null || true
    exec autopkgtest --output-dir "$output" --setup-commands 'apt-get update -q' "$deb" "$source" -- \
        chroot "$unpacked"
fi

deb=$(realpath "$1") source=$(realpath "$2") cache=$3 run=$4 output=$5
[ "$(id -u)" -eq 0 ] || { echo "the autopkgtest runs as root: debootstrap and the testbed need it" >&2; exit 1; }
for tool in debootstrap autopkgtest unshare timeout flock; do
    command -v "$tool" >/dev/null || { echo "the autopkgtest needs $tool, which is missing" >&2; exit 1; }
done
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?/etc/os-release names no release}")
mkdir -p "$cache" "$run"
cache=$(realpath "$cache") run=$(realpath "$run")
tarball=$cache/$codename.tar

# The tarball is made under another name and renamed once complete, so that a run cut short leaves
# nothing that a later run would take for one; runs at the same time take turns at making it.
(
    flock 9
    if [ -f "$tarball" ] && [ -z "$(find "$tarball" -mtime +6)" ]; then
        echo "the testbed's root: $tarball, made $(date -u -r "$tarball" '+%F %R UTC')"
    else
        rm -rf "$cache/$codename.partial" "$tarball.partial"
        echo "making the testbed's root: debootstrap $codename, into $tarball"
        debootstrap --variant=minbase "$codename" "$cache/$codename.partial" http://deb.debian.org/debian
        rm -f "$cache/$codename.partial"/var/cache/apt/archives/*.deb
        tar -C "$cache/$codename.partial" -cf "$tarball.partial" .
        rm -rf "$cache/$codename.partial"
        mv "$tarball.partial" "$tarball"
    fi
) 9>"$cache/$codename.lock"

# The run's mounts stay in a mount namespace of its own, private: where / is no mount of its own (a
# chroot into a plain folder), the kernel refuses that, and they would reach the system's own.
if ! unshare --mount --propagation private true 2>"$run/propagation"; then
    echo "the testbed's mounts cannot be kept to this run: $(cat "$run/propagation"), as in a chroot into a folder" \
        "that is no mount of its own; bind-mount the root onto itself before entering it (mount --bind ROOT ROOT)" >&2
    exit 1
fi
mkdir -p "$cache/downloads/$codename/partial"
rm -rf "$output" "$run/testbed"
mkdir "$run/testbed"
exec unshare --mount --pid --fork --kill-child --mount-proc --propagation private -- \
    bash "$0" --inside "$deb" "$source" "$tarball" "$run/testbed/root" "$cache/downloads/$codename" "$output" "$codename"
