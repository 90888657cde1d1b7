#!/usr/bin/env bash
# Renders the editor's icon (assets/icons/vorka.svg) at the desktop's usual sizes
# and into the Windows icon. Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../assets/icons"
sizes=(16 24 32 48 64 128 256)
pngs=()
for s in "${sizes[@]}"; do
    mkdir -p "hicolor/${s}x${s}/apps"
    rsvg-convert -w "$s" -h "$s" vorka.svg -o "hicolor/${s}x${s}/apps/vorka.png"
    pngs+=("hicolor/${s}x${s}/apps/vorka.png")
done
convert "${pngs[@]}" vorka.ico
