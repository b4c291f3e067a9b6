#!/usr/bin/env bash
# Writes the catalogue's template, every message of the files po/po4a.cfg and po/sources.txt name, to
# the file given (po/ising.pot by default), from the sources of the tree this script is in.
#   bash po/template.sh [OUTPUT]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
output=$(realpath -m "${1:-$root/po/ising.pot}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"

# po4a's part, as po/po4a.cfg names its files: the HTML templates and the files of words first made
# as its XHTML reader takes them, in a folder of their own that --srcdir names; the manual page,
# which po4a takes as it is, and the catalogues from here. It writes the template (and, unused, the
# catalogues brought up to it) under --destdir, leaving the tree's as they are.
mkdir -p "$work/master" "$work/po4a"
while read -r format file; do
    case $format in
        page | words)
            mkdir -p "$work/master/$(dirname "$file")"
            filter=po/html-in.sed
            [ "$format" = page ] || filter=po/words-in.sed
            sed -f "$filter" "$file" >"$work/master/$file" ;;
    esac
done < <(sed -n 's/^\[type: \(page\|words\)\] \([^ ]*\) .*/\1 \2/p' po/po4a.cfg)
po4a --no-translations --force --quiet --porefs file --srcdir "$work/master" --destdir "$work/po4a" po/po4a.cfg
parts=("$work/po4a/po/ising.pot")
# What po4a does not read: the menu entry, the metadata and a program's words, by xgettext; the
# generator's templates by Babel, its files of plural words by the generator.
while read -r format file; do
    case $format in
        '' | '#'*) continue ;;
        desktop)
            xgettext -L Desktop --from-code=UTF-8 -o "$work/desktop.pot" "$file"
            parts+=("$work/desktop.pot") ;;
        c++)
            xgettext -L C++ -k -kN_ --from-code=UTF-8 -o "$work/c++-$(basename "$file").pot" "$file"
            parts+=("$work/c++-$(basename "$file").pot") ;;
        metainfo)
            xgettext --its=/usr/share/gettext/its/metainfo.its --from-code=UTF-8 -o "$work/metainfo.pot" "$file"
            parts+=("$work/metainfo.pot") ;;
        jinja)
            printf '[jinja2: %s]\n' "$file" >"$work/babel-$(basename "$file").cfg"
            /usr/bin/python3 -m babel.messages.frontend --quiet extract -F "$work/babel-$(basename "$file").cfg" \
                -o "$work/jinja-$(basename "$file").pot" "$file"
            parts+=("$work/jinja-$(basename "$file").pot") ;;
        plurals)
            /usr/bin/python3 cmake/generate.py plural-template "$work/plurals-$(basename "$file").pot" "$file"
            parts+=("$work/plurals-$(basename "$file").pot") ;;
        *) echo "po/sources.txt: unknown format $format for $file" >&2; exit 1 ;;
    esac
done <po/sources.txt

# One template; without the messages that hold nothing to translate (a placeholder or markup
# alone, the emscripten script's place, the page's language and viewport, which the build sets).
msgcat --use-first --add-location=file -o "$work/all.pot" "${parts[@]}"
msggrep -v -K -E -e '^(<[^>]*>|@[A-Z0-9_]+@|\$\[[A-Za-z0-9_,]+\]|[[:space:]])*$' \
    -e '^[^[:alpha:]]*$' -e '^(\{\{\{ SCRIPT \}\}\}|en|width=device-width, initial-scale=1)$' \
    -o "$work/kept.pot" "$work/all.pot"
# The header as i18nspector wants it: the project's version (CMakeLists.txt), where to report a
# message's fault (the project's address, debian/control's), the plural rule left to each language,
# and as the creation date the last change of the sources git knows of, so that the template is
# written the same from the same tree (the time now where there is no git).
version=$(sed -n 's/^  VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt | head -n 1)
created=$(TZ=UTC git log -1 --format=%cd --date=format-local:'%Y-%m-%d %H:%M+0000' -- \
    data web flashing po/po4a.cfg po/sources.txt 2>/dev/null || true)
[ -n "$created" ] || created=$(date -u '+%Y-%m-%d %H:%M+0000')
{
    printf '# The template of ising'"'"'s messages, made by po/template.sh from the sources.\n'
    printf '#, fuzzy\nmsgid ""\nmsgstr ""\n'
    printf '"Project-Id-Version: ising %s\\n"\n' "$version"
    printf '"Report-Msgid-Bugs-To: ising@example.org\\n"\n'
    printf '"POT-Creation-Date: %s\\n"\n' "$created"
    printf '"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n"\n'
    printf '"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n"\n'
    printf '"Language-Team: LANGUAGE <LL@li.org>\\n"\n'
    printf '"Language: \\n"\n'
    printf '"MIME-Version: 1.0\\n"\n'
    printf '"Content-Type: text/plain; charset=UTF-8\\n"\n'
    printf '"Content-Transfer-Encoding: 8bit\\n"\n'
    printf '"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n"\n\n'
    # The messages, without the header msgcat wrote.
    sed '1,/^$/d' "$work/kept.pot"
} >"$output"
