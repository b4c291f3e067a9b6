#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every test: the unit and physics tests once
# more under AddressSanitizer and UndefinedBehaviorSanitizer and once more built for Windows and run
# under wine, then the whole suite, the end-to-end tests of the programs and of the web pages included.
set -eEuo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/common.sh
source scripts/common.sh

# The programs', the tests' (the benchmark's and the linters' among them), the web tests' browsers,
# the Debian package's build and checks, and the release's making and checks (disorderfs: its second
# making, with every folder read in shuffled order); the catalogue's tools and checkers (hunspell's
# dictionaries among them) and the fonts of every language's script, for the pages in the browsers.
step "checking the packages the build and the tests need"
ensure_packages g++ make cmake libglut-dev libgl1-mesa-dri \
    libgtest-dev libbenchmark-dev xvfb x11-utils libx11-dev libxtst-dev libfaketime shellcheck clang-format \
    chromium firefox-esr default-jre-headless poppler-utils fonts-noto-core fonts-noto-cjk po4a gettext \
    python3-jinja2 python3-babel i18nspector translate-toolkit hunspell \
    hunspell-ar hunspell-de-de hunspell-es hunspell-fr hunspell-id hunspell-pt-br hunspell-ru hunspell-tr \
    hunspell-it hunspell-nl hunspell-el \
    hunspell-sw \
    hunspell-pl hunspell-uk hunspell-vi \
    build-essential dpkg-dev debhelper lintian desktop-file-utils appstream mandoc autopkgtest debootstrap uidmap \
    git zip unzip icoutils disorderfs ccache

configure sanitize
step "building the sanitized unit tests"
cmake --build build-sanitize -j "$(jobs_count)"
step "running the unit and physics tests under the sanitizers"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-sanitize -L 'unit|physics' -j "$(jobs_count)" --output-on-failure
# Passing tests prove nothing unless the build sanitizes: two faults planted on purpose must be reported.
step "checking that the sanitized build reports a planted fault"
bash tests/unit/sanitizers_test.sh build-sanitize/tests/sanitizer_fault

# Named as a step here too, so that a failing Windows build is named by this script as well.
step "building the programs and their tests for Windows"
bash scripts/build-windows.sh --tests
step "running the unit, viewer and physics tests of the Windows build under wine"
ctest --test-dir build-windows-tests -j "$(jobs_count)" --output-on-failure

# The web pages, their tests' driver and the links' checker, then build-tests configured with every test.
build_web_pages
prepare_web_driver
prepare_link_checker
# The browser tests mostly wait, for their pages and their clocks: CTest runs twice as many tests as
# there are processors, at most one more browser test than processors at once (ISING_BROWSERS).
configure tests -DISING_BROWSERS="$(($(jobs_count) + 1))"
step "building the programs, the tests and the benchmark"
cmake --build build-tests -j "$(jobs_count)"
# Every group of tests the tests preset promises is in the suite's list (GoogleTest's are listed once
# built): an option of the preset turned off would drop its tests unseen.
step "checking that build-tests lists a test for every label"
bash tests/scripts/labels_test.sh build-tests
step "running every test"
ctest --test-dir build-tests -j "$((2 * $(jobs_count)))" --output-on-failure
