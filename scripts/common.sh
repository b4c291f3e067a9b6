# Shared by run.sh and test.sh: named steps that fail loudly, and installing missing Debian packages.

# Packages that building the programs needs.
BUILD_PACKAGES=(g++ make cmake libglut-dev libgl1-mesa-dri)
# Packages that the tests, the end-to-end suite and the benchmark need on top.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb libx11-dev libxtst-dev libfaketime libpng-dev)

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

# Configures a build folder once (later builds reconfigure by themselves when the CMake files change).
configure() {
    local folder=$1
    shift
    if [ ! -f "$folder/CMakeCache.txt" ]; then
        step "configuring $folder"
        cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release "$@"
    fi
}

jobs_count() { nproc 2>/dev/null || echo 2; }
