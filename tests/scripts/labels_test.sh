#!/usr/bin/env bash
# The suite's list of tests as the preset "tests" promises it: build-tests (or the folder named)
# lists at least one test of every label docs/testing.md describes; the release's only in a git
# checkout, the one place a release is made from.
#   labels_test.sh FOLDER
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/support/shell_test.sh
source "$root/tests/support/shell_test.sh"
folder=${1:?the build folder configured by the preset tests}
labels=(unit physics e2e web i18n windows package scripts lint docs)
[ ! -e "$root/.git" ] || labels+=(release)

listed() { # LABEL: ctest lists at least one test labelled exactly LABEL
    local count
    count=$(ctest --test-dir "$folder" -N -L "^$1\$" | sed -n 's/^Total Tests: //p')
    [ "${count:-0}" -gt 0 ] ||
        { printf 'no test labelled %s in %s (ctest -N -L %s lists %s)\n' "$1" "$folder" "$1" "${count:-none}"; return 1; }
}
for label in "${labels[@]}"; do
    check "a test labelled $label" listed "$label"
done
finish
