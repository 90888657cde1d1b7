# Shared by scripts/run and scripts/test: locate the tree, install what is
# missing and configure/build into a directory outside the source tree.
set -euo pipefail

SRC_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# One build directory per checkout, outside the tree, reused by later runs.
BUILD_ROOT=${VORKA_BUILD_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/vorka}
BUILD_DIR=${VORKA_BUILD_DIR:-$BUILD_ROOT/build-$(printf '%s' "$SRC_DIR" | md5sum | cut -c1-12)}

PACKAGES=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev
          nlohmann-json3-dev mingw-w64 xvfb xauth x11-apps imagemagick
          fonts-liberation fonts-dejavu-core ccache wine wine32:i386)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        # The 32-bit wine that runs the Windows build's tests comes from the i386 packages.
        if printf '%s\n' "${missing[@]}" | grep -q ':i386$' &&
            ! dpkg --print-foreign-architectures | grep -qx i386; then
            dpkg --add-architecture i386
        fi
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Run as root:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}

configure_and_build() {
    local werror=${1:-OFF}
    mkdir -p "$BUILD_DIR"
    local launcher=()
    # Rebuilds of other checkouts of the same sources come from the cache.
    if command -v ccache >/dev/null; then
        export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$SRC_DIR")}
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$SRC_DIR" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVORKA_WERROR="$werror" \
        "${launcher[@]}" >/dev/null
    cmake --build "$BUILD_DIR" -j"$(nproc)"
}
