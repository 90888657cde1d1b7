#!/usr/bin/env bash
# The demo folder's hand-made mission loads as written (no value brought into range) and the
# mission check finds nothing the game would refuse in it.
# Usage: demo_check.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
SRC=$1 BUILD=$2 WORK=$3
rm -rf "$WORK"
"$SRC/scripts/make-demo" "$BUILD" "$WORK" >/dev/null
name=$(cat "$WORK/demo-mission")
status=0
report=$("$BUILD/bin/vorka-cli" check "$WORK/game" "$name") || status=$?
echo "$report"
if [ "$status" -ne 0 ]; then
    echo "demo mission $name: check exit status $status" >&2
    exit 1
fi
# Reader notes name the file and line; findings start with their kind.
if grep -v -E '^(warning|error|info): ' <<<"$report" | grep -q .; then
    echo "demo mission $name: the reader changed values on loading" >&2
    exit 1
fi
