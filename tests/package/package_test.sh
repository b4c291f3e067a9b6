#!/usr/bin/env bash
# The Debian package as scripts/package.sh builds it, built into this test's own folder: its build's
# tests, its files, its control fields, its version against the project's, its hardening, each
# program's files and the long description against the values, its releases against the changelog,
# what lintian, desktop-file-validate, appstreamcli and mandoc say, and its autopkgtest on a fresh
# testbed. It installs nothing on this system and leaves the source tree as it found it.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root" || exit 1
# shellcheck source=scripts/common.sh
source scripts/common.sh
trap - ERR
# shellcheck source=tests/support/shell_test.sh
source tests/support/shell_test.sh
# What project() sets and the programs' table made from their targets, handed over by CMake; and the folder
# that CTest gives this test to build in.
version=${ISING_VERSION:?the version comes from CMake (ISING_VERSION)}
description=${ISING_DESCRIPTION:?the description comes from CMake (ISING_DESCRIPTION)}
table=${ISING_PROGRAM_TABLE:?the table of the programs comes from CMake (ISING_PROGRAM_TABLE)}
build=${PACKAGE_TEST_DIR:?the folder to build in comes from CMake (PACKAGE_TEST_DIR)}
# The programs' table: a header, then per program its name, temperature, spacing in ms, sweeps per
# animation and the lattice's side, tab-separated.
mapfile -t programs < <(tail -n +2 "$table" | cut -f 1)
# The flashing rule's verdict for each program, as the build found it: a header, then per program
# its name and "beyond" or "within" the limit, with its figures and its caution's words, tab-separated.
flashing_table=${ISING_FLASHING_TABLE:?the verdicts of the flashing rule come from CMake (ISING_FLASHING_TABLE)}
verdict_of() { awk -F '\t' -v p="$1" 'NR > 1 && $1 == p { print $2 }' "$flashing_table"; }
caution_of() { awk -F '\t' -v p="$1" -v f="$2" 'NR > 1 && $1 == p { print $f }' "$flashing_table"; } # PROGRAM COLUMN
log_tail_and_fail() { # LOG: a case that failed, with the end of its log shown
    tail -n 30 "$1"
    return 1
}
not_in_log() { # TEXT LOG: the log does not say TEXT, else the lines that do are shown
    ! grep -F "$1" "$2"
}

# Whatever changes in the source tree from here on is found at the end.
touch "$work/start"
# Stand-ins, first on the path of the package's builds, for the commands that install packages.
mkdir "$work/no-install"
for command in apt-get apt sudo; do
    printf '#!/bin/sh\necho "the package test installs nothing, yet %s was called: $*" >&2\nexit 1\n' \
        "$command" >"$work/no-install/$command"
    chmod +x "$work/no-install/$command"
done
# The compilers through ccache (CCACHE, found by CMake), its cache this test's own, with paths below
# $build written relative: the second build compiles from it what the first compiled alike.
ccache_environment=(CCACHE_DIR="$work/ccache" CCACHE_BASEDIR="$build" CCACHE_NOHASHDIR=1
    CMAKE_CXX_COMPILER_LAUNCHER="${CCACHE:?CMake names ccache (CCACHE)}" CMAKE_C_COMPILER_LAUNCHER="$CCACHE")
build_package() { # FOLDER LOG [VARIABLE=VALUE...]: scripts/package.sh --output FOLDER, its output in LOG
    local folder=$1 log=$2
    shift 2
    env PATH="$work/no-install:$PATH" "${ccache_environment[@]}" "$@" bash scripts/package.sh --output "$folder" >"$log" 2>&1 ||
        log_tail_and_fail "$log"
}

check "scripts/package.sh builds the package" build_package "$build/checked" "$work/build.log" ||
    { finish; exit 1; }
deb="$build/checked/ising_${version}_$(dpkg --print-architecture).deb"
check "the package lands as $deb" test -f "$deb"
# The build's own tree lists the tests its configuration has, those that need no display: every one
# of them ran.
package_tree="$build/checked/ising-$version/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)"
listed=$(ctest --test-dir "$package_tree" -N | sed -n 's/^Total Tests: //p')
ran_every_test() { same "100% tests passed, 0 tests failed out of $listed" "$(grep 'tests failed out of' "$work/build.log")"; }
check "its build ran every test its build tree lists" ran_every_test

