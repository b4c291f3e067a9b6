#!/usr/bin/env bash
# Makes the release in dist/ from the committed tree, building everything from a clean copy of it:
# the source release, the Debian package, the web pages with the home page, the Windows programs,
# their SHA-256 sums, and site/, the home page with everything to download, ready to publish.
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

# The same bytes whoever makes it, wherever and whenever: files made with the same permissions,
# names sorted and times written alike in every locale and zone, and every time stamp (the files'
# in the zips, the Windows programs' headers, the package's) the commit's, which SOURCE_DATE_EPOCH
# hands to the tools that write one.
umask 022
export LC_ALL=C TZ=UTC

# git makes the source release, zip the two folders; the source release's own unit and physics tests
# need the compiler, freeglut and GoogleTest, and its test build, configured with the tests, also looks
# for the linter shellcheck; the home pages' lists of downloads, the texts' generator (Jinja, Babel).
# The other builds' scripts install what they need.
step "checking the packages the release needs"
ensure_packages git zip g++ make cmake libglut-dev dpkg-dev libgtest-dev shellcheck po4a gettext python3-jinja2 python3-babel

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
(cd build-release/committed && configure programs -B ../version)
version=$(project_version build-release/version)
rm -rf build-release/committed
name=ising-$version
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH
# freeglut's source for the Windows build, fetched once into this tree's build folder and handed on
# to the copy below, so that a second release needs no network.
bash scripts/fetch-freeglut.sh build-windows/freeglut

step "making the source release $name.tar.gz from the committed tree"
mkdir -p dist
git archive --format=tar.gz --prefix="$name/" -o "dist/$name.tar.gz" HEAD

step "unpacking the source release into build-release/$name"
tar -xzf "dist/$name.tar.gz" -C build-release
copy=build-release/$name
# Built as it would be unpacked anywhere: git finds no repository around it.
export GIT_CEILING_DIRECTORIES=$PWD/build-release
mkdir -p "$copy/build-windows/freeglut"
cp build-windows/freeglut/freeglut_*.orig.tar.gz "$copy/build-windows/freeglut/"

# Left out, as the package's build leaves its tests out, when DEB_BUILD_OPTIONS says nocheck.
if [[ " ${DEB_BUILD_OPTIONS-} " == *" nocheck "* ]]; then
    step "not testing the source release alone (DEB_BUILD_OPTIONS=nocheck)"
else
    step "building the source release alone and running its unit and physics tests"
    (cd "$copy" && configure unit)
    cmake --build "$copy/build-unit" -j "$(jobs_count)"
    ctest --test-dir "$copy/build-unit" -L 'unit|physics' -j "$(jobs_count)" --output-on-failure
fi

step "building the web pages from the source release"
bash "$copy/scripts/build-web.sh"
step "building the Debian package from the source release"
bash "$copy/scripts/package.sh"
step "building the Windows programs from the source release"
bash "$copy/scripts/build-windows.sh"

mapfile -t programs < <(program_names "$copy/build-web")
# The Windows zip holds the programs, not the pages that are the web's only.
mapfile -t windows_programs < <(program_names "$copy/build-windows")
arch=$(dpkg --print-architecture)
deb=ising_${version}_$arch.deb
web=$name-web
windows=$name-windows-x86_64

# zip_folder FOLDER: dist/FOLDER.zip from build-release/FOLDER, its files in name order, stamped.
zip_folder() {
    local folder=$1
    chmod -R u=rwX,go=rX "build-release/$folder"
    find "build-release/$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    (cd build-release && find "$folder" -type f | sort | zip -q -X -D "../dist/$folder.zip" -@)
}

step "gathering the home page, the teacher's guide and the pages into $web.zip"
mkdir "build-release/$web"
cp "$copy/build-web/index.html" "$copy/build-web/guide.html" "$copy/build-web/ising.png" "$copy/build-web/LICENSE.txt" \
    "$copy/build-web/THIRD-PARTY-NOTICES.txt" "build-release/$web/"
for program in "${programs[@]}"; do
    cp "$copy/build-web/$program.html" "build-release/$web/"
done
# Each language's folder, named by its tag (po/languages.txt): its home page, guide and pages.
mapfile -t languages < <(awk -F '\t' '/^[^#]/ { print $1 }' "$copy/po/languages.txt")
for language in "${languages[@]}"; do
    mkdir "build-release/$web/$language"
    cp "$copy/build-web/$language"/*.html "build-release/$web/$language/"
done
sed 's/$/\r/' "$copy/build-web/README.txt" >"build-release/$web/README.txt" # for Notepad too
zip_folder "$web"

step "gathering the Windows programs into $windows.zip"
mkdir "build-release/$windows"
for program in "${windows_programs[@]}"; do
    cp "$copy/build-windows/$program.exe" "build-release/$windows/"
done
# Named and ended as Windows' own text files are, so that a double-click opens them in Notepad.
for text in LICENSE:LICENSE.txt build-web/windows-README.txt:README.txt build-windows/THIRD-PARTY-NOTICES.txt:THIRD-PARTY-NOTICES.txt; do
    sed 's/$/\r/' "$copy/${text%%:*}" >"build-release/$windows/${text#*:}"
done
zip_folder "$windows"

step "copying the Debian package"
cp "$copy/build-package/$deb" dist/

downloads=("$name.tar.gz" "$deb" "$windows.zip" "$web.zip")
step "summing the downloads into SHA256SUMS"
(cd dist && sha256sum "${downloads[@]}" >SHA256SUMS)

step "making dist/site: the home page, the pages, the downloads and the software centres' screenshot"
mkdir -p dist/site/docs
cp -R "build-release/$web"/* dist/site/
cp "${downloads[@]/#/dist/}" dist/SHA256SUMS dist/site/
# Where the package's metainfo says its screenshot is, below the home page.
cp "$copy/docs/ising-t1-100-sweeps.png" dist/site/docs/
# Each home page with the list of the downloads, by the texts' generator: their sizes in the page's
# words and plural forms, their sums and what each zip holds.
listed=(--dist dist --source "$name.tar.gz" --package "$deb" --architecture "$arch" --windows "$windows.zip" --web "$web.zip")
/usr/bin/python3 "$copy/cmake/generate.py" downloads "build-release/$web/index.html" dist/site/index.html "${listed[@]}"
for language in "${languages[@]}"; do
    /usr/bin/python3 "$copy/cmake/generate.py" downloads "build-release/$web/$language/index.html" \
        "dist/site/$language/index.html" "${listed[@]}" --language "$language" \
        --translated "$copy/build-web/po/$language" --catalogue "$copy/po/$language.po"
done
chmod -R u=rwX,go=rX dist

printf 'The release, in %s:\n' "$PWD/dist"
(cd dist && ls -l "${downloads[@]}" SHA256SUMS site)
