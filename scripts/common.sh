# shellcheck shell=bash
# Shared by the scripts: named steps that fail loudly, installing missing Debian packages, configuring
# through the presets of CMakePresets.json.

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
    command -v dpkg >/dev/null 2>&1 ||
        fail "this script installs with Debian's dpkg and apt-get, which are missing here; install by hand: $*"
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
    # Waits for another apt or dpkg run to finish rather than failing on its lock.
    local apt=(apt-get -o DPkg::Lock::Timeout=600)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

# Configures the build folder of a preset of CMakePresets.json, build-PRESET (or the one that -B names
# among the further arguments), on every run: configuring is safe to repeat, and so the options given
# here always take effect. A folder left behind by a failed or interrupted configure, or made by hand
# with another generator, is cleared of CMake's cache and configured once more from scratch.
#   configure PRESET [CMAKE ARGUMENTS...]
configure() {
    local preset=$1 folder=build-$1 previous='' argument
    shift
    for argument in "$@"; do
        [ "$previous" != -B ] || folder=$argument
        previous=$argument
    done
    step "configuring $folder"
    if ! cmake --preset "$preset" "$@"; then
        [ -e "$folder/CMakeCache.txt" ] || [ -e "$folder/CMakeFiles" ] || fail "configuring $folder"
        step "configuring $folder again, from scratch"
        rm -rf "$folder/CMakeCache.txt" "$folder/CMakeFiles"
        cmake --preset "$preset" "$@"
    fi
}

# What configuring and building with Emscripten needs: the toolchain's folder for the presets, and
# Debian's node modules (acorn) for its JavaScript tools, which a node from elsewhere does not look
# for by itself.
prepare_emscripten() {
    EMSCRIPTEN_ROOT=$(em-config EMSCRIPTEN_ROOT)
    export EMSCRIPTEN_ROOT
    export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
}

# Installs node and npm when either command is missing: a node from elsewhere (with its own npm) is
# used as it is, rather than mixed with Debian's packages.
ensure_node() {
    local missing=()
    command -v node >/dev/null 2>&1 || missing+=(nodejs)
    command -v npm >/dev/null 2>&1 || missing+=(npm)
    [ ${#missing[@]} -eq 0 ] || ensure_packages "${missing[@]}"
}

# What the web tests and measurements need besides the pages and the browsers: node and the pinned driver.
prepare_web_driver() {
    ensure_node
    step "installing the web tests' browser driver (npm ci, as pinned in tests/support/web/package-lock.json)"
    (cd tests/support/web && npm ci --no-audit --no-fund --loglevel=error)
}

# What the links test of the documentation needs: node and its checker, pinned in tests/docs.
prepare_link_checker() {
    ensure_node
    step "installing the links test's checker (npm ci, as pinned in tests/docs/package-lock.json)"
    npm ci --prefix tests/docs --no-audit --no-fund --loglevel=error
}

# The programs' names, one a line, from the programs' table that configuring writes in FOLDER
# (programs.tsv: a header, then a row a program, its name first).
program_names() {
    [ -f "$1/programs.tsv" ] || fail "$1 holds no programs' table (programs.tsv)"
    tail -n +2 "$1/programs.tsv" | cut -f 1
}

# The version that project() sets, as CMake recorded it in the cache of a build folder configured
# from this tree (see configure).
project_version() {
    local folder=$1 version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$folder/CMakeCache.txt" 2>/dev/null)
    [ -n "$version" ] || fail "$folder holds no configured project's version"
    printf '%s\n' "$version"
}

# Fails unless the changelog named (debian/changelog, for the package) is at the version given.
check_package_version() {
    local changelog=$1 version=$2 changelog_version
    changelog_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
    [ "$changelog_version" = "$version" ] ||
        fail "$changelog is at version $changelog_version, CMakeLists.txt's project() at $version"
}

# The web pages, built by their own script; named as a step here too, so that the script running it
# names this step, not the one before, when the build fails.
build_web_pages() {
    step "building the web pages"
    bash scripts/build-web.sh
}

jobs_count() { nproc 2>/dev/null || echo 2; }