# Built again without its tests, as the nocheck option and profile ask: not a test run, the same bits.
if check "a nocheck build succeeds" build_package "$build/nocheck" "$work/nocheck.log" \
    DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck; then
    check "a nocheck build runs no test" not_in_log 'tests passed' "$work/nocheck.log"
    check "a nocheck build gives the same package, bit for bit" cmp "$deb" "$build/nocheck/${deb##*/}"
fi

# Its files, listed by hand.
expected_files="./usr/bin/ising-t1
./usr/bin/ising-t300
./usr/share/applications/ising-t1.desktop
./usr/share/applications/ising-t300.desktop
./usr/share/doc/ising/changelog.gz
./usr/share/doc/ising/copyright
./usr/share/icons/hicolor/128x128/apps/ising.png
./usr/share/icons/hicolor/16x16/apps/ising.png
./usr/share/icons/hicolor/24x24/apps/ising.png
./usr/share/icons/hicolor/256x256/apps/ising.png
./usr/share/icons/hicolor/32x32/apps/ising.png
./usr/share/icons/hicolor/48x48/apps/ising.png
./usr/share/icons/hicolor/64x64/apps/ising.png
./usr/share/man/man1/ising-t1.1.gz
./usr/share/man/man1/ising-t300.1.gz
./usr/share/metainfo/io.github.ising_contributors.ising.metainfo.xml"
# The languages besides English (po/languages.txt): tag, locale; each a manual page per program.
mapfile -t locales < <(awk -F '\t' '/^[^#]/ { print $2 }' po/languages.txt)
for locale in "${locales[@]}"; do
    expected_files+=$'\n'"./usr/share/man/$locale/man1/ising-t1.1.gz"$'\n'"./usr/share/man/$locale/man1/ising-t300.1.gz"
done
expected_files=$(sort <<<"$expected_files")
check "the package holds exactly its files" same "$expected_files" \
    "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)"

# Its control fields.
field() { dpkg-deb -f "$deb" "$1"; }
check "Package" same ising "$(field Package)"
check "Version follows project()" same "$version" "$(field Version)"
check "Architecture" same "$(dpkg --print-architecture)" "$(field Architecture)"
check "Section" same science "$(field Section)"
check "the synopsis is project()'s description" same "$description" "$(field Description | head -n 1)"
check "Depends comes from the libraries the programs link" grep -qE '(^|, )libglut3\.12( |,|$)' <(field Depends)
check "...and libc" grep -qE '(^|, )libc6( |,|$)' <(field Depends)
depends_names() { field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | sort | paste -sd ' '; }
check "Depends names exactly the libraries the programs call (GL through libopengl0, no libglx0)" \
    same "libc6 libglut3.12 libopengl0" "$(depends_names)"
# shellcheck disable=SC2016 # the substitution variables, as they stand in the file
check "debian/control names no library by hand" same 'Depends: ${shlibs:Depends}, ${misc:Depends}' \
    "$(grep '^Depends:' debian/control)"

# Hardening, read off the programs themselves.
dpkg-deb -x "$deb" "$work/tree"
validates_silently() { # desktop-file-validate passes and has nothing to say
    local out
    if ! out=$(desktop-file-validate "$1" 2>&1) || [ -n "$out" ]; then
        echo "$out"
        return 1
    fi
}
for program in "${programs[@]}"; do
    binary="$work/tree/usr/bin/$program"
    check "$program is position-independent" grep -q 'DYN (Position-Independent Executable' <(readelf -h "$binary")
    check "$program is bound at load time" grep -q 'BIND_NOW' <(readelf -d "$binary")
    check "$program has a read-only relocation segment" grep -q 'GNU_RELRO' <(readelf -lW "$binary")
    check "the menu entry of $program is valid, without even a hint" validates_silently \
        "$work/tree/usr/share/applications/$program.desktop"
    check "the manual page of $program has nothing for mandoc's lint to say" \
        same "" "$(zcat "$work/tree/usr/share/man/man1/$program.1.gz" | mandoc -T lint -W style 2>&1)"
    check "the menu entry of $program runs it without arguments" \
        grep -qx "Exec=$program" "$work/tree/usr/share/applications/$program.desktop"
done
metainfo="$work/tree/usr/share/metainfo/io.github.ising_contributors.ising.metainfo.xml"
check "the software-centre metadata is valid" appstreamcli validate --no-net "$metainfo"
validates_pedantically() { # appstreamcli's pedantic validation passes with no error or warning
    local out
    out=$(appstreamcli validate --pedantic --no-net "$1" 2>&1) || { echo "$out"; return 1; }
    ! grep -E '^(E|W):' <<<"$out"
}
check "the software-centre metadata has no error or warning, even pedantically" validates_pedantically "$metainfo"

