#!/usr/bin/env bash
# check-imports.sh STAGE: every DLL that a program, library or plugin in STAGE
# imports is either shipped beside the programs or one that Windows itself has;
# the two libraries, 64-bit and 32-bit, need nothing but Windows, so that other
# programs can call them on their own.
set -euo pipefail
stage=$1
# Windows' own libraries, and the API sets it resolves itself.
system='^(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|comdlg32|comctl32|uxtheme|dwmapi|imm32|winmm|ws2_32|version|netapi32|userenv|mpr|uuid|setupapi|shlwapi|wtsapi32|d3d9|d3d11|d3d12|dxgi|dwrite|d2d1|dcomp|msvcrt|ucrtbase|crypt32|bcrypt|secur32|authz|shcore|winspool\.drv|opengl32|api-ms-win-.*)\.dll$'
status=0
while IFS= read -r file; do
    folder=$(dirname "$file")
    while IFS= read -r dll; do
        lower=${dll,,}
        if [[ $lower =~ $system ]]; then continue; fi
        case ${file##*/} in
        quarlen.dll | pelvrin.dll)
            echo "MISSING: ${file#"$stage"/} needs $dll, which is not part of Windows"
            status=1
            continue
            ;;
        esac
        # A plugin finds its DLLs in the program's folder.
        if [ -f "$stage/$dll" ] || [ -f "$folder/$dll" ]; then continue; fi
        echo "MISSING: ${file#"$stage"/} needs $dll"
        status=1
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\tDLL Name: //p')
done < <(find "$stage" -type f \( -name '*.exe' -o -name '*.dll' \))
[ $status -eq 0 ] && echo "All imports are shipped or part of Windows."
exit $status
