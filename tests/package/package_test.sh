#!/usr/bin/env bash
# The Debian package as scripts/package.sh builds it: its files, its control fields, its version
# against the project's, its hardening, and what lintian, desktop-file-validate and appstreamcli say.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root" || exit 1
# shellcheck source=scripts/common.sh
source scripts/common.sh
trap - ERR
# shellcheck source=tests/shell_test.sh
source tests/shell_test.sh
# What project() sets, handed over by CMake.
version=${ISING_VERSION:?the version comes from CMake (ISING_VERSION)}
description=${ISING_DESCRIPTION:?the description comes from CMake (ISING_DESCRIPTION)}
log_tail_and_fail() { # LOG: a case that failed, with the end of its log shown
    tail -n 30 "$1"
    return 1
}
not_in_log() { # TEXT LOG: the log does not say TEXT, else the lines that do are shown
    ! grep -F "$1" "$2"
}

# The version check itself: it passes on the real changelog and fails on one at another version.
check "the changelog is at the project's version" check_package_version debian/changelog "$version"
sed '1s/(\([^)]*\))/(\1.1)/' debian/changelog >"$work/changelog"
version_check_fails() { ! (check_package_version "$1" "$version"); }
check "a changelog at another version fails the check" version_check_fails "$work/changelog"

build_package() { bash scripts/package.sh >"$work/build.log" 2>&1 || { tail -n 30 "$work/build.log"; return 1; }; }
check "scripts/package.sh builds the package" build_package || { finish; exit 1; }
deb="build-package/ising_${version}_$(dpkg --print-architecture).deb"
check "the package lands as $deb" test -f "$deb"
check "its build ran the tests that need no display" grep -qE '^100% tests passed, 0 tests failed out of [1-9]' \
    "$work/build.log"

# Built again without its tests, as the nocheck option and profile ask: not a test run, the same bits.
cp "$deb" "$work/checked.deb"
if DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck bash scripts/package.sh >"$work/nocheck.log" 2>&1; then
    check "a nocheck build runs no test" not_in_log 'tests passed' "$work/nocheck.log"
    check "a nocheck build gives the same package, bit for bit" cmp "$work/checked.deb" "$deb"
else
    check "a nocheck build succeeds" log_tail_and_fail "$work/nocheck.log"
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
for program in ising-t300 ising-t1; do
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
summary=$(sed -n '/^Summary:/ { n; s/^  C: //p }' "$work/catalogue.yml")
check "the summary ($summary) fits in 35 characters" test "${#summary}" -le 35 -a -n "$summary"
check "the programs take the pointer alone" grep -qx -- '- control: pointing' "$work/catalogue.yml"
check "...and never the network" grep -qx -- '- internet: offline-only' "$work/catalogue.yml"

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
for program in ising-t300 ising-t1; do
    check "the manual page of $program is dated as the newest changelog entry" same "$newest" \
        "$(manual_date "$work/tree/usr/share/man/man1/$program.1.gz")"
done

# The same from a changelog of three entries, configured from a copy of the sources: dates that UTC
# moves to another day, a leap day, notes over two lines, two items and characters XML reserves.
mkdir -p "$work/source"
tar --exclude='./build*' --exclude=./.git --exclude=node_modules -cf - . | tar -xf - -C "$work/source"
cat >"$work/source/debian/changelog" <<'CHANGELOG'
ising (1.2.0) unstable; urgency=medium

  * Faster drawing & a new icon, with <notes> that need escaping; and a
    second line.
  * A second item.

 -- The ising contributors <ising@example.org>  Tue, 29 Feb 2028 23:30:00 -0100

ising (1.1.0) unstable; urgency=medium

  * Local time after midnight, UTC the day before.

 -- The ising contributors <ising@example.org>  Mon, 01 Mar 2027 00:30:00 +0200

ising (1.0.0) unstable; urgency=medium

  * Local time New Year's Eve, UTC New Year's Day.

 -- The ising contributors <ising@example.org>  Thu, 31 Dec 2026 22:00:00 -0500
CHANGELOG
if cmake -S "$work/source" -B "$work/source-build" -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1; then
    data="$work/source-build/data"
    check "three entries: the releases are the changelog's" \
        same "$(changelog_releases "$work/source/debian/changelog")" "$(metainfo_releases "$data"/*.metainfo.xml)"
    check "three entries: ...which are, by hand, these" same "1.2.0 2028-03-01
1.1.0 2027-02-28
1.0.0 2027-01-01" "$(metainfo_releases "$data"/*.metainfo.xml)"
    check "three entries: each release's notes, items one after the other" \
        same "Faster drawing & a new icon, with <notes> that need escaping; and a second line. A second item.
Local time after midnight, UTC the day before.
Local time New Year's Eve, UTC New Year's Day." "$(metainfo_notes "$data"/*.metainfo.xml)"
    gzip -kn "$data/ising-t1.1"
    check "three entries: the manual page's date is the newest" same 2028-03-01 "$(manual_date "$data/ising-t1.1.gz")"
else
    check "a copy of the sources with a changelog of three entries configures" log_tail_and_fail "$work/configure.log"
fi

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

finish
