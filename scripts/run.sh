#!/usr/bin/env bash
# Installs what building needs, builds the programs and starts one: the first of the programs'
# table (ising-t300) unless named otherwise.
#   bash scripts/run.sh [PROGRAM] [toolkit options such as -geometry 600x600]
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

# A first argument that is not an option names the program, checked once the build's table lists them.
program=
case "${1-}" in
"" | -*) ;; # no name: the table's first program, and everything goes to the toolkit
*)
    program=$1
    shift
    ;;
esac

step "checking the packages the build needs"
ensure_packages g++ make cmake libglut-dev libgl1-mesa-dri dpkg-dev python3
configure programs
mapfile -t programs < <(program_names build-programs)
if [ -z "$program" ]; then
    program=${programs[0]}
elif ! printf '%s\n' "${programs[@]}" | grep -qxF -- "$program"; then
    names=$(printf '%s\n' "${programs[@]}" | sed '$!s/$/,/' | paste -sd ' ' | sed 's/,\([^,]*\)$/ and\1/')
    printf 'run.sh: there is no program called "%s"; the programs are %s\n' "$program" "$names" >&2
    printf 'usage: bash scripts/run.sh [%s] [toolkit options such as -geometry 600x600]\n' "$(IFS='|' && echo "${programs[*]}")" >&2
    exit 2
fi
step "building"
cmake --build build-programs -j "$(jobs_count)"
step "starting $program"
[ -n "${DISPLAY-}" ] ||
    printf 'note: DISPLAY is not set; the program needs an X display (a desktop session, or XWayland under Wayland)\n' >&2
trap - ERR
exec "./build-programs/$program" "$@"
