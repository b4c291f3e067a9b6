#!/usr/bin/env bash
# Installs what building the web pages needs and builds them: build-web/ising-t300.html and
# build-web/ising-t1.html, each one file with the WebAssembly inside, to open straight from disk, and
# the teacher's guide build-web/guide.html, whose figures the model makes and gnuplot plots.
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

step "checking the packages the pages need"
ensure_packages cmake make emscripten gnuplot-nox
# The toolchain's JavaScript tools need Debian's node modules (acorn), which a node from elsewhere
# does not look for by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
configure build-web -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
step "building the pages"
cmake --build build-web -j "$(jobs_count)"
printf 'The pages: %s and %s\n' "$PWD/build-web/ising-t300.html" "$PWD/build-web/ising-t1.html"
