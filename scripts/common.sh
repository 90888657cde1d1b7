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
    # Rebuilds of other checkouts of the same sources come from the cache.
    if command -v ccache >/dev/null; then
        export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$SRC_DIR")}
        echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
    fi
}

# scripts/run and scripts/test build with the same flags (warnings as errors), so
# that the second reuses what the first built.
configure_and_build() {
    mkdir -p "$BUILD_DIR"
    # shellcheck disable=SC2046
    cmake -S "$SRC_DIR" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DVORKA_WERROR=ON \
        $(ccache_launcher) >/dev/null
    cmake --build "$BUILD_DIR" -j"$(nproc)"
}

# The whole suite built again with AddressSanitizer and UndefinedBehaviorSanitizer
# (by the same compiler as the main build, so whatever builds there builds here),
# and the libFuzzer targets built by clang in a tree of their own; both under
# the build folder.
SANITIZE_DIR=$BUILD_DIR/sanitize
FUZZ_DIR=$BUILD_DIR/fuzz

configure_and_build_sanitized() {
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$SRC_DIR")}
    # shellcheck disable=SC2046
    cmake -S "$SRC_DIR" -B "$SANITIZE_DIR" -DCMAKE_BUILD_TYPE=Sanitize \
        -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" -DCMAKE_C_FLAGS_SANITIZE="-O1 -g1" \
        -DVORKA_SANITIZE=ON -DVORKA_BUILD_BENCHMARKS=OFF $(ccache_launcher) >/dev/null
    cmake --build "$SANITIZE_DIR" -j"$(nproc)"
}

configure_and_build_fuzzers() {
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$SRC_DIR")}
    # shellcheck disable=SC2046
    CC=clang CXX=clang++ cmake -S "$SRC_DIR" -B "$FUZZ_DIR" -DCMAKE_BUILD_TYPE=Sanitize \
        -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -gline-tables-only" \
        -DCMAKE_C_FLAGS_SANITIZE="-O1 -gline-tables-only" \
        -DVORKA_FUZZ=ON -DVORKA_BUILD_GUI=OFF -DVORKA_BUILD_BENCHMARKS=OFF \
        -DVORKA_FUZZ_SECONDS="${VORKA_FUZZ_SECONDS:-20}" $(ccache_launcher) >/dev/null
    cmake --build "$FUZZ_DIR" -j"$(nproc)" --target fuzzers
}

sanitizer_environment() {
    export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$SRC_DIR/tests/sanitize/lsan.supp:print_suppressions=0
}

# Runs the sanitized suite; any finding fails it. The cross-compiled Windows
# build and its runs under wine are the same in both trees and run once, in
# the main one.
test_sanitized() {
    (
        cd "$SANITIZE_DIR"
        sanitizer_environment
        QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -E '^windows_'
    )
}

# Each fuzzer for a bounded time from its corpus; prints the runs each made.
test_fuzzers() {
    local log=$FUZZ_DIR/fuzz.log status=0
    (
        cd "$FUZZ_DIR"
        sanitizer_environment
        ctest --output-on-failure -j"$(nproc)" -L fuzz -V
    ) >"$log" 2>&1 || status=$?
    grep -E "Test +#[0-9]+: fuzz_|Done [0-9]+ runs" "$log" || true
    if [ "$status" -ne 0 ]; then
        grep -E -A40 "ERROR|==[0-9]+==|deadly signal|Failed" "$log" | head -150
        echo "Fuzzing found a fault; the full log is $log"
    fi
    return "$status"
}
