#!/usr/bin/env bash
# Installs what cross-building for Windows needs and builds the programs for 64-bit Windows:
# build-windows/PROGRAM.exe for each program of the programs' table, each one file that needs no DLL
# beyond Windows' own. With --tests it also builds the unit, viewer and physics tests for Windows, in
# build-windows-tests/, to run under wine (ctest --test-dir build-windows-tests).
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

with_tests=false
case "${1-}" in
'') ;;
--tests) with_tests=true ;;
*) fail "unknown argument \"$1\": build-windows.sh takes none, or --tests" ;;
esac

TOOLCHAIN=$PWD/windows/toolchain.cmake

# build_for_windows NAME SOURCE PREFIX [CMAKE OPTIONS...]: a library's CMake project built for Windows
# and installed into PREFIX, once (again only when the options or the source's SOURCE.done stamp,
# if it has one, change).
build_for_windows() {
    local name=$1 source=$2 prefix=$3
    shift 3
    local stamp="$prefix.done" wanted
    wanted="$source $* $(cat "$source.done" 2>/dev/null || true)"
    [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ] && return 0
    step "building $name for Windows"
    rm -rf "$prefix" "$prefix-build"
    mkdir -p "$(dirname "$prefix")"
    cmake -S "$source" -B "$prefix-build" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PWD/$prefix" "$@" >"$prefix-build.log" 2>&1 ||
        fail "configuring $name (see $prefix-build.log)"
    cmake --build "$prefix-build" -j "$(jobs_count)" >>"$prefix-build.log" 2>&1 ||
        fail "building $name (see $prefix-build.log)"
    cmake --install "$prefix-build" >>"$prefix-build.log" 2>&1 || fail "installing $name (see $prefix-build.log)"
    printf '%s\n' "$wanted" >"$stamp"
}

step "checking the packages the Windows build needs"
# icoutils makes the programs' icon; libglut-dev holds freeglut's copyright file, for the notices.
ensure_packages cmake make g++-mingw-w64-x86-64-posix icoutils libglut-dev
bash scripts/fetch-freeglut.sh build-windows/freeglut
# Static only, named as GLUT (GL/glut.h, libglut.a), without its demos.
build_for_windows freeglut build-windows/freeglut/source build-windows/freeglut/install \
    -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF \
    -DFREEGLUT_REPLACE_GLUT=ON
configure windows
step "building the programs for Windows"
cmake --build build-windows -j "$(jobs_count)"
printf 'The programs: %s\n' "$(program_names build-windows | sed "s|.*|$PWD/build-windows/&.exe|" | paste -sd ' ')"

$with_tests || exit 0
step "checking the packages the Windows tests need"
# googletest: GoogleTest's sources, to build it for Windows; wine runs the tests.
ensure_packages googletest wine wine64
build_for_windows GoogleTest /usr/src/googletest build-windows-tests/googletest -DBUILD_GMOCK=OFF
configure windows-tests
step "building the tests for Windows"
cmake --build build-windows-tests -j "$(jobs_count)"
