#!/usr/bin/env bash
# Installs what the documentation tools need and takes the README's pictures, its animation and the
# programs' icon anew from the real windows (into docs/ and data/icons/), and the picture of a page.
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

# The programs', the tests' (the tools drive the programs through the end-to-end harness, which comes
# with them), the tools' image libraries, and the browser for the picture of a page.
step "checking the packages the tools need"
ensure_packages g++ make cmake libglut-dev libgl1-mesa-dri \
    libgtest-dev xvfb libx11-dev libxtst-dev libfaketime shellcheck \
    libpng-dev libgif-dev chromium
configure build-tools -DBUILD_TESTING=ON -DISING_TOOLS=ON -DISING_BENCHMARK=OFF -DISING_PACKAGE_TESTS=OFF
step "taking the pictures"
cmake --build build-tools --target screenshots -j "$(jobs_count)"

# The picture of a page, from headless Chromium.
build_web_pages
prepare_web_driver
step "taking the picture of a page"
CHROMIUM=$(command -v chromium) node tests/web/page_screenshot.mjs "$PWD/build-web/ising-t1.html" docs/ising-t1-page.png
