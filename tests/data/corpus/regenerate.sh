#!/usr/bin/env bash
# Writes, from each word-processor source (*.fodt) here, the RTF that LibreOffice Writer saves and
# LibreOffice's own PDF of it, which TestCorpusPages compares our pages with. Run on demand after
# changing a source; needs Debian's libreoffice-writer-nogui (installed if missing) and is not part
# of ./test.
#   tests/data/corpus/regenerate.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../../tools/setup-common.sh"
ensure_packages <(echo libreoffice-writer-nogui)
profile="$(mktemp -d)"
out="$(mktemp -d)"
trap 'rm -rf "$profile" "$out"' EXIT
# A profile of its own, so a running LibreOffice of the user's is left alone.
lo=(soffice --headless --norestore "-env:UserInstallation=file://$profile")
sources=("$here"/*.fodt)
[ $# -gt 0 ] && sources=("${@/#/$here/}") && sources=("${sources[@]/%/.fodt}")
for source in "${sources[@]}"; do
  name="$(basename "$source" .fodt)"
  "${lo[@]}" --convert-to rtf --outdir "$out" "$source" >/dev/null
  "${lo[@]}" --convert-to pdf --outdir "$out" "$source" >/dev/null
  mv "$out/$name.rtf" "$here/$name.rtf"
  # LibreOffice's RTF export drops the mark of a table's heading row, which its own PDF of the source
  # repeats on every page; the first row of a source with heading rows gets it back ("\trhdr").
  if grep -q 'table:table-header-rows' "$source"; then
    perl -0pi -e 's/\\trowd/\\trowd\\trhdr/' "$here/$name.rtf"
  fi
  mv "$out/$name.pdf" "$here/$name.libreoffice.pdf"
  echo "$name: $(pdfinfo "$here/$name.libreoffice.pdf" | awk '/^Pages:/ { print $2 }') pages"
done