# What software centres read, as appstreamcli converts it for their catalogues.
appstreamcli convert "$metainfo" "$work/catalogue.yml" >/dev/null 2>&1
summary=$(sed -n '/^Summary:/,/^[A-Z]/ s/^  C: //p' "$work/catalogue.yml")
check "the summary ($summary) fits in 35 characters" test "${#summary}" -le 35 -a -n "$summary"
check "the programs take the pointer alone" grep -qx -- '- control: pointing' "$work/catalogue.yml"
check "...and never the network" grep -qx -- '- internet: offline-only' "$work/catalogue.yml"

# Each program's files against that program's values, as its target in the build has them. What the
# files must say for them is worked out here: the side of the critical temperature 2 / ln(1 + sqrt 2)
# the program runs on, how long an animation lasts, how often an animation redraws the lattice.
critical=$(awk 'BEGIN { printf "%.3f", 2 / log(1 + sqrt(2)) }')
check "the package's programs are the build's" same "$(printf '%s\n' "${programs[@]}" | sort)" \
    "$(ls "$work/tree/usr/bin")"
check "the metainfo launches the programs, each by its menu entry" \
    same "$(printf '  - %s.desktop\n' "${programs[@]}" | sort)" \
    "$(sed -n '/^Launchable:/,/^[A-Z]/ s/^\(  - .*\)$/\1/p' "$work/catalogue.yml" | sort)"
plain_text() { tr -s '[:space:]' ' '; } # one line, each run of white space a single space
says() { # TEXT PHRASE: TEXT holds PHRASE, else both shown
    [[ $1 == *"$2"* ]] || { printf 'expected the words: %s\n          in: %s\n' "$2" "$1"; return 1; }
}
does_not_say() { # TEXT PHRASE: TEXT does not hold PHRASE, else both shown
    [[ $1 != *"$2"* ]] || { printf 'expected no: %s\n         in: %s\n' "$2" "$1"; return 1; }
}
says_matching() { # TEXT REGEX: TEXT matches the extended regular expression, else both shown
    grep -qE -- "$2" <<<"$1" || { printf 'expected words matching: %s\n                     in: %s\n' "$2" "$1"; return 1; }
}
metainfo_text=$(plain_text <"$work/catalogue.yml")
# debian/control's long description, written by hand, is checked against the values too.
long_description=$(field Description | tail -n +2 | plain_text)
while IFS=$'\t' read -r -u 3 program temperature spacing_ms sweeps side _; do
    if awk -v t="$temperature" -v c="$critical" 'BEGIN { exit !(t > c) }'; then
        phase="far above the critical temperature of about $critical, so the lattice stays disordered"
        comment="Watch spins stay disordered above the critical temperature"
        other_side="domains"
    else
        phase="below the critical temperature of about $critical, so domains of aligned spins form, grow and merge"
        comment="Watch magnetic domains form below the critical temperature"
        other_side="disordered"
    fi
    # To one decimal, without a trailing ".0": 5, 12.5.
    seconds=$(awk -v n="$sweeps" -v ms="$spacing_ms" 'BEGIN { v = sprintf("%.1f", n * ms / 1000); sub(/\.0$/, "", v); print v }')
    redraws=$(awk -v ms="$spacing_ms" 'BEGIN { v = sprintf("%.1f", 1000 / ms); sub(/\.0$/, "", v); print v }')
    check "$program (T = $temperature): its menu entry, in full" same "[Desktop Entry]
