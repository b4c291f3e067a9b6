#!/usr/bin/env bash
# The release as scripts/release.sh makes it from a fresh clone of the committed tree: dist/'s names,
# its sums, the source release (built and tested by release.sh itself), the two zips' contents with
# their notices, the Windows programs' time stamps, the software centres' screenshot on the site, and
# the home page, from the web zip and from dist/site/, and the teacher's guide, in Chromium. Meanwhile
# the same clone, moved to another folder, makes the release again without network, in another time
# zone, umask and locale, with its folders read in shuffled order: every file of dist/ must be the same.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/support/shell_test.sh
source "$root/tests/support/shell_test.sh"
# What project() sets and the programs' table, handed over by CMake; node runs the home page's test.
version=${ISING_VERSION:?the version comes from CMake (ISING_VERSION)}
table=${ISING_PROGRAM_TABLE:?the table of the programs comes from CMake (ISING_PROGRAM_TABLE)}
mapfile -t programs < <(tail -n +2 "$table" | cut -f 1)
# The web build's table: the programs' pages and the pages of the web only, which the web zip holds too.
web_table=${ISING_WEB_PROGRAM_TABLE:?the table of the pages comes from CMake (ISING_WEB_PROGRAM_TABLE)}
mapfile -t web_pages < <(tail -n +2 "$web_table" | cut -f 1)
node=${NODE:?CMake names node (NODE)}
# The second making compiles from ccache what the first compiled (CCACHE, found by CMake): every
# compiler each making runs is started through it, with paths below $work written relative, so that
# the same source in the moved clone is the same compilation. Everything else is made again.
export CCACHE_DIR=$work/ccache CCACHE_BASEDIR=$work CCACHE_NOHASHDIR=1
export CMAKE_CXX_COMPILER_LAUNCHER=${CCACHE:?CMake names ccache (CCACHE)} CMAKE_C_COMPILER_LAUNCHER=$CCACHE
stem=ising-$version
arch=$(dpkg --print-architecture)
downloads=("$stem.tar.gz" "ising_${version}_$arch.deb" "$stem-web.zip" "$stem-windows-x86_64.zip")

# A fresh clone, as a release manager's would be, so that the source tree is left as it is; with a
# change not committed, as a release manager's tree may hold, which the release must leave out.
git clone -q "$root" "$work/clone"
printf 'A line not committed.\n' >>"$work/clone/README.md"
# Each making has MAKING_DEADLINE seconds, the two well within the test's limit of 1800 together;
# one that runs out is named.
MAKING_DEADLINE=720
within_deadline() { # LOG COMMAND...: COMMAND within MAKING_DEADLINE, its output in LOG; else LOG's end
    local log=$1 status=0
    shift
    timeout --kill-after=10 "$MAKING_DEADLINE" "$@" >"$log" 2>&1 || status=$?
    [ "$status" -ne 0 ] || return 0
    tail -n 40 "$log"
    [ "$status" -ne 124 ] || printf 'scripts/release.sh did not end within %d s\n' "$MAKING_DEADLINE"
    return 1
}
make_release() { within_deadline "$work/release.log" bash "$work/clone/scripts/release.sh"; }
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

# Unpacked into an empty folder, it holds the committed files as they are in a clean checkout
# (another clone), not the change left uncommitted.
mkdir "$work/unpacked"
tar -xzf "$dist/$stem.tar.gz" -C "$work/unpacked"
git clone -q "$root" "$work/committed"
check "the source release's files hold what is committed, not the change left uncommitted" \
    diff -r --exclude=.git "$work/committed" "$work/unpacked/$stem"

# release.sh built the source release, unpacked where git finds no repository, and ran its tests.
source_tests_passed() {
    sed -n '/building the source release alone and running its unit and physics tests/,/building the web pages/p' "$work/release.log" |
        grep -E '^100% tests passed, 0 tests failed out of [1-9]'
}
check "the source release, unpacked alone, passed its unit and physics tests in release.sh" source_tests_passed

# The package: the project's, at its version, for this machine.
check "the Debian package is ising $version for $arch" same "ising $version $arch" \
    "$(dpkg-deb -f "$dist/ising_${version}_$arch.deb" Package Version Architecture | awk -F ': ' '{ printf "%s%s", sep, $2; sep = " " }')"

# The zips: each one folder of the expected files.
zip_listing() { unzip -Z1 "$1" | LC_ALL=C sort; }
pages=("$stem-web/index.html" "$stem-web/guide.html" "$stem-web/ising.png" "$stem-web/LICENSE.txt" "$stem-web/README.txt"
    "$stem-web/THIRD-PARTY-NOTICES.txt")
