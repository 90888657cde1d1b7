#!/usr/bin/env bash
# Runs the Windows build's file tests under wine: wine-tests.sh TEST_EXE PREFIX.
# Exits 77 (skipped) only when wine cannot start a Windows program at all; a
# test that fails under wine fails here.
set -u
exe=$1
export WINEPREFIX=$(realpath -m "$2") WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if ! command -v wine >/dev/null; then
    echo "SKIPPED: wine is not installed (scripts/test installs it when run as root)"
    exit 77
fi
if [ ! -f "$exe" ]; then
    echo "$exe was not built"
    exit 1
fi
# The first start makes the prefix; a wine that cannot even run its own
# command interpreter cannot run the tests either.
if ! wine cmd /c exit 0 >/dev/null 2>&1; then
    echo "SKIPPED: wine cannot start Windows programs here"
    exit 77
fi
exec wine "$exe" --gtest_brief=1