Type=Application
Name=Ising Model at T = $temperature
GenericName=Ising Model Simulation
Comment=$comment
Exec=$program
Icon=ising
Terminal=false
Categories=Education;Physics;
Keywords=Ising;spin;lattice;Monte Carlo;Metropolis;phase transition;magnetism;" \
        "$(grep -v '^[A-Za-z]\+\[' "$work/tree/usr/share/applications/$program.desktop")"

    manual=$(zcat "$work/tree/usr/share/man/man1/$program.1.gz" | mandoc -T ascii | col -b | plain_text)
    check "$program: its manual page names it by its temperature" \
        says "$manual" "$program - two-dimensional Ising model at temperature $temperature, driven by the mouse"
    check "$program: ...and sweeps at it" says "$manual" "Monte Carlo at temperature $temperature, in energy units"
    check "$program: ...on its side of the critical temperature" says "$manual" "; $phase."
    check "$program: ...and not the other" does_not_say "$manual" "$other_side"
    check "$program: ...with its spacing and the length of an animation" \
        says "$manual" "An animation of $sweeps sweeps, one every $spacing_ms ms ($seconds s in all)."
    heading=$(caution_of "$program" 6)
    text=$(caution_of "$program" 7)
    check "$program: ...gives its caution about flashing light in the words of every other text" \
        says "$manual" "FLASHING LIGHT $heading ${text//…/...}" # a terminal's ASCII: three dots
    check "$program: the metainfo gives it too" says "$metainfo_text" "$heading $text"
    if [ "$(verdict_of "$program")" = beyond ]; then
        check "$program: ...a caution, since its animation flashes beyond the limit" says "$manual" "Caution, flashing light"
        check "$program: ...with how often it redraws, red against black" \
            says "$manual" "red against black, $redraws redraws a second for $seconds s"
    else
        check "$program: ...has no caution, its animation staying within the flashing limit" does_not_say "$manual" "Caution"
        check "$program: ...and says it stays within it" says "$manual" "stays within the limit"
    fi
    check "$program: the long description names it" says "$long_description" " $program "
    check "$program: ...its lattice's side" says "$long_description" "A $side x $side square lattice"
    check "$program: ...and its animation's sweeps" says "$long_description" "the left button plays an animation of $sweeps sweeps"
done 3< <(tail -n +2 "$table")

# Every language: each menu entry's name, generic name, comment and keywords, the metadata's name,
# summary and paragraphs, and a manual page per program that names the program by its temperature
# and has no error or warning for mandoc's lint.
in_language() { # FILE KEY LOCALE: the desktop entry FILE has KEY[LOCALE], not empty, unlike English's
    local value english
    value=$(sed -n "s/^$2\\[$3\\]=//p" "$1")
    english=$(sed -n "s/^$2=//p" "$1")
    if [ -z "$value" ] || [ "$value" = "$english" ]; then
        echo "$1: no $2[$3], or English's ($value)"
        return 1
    fi
}
name_line() { zcat "$1" | awk '/^\.SH/ { if (n++) exit; next } n' | paste -sd ' '; } # MANUAL.1.gz: its NAME section
translated_name_line() { # PAGE ENGLISH PROGRAM TEMPERATURE
    local line
    line=$(name_line "$1")
    [ "$line" != "$(name_line "$2")" ] || { echo "the name line is English's: $line"; return 1; }
    says_matching "$line" "^$3 \\\\?- (.*[^0-9.,])?$4([^0-9]|$)"
}
metainfo_languages() { # ELEMENT: the locales the metainfo gives ELEMENT in, sorted
    grep -o "<$1 xml:lang=\"[^\"]*\"" "$metainfo" | sed 's/.*xml:lang="//; s/"$//' | sort -u | paste -sd ' '
}
every_locale=$(printf '%s\n' "${locales[@]}" | sort | paste -sd ' ')
for element in name summary p caption; do
    check "the metainfo gives its $element in every language" same "$every_locale" "$(metainfo_languages "$element")"
done
while IFS=$'\t' read -r -u 3 program temperature _; do
    entry="$work/tree/usr/share/applications/$program.desktop"
    for locale in "${locales[@]}"; do
        for key in Name GenericName Comment Keywords; do
            check "$program's menu entry: $key in $locale" in_language "$entry" "$key" "$locale"
        done
        page="$work/tree/usr/share/man/$locale/man1/$program.1.gz"
        # Of style, mandoc counts a line's bytes, which a line in most scripts passes at once.
        check "$program's manual page in $locale: no error or warning from mandoc's lint" \
            same "" "$(zcat "$page" | mandoc -T lint -W warning 2>&1)"
        check "$program's manual page in $locale: its name line, translated, with its temperature" \
            translated_name_line "$page" "$work/tree/usr/share/man/man1/$program.1.gz" "$program" "$temperature"
    done
done 3< <(tail -n +2 "$table")