exes=("$stem-windows-x86_64/LICENSE.txt" "$stem-windows-x86_64/README.txt" "$stem-windows-x86_64/THIRD-PARTY-NOTICES.txt")
# Each language besides English (po/languages.txt) has its folder, named by its tag.
mapfile -t languages < <(awk -F '\t' '/^[^#]/ { print $1 }' "$root/po/languages.txt")
for program in "${programs[@]}"; do
    exes+=("$stem-windows-x86_64/$program.exe")
done
for program in "${web_pages[@]}"; do
    pages+=("$stem-web/$program.html")
    for language in "${languages[@]}"; do
        pages+=("$stem-web/$language/$program.html")
    done
done
for language in "${languages[@]}"; do
    pages+=("$stem-web/$language/index.html" "$stem-web/$language/guide.html")
done
check "the web zip holds the home page, the guide, the icon, a README, the licence, the notices and each program's page in $stem-web/, \
and each language's home page, guide and pages in its folder" \
    same "$(sorted "${pages[@]}")" "$(zip_listing "$dist/$stem-web.zip")"
check "the Windows zip holds each program's .exe, LICENSE.txt, README.txt and THIRD-PARTY-NOTICES.txt in $stem-windows-x86_64/" \
    same "$(sorted "${exes[@]}")" "$(zip_listing "$dist/$stem-windows-x86_64.zip")"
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
# Each .exe's header bears the commit's time (its TimeDateStamp, 8 bytes past "PE\0\0").
commit_time=$(git -C "$work/clone" log -1 --format=%ct HEAD)
pe_time() { od -A n -t u4 -j "$(($(od -A n -t u4 -j 60 -N 4 "$1" | tr -d ' ') + 8))" -N 4 "$1" | tr -d ' '; }
for program in "${programs[@]}"; do
    check "$program.exe's header bears the commit's time" same "$commit_time" "$(pe_time "$windows/$program.exe")"
done

# Text files for Notepad: every line ended by CR LF.
crlf() { ! grep -n -v $'\r$' "$1"; }
for text in LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt; do
    check "$text ends every line with CR LF" crlf "$windows/$text"
done
check "LICENSE.txt is the licence" same "$(cat "$root/LICENSE")" "$(tr -d '\r' <"$windows/LICENSE.txt")"
readme_says_all() {
    local text phrase
    text=$(tr -d '\r' <"$windows/README.txt")
    for phrase in "ising $version" "FLASHING LIGHT" "Caution, flashing light" "${programs[@]/%/.exe}" "Windows protected your PC" \
        "More info" "Run anyway" "Alt+F4" "Get-FileHash $stem-windows-x86_64.zip" \
        "certutil -hashfile $stem-windows-x86_64.zip SHA256" THIRD-PARTY-NOTICES.txt; do
        grep -qF -- "$phrase" <<<"$text" || { printf 'README.txt does not say: %s\n' "$phrase"; return 1; }
    done
}
check "README.txt names the version and each program, the first run's screen, closing, checking and the notices, and warns of flashing" \
    readme_says_all

# The notices: the copyright and licence of each part of others' the zips hold, as its licence asks.
mkdir "$work/web"
unzip -q "$dist/$stem-web.zip" -d "$work/web"
while IFS='|' read -r what file phrase; do
    check "the notices of $what" grep -qF -- "$phrase" "$work/$file"
