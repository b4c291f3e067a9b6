#!/usr/bin/env bash
# Checks catalogues, every language's by default, or the PO files or language tags given: msgfmt's
# own checks; a header naming its translator, its review and its language; and each message
# translated, not fuzzy, with the placeholders, markup and figures of its English (check.awk); and
# the plural rule CLDR gives the language, with every form of a plural message, and no count outside
# one but those po/count-exceptions.txt accepts (plurals.py).
#   bash po/check.sh [de | po/de.po ...]
set -uo pipefail
po=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
files=()
if [ $# -eq 0 ]; then
    while IFS=$'\t' read -r tag _; do
        case $tag in '' | '#'*) continue ;; esac
        files+=("$po/$tag.po")
    done <"$po/languages.txt"
fi
for given in "$@"; do
    case $given in *.po) files+=("$given") ;; *) files+=("$po/$given.po") ;; esac
done
status=0
for file in "${files[@]}"; do
    if [ ! -f "$file" ]; then
        echo "$file: no such catalogue" >&2
        status=1
        continue
    fi
    msgfmt --check -o /dev/null "$file" || status=1
    header=$(msgcat --no-wrap "$file" 2>/dev/null | sed -n '/^msgid ""$/,/^$/p')
    for field in 'Last-Translator: [^F]' 'X-Review: ' 'Language: [a-z]' 'Plural-Forms: nplurals='; do
        grep -q "^\"$field" <<<"$header" || { echo "$file: the header has no ${field%%:*} field filled in" >&2; status=1; }
    done
    msgcat --no-wrap "$file" | awk -v name="$file" -f "$po/check.awk" >&2 || status=1
    /usr/bin/python3 "$po/plurals.py" "$file" >&2 || status=1
done
exit $status