# The releases: the metainfo lists every changelog entry, newest first, with its UTC date, and the
# manual pages carry the newest one's date; dpkg-parsechangelog and date(1) read the changelog.
changelog_releases() { # CHANGELOG: "version date" per entry, as dpkg reads them
    local version timestamp
    dpkg-parsechangelog -l "$1" --format rfc822 --all |
        awk '/^Version:/ { v = $2 } /^Timestamp:/ { print v, $2 }' |
        while read -r version timestamp; do printf '%s %s\n' "$version" "$(date -u -d "@$timestamp" +%F)"; done
}
metainfo_releases() { # METAINFO: "version date" per release, as appstreamcli reads them
    appstreamcli metainfo-to-news "$1" - --format yaml | awk '/^Version:/ { v = $2 } /^Date:/ { print v, $2 }'
}
metainfo_notes() { # METAINFO: each release's notes on one line, as appstreamcli reads them
    appstreamcli metainfo-to-news "$1" - --format yaml |
        awk '/^---/ { if (n) print n; n = "" } /^  / { sub(/^  /, ""); n = n (n ? " " : "") $0 } END { print n }'
}
manual_date() { # MANUAL.1.gz: the date its title line gives
    zcat "$1" | sed -n 's/^\.TH [^ ]* [0-9] "\([^"]*\)".*/\1/p'
}
check "the metainfo's releases are the changelog's" same "$(changelog_releases debian/changelog)" \
    "$(metainfo_releases "$metainfo")"
check "...each with notes" same "$(changelog_releases debian/changelog | wc -l)" \
    "$(metainfo_notes "$metainfo" | grep -c .)"
newest=$(changelog_releases debian/changelog | head -n 1 | cut -d ' ' -f 2)
for program in "${programs[@]}"; do
    check "the manual page of $program is dated as the newest changelog entry" same "$newest" \
        "$(manual_date "$work/tree/usr/share/man/man1/$program.1.gz")"
done

# lintian: no error and no warning; of its information tags, none about hardening or menu entries.
lintian_says() { # lintian's tags for the package, without its note about running as root
    local out status
    out=$(lintian "$@" "$deb" 2>&1)
    status=$?
    grep -v 'running with root privileges' <<<"$out"
    return $status
}
no_errors_or_warnings() {
    local out
    out=$(lintian_says --fail-on error,warning) || { echo "$out"; return 1; }
    ! grep -E '^(E|W):' <<<"$out"
}
no_hardening_or_menu_tags() { ! lintian_says -I --pedantic | grep -Ei 'hardening|desktop'; }
check "lintian finds no error or warning" no_errors_or_warnings
check "lintian's information tags say nothing of hardening or menu entries" no_hardening_or_menu_tags

# The autopkgtest (debian/tests) against the package, on a fresh testbed of this system's release,
# from a source tree that holds only debian/. The testbed's tarball and downloads are kept across
# runs and build folders in the user's cache (XDG_CACHE_HOME, else ~/.cache), which may be deleted.
rm -rf "$build/autopkgtest-source"
mkdir -p "$build/autopkgtest-source"
cp -r debian "$build/autopkgtest-source/"
testbed_cache=${XDG_CACHE_HOME:-$HOME/.cache}/ising/autopkgtest
AUTOPKGTEST_DEADLINE=480 # seconds, well within the test's own limit of 900 with the builds before it
run_autopkgtest() { # the run, and when it fails what its test printed and its summary, or its log's end
    local status=0
    timeout --kill-after=10 "$AUTOPKGTEST_DEADLINE" bash tests/package/run_autopkgtest.sh "$deb" \
        "$build/autopkgtest-source" "$testbed_cache" "$build/testbed" "$build/autopkgtest" >"$work/autopkgtest.log" 2>&1 ||
        status=$?
    [ "$status" -ne 0 ] || return 0
    [ "$status" -ne 124 ] ||
        printf 'the autopkgtest (its testbed made, its dependencies installed, its test run) did not end within %d s\n' \
            "$AUTOPKGTEST_DEADLINE"
    grep -qs '@@@@ summary' "$build/autopkgtest/log" || log_tail_and_fail "$work/autopkgtest.log"
    sed -n '/test x11-startup: \[/,/@@@@ summary/p; /@@@@ summary/,/^x11-startup /p' "$build/autopkgtest/log"
    return 1
}
if check "autopkgtest passes: each program opens its window under Xvfb, and fails as it should without" \
    run_autopkgtest; then
    grep -E '^(the testbed|no user namespace)' "$work/autopkgtest.log"
    check "...and ran its test" grep -qE '^x11-startup +PASS$' "$build/autopkgtest/summary"
fi
mounted_under() { ! grep -F " $1" /proc/mounts; } # FOLDER: nothing is mounted in it, else the mounts
check "...and left no mount behind" mounted_under "$build"

check "the source tree is as the test found it" same "" "$(find . \( -path './build*' -o -path ./.git \
    -o -name node_modules \) -prune -o -newer "$work/start" -print)"

finish
