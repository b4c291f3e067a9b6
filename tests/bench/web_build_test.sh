#!/usr/bin/env bash
# The browser benchmark's build, as scripts/bench-web.sh makes it: the preset bench-web configured
# (which runs the flashing rule for every page it makes, the drawing's page among them) and its two
# timings built, the sweep's for node and the drawing's page. Builds, times nothing.
# Usage: web_build_test.sh FOLDER (made anew for the build).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/support/shell_test.sh
source "$root/tests/support/shell_test.sh"
# shellcheck source=scripts/common.sh
source "$root/scripts/common.sh" # its prepare_emscripten, as the script has it
trap - ERR # the cases report their own failures
folder=$1
rm -rf "$folder"
prepare_emscripten

configured() { cd "$root" && cmake --preset bench-web -B "$folder"; }
built() { cmake --build "$folder" --target sweep_timing display_timing -j 2; }
outputs() {
    local file
    for file in sweep_timing.js display_timing.html; do
        [ -s "$folder/$file" ] || { printf 'no %s in %s\n' "$file" "$folder"; return 1; }
    done
    # The drawing's page is a page of the program it draws: its title names that program's temperature.
    grep -q '<title>display_timing: the Ising model at T = 300</title>' "$folder/display_timing.html" ||
        { printf 'the page is titled: %s\n' "$(grep -o '<title>.*</title>' "$folder/display_timing.html")"; return 1; }
}
check "bench-web configures" configured || { finish; exit 1; }
check "its timings build" built || { finish; exit 1; }
check "the sweep's timing and the drawing's page are there" outputs
finish
