#!/usr/bin/env bash
# Installs what cross-building for Windows needs and builds the two programs for 64-bit Windows:
# build-windows/ising-t300.exe and build-windows/ising-t1.exe, each one file that needs no DLL beyond
# Windows' own. With --tests it also builds the unit, viewer and physics tests for Windows, in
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

# The apt source entry of the archive this system installs its own suite from (its codename's first
# `deb` entry, in either format of sources file), as a deb-src line with the same keyring.
debian_source_entry() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || fail "cannot tell this system's Debian suite from /etc/os-release"
    local files=()
    [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
    for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && files+=("$file")
    done
    local entry=""
    [ ${#files[@]} -eq 0 ] || entry=$(awk -v suite="$codename" '
        function found(uri, keyring) {
            if (!done)
                printf "deb-src %s%s %s main\n", keyring == "" ? "" : "[signed-by=" keyring "] ", uri, suite
            done = 1
            exit
        }
        # The deb822 stanza read so far (Types, URIs, Suites, Signed-By as a keyring file, Enabled).
        function stanza(    t, s, types, suites, uris) {
            if (value["types"] != "" && value["enabled"] != "no") {
                split(value["types"], types, " ")
                split(value["suites"], suites, " ")
                split(value["uris"], uris, " ")
                for (t in types)
                    for (s in suites)
                        if (types[t] == "deb" && suites[s] == suite)
                            found(uris[1], value["signed-by"] ~ /^\// ? value["signed-by"] : "")
            }
            split("", value)
        }
        FNR == 1 { stanza() }
        FILENAME ~ /\.sources$/ {
            if ($0 ~ /^[ \t]*$/)
                stanza()
            else if ($0 ~ /^[A-Za-z-]+:/) {
                field = tolower($0)
                sub(/:.*/, "", field)
                text = $0
                sub(/^[^:]*:[ \t]*/, "", text)
                value[field] = text
            }
            next
        }
        # One-line entries: deb [options] URI suite components
        /^[ \t]*deb[ \t]/ {
            keyring = ""
            line = $0
            if (match(line, /\[[^]]*\]/)) {
                options = substr(line, RSTART + 1, RLENGTH - 2)
                line = substr(line, 1, RSTART - 1) substr(line, RSTART + RLENGTH)
                if (match(options, /signed-by=[^ \t]+/))
                    keyring = substr(options, RSTART + 10, RLENGTH - 10)
            }
            split(line, word, " ")
            if (word[3] == suite)
                found(word[2], keyring)
        }
        END { stanza() }
    ' "${files[@]}")
    if [ -z "$entry" ]; then
        local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
        [ -f "$keyring" ] && entry="deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main" ||
            entry="deb-src http://deb.debian.org/debian $codename main"
    fi
    printf '%s\n' "$entry"
}

# Debian's freeglut source package, unpacked into $1/source once: fetched with apt-get source through
# a sources list, package lists and cache of its own under $1, so the system's apt configuration and
# lists stay as they were. apt checks the archive's signature and the files' checksums as always.
fetch_freeglut_source() {
    local folder=$1
    [ -f "$folder/source.done" ] && return 0
    step "fetching Debian's freeglut source package"
    rm -rf "$folder"
    mkdir -p "$folder/apt/lists/partial" "$folder/apt/cache/archives/partial" "$folder/download"
    debian_source_entry >"$folder/apt/sources.list"
    local apt=(apt-get -q -o Dir::Etc::sourcelist="$PWD/$folder/apt/sources.list" -o Dir::Etc::sourceparts=-
        -o Dir::State::Lists="$PWD/$folder/apt/lists" -o Dir::Cache="$PWD/$folder/apt/cache")
    "${apt[@]}" update
    # The download lands in the build folder, which apt's unprivileged download user may not reach;
    # apt would fall back to root with a warning, so it is asked to straight away.
    (cd "$folder/download" && "${apt[@]}" -o APT::Sandbox::User="$(id -un)" source freeglut)
    local unpacked
    unpacked=$(find "$folder/download" -mindepth 1 -maxdepth 1 -type d -name 'freeglut-*' | head -n 1)
    [ -n "$unpacked" ] || fail "apt-get source freeglut unpacked nothing"
    mv "$unpacked" "$folder/source"
    touch "$folder/source.done"
}

# build_for_windows NAME SOURCE PREFIX [CMAKE OPTIONS...]: a library's CMake project built for Windows
# and installed into PREFIX, once (again only when the options change).
build_for_windows() {
    local name=$1 source=$2 prefix=$3
    shift 3
    local stamp="$prefix.done" wanted="$source $*"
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
# dpkg-dev unpacks the source package.
ensure_packages cmake make g++-mingw-w64-x86-64-posix dpkg-dev
fetch_freeglut_source build-windows/freeglut
# Static only, named as GLUT (GL/glut.h, libglut.a), without its demos.
build_for_windows freeglut build-windows/freeglut/source build-windows/freeglut/install \
    -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_DEMOS=OFF \
    -DFREEGLUT_REPLACE_GLUT=ON
# The programs only: the benchmarks time the Linux and the web builds.
configure build-windows -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DISING_BENCHMARK=OFF \
    -DCMAKE_FIND_ROOT_PATH="$PWD/build-windows/freeglut/install"
step "building the programs for Windows"
cmake --build build-windows -j "$(jobs_count)"
printf 'The programs: %s and %s\n' "$PWD/build-windows/ising-t300.exe" "$PWD/build-windows/ising-t1.exe"

$with_tests || exit 0
step "checking the packages the Windows tests need"
# googletest: GoogleTest's sources, to build it for Windows; wine runs the tests.
ensure_packages googletest wine wine64
build_for_windows GoogleTest /usr/src/googletest build-windows-tests/googletest -DBUILD_GMOCK=OFF
configure build-windows-tests -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DBUILD_TESTING=ON -DISING_E2E=OFF \
    -DISING_BENCHMARK=OFF -DISING_PACKAGE_TESTS=OFF \
    -DCMAKE_FIND_ROOT_PATH="$PWD/build-windows/freeglut/install;$PWD/build-windows-tests/googletest"
step "building the tests for Windows"
cmake --build build-windows-tests -j "$(jobs_count)"
