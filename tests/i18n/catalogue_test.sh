#!/usr/bin/env bash
# The catalogue: po/check.sh held against small catalogues whose faults are known; then every
# language's catalogue clean and up to date with the template, the template holding every message
# of the sources (and no other), and no English sentence left in the build's CMake files.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    printf 'FAIL: %s\n' "$*"
    failures=$((failures + 1))
}

# The checker against catalogues made here: each case a name, whether the checker must pass it, the
# words its complaint must hold when it fails, and one message (English, then its translation).
header='msgid ""
msgstr ""
"Project-Id-Version: ising\n"
"PO-Revision-Date: 2026-01-01 00:00+0000\n"
"Last-Translator: a tester\n"
"Language-Team: none\n"
"X-Review: waiting for a native speaker'"'"'s review\n"
"Language: de\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"
'
cases=(
    'comma for the point|pass||Tc is about 2.269.|Tc ist etwa 2,269.'
    'placeholder moved|pass||@N@ sweeps, one every @MS@ ms|Alle @MS@ ms einer, @N@ Durchläufe'
    'tag attribute translated|pass||<abbr title="temperature">T</abbr> = @T@|<abbr title="Temperatur">T</abbr> = @T@'
    'manual page markup, its words translated|pass||B<right button>|B<rechte Taste>'
    'untranslated|fail|untranslated|One sweep.|'
    'manual page markup dropped|fail|markup B<>|B<left button> or I<key>|linke Taste oder I<Taste>'
    'placeholder dropped|fail|placeholder @MS@|one every @MS@ ms|alle paar ms'
    'placeholder renamed|fail|placeholder @MS@|one every @MS@ ms|alle @M@ ms'
    'generator expression changed|fail|placeholder $[NAME]|$[NAME]: the model|$[NAME_]: das Modell'
    'figure changed|fail|figure 269|about 2.269|etwa 2,296'
    'figure added|fail|figure 3|the flashes a second|die drei Blitze pro Sekunde 3'
    'tag dropped|fail|tag <strong>|<strong>Caution</strong>: flashing|Achtung: Blitze'
    'a count, not a plural message|fail|(@ISING_SPINS@) but is not a plural|of @ISING_SPINS@ spins|von @ISING_SPINS@ Spins'
    'a count by its pattern|fail|(@GUIDE_RED_LOW_7@) but is not a plural|@GUIDE_RED_LOW_7@ red cells|@GUIDE_RED_LOW_7@ rote Zellen'
    'a figure that counts nothing|pass||@ISING_LATTICE_SIZE@ × @ISING_LATTICE_SIZE@ spins|@ISING_LATTICE_SIZE@ × @ISING_LATTICE_SIZE@ Spins'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name expected words english translation <<<"$entry"
    printf '%s\nmsgid "%s"\nmsgstr "%s"\n' "$header" "${english//\"/\\\"}" "${translation//\"/\\\"}" >"$work/case.po"
    output=$(bash "$root/po/check.sh" "$work/case.po" 2>&1)
    status=$?
    if [ "$expected" = pass ] && [ $status -ne 0 ]; then
        fail "checker, $name: a good catalogue failed: $output"
    elif [ "$expected" = fail ] && { [ $status -eq 0 ] || ! grep -qF -- "$words" <<<"$output"; }; then
        fail "checker, $name: expected a complaint naming '$words', got status $status: $output"
    fi
done
# A fuzzy message, and a header without its translator.
printf '%s\n#, fuzzy\nmsgid "One sweep."\nmsgstr "Ein Durchlauf."\n' "$header" >"$work/fuzzy.po"
output=$(bash "$root/po/check.sh" "$work/fuzzy.po" 2>&1)
grep -q '"One sweep.": fuzzy' <<<"$output" || fail "checker, fuzzy: a fuzzy message passed: $output"
printf '%s\nmsgid "One sweep."\nmsgstr "Ein Durchlauf."\n' "${header/a tester/FULL NAME}" >"$work/anonymous.po"
bash "$root/po/check.sh" "$work/anonymous.po" >/dev/null 2>&1 && fail "checker, no translator: a header naming none passed"

# Plural messages, each case a name, whether the checker must pass it, the words its complaint must
# hold when it fails, the language, its header's plural rule and the message's forms ("^" between
# fields, ";" between forms). The rules are CLDR's as its charts give them, turned into C by hand:
# Russian's three forms (1, 21 …; 2–4, 22 …; the rest), Arabic's six (0; 1; 2; 3–10 and so on in
# each hundred; 11–99 and so on; the rest), Hindi's two (0 and 1; the rest).
russian='nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);'
arabic='nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);'
two='nplurals=2; plural=(n != 1);'
plural_cases=(
    "German, both forms^pass^^de^$two^@N@ Durchlauf;@N@ Durchläufe"
    "Russian, three forms^pass^^ru^$russian^@N@ проход;@N@ прохода;@N@ проходов"
    "Arabic, six forms, one and two in words^pass^^ar^$arabic^@N@ مسحة;مسحة واحدة;مسحتان;@N@ مسحات;@N@ مسحة;@N@ مسحة"
    "Russian with two forms^fail^does not sort the counts^ru^$two^@N@ проход;@N@ проходов"
    "Hindi, zero in the plural^fail^does not sort the counts^hi^$two^@N@ स्वीप;@N@ स्वीप"
    "a form missing^fail^form 2 untranslated^ru^$russian^@N@ проход;@N@ проходов"
    "a form untranslated^fail^form 1 untranslated^de^$two^@N@ Durchlauf;"
    "the plural's count dropped^fail^form 1 has the placeholders^de^$two^@N@ Durchlauf;Durchläufe"
)
for entry in "${plural_cases[@]}"; do
    IFS='^' read -r name expected words language rule forms <<<"$entry"
    plural_header=${header/Language: de/Language: $language}
    plural_header=${plural_header/"nplurals=2; plural=(n != 1);"/"$rule"}
    IFS=';' read -r -a translations <<<"$forms"
    [ "${forms: -1}" != ';' ] || translations+=('')
    {
        printf '%s\nmsgid "@N@ sweep"\nmsgid_plural "@N@ sweeps"\n' "$plural_header"
        for number in "${!translations[@]}"; do
            printf 'msgstr[%d] "%s"\n' "$number" "${translations[$number]}"
        done
    } >"$work/plural.po"
    output=$(bash "$root/po/check.sh" "$work/plural.po" 2>&1)
    status=$?
    if [ "$expected" = pass ] && [ $status -ne 0 ]; then
        fail "checker, plurals, $name: a good catalogue failed: $output"
    elif [ "$expected" = fail ] && { [ $status -eq 0 ] || ! grep -qF -- "$words" <<<"$output"; }; then
        fail "checker, plurals, $name: expected a complaint naming '$words', got status $status: $output"
    fi
done

# The translators' checkers (po/field.py) against a small French catalogue, clean, and then with
# one fault planted in it: each case a name, the words its complaint must hold, the sed command that
# plants the fault.
mkdir -p "$work/field"
cat >"$work/field.po" <<'CLEAN'
msgid ""
msgstr ""
"Project-Id-Version: ising 1.0.0\n"
"Report-Msgid-Bugs-To: ising@example.org\n"
"POT-Creation-Date: 2026-01-01 00:00+0000\n"
"PO-Revision-Date: 2026-01-01 00:00+0000\n"
"Last-Translator: a tester <ising@example.org>\n"
"Language-Team: none\n"
"Language: fr\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=2; plural=(n > 1);\n"

msgid "The lattice has 2.5 times more red cells."
msgstr "Le réseau a 2,5 fois plus de cellules rouges."

msgid "Start an <em>animation</em>."
msgstr "Lancez une <em>animation</em>."
CLEAN
field_cases=(
    'the clean catalogue||'
    'no creation date|no-date-header-field|/^"POT-Creation-Date/d'
    'no version|no-version-in-project-id-version|s/ising 1.0.0/ising/'
    'a doubled word|doublewords|s/^msgstr "Lancez une/msgstr "Lancez une une/'
    'a misspelled word|"réssau"|s/^msgstr "Le réseau/msgstr "Le réssau/'
    'a figure changed|numbers|s/2,5 fois/3,5 fois/'
    'the English decimal point|decimal point|s/2,5 fois/2.5 fois/'
    'a tag renamed|xmltags|/^msgstr/s/<em>animation<\/em>/<i>animation<\/i>/'
    'an untranslated message|untranslated|s/^msgstr "Lancez.*"$/msgstr ""/'
)
for entry in "${field_cases[@]}"; do
    IFS='|' read -r name words plant <<<"$entry"
    sed -e "$plant" "$work/field.po" >"$work/field/fr.po"
    output=$(/usr/bin/python3 "$root/po/field.py" "$work/field/fr.po" 2>&1)
    status=$?
    if [ -z "$words" ] && [ $status -ne 0 ]; then
        fail "field checkers, $name: a good catalogue failed: $output"
    elif [ -n "$words" ] && { [ $status -eq 0 ] || ! grep -qF -- "$words" <<<"$output"; }; then
        fail "field checkers, $name: expected a complaint naming '$words', got status $status: $output"
    fi
done
# Every language's catalogue and the template, clean by the translators' checkers but for the cases
# po/field-exceptions.txt accepts and the words po/spelling/ accepts.
mapfile -t catalogues < <(grep -v '^#' "$root/po/languages.txt" | cut -f 1 | sed "s|.*|$root/po/&.po|")
if ! output=$(/usr/bin/python3 "$root/po/field.py" "${catalogues[@]}" "$root/po/ising.pot" 2>&1); then
    fail "the translators' checkers (mend the catalogue, or accept the case in po/field-exceptions.txt" \
        "or po/spelling/):"$'\n'"${output//$root\//}"
fi

# Every language's catalogue: clean, and holding every message of the template.
if ! output=$(bash "$root/po/check.sh" 2>&1); then
    fail "the catalogues:"$'\n'"$output"
fi
while IFS=$'\t' read -r tag _; do
    case $tag in '' | '#'*) continue ;; esac
    msgcmp --use-untranslated --use-fuzzy "$root/po/$tag.po" "$root/po/ising.pot" >"$work/msgcmp.log" 2>&1 ||
        fail "po/$tag.po lacks messages of the template (run msgmerge, see docs/translating.md):"$'\n'"$(
            grep -v 'this message is not used' "$work/msgcmp.log")"
