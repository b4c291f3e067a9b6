#!/usr/bin/env bash
# Installs what building the web pages needs and builds them: build-web/PROGRAM.html for each
# program of the programs' table, each one file with the WebAssembly inside, to open from disk, and
# the teacher's guide build-web/guide.html, whose figures the model makes and gnuplot plots.
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

step "checking the packages the pages need"
ensure_packages cmake make emscripten node-terser gnuplot-nox po4a gettext python3-jinja2 python3-babel
prepare_emscripten
configure web
step "building the pages"
cmake --build build-web -j "$(jobs_count)"
printf 'The pages: %s\n' "$(program_names build-web | sed "s|.*|$PWD/build-web/&.html|" | paste -sd ' ')"
