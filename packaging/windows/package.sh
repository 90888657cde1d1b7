#!/usr/bin/env bash
# The Windows zip and installer: Qt's base module and libzip built once for 64-bit Windows,
# the editor, vorka-cli and both libraries cross-built against it, everything they need put
# beside them, the installer made of the same folder, and both checked under wine.
#   package.sh SRC_DIR LINUX_BUILD_DIR CACHE_DIR
# LINUX_BUILD_DIR holds a finished Linux build: the checks compare against it.
set -euo pipefail
src=$1
linux=$2
cache=$3
here=$src/packaging/windows
qt=$cache/qt6-windows-6.4.2
libzip=$cache/libzip-windows-1.7.3
build=$cache/windows-x64
build32=$cache/windows-i686-release
out=$linux/package
version=$(sed -n 's/^project(vorka VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
name=vorka-$version-windows-x64
stage=$out/$name
mkdir -p "$out"

step() { printf '\n== %s\n' "$*"; }

step "Qt 6.4.2 for Windows (kept in $qt once built)"
start=$(date +%s)
bash "$here/build-qt.sh" "$qt"
echo "Qt: $(( $(date +%s) - start )) s"

step "libzip 1.7.3 for Windows (kept in $libzip once built)"
bash "$here/build-libzip.sh" "$libzip"

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

step "The 64-bit editor, tool and libraries"
cmake -S "$src" -B "$build" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw64.cmake" -DVORKA_QT_WINDOWS_PREFIX="$qt/prefix" \
    -DVORKA_LIBZIP_WINDOWS_PREFIX="$libzip/prefix" \
    -DCMAKE_PREFIX_PATH="$qt/prefix" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DVORKA_WERROR=ON -DVORKA_BUILD_TESTS=OFF \
    -DVORKA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target vorka vorka-cli quarlen pelvrin

step "The 32-bit libraries, for 32-bit programs that call them"
cmake -S "$src" -B "$build32" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$src/tests/windows/mingw32.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DVORKA_WERROR=ON -DVORKA_BUILD_GUI=OFF -DVORKA_BUILD_TESTS=OFF \
    -DVORKA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build32" --target quarlen pelvrin

step "Staging $name"
rm -rf "$stage" "$out/$name.zip"
cmake --install "$build" --prefix "$stage" >/dev/null
mkdir -p "$stage/platforms" "$stage/styles" "$stage/x86"
cp "$qt/prefix/bin/Qt6Core.dll" "$qt/prefix/bin/Qt6Gui.dll" "$qt/prefix/bin/Qt6Widgets.dll" "$stage/"
cp "$qt/prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
if [ -f "$qt/prefix/plugins/styles/qwindowsvistastyle.dll" ]; then
    cp "$qt/prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
fi
# The compiler's run-time libraries that Qt and the programs were linked against.
gccdir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
    cp "$gccdir/$dll" "$stage/"
done
cp /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/"
cp "$build32/bin/quarlen.dll" "$build32/bin/pelvrin.dll" "$stage/x86/"
# CR LF, as Windows text files are.
sed "s/$/\r/" "$here/readme-windows.txt" > "$stage/README.txt"
# Qt looks for its plugins beside the program.
printf '[Paths]\nPrefix = .\nPlugins = .\n' > "$stage/qt.conf"
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/platforms/*.dll \
    "$stage"/styles/*.dll 2>/dev/null || true
i686-w64-mingw32-strip --strip-unneeded "$stage"/x86/*.dll

step "Every library a program or plugin needs is in the zip or part of Windows"
bash "$here/check-imports.sh" "$stage"

(cd "$out" && zip -qr9 "$name.zip" "$name")
echo "Zip: $out/$name.zip ($(du -k "$out/$name.zip" | cut -f1) KB)"

step "The installer, with NSIS"
setup=$out/$name-setup.exe
bash "$here/make-installer.sh" "$stage" "$version" "$setup"
echo "Installer: $setup ($(du -k "$setup" | cut -f1) KB)"

step "The zip checked under wine"
bash "$here/check-wine.sh" "$out/$name.zip" "$linux" "$cache/wine64"

step "The installer checked under wine: install, the same checks, uninstall"
bash "$here/check-installer.sh" "$setup" "$stage" "$linux" "$cache/wine64-setup"