done <"$root/po/languages.txt"

# Each language's direction and decimal mark, as po/languages.txt keeps them, are CLDR's.
output=$(/usr/bin/python3 "$root/tests/i18n/cldr_languages.py" "$root/po/languages.txt" 2>&1) ||
    fail "po/languages.txt against CLDR:"$'\n'"$output"

# po4a translates into every language of the catalogue, and into no other.
po4a_languages=$(sed -n 's/^\[po4a_langs\] //p' "$root/po/po4a.cfg" | tr ' ' '\n' | sort)
catalogue_languages=$(grep -v '^#' "$root/po/languages.txt" | cut -f 1 | sort)
[ "$po4a_languages" = "$catalogue_languages" ] ||
    fail "po/po4a.cfg's languages are not po/languages.txt's:"$'\n'"$(diff <(echo "$po4a_languages") <(echo "$catalogue_languages"))"

# The critical temperature is the build's one value (model/CMakeLists.txt), filled into every
# message as @ISING_CRITICAL_TEMPERATURE@: no message of the template spells it (2.269, or 2.27).
output=$(msgcat --no-wrap "$root/po/ising.pot" | grep -E '^msgid .*2\.(269|27)([^0-9]|$)')
[ -z "$output" ] || fail "messages spelling the critical temperature (write @ISING_CRITICAL_TEMPERATURE@):"$'\n'"$output"

