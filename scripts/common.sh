# Shared by the run and test scripts: installs missing Debian packages, configures and builds.
# Sourced, not run.

set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TVDEMO_BUILD_DIR:-$repo_root/build}

# Packages every build needs.
build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools
    qt6-image-formats-plugins libjpeg62-turbo-dev fonts-liberation fonts-dejavu-core libx11-dev
    libxtst-dev)

# Installs those of the named packages that are missing; needs root (or sudo) only then.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null; then
            sudo=(sudo)
        else
            echo "Missing packages (${missing[*]}): run this command as root." >&2
            exit 1
        fi
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# configure_and_build DIR [cmake arguments…] [-- build arguments…]
# Configures DIR once, then builds incrementally.
configure_and_build() {
    local dir=$1
    shift
    local configure=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        configure+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$repo_root" -B "$dir" -G Ninja "${configure[@]}"
    fi
    cmake --build "$dir" --parallel "$(nproc)" "$@"
}
