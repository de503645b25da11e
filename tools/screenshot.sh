#!/usr/bin/env bash
# Pictures of the main window under a real X server (Xvfb), one per page given.
# Usage: tools/screenshot.sh OUTDIR [PAGE [NAME=TEXT ...]]
#   tools/screenshot.sh /tmp/shots FrameVolumenstrom nVSmax=1000 nVSmin=800 nDichte=1,29 \
#       pDruckMax=5 pDruckMin=3 pTempMax=80 pTempMin=20
# With TESSARO_SHOT_PREVIEW=1 and a step click:BtnPrint, the picture is the print preview,
# saved as PAGE-Druckvorschau.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# A window manager draws the frame and places the window as on a desktop.
source "$root/tools/setup-common.sh"
ensure_packages <(echo openbox)
out="${1:?output folder}"; shift
mkdir -p "$out"
# The tool runs in the installation folder; a relative OUTDIR means one from here.
out="$(cd "$out" && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake --build "$build" --target tessaro-shot >/dev/null
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# The tool does not sit in the installation folder, so give it a ready per-user folder (a copy:
# the build tree's own folders must stay where they are).
mkdir -p "$home/Tessaro"
cp -r "$build/Tessaro/data" "$build/Tessaro/Masken" "$build/Tessaro/Datenbanken" "$home/Tessaro/"
name="${1:-main}"
if [ -n "${TESSARO_SHOT_PREVIEW:-}" ]; then
  name="$name-Druckvorschau"
fi
cd "$build/Tessaro"
XDG_DATA_HOME="$home" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
  bash -c 'openbox >/dev/null 2>&1 & sleep 1; exec "$@"' shot \
  "$build/tools/shot/tessaro-shot" "$out/$name.png" "$@"
echo "$out/$name.png"
