#!/usr/bin/env bash
# Writes the catalogue's template, every message of the files po/sources.txt names, to the file given
# (po/ising.pot by default), from the sources of the tree this script is in.
#   bash po/template.sh [OUTPUT]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
output=$(realpath -m "${1:-$root/po/ising.pot}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"

# po4a's options for the HTML templates: no words in styles or scripts; the attributes people read.
xhtml_options=(-o unwrap_attributes -o 'untranslated=<style> <script>' -o 'attributes=title alt aria-label content placeholder')
parts=()
xhtml=()
while read -r format file; do
    case $format in
        '' | '#'*) continue ;;
        xhtml)
            mkdir -p "$work/$(dirname "$file")"
            sed -f po/html-in.sed "$file" >"$work/$file"
            xhtml+=(-m "$file") ;;
        words)
            mkdir -p "$work/$(dirname "$file")"
            sed -f po/words-in.sed "$file" >"$work/$file"
            xhtml+=(-m "$file") ;;
        man)
            (cd "$work" && po4a-updatepo -f man -M UTF-8 -m "$root/$file" -p "man-$(basename "$file").pot" 2>/dev/null >/dev/null)
            sed -i "s|$root/||" "$work/man-$(basename "$file").pot"
            parts+=("$work/man-$(basename "$file").pot") ;;
        desktop)
            xgettext -L Desktop --from-code=UTF-8 -o "$work/desktop.pot" "$file"
            parts+=("$work/desktop.pot") ;;
        c++)
            xgettext -L C++ -k -kN_ --from-code=UTF-8 -o "$work/c++-$(basename "$file").pot" "$file"
            parts+=("$work/c++-$(basename "$file").pot") ;;
        metainfo)
            xgettext --its=/usr/share/gettext/its/metainfo.its --from-code=UTF-8 -o "$work/metainfo.pot" "$file"
            parts+=("$work/metainfo.pot") ;;
        *) echo "po/sources.txt: unknown format $format for $file" >&2; exit 1 ;;
    esac
done <po/sources.txt
(cd "$work" && po4a-updatepo -f xhtml -M UTF-8 "${xhtml_options[@]}" "${xhtml[@]}" -p html.pot 2>/dev/null >/dev/null)
parts=("$work/html.pot" "${parts[@]}")

# One template; without the messages that hold nothing to translate (a placeholder or markup
# alone, the emscripten script's place, the page's language and viewport, which the build sets).
msgcat --use-first --add-location=file -o "$work/all.pot" "${parts[@]}"
msggrep -v -K -E -e '^(<[^>]*>|@[A-Z0-9_]+@|\$\[[A-Za-z0-9_,]+\]|[[:space:]])*$' \
    -e '^[^[:alpha:]]*$' -e '^(\{\{\{ SCRIPT \}\}\}|en|width=device-width, initial-scale=1)$' \
    -o "$work/kept.pot" "$work/all.pot"
sed -e '/^"POT-Creation-Date:/d' \
    -e 's/^"Project-Id-Version: .*"$/"Project-Id-Version: ising\\n"/' \
    -e 's/^"Content-Type: text\/plain; charset=CHARSET\\n"$/"Content-Type: text\/plain; charset=UTF-8\\n"/' \
    "$work/kept.pot" >"$output"
