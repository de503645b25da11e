#!/usr/bin/env bash
# Pictures of the conversion and miscellaneous pages after a calculation, one per tab.
# Usage: tools/screenshot-pages.sh OUTDIR   (BUILD_DIR as for tools/screenshot.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?output folder}"
mkdir -p "$out"
# The tool runs in the installation folder; a relative OUTDIR means one from here.
out="$(cd "$out" && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake --build "$build" --target tessaro-shot tessaro_refdata_db -- -j2 >/dev/null
# The shot tool does not live in the installation tree, so the user folder is set up beforehand
# with the installation's data and the embedded reference database.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Tessaro"
cp -r "$build/Tessaro/data" "$build/Tessaro/Masken" "$build/Tessaro/Datenbanken" "$home/Tessaro/"
shot() {
  (cd "$build/Tessaro" && XDG_DATA_HOME="$home" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$build/tools/shot/tessaro-shot" "$out/$1.png" "$@")
}

# The shot tool names its file after the page, so each look is moved aside before the next.
keep() { mv "$out/$1.png" "$out/$2.png"; echo "$out/$2.png"; }

shot FrameUmrechnung SRWerkstoff=1.0038 SRDurchmesser=10 HSWerkstoff=1.4301 HSAD=60,3 HSID=54,5 \
  click:BtnBerechnen >/dev/null
keep FrameUmrechnung umrechnung-rund
shot FrameUmrechnung click:Tab20 SFWerkstoff=1.0038 SFBreite=40 SFHöhe=8 BRWerkstoff=1.4571 BRHöhe=3 \
  WSWerkstoff=1.0038 WSBreite1=50 WSBreite2=50 WSWandstärke=4 click:BtnBerechnen >/dev/null
keep FrameUmrechnung umrechnung-eckig

shot FrameSpaltweiten OProfil="V 150" SProfil="R 300" Dklein=100 Dgroß=110 Spaltweite=0,2 >/dev/null
keep FrameSpaltweiten spaltweite-aussen
shot FrameSpaltweiten OProfil="V 150" SProfil="R 300" Dklein=100 Dgroß=110 Spaltweite=0,2 \
  click:BtnBerechnen click:Tab20 >/dev/null
keep FrameSpaltweiten spaltweite-innen

shot FrameGewicht RRWerkstoff=1.4301 RRAD=200 RRID=100 RRHöhe=50 SROProfil="V 150" SRSProfil="R 300" \
  SRWerkstoff=1.4301 SRDurchmesser=500 SRSW=0,5 SRSSA=20 click:BtnBerechnen >/dev/null
keep FrameGewicht gewicht-rund
shot FrameGewicht click:Tab20 FMWerkstoff=1.0038 FMLänge=1000 FMBreite=100 FMHöhe=10 SPOProfil="V 150" \
  SPSProfil="R 300" SPWerkstoff=1.4301 SPLänge=1000 SPBreite=500 SPSW=0,5 SPSSA=20 click:BtnBerechnen >/dev/null
keep FrameGewicht gewicht-eckig

shot FrameVerpackung BTLänge=1000 BTBreite=500 BTHöhe=300 gesamt=10 nebeneinander=2 hintereinander=1 \
  click:Füße >/dev/null
keep FrameVerpackung verpackung
