#!/usr/bin/env bash
# Builds libzip as a static library for 64-bit Windows from Debian's own source package,
# against Debian's zlib for mingw-w64 (libz-mingw-w64-dev, linked statically too): what
# reading and writing deflated zips needs, without tools, tests or encryption libraries.
#   build-libzip.sh WORK_DIR   -> installs into WORK_DIR/prefix
# A finished build is kept: a second run only checks it is there.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(realpath -m "$1")
prefix=$work/prefix
version=1.7.3
debian=$version-1
mingw=/usr/x86_64-w64-mingw32
if [ -f "$prefix/.built-$version" ]; then
    echo "libzip $version for Windows is already built in $prefix"
    exit 0
fi
if [ ! -f "$mingw/lib/libz.a" ]; then
    echo "zlib for mingw-w64 is missing: install libz-mingw-w64-dev (scripts/common.sh lists it)" >&2
    exit 1
fi
mkdir -p "$work"
cd "$work"

# The same libzip the Linux build links, from Debian's source.
. "$here/debian-source.sh"
debian_source libzip "$debian" libzip

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S src -B build "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DZLIB_LIBRARY="$mingw/lib/libz.a" -DZLIB_INCLUDE_DIR="$mingw/include" \
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF >/dev/null
cmake --build build -j"$(nproc)"
cmake --install build >/dev/null
touch "$prefix/.built-$version"
