# shellcheck shell=bash
# Shared by the scripts: named steps that fail loudly, installing missing Debian packages, configuring.

# Packages that building the programs needs (these lists are read by the scripts that source this file).
# shellcheck disable=SC2034
BUILD_PACKAGES=(g++ make cmake libglut-dev libgl1-mesa-dri)
# Packages that the tests, the end-to-end suite, the benchmark and the linter need on top.
# shellcheck disable=SC2034
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb libx11-dev libxtst-dev libfaketime shellcheck)

# Packages that the web pages' tests need on top: the browsers they run in.
# shellcheck disable=SC2034
WEB_TEST_PACKAGES=(chromium firefox-esr)

# Packages that building and checking the Debian package needs on top.
# shellcheck disable=SC2034
PACKAGE_PACKAGES=(build-essential dpkg-dev debhelper lintian desktop-file-utils appstream)

CURRENT_STEP="starting"

step() {
    CURRENT_STEP="$*"
    printf '==> %s\n' "$*"
}

fail() {
    printf 'FAILED: %s\n' "$*" >&2
    exit 1
}

trap 'fail "$CURRENT_STEP"' ERR

# Installs whichever of the given packages are not installed yet; touches apt only when one is missing.
ensure_packages() {
    command -v dpkg >/dev/null 2>&1 || fail "this script installs with Debian's dpkg and apt-get, which are missing here; install by hand: $*"
    local missing=() package
    for package in "$@"; do
        dpkg -s "$package" 2>/dev/null | grep -q '^Status: install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 ||
            fail "installing ${missing[*]} needs root: run this as root, or install sudo, or install them by hand"
        sudo=(sudo)
    fi
    step "installing ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Configures a build folder on every run: configuring is safe to repeat, and so the options given here
# always take effect. A folder left behind by a failed or interrupted configure, or made by hand with
# another generator, is cleared of CMake's cache and configured once more from scratch.
configure() {
    local folder=$1
    shift
    step "configuring $folder"
    if ! cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release "$@"; then
        [ -e "$folder/CMakeCache.txt" ] || [ -e "$folder/CMakeFiles" ] || fail "configuring $folder"
        step "configuring $folder again, from scratch"
        rm -rf "$folder/CMakeCache.txt" "$folder/CMakeFiles"
        cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release "$@"
    fi
}

# Installs node and npm when either command is missing: a node from elsewhere (with its own npm) is
# used as it is, rather than mixed with Debian's packages.
ensure_node() {
    local missing=()
    command -v node >/dev/null 2>&1 || missing+=(nodejs)
    command -v npm >/dev/null 2>&1 || missing+=(npm)
    [ ${#missing[@]} -eq 0 ] || ensure_packages "${missing[@]}"
}

# What the web tests and measurements need besides the pages: the browsers, node and the pinned driver.
prepare_web_tests() {
    step "checking the packages the web tests need"
    ensure_packages "${WEB_TEST_PACKAGES[@]}"
    ensure_node
    step "installing the web tests' browser driver (npm ci, as pinned in tests/web/package-lock.json)"
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
}

# The project's version, as project() in CMakeLists.txt sets it.
project_version() {
    sed -n 's/^ *VERSION \([0-9][0-9.]*\)$/\1/p' CMakeLists.txt | head -n 1
}

# Fails unless the changelog named (debian/changelog, for the package) is at the project's version.
check_package_version() {
    local changelog=$1 version changelog_version
    version=$(project_version)
    changelog_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
    [ "$changelog_version" = "$version" ] ||
        fail "$changelog is at version $changelog_version, CMakeLists.txt's project() at $version"
}

# Every package the full test build needs: the programs', the tests' and the package's.
ensure_test_packages() {
    ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
}

# The web pages built, the web tests' browsers and driver ready, and build-tests configured with every
# test, as test.sh runs them.
configure_test_build() {
    bash scripts/build-web.sh
    prepare_web_tests
    configure build-tests -DBUILD_TESTING=ON -DISING_WEB_PAGES="$PWD/build-web"
}

jobs_count() { nproc 2>/dev/null || echo 2; }
