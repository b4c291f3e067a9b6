#!/usr/bin/env bash
# Measures the web pages against the desktop: the model's sweep per attempt compiled natively and to
# WebAssembly (run by node), side by side in one run at T = 1 and T = 300, then one display() of
# the lattice in headless Chromium at 600 × 600. Builds what it needs first, as test.sh does.
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

ROUNDS=7 # each round runs both builds once, in turns, so that a drift of the machine's speed hits both

step "checking the packages the test build needs"
ensure_packages g++ make cmake libglut-dev libgl1-mesa-dri \
    libgtest-dev libbenchmark-dev xvfb libx11-dev libxtst-dev libfaketime shellcheck \
    chromium firefox-esr \
    build-essential dpkg-dev debhelper lintian desktop-file-utils appstream mandoc
configure_test_build
step "building the native timing"
cmake --build build-tests --target sweep_timing -j "$(jobs_count)"

step "timing the sweep, $ROUNDS rounds of native and WebAssembly in turns"
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for _ in $(seq "$ROUNDS"); do
    ./build-tests/sweep_timing | sed 's/^/native /' >>"$results"
    node build-web/sweep_timing.js | sed 's/^/wasm /' >>"$results"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf '%-8s %-22s %-22s %s\n' "" "native (ns/attempt)" "WebAssembly (ns/attempt)" "ratio"
for t in 1 300; do
    native=$(awk -v t="T=$t" '$1 == "native" && $2 == t { print $3 }' "$results" | median)
    wasm=$(awk -v t="T=$t" '$1 == "wasm" && $2 == t { print $3 }' "$results" | median)
    printf '%-8s %-22s %-22s %s\n' "T = $t" "$native" "$wasm" "$(awk -v a="$wasm" -v b="$native" 'BEGIN { printf "%.2f", a / b }')"
done
printf '(node %s, median of %d rounds)\n' "$(node --version)" "$ROUNDS"

step "timing one display() in headless Chromium"
CHROMIUM=$(command -v chromium) node tests/web/display_timing.mjs "$PWD/build-web/display_timing.html"
