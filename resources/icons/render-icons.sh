#!/usr/bin/env bash
# Renders the program icon, tarvel.svg, into the PNG sizes the window and the desktop use.
# Needs ImageMagick; run it again after changing the SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    convert -background none -density 384 tarvel.svg -strip -resize "${size}x${size}" "tarvel-${size}.png"
done
