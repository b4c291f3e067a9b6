#!/usr/bin/env bash
# Every page of the site (PAGES_DIR: the home page, the programs' pages and the teacher's guide, in
# English and in each language's folder) through the W3C's Nu HTML Checker (VNU_JAR, run by JAVA):
# the test fails on any error it reports, and names each. One message is accepted: the checker's CSS
# grammar predates CSS Values 4's round(), which the home page's frames take their whole-cell width
# from ("width: min(round(down, 100%, 52px), …)"), and it calls that width's types incompatible.
set -euo pipefail
pages=()
while IFS= read -r page; do
    pages+=("$page")
done < <(find "$PAGES_DIR" -maxdepth 2 -name '*.html' -not -path '*/guide/*' | sort)
[ ${#pages[@]} -ge 4 ] || { echo "only ${#pages[@]} pages in $PAGES_DIR" >&2; exit 1; }
if ! report=$("$JAVA" -jar "$VNU_JAR" --errors-only \
    --filterpattern 'CSS: “width”: The types are incompatible\.' "${pages[@]}" 2>&1); then
    printf '%s\n' "$report" >&2
    echo "the Nu HTML Checker reports errors in the pages above" >&2
    exit 1
fi
echo "${#pages[@]} pages, no error"
