#!/usr/bin/env bash
# The scripts under a newcomer's mistakes: a misspelt program name, and build folders that an earlier
# configure left failed, half-made or set up with other options.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

check() { # NAME CONDITION...: one case
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        printf 'FAIL: %s\n' "$name"
    fi
}

# run.sh with a first argument that is neither a program nor a toolkit option stops at once.
for wrong in ising-t2 ising foo; do
    status=0
    bash "$root/scripts/run.sh" "$wrong" >"$work/out" 2>"$work/err" </dev/null || status=$?
    check "run.sh $wrong exits non-zero" test "$status" -ne 0
    check "run.sh $wrong names both programs" grep -q 'ising-t300 and ising-t1' "$work/err"
    check "run.sh $wrong names what was wrong" grep -qF "\"$wrong\"" "$work/err"
    check "run.sh $wrong starts nothing" test ! -s "$work/out"
done

# configure() on a small project of its own: the shared helper, exactly as the scripts call it.
project="$work/project"
mkdir -p "$project"
write_project() { # the project's CMakeLists.txt, failing when $1 is "broken"
    {
        echo 'cmake_minimum_required(VERSION 3.20)'
        echo 'project(probe NONE)'
        [ "$1" = broken ] && echo 'message(FATAL_ERROR "a dependency is missing")'
        cat <<'CMAKE'
file(WRITE ${CMAKE_BINARY_DIR}/option.txt "${PROBE_OPTION}")
CMAKE
    } >"$project/CMakeLists.txt"
}
configure_in_project() { # runs configure() from common.sh in the project's folder
    # shellcheck source=scripts/common.sh
    (cd "$project" && source "$root/scripts/common.sh" && configure "$@") >"$work/log" 2>&1
}
configure_fails() { ! configure_in_project "$@"; }

write_project broken
check "a failing configure fails" configure_fails build
check "...and leaves a folder behind" test -f "$project/build/CMakeCache.txt"
write_project fixed
check "the next run heals the folder the failed configure left" configure_in_project build -DPROBE_OPTION=first
check "...and takes the option given" grep -qx first "$project/build/option.txt"
check "an option given on a later run takes effect on the configured folder" \
    configure_in_project build -DPROBE_OPTION=second
check "...and is the one in force" grep -qx second "$project/build/option.txt"

# A cache from somewhere else (as a copied or interrupted folder may leave) and a half-written one.
rm -rf "$project/build" && mkdir -p "$project/build"
printf 'CMAKE_HOME_DIRECTORY:INTERNAL=/nowhere\nCMAKE_GENERATOR:INTERNAL=No Such Generator\n' \
    >"$project/build/CMakeCache.txt"
check "a folder with a foreign cache is configured anew" configure_in_project build -DPROBE_OPTION=third
check "...with the option given" grep -qx third "$project/build/option.txt"
rm -rf "$project/build" && mkdir -p "$project/build/CMakeFiles"
printf 'CMAKE_HOME_DIR' >"$project/build/CMakeCache.txt"
check "a half-written cache is configured anew" configure_in_project build -DPROBE_OPTION=fourth

printf '%d passed, %d failed\n' "$passed" "$failed"
[ "$failed" -eq 0 ]
