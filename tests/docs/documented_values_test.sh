#!/usr/bin/env bash
# The values the documentation gives against those of the build, from the programs' table: in
# README.md and the pages of docs/, every table of the programs (a header row of "program",
# "temperature", …) has one row for each program the build makes and none for any other, with its
# temperature, its spacing between animation sweeps and how long one animation lasts; and wherever
# the text names the lattice ("50 × 50 spins") or an animation ("an animation of 100 sweeps"), the
# numbers are the build's.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/support/shell_test.sh
source "$root/tests/support/shell_test.sh"
table=${ISING_PROGRAM_TABLE:?the table of the programs comes from CMake (ISING_PROGRAM_TABLE)}
cd "$root" || exit 1
documents=(README.md)
for page in docs/*.md; do [ -e "$page" ] && documents+=("$page"); done

# The tables of the programs, each cell found by its header's words; a number is the first in its
# cell ("300 (far above …)", "50 ms", "5 s"). Every difference is named by file and line.
tables_hold_the_build() {
    awk '
        function cell(k,    c) { c = row[k]; gsub(/`/, "", c); gsub(/^ +| +$/, "", c); return c }
        function number(k) { return match(cell(k), /[0-9]+(\.[0-9]+)?/) ? substr(cell(k), RSTART, RLENGTH) + 0 : "" }
        function differ(k, what, built) { # what: a printf format for the value
            if (k && number(k) != built) {
                printf "%s:%d: %s: " what " here, " what " in the build\n", FILENAME, FNR, name, number(k), built
                bad = 1
            }
        }
        function end_table(    p) {
            if (!in_table) return
            for (p in temperature) if (!(p in seen)) { printf "%s: the table has no row for %s\n", header_at, p; bad = 1 }
            split("", seen); in_table = 0
        }
        FNR == NR { if (FNR > 1) { temperature[$1] = $2; spacing[$1] = $3; lasts[$1] = $4 * $3 / 1000 } next }
        FNR == 1 { end_table() }
        !/^\|/ { end_table(); next }
        in_table && /^\|[-| :]*$/ { next }
        { n = split($0, row, "|") }
        in_table {
            name = cell(name_column)
            if (!(name in temperature)) { printf "%s:%d: %s is not a program the build makes\n", FILENAME, FNR, name; bad = 1; next }
            if (name in seen) { printf "%s:%d: a second row for %s\n", FILENAME, FNR, name; bad = 1 }
            seen[name] = 1
            differ(temperature_column, "temperature %s", temperature[name])
            differ(spacing_column, "%s ms between animation sweeps", spacing[name])
            differ(lasts_column, "an animation of %s s", lasts[name])
            next
        }
        {
            name_column = temperature_column = spacing_column = lasts_column = 0
            for (k = 2; k < n; ++k) {
                c = tolower(cell(k))
                if (c == "program") name_column = k
                else if (c ~ /^temperature/) temperature_column = k
                else if (c ~ /between animation sweeps/) spacing_column = k
                else if (c ~ /animation lasts/) lasts_column = k
            }
            if (name_column && temperature_column) { in_table = 1; header_at = FILENAME ":" FNR; ++tables }
        }
        END {
            end_table()
            if (!tables) { print "no table of the programs (a header row of program, temperature, …)"; bad = 1 }
            exit bad
        }' FS='\t' "$table" FS='\n' "$@"
}
check "the tables of the programs give each program's values as the build does" tables_hold_the_build "${documents[@]}"

# The lattice's side and an animation's sweeps, the same in every program.
side=$(tail -n +2 "$table" | cut -f 5 | sort -u)
sweeps=$(tail -n +2 "$table" | cut -f 4 | sort -u)
phrases_give() { # REGEX BUILT DOCUMENT...: every number in the text's matches of REGEX is BUILT
    local regex=$1 built=$2
    shift 2
    grep -noE "$regex" "$@" | awk -F : -v built="$built" '
        { n = split($NF, words, /[^0-9]+/); for (k = 1; k <= n; ++k) if (words[k] != "" && words[k] != built) {
            printf "%s:%s: \"%s\" gives %s, the build %s\n", $1, $2, $NF, words[k], built; bad = 1 } }
        END { exit bad }'
}
check "every lattice the text names (N × N spins) has the build's side, $side" \
    phrases_give '[0-9]+ × [0-9]+ (square )?(lattice|spins)' "$side" "${documents[@]}"
check "every animation the text names (an animation of N sweeps) has the build's $sweeps sweeps" \
    phrases_give 'animation of [0-9]+ sweeps' "$sweeps" "${documents[@]}"
finish
