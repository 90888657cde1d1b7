#!/usr/bin/env bash
# Checks the Windows build under 64-bit wine against the Linux build:
#   check-wine.sh ZIP LINUX_BUILD_DIR WINE_PREFIX
#   check-wine.sh --installed APP_FOLDER LINUX_BUILD_DIR WINE_PREFIX OUT_DIR
# (the second form checks a folder the installer put down in WINE_PREFIX)
# - vorka-cli.exe resave writes the same bytes as the Linux vorka-cli, for the
#   demo's hand-made and generated missions, and generate with a seed the same set;
# - vorka.exe starts under Xvfb on the demo folder and shows the map
#   (screenshot beside the zip, or in OUT_DIR).
set -euo pipefail
if [ "$1" = --installed ]; then
    app=$2 linux=$(realpath "$3") prefix=$4 out=$(realpath "$5") kind=setup
else
    zip=$(realpath "$1") linux=$(realpath "$2") prefix=$3 out=$(dirname "$zip") kind=zip
fi
export WINEPREFIX=$(realpath -m "$prefix") WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$out/wine-check-$kind
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAILED: $*"; exit 1; }

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine" ] || fail "64-bit wine is missing (scripts/package --windows installs wine64 as root)"
"$wine" cmd /c exit 0 >/dev/null 2>&1 || fail "wine cannot start Windows programs here"
# Windows paths through the 64-bit loader: the winepath script starts the 32-bit one,
# which a machine without 32-bit support cannot run.
winpath() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

if [ "$kind" = zip ]; then
    unzip -q "$zip" -d "$work/zip"
    app=$(find "$work/zip" -maxdepth 1 -mindepth 1 -type d | head -n1)
fi
bash "$src/scripts/make-demo" "$linux" "$work/demo" >/dev/null
game=$work/demo/game

# The same missions through both builds.
status=0
# The files' last line is the time of saving: both builds are given the same.
stamp="14/12/2026 12:00:00"
for name in DEMO1 GEN1 GEN2 GEN3; do
    "$linux/bin/vorka-cli" resave "$game" "$name" "$work/linux" --stamp "$stamp" >/dev/null ||
        fail "the Linux build cannot resave $name"
    (cd "$work" && "$wine" "$app/vorka-cli.exe" resave "$(winpath "$game")" "$name" \
        "$(winpath "$work/windows")" --stamp "$stamp") >/dev/null 2>"$work/resave-$name.err" ||
        { cat "$work/resave-$name.err"; fail "vorka-cli.exe cannot resave $name"; }
done
if diff -r "$work/linux" "$work/windows" >"$work/resave.diff"; then
    echo "resave: $(find "$work/windows" -type f | wc -l) files, byte for byte the same as the Linux build"
else
    head -40 "$work/resave.diff"
    status=1
    echo "FAILED: vorka-cli.exe resave writes other bytes than the Linux build"
fi

mkdir -p "$work/gen-linux" "$work/gen-windows"
"$linux/bin/vorka-cli" generate "$work/gen-linux" SEED7 --seed 7 >/dev/null
(cd "$work" && "$wine" "$app/vorka-cli.exe" generate "$(winpath "$work/gen-windows")" SEED7 \
    --seed 7) >/dev/null 2>&1 || fail "vorka-cli.exe cannot generate a mission"
if diff -r "$work/gen-linux" "$work/gen-windows" >"$work/generate.diff"; then
    echo "generate --seed 7: $(find "$work/gen-windows" -type f | wc -l) files, the same bytes"
else
    head -20 "$work/generate.diff"
    status=1
    echo "FAILED: the Windows generator writes another set than the Linux one for the same seed"
fi

# A package made by either build installs through the other to the game's own bytes.
mkdir -p "$work/unpack-windows" "$work/unpack-linux"
"$linux/bin/vorka-cli" lists "$work/unpack-windows" >/dev/null
"$linux/bin/vorka-cli" lists "$work/unpack-linux" >/dev/null
"$linux/bin/vorka-cli" pack "$game" DEMO1 --out "$work/linux.orvpack" >/dev/null ||
    fail "the Linux build cannot pack DEMO1"
(cd "$work" && "$wine" "$app/vorka-cli.exe" pack "$(winpath "$game")" DEMO1 \
    --out "$(winpath "$work/windows.orvpack")") >/dev/null 2>&1 ||
    fail "vorka-cli.exe cannot pack DEMO1"
(cd "$work" && "$wine" "$app/vorka-cli.exe" unpack "$(winpath "$work/linux.orvpack")" \
    "$(winpath "$work/unpack-windows")") >/dev/null 2>&1 ||
    fail "vorka-cli.exe cannot unpack the Linux build's package"
"$linux/bin/vorka-cli" unpack "$work/windows.orvpack" "$work/unpack-linux" >/dev/null ||
    fail "the Linux build cannot unpack the Windows build's package"
for file in UDL/DEMO1.UDL PDL/DEMO1.PDL MDL/DEMO1.MDL Briefing/DEMO1.TXT; do
    for target in unpack-windows unpack-linux; do
        cmp -s "$game/$file" "$work/$target/$file" || {
            status=1
            echo "FAILED: $file unpacked into $target differs from the game's"
        }
    done
done
echo "pack and unpack: each build installs the other's package to the same bytes"

# The editor, on the demo folder, as a player would start it there. The command-line runs
# left a wine session without a display behind: a window opened in it would show nowhere.
wineserver=$(dirname "$(realpath "$wine")")/wineserver
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
shot=$out/vorka-windows-$kind-wine.png
rm -f "$shot"
export SHOT=$shot APP=$app WINE=$wine WINESERVER=$wineserver
(cd "$work/demo" && xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    "$WINE" "$APP/vorka.exe" "$(cat demo-mission)" >editor.log 2>&1 & pid=$!
    # The first start of wine in a new prefix is slow; wait for the window.
    for i in $(seq 1 60); do
        sleep 1
        if xwininfo -root -tree 2>/dev/null | grep -q "VORKA\|Vorka\|vorka"; then break; fi
    done
    sleep 4
    import -window root "$SHOT"
    kill $pid 2>/dev/null || true
    "$WINESERVER" -k 2>/dev/null || true
    wait $pid 2>/dev/null || true
')
[ -f "$shot" ] || fail "no screenshot of the editor was taken"
colours=$(convert "$shot" -format %k info:)
echo "editor screenshot: $shot ($colours colours)"
# An empty desktop or a bare window has a handful of colours; the map has thousands.
[ "$colours" -gt 2000 ] || { status=1; echo "FAILED: the editor under wine shows no map"; }
exit $status
