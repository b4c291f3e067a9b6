#!/usr/bin/env bash
# The scripts under a newcomer's mistakes (a misspelt program name, build folders that an earlier
# configure left failed, half-made or set up with other options) and test.sh under a failing step.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tests/support/shell_test.sh
source "$root/tests/support/shell_test.sh"

failed_status() { [ "$1" -ne 0 ] || { echo "exit status 0"; return 1; }; }
not_called() { ! grep -E "$1" "${@:2}"; } # PATTERN FILE...: no line of the files matches, else those that do

# build-windows.sh with an argument it does not take (a misspelt --tests) stops before it builds.
status=0
bash "$root/scripts/build-windows.sh" --test >"$work/out" 2>"$work/err" </dev/null || status=$?
check "build-windows.sh --test exits non-zero" test "$status" -ne 0
check "build-windows.sh --test names what was wrong" grep -qF '"--test"' "$work/err"
check "build-windows.sh --test builds nothing" test ! -s "$work/out"

# configure() on a small project of its own, with one preset: the shared helper, exactly as the
# scripts call it.
project="$work/project"
mkdir -p "$project"
cat >"$project/CMakePresets.json" <<'PRESETS'
{ "version": 3, "configurePresets": [ { "name": "probe", "binaryDir": "${sourceDir}/build-${presetName}" } ] }
PRESETS
write_project() { # the project's CMakeLists.txt, failing when $1 is "broken"
    {
        echo 'cmake_minimum_required(VERSION 3.20)'
        echo 'project(probe NONE)'
        [ "$1" = broken ] && echo 'message(FATAL_ERROR "a dependency is missing")'
        cat <<'CMAKE'
file(WRITE ${CMAKE_BINARY_DIR}/option.txt "${PROBE_OPTION}")
CMAKE
    } >"$project/CMakeLists.txt"
}
configure_in_project() { # runs configure() from common.sh in the project's folder
    # shellcheck source=scripts/common.sh
    (cd "$project" && source "$root/scripts/common.sh" && configure "$@") >"$work/log" 2>&1
}
configure_fails() { ! configure_in_project "$@"; }

write_project broken
check "a failing configure fails" configure_fails probe
check "...and leaves a folder behind" test -f "$project/build-probe/CMakeCache.txt"
write_project fixed
check "the next run heals the folder the failed configure left" configure_in_project probe -DPROBE_OPTION=first
check "...and takes the option given" grep -qx first "$project/build-probe/option.txt"
check "an option given on a later run takes effect on the configured folder" \
    configure_in_project probe -DPROBE_OPTION=second
check "...and is the one in force" grep -qx second "$project/build-probe/option.txt"

# A cache from somewhere else (as a copied or interrupted folder may leave) and a half-written one.
rm -rf "$project/build-probe" && mkdir -p "$project/build-probe"
printf 'CMAKE_HOME_DIRECTORY:INTERNAL=/nowhere\nCMAKE_GENERATOR:INTERNAL=No Such Generator\n' >"$work/foreign-cache"
cp "$work/foreign-cache" "$project/build-probe/CMakeCache.txt"
check "a folder with a foreign cache is configured anew" configure_in_project probe -DPROBE_OPTION=third
check "...with the option given" grep -qx third "$project/build-probe/option.txt"
rm -rf "$project/build-probe" && mkdir -p "$project/build-probe/CMakeFiles"
printf 'CMAKE_HOME_DIR' >"$project/build-probe/CMakeCache.txt"
check "a half-written cache is configured anew" configure_in_project probe -DPROBE_OPTION=fourth
# A folder that -B names in place of the preset's, left with a foreign cache.
mkdir -p "$project/elsewhere"
cp "$work/foreign-cache" "$project/elsewhere/CMakeCache.txt"
check "a folder named by -B with a foreign cache is configured anew" \
    configure_in_project probe -B "$project/elsewhere" -DPROBE_OPTION=fifth
check "...with the option given" grep -qx fifth "$project/elsewhere/option.txt"

# check_package_version(), which package.sh runs before it builds, on a changelog of its own: the
# project's version passes, another fails naming both.
cat >"$work/changelog" <<'CHANGELOG'
ising (2.3.4) unstable; urgency=medium

  * A change.

 -- The ising contributors <ising@example.org>  Fri, 18 Dec 2026 12:00:00 +0000
