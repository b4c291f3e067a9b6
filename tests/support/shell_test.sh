# shellcheck shell=bash
# The shell tests' small framework, sourced by them: named cases that each run in a subshell, so that
# a case that fails, even by exiting, is reported and the cases after it still run.
#   check NAME COMMAND...  one case: passes when COMMAND succeeds; else FAIL: NAME and its output
#   same EXPECTED GOT      succeeds when the two are equal, else shows both
#   has_line FILE LINE     succeeds when FILE holds LINE as a whole line, else shows FILE
#   finish                 the closing line "N passed, N failed"; succeeds when none failed
# It also makes $work, a fresh folder for the test's files, removed when the test ends. Tests that
# source it do not use `set -e`: check returns non-zero for a failed case, so that a test can skip
# what depends on it (check ... || { finish; exit 1; }).

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cases_passed=0 cases_failed=0

check() {
    local name=$1
    shift
    if ("$@") >"$work/case-output" 2>&1 </dev/null; then
        cases_passed=$((cases_passed + 1))
    else
        cases_failed=$((cases_failed + 1))
        printf 'FAIL: %s\n' "$name"
        sed 's/^/    /' "$work/case-output"
        return 1
    fi
}

same() {
    [ "$1" = "$2" ] || {
        printf 'expected: %s\n     got: %s\n' "$1" "$2"
        return 1
    }
}

has_line() {
    grep -qxF -- "$2" "$1" || {
        printf 'expected the line: %s\nin %s, which holds:\n' "$2" "$1"
        sed 's/^/    | /' "$1"
        return 1
    }
}

finish() {
    printf '%d passed, %d failed\n' "$cases_passed" "$cases_failed"
    [ "$cases_failed" -eq 0 ]
}
