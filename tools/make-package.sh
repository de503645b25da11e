#!/usr/bin/env bash
# Builds the Debian package tessaro_VERSION_ARCH.deb from the build tree and puts it into OUTDIR
# (default: the current folder). Install it with: apt install ./tessaro_*.deb
#   tools/make-package.sh [--build-dir DIR] [--no-build] [OUTDIR]
# --no-build packs the tree as it is, as the test suite does while its tests use the tree.
set -euo pipefail
source "$(dirname "$0")/setup-common.sh"
build="$root_dir/build"
compile=true
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build="$(realpath -m "$2")"; shift 2 ;;
    --no-build) compile=false; shift ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
out="$(realpath -m "${1:-.}")"
if $compile; then
  ensure_packages "$root_dir/tools/packages-build.txt"
  build_tree "$build"
fi
# cpack stages the installation in a folder of its own; only the package leaves it. Its archive
# writer needs a UTF-8 locale for the template names with umlauts.
stage="$build/cpack"
rm -rf "$stage"
(cd "$build" && LC_ALL=C.UTF-8 cpack -G DEB -B "$stage")
mkdir -p "$out"
for deb in "$stage"/tessaro_*.deb; do
  mv "$deb" "$out/"
  echo "Package: $out/$(basename "$deb")"
done