CHANGELOG
version_check() { # VERSION: check_package_version on that changelog, its output in $work/log
    # shellcheck source=scripts/common.sh
    (source "$root/scripts/common.sh" && check_package_version "$work/changelog" "$1") >"$work/log" 2>&1
}
version_check_fails() {
    ! version_check "$1" &&
        has_line "$work/log" "FAILED: $work/changelog is at version 2.3.4, CMakeLists.txt's project() at $1"
}
check "a changelog at the project's version passes the version check" version_check 2.3.4
check "...and one at another version fails it, naming both" version_check_fails 2.3.5

# The tests' own framework: a case that fails by exiting, as a failing step of the scripts does, is
# reported by its name, and the cases after it still run and count.
cat >"$work/framework_probe.sh" <<PROBE
source "$root/tests/support/shell_test.sh"
check "a case that exits" exit 3
check "a case after it" true
check "a case that differs" same one two
finish
PROBE
status=0
bash "$work/framework_probe.sh" >"$work/probe.out" 2>&1 || status=$?
check "a test with failed cases fails" failed_status "$status"
check "...naming the case that exited" has_line "$work/probe.out" "FAIL: a case that exits"
check "...showing what differed" has_line "$work/probe.out" "    expected: one"
check "...and counting every case" same "1 passed, 2 failed" "$(tail -n 1 "$work/probe.out")"

# test.sh, .ci/run through it, and screenshots.sh, with stand-ins for the tools they call first on
# PATH: all of the scripts' own logic runs, from a copy of the scripts in a tree of their own, and
# nothing is built or installed. The call that FAIL_CALL begins fails as a failing ctest does.
tree="$work/tree"
mkdir -p "$tree/tests/support/web" "$tree/.ci" "$work/stand-ins"
cp -R "$root/scripts" "$tree/"
cp "$root/.ci/run" "$tree/.ci/"
cat >"$work/stand-ins/stand-in" <<'STAND_IN'
#!/usr/bin/env bash
call="$(basename "$0") $*"
printf '%s\n' "$call" >>"$CALLS"
case $call in
"${FAIL_CALL:-no call fails}"*)
    printf 'The following tests FAILED:\n\t1 - planted (Failed)\nErrors while running CTest\n' >&2
    exit 8
    ;;
"dpkg -s "*) printf 'Status: install ok installed\n' ;;
"em-config "*) printf '/nowhere/emscripten\n' ;;
apt-get* | sudo*)
    printf '%s: nothing is installed here\n' "$call" >&2
    exit 1
    ;;
esac
STAND_IN
chmod +x "$work/stand-ins/stand-in"
for tool in cmake ctest npm node dpkg apt-get sudo em-config; do
    ln -s stand-in "$work/stand-ins/$tool"
done
# The step that fetches freeglut's source has its own test; here it is a stand-in too, and so are the
# checks test.sh runs of the sanitized build and of the suite's list of tests.
cp "$work/stand-ins/stand-in" "$tree/scripts/fetch-freeglut.sh"
mkdir -p "$tree/tests/unit" "$tree/tests/scripts"
cp "$work/stand-ins/stand-in" "$tree/tests/unit/sanitizers_test.sh"
cp "$work/stand-ins/stand-in" "$tree/tests/scripts/labels_test.sh"
run_with_stand_ins() { # FAIL_CALL SCRIPT [ARGUMENTS]: the exit status in $status, the output in $work/run.*
    : >"$work/run.calls"
    status=0
    PATH="$work/stand-ins:$PATH" CALLS="$work/run.calls" FAIL_CALL=$1 bash "$tree/$2" "${@:3}" \
        >"$work/run.out" 2>"$work/run.err" </dev/null || status=$?
}
# A programs' table of its own (other names than the real ones') in each build folder the scripts
# read it from, as configuring would write it, and stand-ins for the programs run.sh starts.
for folder in build-programs build-web build-windows; do
    mkdir -p "$tree/$folder"
    printf 'ISING_PROGRAM\tISING_TEMPERATURE\nising-t10\t10\nising-t2\t2\n' >"$tree/$folder/programs.tsv"
done
for program in ising-t10 ising-t2; do
    printf '#!/bin/sh\necho "started %s $*"\n' "$program" >"$tree/build-programs/$program"
    chmod +x "$tree/build-programs/$program"
done

