# Shared by the run and test scripts: installs missing Debian packages, configures and builds.
# Sourced, not run.

set -euo pipefail

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TVDEMO_BUILD_DIR:-$repo_root/build}

# Packages every build needs; dpkg-dev and debhelper make the Debian package
# (dpkg-buildpackage, debian/).
build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools
    qt6-image-formats-plugins libjpeg62-turbo-dev libpng-dev fonts-liberation fonts-dejavu-core
    libx11-dev libxtst-dev libxss-dev libsystemd-dev dpkg-dev debhelper
    libavcodec-dev libavformat-dev libswscale-dev libavutil-dev)

# Installs those of the named packages that are missing. Only that needs root: a normal user
# is asked for sudo for apt-get alone, and everything else runs as the user who called.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing Debian packages: ${missing[*]}" >&2
            echo "Install them as root (apt-get install ${missing[*]}), then run this again." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing Debian packages${sudo:+ with sudo}: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# configure_and_build DIR [cmake arguments…] [-- build arguments…]
# Configures DIR (again, when it was configured before: the arguments and the libraries found
# may have changed since, and a library looked for in vain is looked for anew), then builds
# incrementally.
configure_and_build() {
    local dir=$1
    shift
    local configure=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        configure+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    local generator=(-G Ninja)
    [ -f "$dir/CMakeCache.txt" ] && generator=()
    cmake -S "$repo_root" -B "$dir" "${generator[@]}" "${configure[@]}" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" "$@"
}