# The template against one made now from the sources: the same messages both ways.
if ! bash "$root/po/template.sh" "$work/fresh.pot" 2>"$work/template.log"; then
    fail "po/template.sh failed: $(cat "$work/template.log")"
else
    messages() { msgcat --no-wrap "$1" | grep '^msgid ' | LC_ALL=C sort; }
    output=$(LC_ALL=C comm -13 <(messages "$root/po/ising.pot") <(messages "$work/fresh.pot"))
    [ -z "$output" ] || fail "po/ising.pot lacks messages of the sources (run bash po/update.sh):"$'\n'"$output"
    output=$(LC_ALL=C comm -23 <(messages "$root/po/ising.pot") <(messages "$work/fresh.pot"))
    [ -z "$output" ] || fail "po/ising.pot holds messages no source has any more (run bash po/update.sh):"$'\n'"$output"
    # Its header as i18nspector wants it (po/template.sh writes it).
    output=$(/usr/bin/python3 "$root/po/field.py" "$work/fresh.pot" 2>&1) ||
        fail "the header po/template.sh writes, by i18nspector:"$'\n'"$output"
fi

# No English sentence in CMake: a quoted string of four words or more, outside comments, in any
# CMake file git knows of outside the tests (whose cases are named in words), but for the build's
# own messages to whoever builds it (message(),
# COMMENT, options' and cache entries' descriptions, the project's one-line description).
sentences() {
    awk '
        # A line continued inside a string (a backslash at its end) read with the next one.
        held != "" { $0 = held $0; held = "" }
        /\\$/ { held = substr($0, 1, length($0) - 1); next }
        { line = $0; gsub(/\\"/, "", line); sub(/^[ \t]*#.*/, "", line); sub(/[ \t]#[^"]*$/, "", line) }
        # message() to the end of its call (its closing parenthesis ends a line), and the rest.
        skipping { if (line ~ /\)[ \t]*$/) skipping = 0; next }
        line ~ /message\(/ { if (line !~ /\)[ \t]*$/) skipping = 1; next }
        line ~ /(COMMENT |option\(|CACHE |DESCRIPTION ")/ { next }
        {
            while (match(line, /"[^"]*"/)) {
                text = substr(line, RSTART + 1, RLENGTH - 2)
                line = substr(line, RSTART + RLENGTH)
                if (text ~ /[A-Za-z][a-z]+[ ,:;]+[a-z]+[ ,:;]+[a-z]+[ ,:;]+[a-z]+/)
                    printf "%s:%d: \"%s\"\n", FILENAME, FNR, text
            }
        }' "$@"
}
mapfile -t cmake_files < <(git -C "$root" ls-files '*.cmake' '*CMakeLists.txt' ':!tests/' | sed "s|^|$root/|")
cat >"$work/planted.cmake" <<'PLANTED'
set(x "the lattice stays a disordered mix")
message(STATUS "the build says this"
  "to whoever builds it")
set(y "<p class=\"caution\">Caution, flashing \
light in ${program}</p>")
PLANTED
[ "$(sentences "$work/planted.cmake" | wc -l)" -eq 2 ] || fail "the sentence finder missed a planted sentence, or took a message()"
output=$(cd "$root" && sentences "${cmake_files[@]}")
[ -z "$output" ] ||
    fail "English sentences in CMake (put them in a template, po/po4a.cfg or po/sources.txt names the templates):"$'\n'"${output//$root\//}"

[ $failures -eq 0 ] && echo "the catalogue: all checks passed"
exit $((failures > 0))
