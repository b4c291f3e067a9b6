#!/usr/bin/env bash
# After the English changed: writes the template again and brings every language's catalogue up to
# it (msgmerge): new messages come in empty, changed ones marked fuzzy with their old translation.
#   bash po/update.sh
set -euo pipefail
po=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bash "$po/template.sh" "$po/ising.pot"
while IFS=$'\t' read -r tag _; do
    case $tag in '' | '#'*) continue ;; esac
    msgmerge --quiet --update --backup=none --add-location=file "$po/$tag.po" "$po/ising.pot"
done <"$po/languages.txt"
