#!/usr/bin/env bash
# Every relative link and image in README.md and docs/*.md leads to a file or folder of the tree,
# and every #anchor to a heading of the page it names, as GitHub makes a heading's anchor: checked
# by remark with remark-validate-links (installed by npm ci in tests/docs), and by unparsed_links.mjs
# for text written as a link that Markdown does not take for one. Links to other sites, and
# anything inside code, are not followed. The checker is first held against small pages whose dead
# and live links are known, then run over the documentation.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/support/shell_test.sh
source "$root/tests/support/shell_test.sh"
modules=$root/tests/docs/node_modules
node=${NODE:-node}

# Prints a line for each dead link of the pages given, named relative to FOLDER; succeeds when there
# is none.
#   dead_links FOLDER PAGE...
dead_links() {
    local folder=$1
    shift
    (cd "$folder" && "$node" "$modules/remark-cli/cli.js" --no-config --no-ignore --no-stdout --no-color --quiet --frail \
        --use "$modules/remark-validate-links/index.js=repository:false" --use "$root/tests/docs/unparsed_links.mjs" "$@")
}

# warnings_for PAGE OUTPUT: the warnings for PAGE in OUTPUT, a file that dead_links wrote: the lines
# after its name, up to an empty line.
warnings_for() { awk -v page="$1" '$0 == page { found = 1; next } found && /^$/ { exit } found' "$2"; }

# passes PAGE OUTPUT: succeeds when OUTPUT holds no warning for PAGE.
passes() { [ -z "$(warnings_for "$1" "$2")" ] || { printf 'expected no warning; got:\n%s\n' "$(warnings_for "$1" "$2")"; return 1; }; }

# finds PAGE OUTPUT WORDS: succeeds when OUTPUT holds a warning for PAGE with WORDS.
finds() {
    grep -qF -- "$3" <(warnings_for "$1" "$2") ||
        { printf 'expected a warning with: %s\ngot:\n%s\n' "$3" "$(warnings_for "$1" "$2")"; return 1; }
}

# The checker on pages whose links are known, in one run: each case is a page of its own holding one
# line (live, or the words of the warning for the dead link it holds), beside other.md (a heading
# "# Other page", "## Twice" twice, "## Ünïcode × 2" and "## `code` and *stress*") and a folder
# pictures/ with one picture.
mkdir -p "$work/pages/pictures"
# shellcheck disable=SC2016 # the backticks are markdown's
printf '# Other page\n\n## Twice\n\n## Twice\n\n## Ünïcode × 2\n\n## `code` and *stress*\n' >"$work/pages/other.md"
touch "$work/pages/pictures/a.png"
names=() expectations=()
while IFS='|' read -r name expected line; do
    printf '# This page\n\n## Its heading\n\n%b\n' "$line" >"$work/pages/case-${#names[@]}.md"
    names+=("$name") expectations+=("$expected")
done <<'CASES'
a link to another page|live|see [it](other.md)
a picture|live|![a picture](pictures/a.png)
a folder|live|[the pictures](pictures)
a heading of another page|live|[it](other.md#other-page)
a repeated heading's second anchor|live|[it](other.md#twice-1)
a heading with letters beyond ASCII and a sign|live|[it](other.md#ünïcode--2)
a heading with code and emphasis|live|[it](other.md#code-and-stress)
a heading of its own page|live|[it](#its-heading)
a link to another site|live|[it](https://example.org/nowhere.md#none)
a dead link inside inline code|live|`[it](missing.md)`
a dead link inside a code block|live|```\n[it](missing.md)\n```
a link in angle brackets|live|[it](<other.md>)
a link with a title|live|[it](other.md "the other page")
a missing page|Cannot find file `missing.md`|see [it](missing.md)
a missing picture|Cannot find file `pictures/b.png`|![a picture](pictures/b.png)
a page in the wrong case|Cannot find file `Other.md`|[it](Other.md)
a missing heading of another page|Cannot find heading for `#no-such-heading` in `other.md`|[it](other.md#no-such-heading)
a third anchor of a heading there twice|Cannot find heading for `#twice-2` in `other.md`|[it](other.md#twice-2)
a missing heading of its own page|Cannot find heading for `#no-such-heading`|[it](#no-such-heading)
a heading's text in place of its anchor|Not a link: `](#Its heading)`|[it](#Its heading)
a heading written inside a code block|Cannot find heading for `#hidden`|```\n## Hidden\n```\n[it](#hidden)
a dead link after a live one on one line|Cannot find file `missing.md`|[a](other.md) and [b](missing.md)
CASES
status=0
dead_links "$work/pages" case-*.md >"$work/cases.out" 2>&1 || status=$?
check "the checker fails on pages with dead links" test "$status" -ne 0
check "...and passes those without" dead_links "$work/pages" case-0.md case-1.md
for i in "${!names[@]}"; do
    if [ "${expectations[i]}" = live ]; then
        check "the checker passes ${names[i]}" passes "case-$i.md" "$work/cases.out"
    else
        check "the checker finds ${names[i]}" finds "case-$i.md" "$work/cases.out" "${expectations[i]}"
    fi
done

# The documentation itself.
pages=(README.md docs/*.md)
check "every link in README.md and docs/ leads somewhere" dead_links "$root" "${pages[@]}"
finish
