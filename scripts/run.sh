#!/usr/bin/env bash
# Installs what building needs, builds the programs and starts one: ising-t300 unless named otherwise.
#   bash scripts/run.sh [ising-t300|ising-t1] [toolkit options such as -geometry 600x600]
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

program=ising-t300
case "${1-}" in
ising-t300 | ising-t1)
    program=$1
    shift
    ;;
"" | -*) ;; # no name: ising-t300, and everything goes to the toolkit
*)
    printf 'run.sh: there is no program called "%s"; the programs are ising-t300 and ising-t1\n' "$1" >&2
    printf 'usage: bash scripts/run.sh [ising-t300|ising-t1] [toolkit options such as -geometry 600x600]\n' >&2
    exit 2
    ;;
esac

step "checking the packages the build needs"
ensure_packages g++ make cmake libglut-dev libgl1-mesa-dri dpkg-dev
configure programs
step "building"
cmake --build build -j "$(jobs_count)"
step "starting $program"
[ -n "${DISPLAY-}" ] ||
    printf 'note: DISPLAY is not set; the program needs an X display (a desktop session, or XWayland under Wayland)\n' >&2
trap - ERR
exec "./build-programs/$program" "$@"
