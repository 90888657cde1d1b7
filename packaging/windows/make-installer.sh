#!/usr/bin/env bash
# Makes the NSIS installer of a staged Windows folder:
#   make-installer.sh STAGE_DIR VERSION SETUP_EXE
# The installer's and the uninstaller's file lists are written from the folder itself, so
# the uninstaller removes exactly what was put down and nothing the user added.
set -euo pipefail
stage=$(realpath "$1")
version=$2
setup=$(realpath -m "$3")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
src=$(cd "$here/../.." && pwd)
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT

# Windows paths under $INSTDIR for a path relative to the stage.
winpath() { printf '%s' "${1//\//\\}"; }
{
    (cd "$stage" && find . -type d | sort) | while read -r dir; do
        dir=${dir#./}
        [ "$dir" = . ] && target='$INSTDIR' || target="\$INSTDIR\\$(winpath "$dir")"
        files=$(find "$stage/$dir" -maxdepth 1 -type f | sort)
        [ -n "$files" ] || continue
        printf 'SetOutPath "%s"\n' "$target"
        while read -r file; do printf 'File "%s"\n' "$file"; done <<<"$files"
    done
} >"$lists/install.nsh"
{
    (cd "$stage" && find . -type f | sort) | while read -r file; do
        printf 'Delete "$INSTDIR\\%s"\n' "$(winpath "${file#./}")"
    done
    # Deepest folders first; a folder the user put files in stays.
    (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
        printf 'RMDir "$INSTDIR\\%s"\n' "$(winpath "${dir#./}")"
    done
} >"$lists/uninstall.nsh"

size_kb=$(du -sk "$stage" | cut -f1)
rm -f "$setup"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILES="$lists" \
    -DOUTFILE="$setup" -DICON="$src/assets/icons/vorka.ico" -DSIZE_KB="$size_kb" \
    "$here/installer.nsi"
[ -f "$setup" ] || { echo "FAILED: makensis wrote no installer"; exit 1; }