done <<CASES
freeglut's copyright|windows/$stem-windows-x86_64/THIRD-PARTY-NOTICES.txt|Copyright: (C) 1999-2000 Pawel W. Olszta
freeglut's licence|windows/$stem-windows-x86_64/THIRD-PARTY-NOTICES.txt|\
The above copyright notice and this permission notice shall be included in
MinGW-w64's licence|windows/$stem-windows-x86_64/THIRD-PARTY-NOTICES.txt|Redistributions in binary form must reproduce the accompanying
winpthreads|windows/$stem-windows-x86_64/THIRD-PARTY-NOTICES.txt|Files: mingw-w64-libraries/winpthreads/*
the GCC runtime's exception|windows/$stem-windows-x86_64/THIRD-PARTY-NOTICES.txt|GCC RUNTIME LIBRARY EXCEPTION
Emscripten|web/$stem-web/THIRD-PARTY-NOTICES.txt|The Emscripten Authors
musl|web/$stem-web/THIRD-PARTY-NOTICES.txt|system/lib/libc/musl/*
libc++|web/$stem-web/THIRD-PARTY-NOTICES.txt|system/lib/libcxx/*
libc++abi|web/$stem-web/THIRD-PARTY-NOTICES.txt|system/lib/libcxxabi/*
the MIT (Expat) licence's text|web/$stem-web/THIRD-PARTY-NOTICES.txt|The above copyright notice and this permission notice
CASES
check "the site carries the pages' notices" cmp "$work/web/$stem-web/THIRD-PARTY-NOTICES.txt" "$dist/site/THIRD-PARTY-NOTICES.txt"

# What the web zip holds, as its README, its home page and the site say, against the zip itself.
# (The files in the zip's folder itself; each language's folder holds the same pages again.)
web_files=$(unzip -Z1 "$dist/$stem-web.zip" | grep -E '^[^/]+/[^/]+$' | sed 's|.*/||' | LC_ALL=C sort)
web_readme=$(tr -d '\r' <"$work/web/$stem-web/README.txt")
readme_files() { # the first column of the README's table of files, under its heading
    sed -n '/^WHAT THIS FOLDER HOLDS/,/^[A-Z][A-Z ]*$/p' <<<"$web_readme" | awk '/^  [^ -]/ && $1 != "File" { print $1 }' | LC_ALL=C sort
}
check "the web zip's README.txt ends every line with CR LF" crlf "$work/web/$stem-web/README.txt"
check "the web zip's README.txt lists every file the zip holds, and no other" same "$web_files" "$(readme_files)"
readme_tells() {
    local phrase
    for phrase in "ising $version" "Unzip the folder first" "double-click index.html" "Upload the whole folder" "<iframe src=" \
        "?picture-only" "Caution, flashing light"; do
        grep -qF -- "$phrase" <<<"$web_readme" || { printf 'README.txt does not say: %s\n' "$phrase"; return 1; }
    done
}
check "the web zip's README.txt says how to open it from disk, how to frame a page on a course page, and warns of flashing" \
    readme_tells
home_files() { # FILE: the names of the home page's list of the files beside it
    sed -n '/<ul class="files">/,/<\/ul>/p' "$1" | grep -o '<code>[^<]*</code>' | sed 's|</*code>||g' | LC_ALL=C sort
}
check "the web zip's home page lists every file the zip holds, and no other" \
    same "$web_files" "$(home_files "$work/web/$stem-web/index.html")"
site_says_holds() { # ZIP: the site's item for ZIP names every file ZIP holds
    local item file
    item=$(grep -F "<li><a href=\"$1\">" "$dist/site/index.html")
    for file in $(unzip -Z1 "$dist/$1" | grep -v '/$' | sed 's|.*/||'); do
        [[ $item == *"<code>$file</code>"* ]] || { printf 'the site does not say that %s holds %s: %s\n' "$1" "$file" "$item"; return 1; }
    done
}
for zip in "$stem-web.zip" "$stem-windows-x86_64.zip"; do
    check "the site says what $zip holds, file by file" site_says_holds "$zip"
done

# One download checked alone, as the home page says, on Linux; and the Windows way named.
mkdir "$work/one"
cp "$dist/SHA256SUMS" "$dist/$stem-windows-x86_64.zip" "$work/one/"
one_checked() { (cd "$work/one" && sha256sum -c --ignore-missing SHA256SUMS); }
check "sha256sum -c --ignore-missing SHA256SUMS passes beside one download" one_checked
for phrase in "sha256sum -c --ignore-missing SHA256SUMS" "Get-FileHash $stem-windows-x86_64.zip" \
    "certutil -hashfile $stem-windows-x86_64.zip SHA256"; do
    check "the home page says: $phrase" grep -qF -- "$phrase" "$dist/site/index.html"
done

