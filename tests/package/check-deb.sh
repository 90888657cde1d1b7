#!/usr/bin/env bash
# Builds the Debian package from a finished build, checks what it holds and
# what it depends on, installs it into a scratch root and runs it from there.
#   check-deb.sh BUILD_DIR WORK_DIR
# Exits 77 (skipped) only when the Debian packaging tools are missing.
set -euo pipefail
build=$1
work=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is missing (scripts/test installs dpkg-dev when run as root)"
        exit 77
    fi
done
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAILED: $*"; exit 1; }

if ! (cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    fail "cpack could not make the package"
fi
deb=$(find "$work/out" -maxdepth 1 -name 'vorka_*.deb' | head -n1)
[ -n "$deb" ] || fail "no vorka_*.deb in $work/out"

# What it holds.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$work/contents"
libdir=$(grep -m1 -E '^/usr/lib(/[^/]+)?/vorka/libquarlen\.so$' "$work/contents" | xargs -r dirname)
[ -n "$libdir" ] || fail "libquarlen.so is not in a vorka library folder"
expected=(/usr/bin/vorka /usr/bin/vorka-cli "$libdir/libquarlen.so" "$libdir/libpelvrin.so"
          /usr/share/vorka/water.dat /usr/share/vorka/vorka.txt
          /usr/share/applications/vorka.desktop /usr/share/icons/hicolor/scalable/apps/vorka.svg
          /usr/share/mime/packages/vorka.xml
          /usr/share/man/man1/vorka.1.gz /usr/share/man/man1/vorka-cli.1.gz
          /usr/share/doc/vorka/copyright /usr/share/doc/vorka/changelog.gz)
for size in 16 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/vorka.png")
done
for file in "${expected[@]}"; do
    grep -qx -- "$file" "$work/contents" || fail "$file is missing from the package"
done
# Nothing of the build or the tests comes along.
if grep -E 'test_|bench|fuzz|\.a$|/include/' "$work/contents"; then
    fail "the package holds build or test files"
fi

# What it depends on: Qt's libraries found by dpkg-shlibdeps, and what is loaded at run time.
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 qt6-qpa-plugins fonts-dejavu-core; do
    grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = vorka ] || fail "the package is not named vorka"

# Installed into a scratch root: registered by dpkg when we may, else unpacked.
root=$work/root
if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
    touch "$root/var/lib/dpkg/status"
    dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 ||
        { cat "$work/dpkg.log"; fail "dpkg could not install the package into $root"; }
    dpkg-query --root="$root" -W -f='${Status}\n' vorka | grep -q "install ok installed" ||
        fail "dpkg does not list vorka as installed in $root"
else
    dpkg-deb -x "$deb" "$root"
fi
for file in "${expected[@]}"; do
    [ -f "$root$file" ] || fail "$file was not installed"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/vorka.desktop" || fail "the menu entry is not valid"
fi
grep -q '^Exec=vorka --user-folder %f$' "$root/usr/share/applications/vorka.desktop" ||
    fail "the menu entry does not start the editor in the user's folder"
# A double click on a mission package opens it in the editor.
grep -q '^MimeType=application/x-orvpack;$' "$root/usr/share/applications/vorka.desktop" ||
    fail "the menu entry does not open mission packages"
grep -q '<glob pattern="\*.orvpack"/>' "$root/usr/share/mime/packages/vorka.xml" ||
    fail "the package type is not registered"
if command -v xmllint >/dev/null; then
    xmllint --noout "$root/usr/share/mime/packages/vorka.xml" || fail "the type's file is not valid XML"
fi

# Run from there, from a folder holding nothing of ours: the generator must find its library
# in the library folder and the sea grid in the data folder.
scratch=$work/scratch
mkdir -p "$scratch/game/wizard"
cli=$root/usr/bin/vorka-cli
(cd "$scratch" && "$cli" generate game/wizard GEN1 --seed 11) ||
    fail "the installed vorka-cli could not generate a mission"
(cd "$scratch" && "$cli" generate game/wizard QC1 --mode quick --seed 5) ||
    fail "the installed vorka-cli could not run the Quick Combat library"
for ext in pdl udl mdl; do
    [ -s "$scratch/game/wizard/GEN1.$ext" ] || fail "GEN1.$ext was not written"
done
(cd "$scratch" && "$cli" resave game GEN1 saved --wizard) >/dev/null ||
    fail "the installed vorka-cli cannot read and save what it generated"

# The editor from the menu: it starts, stays up and makes the user's working folder.
home=$work/home
mkdir -p "$home"
set +e
(cd "$scratch" && env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
    timeout 5 "$root/usr/bin/vorka" --user-folder) >"$work/editor.log" 2>&1
rc=$?
set -e
[ "$rc" -eq 124 ] || { cat "$work/editor.log"; fail "the installed editor ended with $rc before it was stopped"; }
[ -d "$home/.local/share/Vorka" ] || fail "the editor did not make the user's working folder"
echo "OK: $(basename "$deb") ($(du -k "$deb" | cut -f1) KB, $(wc -l <"$work/contents") entries)"
