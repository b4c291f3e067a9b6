#!/usr/bin/env bash
# Whether a build sanitizes at all: its sanitizer_fault program, run with each of its planted faults,
# must be stopped by the sanitizer that finds that fault, which says so. test.sh runs this on the
# sanitized build before trusting its passing tests.
#   sanitizers_test.sh PROGRAM   (build-sanitize/tests/sanitizer_fault)
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/support/shell_test.sh
source "$root/tests/support/shell_test.sh"
program=${1:?the program sanitizer_fault of the sanitized build}
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

stopped_saying() { # REPORT FAULT N: the run stops with a non-zero status and REPORT in its output
    local out status=0
    out=$(timeout 60 "$program" "$2" "$3" 2>&1) || status=$?
    if [ "$status" -eq 0 ] || [[ $out != *"$1"* ]]; then
        printf 'expected a stop (non-zero status) saying: %s\n     got status %d, output: %s\n' "$1" "$status" "$out"
        return 1
    fi
}
while IFS='|' read -r name report fault n; do
    check "$name" stopped_saying "$report" "$fault" "$n"
done <<CASES
AddressSanitizer stops a read one past a static array's end|AddressSanitizer: global-buffer-overflow|address|4
UndefinedBehaviorSanitizer stops INT_MAX + 1|runtime error: signed integer overflow|undefined|1
CASES
finish