# run.sh starts the program named, else the table's first, handing on the toolkit's options; a first
# argument that is neither a program nor an option stops it before it builds, naming the programs.
run_with_stand_ins "" scripts/run.sh
check "run.sh with no name starts the table's first program" same "started ising-t10 " "$(tail -n 1 "$work/run.out")"
run_with_stand_ins "" scripts/run.sh ising-t2 -geometry 600x600
check "run.sh ising-t2 starts it with the toolkit's options" same "started ising-t2 -geometry 600x600" \
    "$(tail -n 1 "$work/run.out")"
run_with_stand_ins "" scripts/run.sh -geometry 600x600
check "run.sh with options alone starts the first program with them" same "started ising-t10 -geometry 600x600" \
    "$(tail -n 1 "$work/run.out")"
for wrong in ising-t300 ising-t1 ising foo; do
    run_with_stand_ins "" scripts/run.sh "$wrong"
    check "run.sh $wrong exits non-zero" failed_status "$status"
    check "run.sh $wrong names both programs" grep -q 'the programs are ising-t10 and ising-t2$' "$work/run.err"
    check "run.sh $wrong names what was wrong" grep -qF "\"$wrong\"" "$work/run.err"
    check "run.sh $wrong builds and starts nothing" not_called 'cmake --build|started' "$work/run.calls" "$work/run.out"
done


run_with_stand_ins "" scripts/test.sh
check "test.sh with every tool succeeding succeeds" same 0 "$status"
check "...having run the sanitized unit and physics tests" grep -q '^ctest --test-dir build-sanitize ' "$work/run.calls"
check "...and, last of all, every test" same "ctest --test-dir build-tests" "$(tail -n 1 "$work/run.calls" | cut -d ' ' -f 1-3)"
run_with_stand_ins "" scripts/screenshots.sh
check "screenshots.sh with every tool succeeding succeeds" same 0 "$status"
check "...having taken the page's picture last" same "cmake --build build-tools --target page_screenshot" \
    "$(tail -n 1 "$work/run.calls" | cut -d ' ' -f 1-5)"

# Each step that calls a tool, with that call failing: the script fails, and its last word names the step.
# A row too long for one line goes on after a backslash at its end (the rows' here-document is unquoted).
while IFS='|' read -r scripts name fail_call failed_step; do
    for script in $scripts; do
        run_with_stand_ins "$fail_call" "$script"
        check "$script, $name failing: fails" failed_status "$status"
        check "$script, $name failing: names the step" same "FAILED: $failed_step" "$(tail -n 1 "$work/run.err")"
    done
done <<CASES
scripts/test.sh .ci/run|the whole suite's ctest|ctest --test-dir build-tests|running every test
scripts/test.sh .ci/run|the sanitized tests' ctest|ctest --test-dir build-sanitize|running the unit and physics tests under the sanitizers
scripts/test.sh .ci/run|the sanitized build|cmake --build build-sanitize|building the sanitized unit tests
scripts/test.sh .ci/run|the planted faults' check|sanitizers_test.sh build-sanitize/|\
checking that the sanitized build reports a planted fault
scripts/test.sh .ci/run|the labels' check|labels_test.sh build-tests|checking that build-tests lists a test for every label
scripts/test.sh .ci/run|the pages' build|cmake --build build-web|building the web pages
scripts/test.sh .ci/run|the browser driver's install|npm ci|\
installing the web tests' browser driver (npm ci, as pinned in tests/support/web/package-lock.json)
scripts/test.sh .ci/run|the links checker's install|npm ci --prefix tests/docs|\
installing the links test's checker (npm ci, as pinned in tests/docs/package-lock.json)
scripts/test.sh .ci/run|the whole suite's build|cmake --build build-tests|building the programs, the tests and the benchmark
scripts/test.sh .ci/run|the Windows tests' build|cmake --build build-windows-tests|building the programs and their tests for Windows
scripts/test.sh .ci/run|the Windows tests' ctest|ctest --test-dir build-windows-tests|\
running the unit, viewer and physics tests of the Windows build under wine
scripts/screenshots.sh|the pictures' build|cmake --build build-tools|taking the pictures
scripts/screenshots.sh|the pages' build|cmake --build build-web|building the web pages
scripts/screenshots.sh|the page's picture|cmake --build build-tools --target page_screenshot|\
taking the picture of a page, from headless Chromium
CASES
run_with_stand_ins "ctest --test-dir build-tests" scripts/test.sh
check "test.sh passes on what a failing ctest reports" has_line "$work/run.err" "Errors while running CTest"

finish
