#!/usr/bin/env bash
# Installs what the documentation tools need and takes the README's pictures, its animation and the
# programs' icon anew from the real windows (into docs/ and data/icons/), and the picture of a page.
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

# The programs', the X harness's (the tools drive the programs through it), the tools' image
# libraries, and the browser for the picture of a page.
step "checking the packages the tools need"
ensure_packages g++ make cmake libglut-dev libgl1-mesa-dri dpkg-dev python3 \
    xvfb libx11-dev libxtst-dev libfaketime \
    libpng-dev libgif-dev chromium
# The pages first: the tools' build takes the page's picture from them too.
build_web_pages
prepare_web_driver
configure tools
step "taking the pictures"
cmake --build build-tools --target screenshots -j "$(jobs_count)"
step "taking the picture of a page, from headless Chromium"
cmake --build build-tools --target page_screenshot
