#!/usr/bin/env bash
# Draws the program's PNG icons (48, 128 and 256 px) from resources/desktop/tessaro.svg. Run it after
# changing the SVG and commit the PNGs with it; the build only installs them.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
root_dir="$(cd "$(dirname "$0")/.." && pwd)"
desktop="$root_dir/resources/desktop"
if ! command -v rsvg-convert >/dev/null 2>&1; then
  echo "rsvg-convert is missing: apt install librsvg2-bin" >&2
  exit 1
fi
mkdir -p "$desktop/icons"
for size in 48 128 256; do
  rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio \
    --output "$desktop/icons/tessaro-$size.png" "$desktop/tessaro.svg"
done
