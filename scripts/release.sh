#!/usr/bin/env bash
# Makes the release in dist/ from the committed tree, building everything from a clean copy of it:
# the source release, the Debian package, the web pages with the home page, the Windows programs,
# their SHA-256 sums, and site/, the home page with everything to download, ready to publish.
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

# git makes the source release, zip the two folders; the source release's own unit and physics tests
# need the compiler, freeglut and GoogleTest. The other builds' scripts install what they need.
step "checking the packages the release needs"
ensure_packages git zip g++ make cmake libglut-dev libgtest-dev

git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    fail "the release is made from the committed tree of a git checkout, and this folder is not one"
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    printf 'Note: these changes are not committed, so the release leaves them out:\n'
    git status --short --untracked-files=no
fi

# The version is the one project() sets in the committed tree.
rm -rf build-release dist
mkdir -p build-release/committed
git archive HEAD | tar -xf - -C build-release/committed
(cd build-release/committed && configure ../version -DBUILD_TESTING=OFF)
version=$(project_version build-release/version)
rm -rf build-release/committed
name=ising-$version
# Every file of the release bears the time of the commit it is made from, so that making it again
# from the same commit gives the same folders.
stamp=$(git log -1 --format=%ct HEAD)

step "making the source release $name.tar.gz from the committed tree"
mkdir -p dist
git archive --format=tar.gz --prefix="$name/" -o "dist/$name.tar.gz" HEAD

step "unpacking the source release into build-release/$name"
tar -xzf "dist/$name.tar.gz" -C build-release
copy=build-release/$name

step "building the source release alone and running its unit and physics tests"
(cd "$copy" && configure build-tests -DBUILD_TESTING=ON -DISING_E2E=OFF -DISING_BENCHMARK=OFF -DISING_PACKAGE_TESTS=OFF)
cmake --build "$copy/build-tests" -j "$(jobs_count)"
ctest --test-dir "$copy/build-tests" -L 'unit|physics' -j "$(jobs_count)" --output-on-failure

step "building the web pages from the source release"
bash "$copy/scripts/build-web.sh"
step "building the Debian package from the source release"
bash "$copy/scripts/package.sh"
step "building the Windows programs from the source release"
bash "$copy/scripts/build-windows.sh"

mapfile -t programs < <(tail -n +2 "$copy/build-web/programs.tsv" | cut -f 1) # the programs' table's names
arch=$(dpkg --print-architecture)
deb=ising_${version}_$arch.deb
web=$name-web
windows=$name-windows-x86_64

# zip_folder FOLDER: dist/FOLDER.zip from build-release/FOLDER, its files in name order, stamped.
zip_folder() {
    local folder=$1
    find "build-release/$folder" -exec touch -h -d "@$stamp" {} +
    (cd build-release && find "$folder" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -D "../dist/$folder.zip" -@)
}

step "gathering the home page and the pages into $web.zip"
mkdir "build-release/$web"
cp "$copy/build-web/index.html" "$copy/build-web/ising.png" "$copy/build-web/LICENSE.txt" "build-release/$web/"
for program in "${programs[@]}"; do
    cp "$copy/build-web/$program.html" "build-release/$web/"
done
zip_folder "$web"

step "gathering the Windows programs into $windows.zip"
mkdir "build-release/$windows"
for program in "${programs[@]}"; do
    cp "$copy/build-windows/$program.exe" "build-release/$windows/"
done
# Named and ended as Windows' own text files are, so that a double-click opens them in Notepad.
sed 's/$/\r/' LICENSE >"build-release/$windows/LICENSE.txt"
sed 's/$/\r/' "$copy/build-web/windows-README.txt" >"build-release/$windows/README.txt"
zip_folder "$windows"

step "copying the Debian package"
cp "$copy/build-package/$deb" dist/

downloads=("$name.tar.gz" "$deb" "$windows.zip" "$web.zip")
step "summing the downloads into SHA256SUMS"
(cd dist && sha256sum "${downloads[@]}" >SHA256SUMS)

# human_size BYTES: the size in kB or MB, to one decimal.
human_size() {
    awk -v bytes="$1" 'BEGIN { if (bytes < 1e6) printf "%.1f kB", bytes / 1e3; else printf "%.1f MB", bytes / 1e6 }'
}

# download_item FILE WHAT HOW: one download in the home page's list: its link, what it is, its size,
# its sum and how to use it (WHAT and HOW are HTML).
download_item() {
    local file=$1 what=$2 how=$3 bytes sum
    bytes=$(stat -c %s "dist/$file")
    sum=$(sha256sum "dist/$file" | cut -d ' ' -f 1)
    printf '<li><a href="%s"><code>%s</code></a>: %s\n' "$file" "$file" "$what"
    printf '<dl><dt>Size</dt><dd>%s (%s bytes)</dd>\n' "$(human_size "$bytes")" "$bytes"
    printf '<dt>SHA-256</dt><dd><code>%s</code></dd>\n' "$sum"
    printf '<dt>How</dt><dd>%s</dd></dl></li>\n' "$how"
}

# The list of downloads that takes the place of the home page's note about them.
downloads_html() {
    printf '<ul class="downloads">\n'
    download_item "$name.tar.gz" "the source of this version." \
        "Unpack it on Debian 12 or 13; in its folder <code>bash scripts/run.sh</code> installs what is missing, builds and starts the program (<code>README.md</code> there tells the rest)."
    download_item "$deb" "the Debian package, for Debian 12 or 13 and their derivatives ($arch)." \
        "In the folder you saved it to: <code>sudo apt-get install ./$deb</code>. The programs then appear in the desktop's menu under Education; <code>sudo apt-get purge ising</code> removes them."
    download_item "$windows.zip" "the two programs for 64-bit Windows, with their licence and a short README." \
        "Unzip it, copy the <code>.exe</code> files anywhere (a USB stick will do) and double-click one; nothing to install. Tested under wine, not on Windows itself."
    download_item "$web.zip" "this page and the two programs' pages." \
        "Unzip it and open <code>index.html</code>, or upload the folder to any web server or course platform that takes a folder of files; it needs no network."
    printf '</ul>\n'
    printf '<p>All the sums in one file: <a href="SHA256SUMS"><code>SHA256SUMS</code></a>; '
    printf '<code>sha256sum -c SHA256SUMS</code> in the folder of the downloads checks them all.</p>\n'
}

step "making dist/site: the home page, the pages and the downloads"
mkdir dist/site
cp "build-release/$web"/* dist/site/
cp "${downloads[@]/#/dist/}" dist/SHA256SUMS dist/site/
downloads_html >build-release/downloads.html
awk -v list=build-release/downloads.html '
    /<!-- downloads:/ { while ((getline line < list) > 0) print line; skipping = 1; next }
    /<!-- end of downloads -->/ { skipping = 0; next }
    !skipping { print }
' "build-release/$web/index.html" >dist/site/index.html
grep -q '<ul class="downloads">' dist/site/index.html || fail "the home page has no place for the downloads"

printf 'The release, in %s:\n' "$PWD/dist"
(cd dist && ls -l "${downloads[@]}" SHA256SUMS site)
