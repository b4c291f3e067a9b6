#!/usr/bin/env bash
# Every relative link and image in README.md and docs/*.md leads to a file or folder of the tree,
# and every #anchor to a heading of the page it names, as GitHub makes a heading's anchor. Links to
# other sites, and anything inside code, are not followed. The checker is first held against small
# pages whose dead and live links are known, then run over the documentation.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/shell_test.sh
source "$root/tests/shell_test.sh"
export LC_ALL=C.UTF-8 # letters beyond ASCII stay letters in anchors

# The page's lines outside fenced code blocks.
unfenced() {
    awk '/^[[:space:]]*(```|~~~)/ { fenced = !fenced; next } !fenced' "$1"
}

# The page's text outside code, fenced or inline, line by line.
prose() {
    # shellcheck disable=SC2016 # the backticks are markdown's
    unfenced "$1" | sed 's/`[^`]*`/CODE/g'
}

# The anchor of each heading of the page, GitHub's way: lower case, all but letters, digits, spaces,
# hyphens and underscores dropped, spaces made hyphens; a repeated anchor gets -1, -2, ...
anchors() {
    unfenced "$1" | sed -n 's/^#\{1,6\}[[:space:]]\{1,\}//p' | sed 's/[[:space:]]*#*[[:space:]]*$//' |
        sed 's/\[\([^]]*\)\]([^)]*)/\1/g; s/.*/\L&/; s/[^[:alnum:] _-]//g; s/ /-/g' |
        awk '{ n = seen[$0]++; print (n ? $0 "-" n : $0) }'
}

# Prints "PAGE: TARGET (why)" for each dead link of the pages given; succeeds when there is none.
dead_links() {
    local page target path anchor status=0
    for page in "$@"; do
        while IFS= read -r target; do
            case $target in
            [a-z]*:*) continue ;; # another site (https:, mailto:)
            esac
            path=${target%%#*} anchor=
            [ "$path" = "$target" ] || anchor=${target#*#}
            if [ -z "$path" ]; then
                path=$page
            else
                path=$(dirname "$page")/$path
                if [ ! -e "$path" ]; then
                    printf '%s: %s (no such file)\n' "$page" "$target"
                    status=1
                    continue
                fi
            fi
            if [ -n "$anchor" ] && ! anchors "$path" | grep -qxF -- "$anchor"; then
                printf '%s: %s (no such heading in %s)\n' "$page" "$target" "$path"
                status=1
            fi
        done < <(prose "$page" | grep -o '\](\(<[^>]*>\|[^)[:space:]]*\)' | sed 's/^](<\{0,1\}//; s/>$//')
    done
    return $status
}

# Succeeds when dead_links fails on PAGE and names TARGET as the dead one.
finds_dead() {
    local target=$1 page=$2 output
    if output=$(dead_links "$page"); then
        printf 'no dead link found; expected %s\n' "$target"
        return 1
    fi
    grep -qF -- ": $target (" <<<"$output" || { printf 'expected %s to be named; got:\n%s\n' "$target" "$output"; return 1; }
}

# The checker on pages whose links are known: each case is one line of a page (live, or the dead
# link it holds) beside other.md (a heading "# Other page", "## Twice" twice, "## Ünïcode × 2" and
# "## `code` and *stress*") and a folder pictures/ with one picture.
mkdir -p "$work/pages/pictures"
# shellcheck disable=SC2016 # the backticks are markdown's
printf '# Other page\n\n## Twice\n\n## Twice\n\n## Ünïcode × 2\n\n## `code` and *stress*\n' >"$work/pages/other.md"
touch "$work/pages/pictures/a.png"
while IFS='|' read -r name expected line; do
    printf '# This page\n\n## Its heading\n\n%b\n' "$line" >"$work/pages/this.md"
    if [ "$expected" = live ]; then
        check "the checker passes $name" dead_links "$work/pages/this.md"
    else
        check "the checker finds $name" finds_dead "$expected" "$work/pages/this.md"
    fi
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
a missing page|missing.md|see [it](missing.md)
a missing picture|pictures/b.png|![a picture](pictures/b.png)
a page in the wrong case|Other.md|[it](Other.md)
a missing heading of another page|other.md#no-such-heading|[it](other.md#no-such-heading)
a third anchor of a heading there twice|other.md#twice-2|[it](other.md#twice-2)
a missing heading of its own page|#no-such-heading|[it](#no-such-heading)
a heading's text in place of its anchor|#Its|[it](#Its heading)
a heading written inside a code block|#hidden|```\n## Hidden\n```\n[it](#hidden)
a dead link after a live one on one line|missing.md|[a](other.md) and [b](missing.md)
CASES

# The documentation itself.
pages=("$root/README.md" "$root"/docs/*.md)
check "every link in README.md and docs/ leads somewhere (${#pages[@]} pages)" dead_links "${pages[@]}"
finish
