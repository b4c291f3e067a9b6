#!/usr/bin/env bash
# Checks one language's catalogue, po/TAG.po, and makes everything in that language to look at: the
# web pages (build-web/TAG/), the manual pages and the menu entries. A tag that po/languages.txt
# lists but that has no catalogue yet gets one, every message empty, to translate.
#   bash scripts/translation.sh TAG        (de, pt-BR, zh-Hans, …: po/languages.txt lists them)
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

tag=${1-}
line=$(awk -F '\t' -v t="$tag" '$1 == t' po/languages.txt)
if [ -z "$tag" ] || [ -z "$line" ]; then
    printf 'usage: bash scripts/translation.sh TAG, one of: %s\n' "$(awk -F '\t' '/^[^#]/ { printf "%s ", $1 }' po/languages.txt)" >&2
    printf '(a new language: add its line to po/languages.txt first, see docs/translating.md)\n' >&2
    exit 2
fi
locale=$(cut -f 2 <<<"$line")

step "checking the packages the translation's tools need"
ensure_packages gettext po4a python3-babel i18nspector translate-toolkit hunspell \
    hunspell-it hunspell-nl hunspell-el \
    hunspell-ar hunspell-de-de hunspell-es hunspell-fr hunspell-id hunspell-pt-br hunspell-ru hunspell-tr \
    hunspell-sw \
    hunspell-pl hunspell-uk hunspell-vi
if [ ! -f "po/$tag.po" ]; then
    step "making po/$tag.po, every message empty"
    msginit --no-translator --locale="$locale" --input=po/ising.pot --output-file="po/$tag.po"
    sed -i -e 's/^"Last-Translator: .*/"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n"/' \
        -e '/^"Language-Team:/a "X-Review: waiting for a native speaker'"'"'s review\\n"' "po/$tag.po"
    printf 'Now translate po/%s.po (fill in each msgstr and the header), then run this again.\n' "$tag"
fi
step "checking po/$tag.po"
checked=0
bash po/check.sh "$tag" || checked=$?
# The translators' own checkers, but for what po/field-exceptions.txt and po/spelling/ accept.
/usr/bin/python3 po/field.py "po/$tag.po" || checked=1

build_web_pages
step "making the manual pages and the menu entries"
ensure_packages g++ make cmake libglut-dev python3
configure programs -B build-translation -DBUILD_TESTING=OFF >/dev/null
cmake --build build-translation --target menu_entries manual_pages >/dev/null

printf '\nIn %s:\n' "$tag"
for page in index.html ising-t300.html ising-t1.html guide.html; do
    [ -f "build-web/$tag/$page" ] && printf '  the page          %s\n' "$PWD/build-web/$tag/$page"
done
for page in build-translation/data/man/"$locale"/*.1; do
    printf '  the manual page   man -l %s\n' "$PWD/$page"
done
for entry in build-translation/data/*.desktop; do
    printf '  the menu entry    %s: %s\n' "$PWD/$entry" "$(grep "^Name\[$locale\]=" "$entry" | cut -d= -f2-)"
done
if [ "$checked" -ne 0 ]; then
    printf '\npo/%s.po has the faults listed above: the pages show English for each message left empty or fuzzy.\n' "$tag" >&2
    exit 1
fi
