#!/usr/bin/env bash
# No line of a JavaScript, CMake or shell file of the tree is longer than LINE_LIMIT characters, so
# that each reads without scrolling sideways beside another. The check is first held against small
# files whose lines are known, then run over the files git knows of (committed, or new and not
# ignored); the C++ has its own limit, clang-format's (see clang_format_test.sh).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/support/shell_test.sh
source "$root/tests/support/shell_test.sh"
export LC_ALL=C.UTF-8 # a line's length in characters, not bytes
LINE_LIMIT=140        # characters; .editorconfig says the same to editors

# Succeeds when no line of the files given is longer than LINE_LIMIT; else names each one.
within_limit() {
    local hit where text status=0
    while IFS= read -r hit; do
        where=${hit%%:*}:$(cut -d : -f 2 <<<"$hit") text=${hit#*:*:}
        printf '%s: %d characters, more than %d\n' "$where" "${#text}" "$LINE_LIMIT"
        status=1
    done < <(grep -HnE "^.{$((LINE_LIMIT + 1)),}" "$@")
    return $status
}

# Succeeds when within_limit fails on FILE and names its line LINE.
finds() {
    local output
    if output=$(within_limit "$1"); then
        printf 'passed %s, whose line %s is too long\n' "$1" "$2"
        return 1
    fi
    grep -qF -- "$1:$2: " <<<"$output" || { printf 'the failure does not name %s:%s:\n%s\n' "$1" "$2" "$output"; return 1; }
}

# Small files: each case a name, the number of its long line (none: the check passes it) and its
# lines, where LIMIT stands for LINE_LIMIT characters and WIDE for as many of two bytes each.
limit=$(printf 'x%.0s' $(seq "$LINE_LIMIT"))
wide=$(printf '×%.0s' $(seq "$LINE_LIMIT"))
while IFS='|' read -r name long lines; do
    lines=${lines//LIMIT/$limit} lines=${lines//WIDE/$wide}
    printf '%b\n' "$lines" >"$work/$name"
    if [ "$long" = none ]; then
        check "the check passes $name" within_limit "$work/$name"
    else
        check "the check fails $name" finds "$work/$name" "$long"
    fi
done <<'CASES'
short-lines.sh|none|#!/bin/sh\necho short
at-the-limit.mjs|none|LIMIT
wide-at-the-limit.cmake|none|WIDE
one-over.sh|1|LIMITx
wide-one-over.mjs|1|WIDE×
late-in-the-file.cmake|3|# short\n# short\nLIMITx\n# short
CASES

cd "$root" || exit 1
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
    '*.js' '*.mjs' '*CMakeLists.txt' '*.cmake' '*.sh' .ci/run debian/tests)
check "git lists the tree's JavaScript, CMake and shell files" test ${#files[@]} -gt 0 || { finish; exit 1; }
check "no line of the tree's ${#files[@]} JavaScript, CMake and shell files is longer than $LINE_LIMIT characters" \
    within_limit "${files[@]}"
finish
