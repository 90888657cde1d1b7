# Shared by scripts/run and scripts/test: locate the tree, install what is
# missing and configure/build into a directory outside the source tree.
set -euo pipefail

SRC_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# One build directory per checkout, outside the tree, reused by later runs.
BUILD_ROOT=${VORKA_BUILD_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/vorka}
BUILD_DIR=${VORKA_BUILD_DIR:-$BUILD_ROOT/build-$(printf '%s' "$SRC_DIR" | md5sum | cut -c1-12)}

PACKAGES=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev
          nlohmann-json3-dev mingw-w64 xvfb xauth x11-apps imagemagick
          fonts-liberation fonts-dejavu-core ccache wine wine32:i386 clang libclang-rt-14-dev
          llvm-14 dpkg-dev desktop-file-utils poppler-utils libzip-dev
          libz-mingw-w64-dev)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}" "$@"; do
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

ccache_launcher() {
    # Rebuilds of other checkouts of the same sources come from the cache. The settings
    # go with each compile, so builds that the tests start themselves have them too; the
    # sloppiness lets ccache serve files built with a precompiled header.
    if command -v ccache >/dev/null; then
        local launcher="env;CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$SRC_DIR")}"
        launcher+=";CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache"
        echo "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher -DCMAKE_C_COMPILER_LAUNCHER=$launcher"
    fi
}

# scripts/run and scripts/test build with the same flags (warnings as errors), so
# that the second reuses what the first built. With target names, only those.
configure_and_build() {
    mkdir -p "$BUILD_DIR"
    # shellcheck disable=SC2046
    cmake -S "$SRC_DIR" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVORKA_WERROR=ON \
        $(ccache_launcher) >/dev/null
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$BUILD_DIR" -j"$(nproc)" "${targets[@]}"
}

# The whole suite built again by clang with AddressSanitizer and UndefinedBehaviorSanitizer,
# in one tree with the libFuzzer targets, so nothing is compiled twice; only the libraries
# the fuzzers reach carry their coverage instrumentation, which the other programs ignore.
SANITIZE_DIR=$BUILD_DIR/sanitize

configure_and_build_sanitized() {
    # A tree another compiler configured (gcc built it before) is started afresh, and the
    # fuzzers' former tree of their own is no longer used.
    if [ -f "$SANITIZE_DIR/CMakeCache.txt" ] &&
        ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$SANITIZE_DIR/CMakeCache.txt"; then
        rm -rf "$SANITIZE_DIR"
    fi
    rm -rf "$BUILD_DIR/fuzz"
    # shellcheck disable=SC2046
    CC=clang CXX=clang++ cmake -S "$SRC_DIR" -B "$SANITIZE_DIR" -DCMAKE_BUILD_TYPE=Sanitize \
        -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -gline-tables-only" \
        -DCMAKE_C_FLAGS_SANITIZE="-O1 -gline-tables-only" \
        -DVORKA_SANITIZE=ON -DVORKA_FUZZ=ON -DVORKA_BUILD_BENCHMARKS=OFF \
        -DVORKA_FUZZ_SECONDS="${VORKA_FUZZ_SECONDS:-20}" $(ccache_launcher) >/dev/null
    cmake --build "$SANITIZE_DIR" -j"$(nproc)"
}

sanitizer_environment() {
    export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$SRC_DIR/tests/sanitize/lsan.supp:print_suppressions=0
}

# Runs the sanitized suite and each fuzzer for a bounded time from its corpus, in one
# CTest run so that the fuzzers fill the gaps the suite leaves; any finding fails it.
# Prints the runs each fuzzer made. The cross-compiled Windows build and its runs under
# wine are the same in both trees and run once, in the main one.
test_sanitized_and_fuzzers() {
    local status=0
    (
        cd "$SANITIZE_DIR"
        sanitizer_environment
        QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -E '^windows_'
    ) || status=$?
    local log=$SANITIZE_DIR/Testing/Temporary/LastTest.log
    grep -E '^[0-9]+/[0-9]+ Testing: fuzz_|^Done [0-9]+ runs' "$log" 2>/dev/null || true
    return "$status"
}
