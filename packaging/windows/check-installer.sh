#!/usr/bin/env bash
# Checks the Windows installer under 64-bit wine, in a fresh prefix:
#   check-installer.sh SETUP_EXE STAGE_DIR LINUX_BUILD_DIR WINE_PREFIX
# - a silent install (/S) puts down every file of the staged folder, the Start menu
#   entry, the uninstaller's entry and the .orvpack file type;
# - the installed vorka-cli.exe and vorka.exe pass the zip's checks (check-wine.sh);
# - the installer and the programs carry the version and the publisher;
# - a silent uninstall leaves no program file, shortcut or entry behind, and the
#   user's settings where they were.
set -euo pipefail
setup=$(realpath "$1")
stage=$(realpath "$2")
linux=$(realpath "$3")
export WINEPREFIX=$(realpath -m "$4") WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$(dirname "$setup")
fail() { echo "FAILED: $*"; exit 1; }
status=0
problem() { echo "FAILED: $*"; status=1; }

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine" ] || fail "64-bit wine is missing (scripts/package --windows installs wine64 as root)"
wineserver=$(dirname "$(realpath "$wine")")/wineserver
# Everything the installer writes must show here, so the prefix starts empty.
"$wineserver" -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
"$wine" cmd /c exit 0 >/dev/null 2>&1 || fail "wine cannot start Windows programs here"
drive=$WINEPREFIX/drive_c
app=$drive/Program\ Files/VORKA
# A value's data, or nothing; (Default) is the key's own value.
regquery() {
    local which=(/v "$2")
    [ "$2" = "(Default)" ] && which=(/ve)
    "$wine" reg query "$1" "${which[@]}" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z]* *//p"
}
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VORKA'
class='HKLM\Software\Classes\VORKA.orvpack\shell\open\command'
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/VORKA Mission Editor.lnk"

start=$(date +%s)
(cd "$out" && "$wine" "$setup" /S) || fail "the silent install failed"
# The installer returns before its children; wait for every process of the prefix.
"$wineserver" -w
echo "silent install: $(( $(date +%s) - start )) s"

# Every staged file, byte for byte, and nothing but them and the uninstaller.
missing=0
while read -r file; do
    cmp -s "$stage/$file" "$app/$file" || { missing=$((missing + 1)); echo "  not installed: $file"; }
done < <(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
[ "$missing" -eq 0 ] || problem "$missing staged files are not installed as they are in the zip"
extra=$(comm -13 <(cd "$stage" && find . -type f | sed 's|^\./||' | sort) \
                 <(cd "$app" && find . -type f | sed 's|^\./||' | sort) | grep -vx uninstall.exe || true)
[ -z "$extra" ] || problem "the installer put down files the zip has not: $extra"
echo "installed: $(find "$app" -type f | wc -l) files in C:\\Program Files\\VORKA"

[ -f "$shortcut" ] || problem "no Start menu entry"
[ "$(regquery "$key" DisplayName)" = "VORKA Mission Editor" ] || problem "no entry under installed programs"
[ "$(regquery "$key" Publisher)" = "VORKA" ] || problem "the installed programs' entry names no publisher"
version=$(regquery "$key" DisplayVersion)
[ -n "$version" ] || problem "the installed programs' entry has no version"
command=$(regquery "$class" '(Default)')
[ "$command" = '"C:\Program Files\VORKA\vorka.exe" --user-folder "%1"' ] ||
    problem "mission packages do not open in the editor: '$command'"
echo "entries: Start menu, installed programs ($version), .orvpack opens with: $command"

# Version information, as Explorer's properties show it (UTF-16 strings of the resource).
for file in "$setup" "$app/vorka.exe" "$app/vorka-cli.exe"; do
    strings -n 3 -el "$file" | grep -qx "VORKA" || problem "$(basename "$file") names no publisher"
    strings -n 3 -el "$file" | grep -qx "$version" || problem "$(basename "$file") carries no version $version"
done
echo "version information: $version, publisher VORKA, in the installer and both programs"

bash "$here/check-wine.sh" --installed "$app" "$linux" "$WINEPREFIX" "$out" || status=1

# The user's settings, as the Start menu's editor keeps them, and a file the user
# put in the program's folder, outlive the uninstall.
user=$(ls "$drive/users" | grep -vx Public | head -n1)
settings="$drive/users/$user/AppData/Local/Vorka"
mkdir -p "$settings"
printf '[Vorka]\r\nGameFolder=C:\\ORV\r\n' >"$settings/VORKA.INI"
"$wineserver" -k 2>/dev/null || true
start=$(date +%s)
"$wine" "C:\\Program Files\\VORKA\\uninstall.exe" /S || problem "the silent uninstall failed"
# The uninstaller runs a copy of itself from the temporary folder and returns at once.
"$wineserver" -w
echo "silent uninstall: $(( $(date +%s) - start )) s"
if [ -e "$app" ]; then
    problem "program files are left behind:"
    find "$app" | head -20
fi
[ ! -e "$shortcut" ] || problem "the Start menu entry is left behind"
[ -z "$(regquery "$key" DisplayName)" ] || problem "the installed programs' entry is left behind"
[ -z "$(regquery "$class" '(Default)')" ] || problem "the .orvpack file type is left behind"
[ -f "$settings/VORKA.INI" ] || problem "the uninstall removed the user's settings"
[ "$status" -eq 0 ] && echo "uninstall: no program file, shortcut or entry left; the user's settings kept"
exit $status
