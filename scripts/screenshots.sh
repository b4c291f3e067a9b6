#!/usr/bin/env bash
# Installs what the documentation tools need and takes the README's pictures, its animation and the
# programs' icon anew from the real windows (into docs/ and data/icons/).
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

step "checking the packages the tools need"
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" libpng-dev libgif-dev
configure build-tools -DBUILD_TESTING=ON -DISING_TOOLS=ON -DISING_BENCHMARK=OFF
step "taking the pictures"
cmake --build build-tools --target screenshots -j "$(jobs_count)"
