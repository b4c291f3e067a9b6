#!/usr/bin/env bash
# Every C++ file of the tree is as clang-format lays it out by .clang-format: nothing it would
# change. The check is first held against small files whose layout is known, then run over the C++
# files git knows of (committed, or new and not ignored).
#   clang_format_test.sh CLANG_FORMAT
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/support/shell_test.sh
source "$root/tests/support/shell_test.sh"
clang_format=${1:?usage: clang_format_test.sh CLANG_FORMAT}

# Succeeds when clang-format would change none of the files given; else names each file and line
# it would change, and how to make the change.
formatted() {
    local output
    output=$("$clang_format" --style="file:$root/.clang-format" --dry-run --Werror "$@" 2>&1) && return 0
    grep -E '^[^ ].*: (error|warning): ' <<<"$output" | sed 's/: \(error\|warning\): .*/: not as clang-format lays it out/' ||
        printf '%s\n' "$output"
    printf 'clang-format -i FILE... lays them out so\n'
    return 1
}

# Succeeds when formatted fails on FILE and names it.
finds() {
    local output
    if output=$(formatted "$1"); then
        printf 'passed %s, which is not as clang-format lays it out\n' "$1"
        return 1
    fi
    grep -qF -- "$1:" <<<"$output" || { printf 'the failure does not name %s:\n%s\n' "$1" "$output"; return 1; }
}

# Small files: each case a name, whether the check passes it, and the file's text.
while IFS='|' read -r name expected text; do
    printf '%b\n' "$text" >"$work/$name.cpp"
    if [ "$expected" = passes ]; then
        check "the check passes $name" formatted "$work/$name.cpp"
    else
        check "the check fails $name" finds "$work/$name.cpp"
    fi
done <<'CASES'
a function as laid out|passes|// A function.\nint next(int x)\n{\n    int y = x + 1;\n    return y;\n}
a short function on one line|passes|int next(int x) { return x + 1; }
an operator without spaces|fails|int next(int x) { return x+1; }
a function's brace on its first line|fails|int next(int x) {\n    int y = x + 1;\n    return y;\n}
two spaces of indentation|fails|int next(int x)\n{\n  int y = x + 1;\n  return y;\n}
a pointer bound to its name|fails|int first(int *x) { return x[0]; }
a line too long|fails|int sum(int first, int second, int third, int fourth, int fifth, int sixth, int seventh, int eighth, int ninth);
a trailing tab|fails|int next(int x) { return x + 1; }\t
CASES

cd "$root" || exit 1
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
check "git lists the tree's C++ files" test ${#files[@]} -gt 0 || { finish; exit 1; }
check "the tree's ${#files[@]} C++ files are as clang-format lays them out" formatted "${files[@]}"
finish
