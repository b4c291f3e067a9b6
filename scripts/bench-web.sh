#!/usr/bin/env bash
# Measures the web pages against the desktop: the model's sweep per attempt compiled natively and to
# WebAssembly (run by node), side by side in one run at each program's temperature, then one
# display() of the lattice in headless Chromium at 600 × 600. Installs and builds only what timing
# needs: the benchmarks of bench/ with each toolchain, Chromium and its driver.
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

ROUNDS=7 # each round runs both builds once, in turns, so that a drift of the machine's speed hits both

step "checking the packages the timings need"
ensure_packages g++ make cmake libglut-dev libgl1-mesa-dri dpkg-dev python3 libbenchmark-dev emscripten node-terser chromium
configure bench
step "building the native timing"
cmake --build build-bench --target sweep_timing -j "$(jobs_count)"
prepare_emscripten
configure bench-web
step "building the WebAssembly timing and the drawing's page"
cmake --build build-bench-web --target sweep_timing display_timing -j "$(jobs_count)"
prepare_web_driver

step "timing the sweep, $ROUNDS rounds of native and WebAssembly in turns"
results=$(mktemp)
trap 'rm -f "$results"' EXIT
# Each program's temperature, from the programs' table the build writes (a header, then a row a program).
mapfile -t program_temperatures < <(tail -n +2 build-bench/programs.tsv | cut -f 2)
for _ in $(seq "$ROUNDS"); do
    ./build-bench/sweep_timing "${program_temperatures[@]}" | sed 's/^/native /' >>"$results"
    node build-bench-web/sweep_timing.js "${program_temperatures[@]}" | sed 's/^/wasm /' >>"$results"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf '%-8s %-22s %-22s %s\n' "" "native (ns/attempt)" "WebAssembly (ns/attempt)" "ratio"
mapfile -t temperatures < <(awk '$1 == "native" { sub(/^T=/, "", $2); print $2 }' "$results" | sort -un)
for t in "${temperatures[@]}"; do
    native=$(awk -v t="T=$t" '$1 == "native" && $2 == t { print $3 }' "$results" | median)
    wasm=$(awk -v t="T=$t" '$1 == "wasm" && $2 == t { print $3 }' "$results" | median)
    printf '%-8s %-22s %-22s %s\n' "T = $t" "$native" "$wasm" "$(awk -v a="$wasm" -v b="$native" 'BEGIN { printf "%.2f", a / b }')"
done
printf '(node %s, median of %d rounds)\n' "$(node --version)" "$ROUNDS"

step "timing one display() in headless Chromium"
CHROMIUM=$(command -v chromium) node bench/display_timing.mjs "$PWD/build-bench-web/display_timing.html"
