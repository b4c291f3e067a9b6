#!/usr/bin/env bash
# Measures how fast the web pages of build-web load on a slow phone: Lighthouse's mobile preset with
# devtools throttling, three runs of each page in English, Arabic and Japanese (the programs' pages,
# the home page, the guide) from a static server on loopback, in Debian's Chromium; prints the
# medians beside the goals. A benchmark, not a test: nothing fails when a page is slow.
# Usage: bash scripts/lighthouse.sh [PAGE...] (paths inside build-web; by default those above).
# Builds the pages first (again where the tree changed). RUNS=5 runs each page five times.
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

step "checking the packages the measurement needs"
ensure_packages chromium
ensure_node
build_web_pages # up to date with the tree
step "installing Lighthouse (npm ci, as pinned in bench/lighthouse/package-lock.json)"
(cd bench/lighthouse && npm ci --no-audit --no-fund --loglevel=error)

pages=("$@")
if [ ${#pages[@]} -eq 0 ]; then
    mapfile -t programs < <(program_names build-web)
    for folder in "" ar/ ja/; do
        for program in "${programs[@]}"; do
            pages+=("$folder$program.html")
        done
        pages+=("${folder}index.html" "${folder}guide.html")
    done
fi
step "loading ${#pages[@]} pages with Lighthouse's mobile preset"
CHROME_PATH=${CHROME_PATH:-$(command -v chromium)} node bench/lighthouse/run.mjs build-web "${pages[@]}"
