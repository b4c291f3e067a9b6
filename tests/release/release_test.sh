#!/usr/bin/env bash
# The release as scripts/release.sh makes it from a fresh clone of the committed tree: dist/'s names,
# its sums, the source release unpacked and built alone with its unit and physics tests passing, the
# two zips' contents, and the home page, from the web zip and from dist/site/, in Chromium.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/shell_test.sh
source "$root/tests/shell_test.sh"
# What project() sets and the programs' table, handed over by CMake; node runs the home page's test.
version=${ISING_VERSION:?the version comes from CMake (ISING_VERSION)}
table=${ISING_PROGRAM_TABLE:?the table of the programs comes from CMake (ISING_PROGRAM_TABLE)}
mapfile -t programs < <(tail -n +2 "$table" | cut -f 1)
node=${NODE:?CMake names node (NODE)}
stem=ising-$version
arch=$(dpkg --print-architecture)
downloads=("$stem.tar.gz" "ising_${version}_$arch.deb" "$stem-web.zip" "$stem-windows-x86_64.zip")

# A fresh clone, as a release manager's would be, so that the source tree is left as it is.
git clone -q "$root" "$work/clone"
make_release() { bash "$work/clone/scripts/release.sh" >"$work/release.log" 2>&1 || { tail -n 40 "$work/release.log"; return 1; }; }
check "scripts/release.sh makes the release" make_release || { finish; exit 1; }
dist=$work/clone/dist

listing() { (cd "$1" && find . -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort); }
sorted() { printf '%s\n' "$@" | LC_ALL=C sort; }
check "dist/ holds the downloads, SHA256SUMS and site/" same "$(sorted "${downloads[@]}" SHA256SUMS site)" "$(listing "$dist")"
check "SHA256SUMS sums exactly the downloads" same "$(sorted "${downloads[@]}")" "$(awk '{ print $2 }' "$dist/SHA256SUMS" | LC_ALL=C sort)"
sums_hold() { (cd "$1" && sha256sum --strict -c SHA256SUMS); }
check "sha256sum -c SHA256SUMS passes in dist/" sums_hold "$dist"
check "sha256sum -c SHA256SUMS passes in dist/site/" sums_hold "$dist/site"

# The source release: the committed tree under one folder, as git itself lists it, and nothing else.
tar -tzf "$dist/$stem.tar.gz" | grep -v '/$' | LC_ALL=C sort >"$work/source-files"
git -C "$root" ls-tree -r --name-only HEAD | sed "s|^|$stem/|" | LC_ALL=C sort >"$work/committed-files"
check "the source release holds the committed tree in $stem/" diff "$work/committed-files" "$work/source-files"
no_leftovers() { ! grep -E "^$stem/(build[^/]*|dist)/|/node_modules/|\.git/" "$work/source-files"; }
check "the source release holds no build folder, node_modules or dist" no_leftovers

# Unpacked into an empty folder away from any repository, it builds and passes its own tests.
mkdir "$work/unpacked"
tar -xzf "$dist/$stem.tar.gz" -C "$work/unpacked"
build_source_release() {
    local source=$work/unpacked/$stem
    if ! { cmake -S "$source" -B "$source/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DISING_E2E=OFF \
        -DISING_BENCHMARK=OFF -DISING_PACKAGE_TESTS=OFF &&
        cmake --build "$source/build" -j "$(nproc)" &&
        ctest --test-dir "$source/build" -L 'unit|physics' -j "$(nproc)" --output-on-failure; } >"$work/unpacked.log" 2>&1 ||
        ! grep -E '^100% tests passed, 0 tests failed out of [1-9]' "$work/unpacked.log"; then
        tail -n 40 "$work/unpacked.log"
        return 1
    fi
}
check "the source release, unpacked alone, configures, builds and passes its unit and physics tests" build_source_release

# The package: the project's, at its version, for this machine.
check "the Debian package is ising $version for $arch" same "ising $version $arch" \
    "$(dpkg-deb -f "$dist/ising_${version}_$arch.deb" Package Version Architecture | awk -F ': ' '{ printf "%s%s", sep, $2; sep = " " }')"

# The zips: each one folder of the expected files.
zip_listing() { unzip -Z1 "$1" | LC_ALL=C sort; }
pages=("$stem-web/index.html" "$stem-web/ising.png" "$stem-web/LICENSE.txt")
exes=("$stem-windows-x86_64/LICENSE.txt" "$stem-windows-x86_64/README.txt")
for program in "${programs[@]}"; do
    pages+=("$stem-web/$program.html")
    exes+=("$stem-windows-x86_64/$program.exe")
done
check "the web zip holds the home page, the icon, the licence and each program's page in $stem-web/" same "$(sorted "${pages[@]}")" "$(zip_listing "$dist/$stem-web.zip")"
check "the Windows zip holds each program's .exe, LICENSE.txt and README.txt in $stem-windows-x86_64/" same "$(sorted "${exes[@]}")" "$(zip_listing "$dist/$stem-windows-x86_64.zip")"
mkdir "$work/windows"
unzip -q "$dist/$stem-windows-x86_64.zip" -d "$work/windows"
windows=$work/windows/$stem-windows-x86_64
# A 64-bit Windows program: "MZ", then at the offset stored at 0x3c "PE\0\0" and the machine 0x8664.
pe_machine() {
    local offset
    offset=$(od -A n -t u4 -j 60 -N 4 "$1" | tr -d ' ')
    printf '%s %s\n' "$(od -A n -t x1 -N 2 "$1" | tr -d ' ')" "$(od -A n -t x1 -j "$offset" -N 6 "$1" | tr -d ' ')"
}
for program in "${programs[@]}"; do
    check "$program.exe is a 64-bit Windows program" same "4d5a 504500006486" "$(pe_machine "$windows/$program.exe")"
done
check "LICENSE.txt is the licence, with Windows line ends" same "$(sed 's/$/\r/' "$root/LICENSE")" "$(cat "$windows/LICENSE.txt")"
readme_says_all() {
    local text phrase
    text=$(tr -d '\r' <"$windows/README.txt")
    for phrase in "ising $version" "CAUTION, FLASHING LIGHT" "${programs[@]/%/.exe}"; do
        grep -qF -- "$phrase" <<<"$text" || { printf 'README.txt does not say: %s\n' "$phrase"; return 1; }
    done
}
check "README.txt names the version and each program, and warns of flashing" readme_says_all

# The home page: unzipped from the web zip (without the downloads), and in dist/site/ (with them).
mkdir "$work/web"
unzip -q "$dist/$stem-web.zip" -d "$work/web"
home_page() { # FOLDER [DOWNLOADS]: the home page's test in Chromium on the folder's index.html
    HOME_DIR=$1 DOWNLOADS=${2-} "$node" "$root/tests/web/home.test.mjs" >"$work/home.log" 2>&1 ||
        { grep -vE '^# (Subtest|tests|suites|pass|fail|cancelled|skipped|todo|duration)' "$work/home.log" | tail -n 60; return 1; }
}
check "the web zip opens to a working home page" home_page "$work/web/$stem-web"
check "dist/site/ is a working home page whose downloads are the files, with their sizes and sums" \
    home_page "$dist/site" "${downloads[*]}"

finish
