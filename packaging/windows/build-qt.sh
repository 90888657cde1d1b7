#!/usr/bin/env bash
# Builds Qt's base module for 64-bit Windows from Debian's own source package:
# Core, Gui, Widgets and the Windows platform plugin, nothing else.
#   build-qt.sh WORK_DIR   -> installs into WORK_DIR/prefix
# A finished build is kept: a second run only checks it is there.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(realpath -m "$1")
prefix=$work/prefix
version=6.4.2
if [ -f "$prefix/.built-$version" ]; then
    echo "Qt $version for Windows is already built in $prefix"
    exit 0
fi
mkdir -p "$work"
cd "$work"

# Debian's source of the same Qt the Linux build uses, so the host tools
# (moc, rcc, uic) match the target libraries exactly.
. "$here/debian-source.sh"
debian_source qt6-base "$version+dfsg-10" Qt

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The Debian source leaves out the tablet header (wintab), so tablet events are
# off; a mouse and keyboard editor does not miss them. Without Direct2D, Qt 6.4's
# DirectWrite 3 font database is not built into Gui while the platform plugin
# still asks for it: fonts come through GDI and DirectWrite 2.
cmake -S src -B build -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_testlib=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_xml=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_doubleconversion=OFF
cmake --build build -j"$(nproc)"
cmake --install build
touch "$prefix/.built-$version"