# The software centres' screenshot, where the package's metainfo says it is, below the home page.
dpkg-deb --fsys-tarfile "$dist/ising_${version}_$arch.deb" | tar -xf - -C "$work" --wildcards './usr/share/metainfo/*'
metainfo=$(ls "$work"/usr/share/metainfo/*.xml)
homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
screenshot=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
check "the metainfo's screenshot is below its home page" same "$homepage/" "${screenshot%%/docs/*}/"
check "the site holds the metainfo's screenshot at ${screenshot#"$homepage"/}" \
    cmp "$root/docs/ising-t1-100-sweeps.png" "$dist/site/${screenshot#"$homepage"/}"

# The same bytes, from the same clone moved elsewhere, made again while the pages are checked in
# Chromium below, with no network, in another time zone, umask and locale, and through disorderfs,
# which lists every folder's entries in a new random order at each reading (as reprotest does),
# where FUSE lets it mount.
mkdir -p "$work/elsewhere/deeper" "$work/shuffled"
cp -a "$work/clone" "$work/elsewhere/deeper/clone"
again_in=$work/elsewhere/deeper/clone order="in the file system's folder order (no FUSE for disorderfs here)"
if disorderfs --shuffle-dirents=yes "$work/elsewhere" "$work/shuffled" >"$work/disorderfs.log" 2>&1; then
    again_in=$work/shuffled/deeper/clone order="through disorderfs, in shuffled folder order"
    # Unmounted before $work goes; a process the release left running (wine's server) may keep it
    # busy for a few seconds.
    unmount() {
        for _ in 1 2 3 4 5; do
            fusermount -u "$work/shuffled" 2>/dev/null && return 0
            sleep 2
        done
        fusermount -u -z "$work/shuffled"
    }
    trap 'unmount; rm -rf "$work"' EXIT
fi
# Without network where a network namespace of its own is allowed (as root, or as a user where user
# namespaces are), else with it.
offline=() without="without network"
if unshare -n true 2>/dev/null; then
    offline=(unshare -n)
elif unshare -rn true 2>/dev/null; then
    offline=(unshare -rn)
else
    without="with network (no namespace of its own allowed here)"
fi
# The tests the first making ran (the source release's and the package build's) are left out: the
# package test shows that they change no bit of the package.
again() {
    (umask 002 && cd "$again_in" && TZ=Pacific/Kiritimati LANG=C.UTF-8 LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS=nocheck \
        within_deadline "$work/again.log" "${offline[@]}" bash scripts/release.sh)
}
# The second making runs while Chromium checks the pages below: the one mostly computes, the other
# mostly waits.
(again >"$work/again.out" 2>&1; echo $? >"$work/again.status") &
again_pid=$!

# The home page: unzipped from the web zip (without the downloads), and in dist/site/ (with them).
home_page() { # FOLDER [DOWNLOADS]: the home page's test in Chromium on the folder's index.html
    HOME_DIR=$1 DOWNLOADS=${2-} "$node" "$root/tests/web/home.test.mjs" >"$work/home.log" 2>&1 ||
        { grep -vE '^# (Subtest|tests|suites|pass|fail|cancelled|skipped|todo|duration)' "$work/home.log" | tail -n 60; return 1; }
}
check "the web zip opens to a working home page" home_page "$work/web/$stem-web"
check "dist/site/ is a working home page whose downloads are the files, with their sizes and sums" \
    home_page "$dist/site" "${downloads[*]}"
guide_page() { # FILE: the guide's test in Chromium on it
    GUIDE_FILE=$1 "$node" "$root/tests/web/guide.test.mjs" >"$work/guide.log" 2>&1 ||
        { grep -vE '^# (Subtest|tests|suites|pass|fail|cancelled|skipped|todo|duration)' "$work/guide.log" | tail -n 60; return 1; }
}
check "the web zip's teacher's guide shows the model's pictures and numbers" guide_page "$work/web/$stem-web/guide.html"
check "dist/site/ has the teacher's guide" same "$(cat "$work/web/$stem-web/guide.html")" "$(cat "$dist/site/guide.html")"
# One page per language from the web zip, and from the site: its home page, its language's, tied
# to every other version and offering one a visitor's browser prefers, every link leading to a file
# (the site's downloads, at its root, among them).
languages_page() { # FOLDER [DOWNLOADS]: the languages' test in Chromium on each language's home page there
    PAGES_DIR=$1 LANGUAGE_PAGES=index.html DOWNLOADS=${2-} ISING_LANGUAGES="$root/po/languages.txt" \
        "$node" "$root/tests/web/languages.test.mjs" >"$work/languages.log" 2>&1 ||
        { grep -vE '^# (Subtest|tests|suites|pass|fail|cancelled|skipped|todo|duration)' "$work/languages.log" | tail -n 60; return 1; }
}
check "the web zip opens to a home page in every language" languages_page "$work/web/$stem-web"
check "dist/site/ has a home page in every language, each offering the downloads" languages_page "$dist/site" "${downloads[*]}"

wait "$again_pid"
made_again() { cat "$work/again.out"; return "$(cat "$work/again.status")"; }
check "the release made again, $without, in another folder, zone, umask and locale, $order" made_again &&
    check "every file of dist/ the same the second time" diff -r "$dist" "$again_in/dist"
finish
