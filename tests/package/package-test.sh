#!/usr/bin/env bash
# The Debian package as an engineer's machine gets it: built from the build tree by
# tools/make-package.sh, unpacked into a scratch root, and its tessaro-cli started through the link
# in bin/, from a folder of its own, by two users who have never run the program. Each must compute
# Mechanik and print it, each must end up with a complete folder of their own, and the
# installation must stay exactly as the package put it.
#   package-test.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
build="$(realpath "$1")"
scratch="$(realpath -m "$2")"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"

"$source_dir/tools/make-package.sh" --build-dir "$build" --no-build "$scratch/out" >"$scratch/make-package.log" 2>&1 \
  || { cat "$scratch/make-package.log" >&2; fail "tools/make-package.sh"; }

# Named and versioned from the project; dependencies from the linked libraries plus those loaded
# at run time.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")"
deb="$scratch/out/tessaro_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package $(basename "$deb"): $(ls "$scratch/out")"
[ "$(dpkg-deb -f "$deb" Package)" = tessaro ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends="$(dpkg-deb -f "$deb" Depends)"
for dep in libqt6widgets6 libqt6printsupport6 libzip4 libqt6sql6-sqlite libqt6sql6-mysql fonts-liberation2 \
  fonts-crosextra-carlito qt6-translations-l10n; do
  [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep: $depends"
done

# Debian's own checks, with nothing left over: no error, no warning.
command -v lintian >/dev/null || fail "lintian is not installed"
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 \
  || { cat "$scratch/lintian.log" >&2; fail "lintian"; }

root="$scratch/root"
dpkg -x "$deb" "$root"
install="$root/usr/lib/tessaro"

# The installation folder as the build tree lays it out; bin/ links to its programs.
for program in tessaro tessaro-cli; do
  [ -x "$install/$program" ] || fail "$program missing in lib/tessaro"
  [ -L "$root/usr/bin/$program" ] || fail "bin/$program is no link"
  [ "$(readlink -f "$root/usr/bin/$program")" = "$install/$program" ] || fail "bin/$program points elsewhere"
done
for helper in tessaro_update.sh tessaro_fix; do
  if [ -e "$build/Tessaro/$helper" ]; then
    [ -x "$install/$helper" ] || fail "$helper missing in lib/tessaro"
  fi
done
diff <(cd "$build/Tessaro" && find data Masken Datenbanken | sort) \
  <(cd "$install" && find data Masken Datenbanken | sort) >&2 || fail "data folders differ from the build tree"
(cd "$build/Tessaro" && find data Masken Datenbanken -type f -exec cmp {} "$install/{}" \;) \
  || fail "data files differ from the build tree"

# Manual pages and the package's documents.
for page in tessaro tessaro-cli; do
  man -l "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NAME" || fail "no manual page for $page"
done
doc="$root/usr/share/doc/tessaro"
head -1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "copyright is not machine-readable"
zcat "$doc/changelog.gz" | head -1 | grep -qF "tessaro ($version)" || fail "changelog lacks $version"
zcat "$doc/changelog.gz" | grep -qF " -- $(dpkg-deb -f "$deb" Maintainer)  " || fail "changelog names another maintainer"

# Desktop entry, icons and AppStream metadata.
share="$root/usr/share"
desktop="$share/applications/tessaro.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=tessaro' "$desktop" || fail "desktop entry starts something else"
grep -qx 'Icon=tessaro' "$desktop" || fail "desktop entry names another icon"
grep -qx 'Categories=Science;Engineering;' "$desktop" || fail "desktop entry categories"
[ -f "$share/icons/hicolor/scalable/apps/tessaro.svg" ] || fail "no scalable icon"
for size in 48 128 256; do
  png="$share/icons/hicolor/${size}x${size}/apps/tessaro.png"
  [ -f "$png" ] || fail "no $size px icon"
  [ "$(python3 -c 'import struct,sys; print(*struct.unpack(">II", open(sys.argv[1],"rb").read(24)[16:24]))' "$png")" \
    = "$size $size" ] || fail "$size px icon has another size"
done
metainfo=("$share"/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no AppStream metadata"
grep -q "<release version=\"$version\"" "${metainfo[0]}" || fail "AppStream metadata names another version"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli validate"
fi

# Every file, link and folder of the installation with its mode and content.
snapshot() {
  (cd "$root" && find . -printf '%p %m %s %l\n' | sort && find . -type f -exec md5sum {} + | sort)
}
snapshot >"$scratch/installed.before"

# Seed folders with each file's size; data0 and data1 by name only, every start rewrites them.
seeds() {
  (cd "$1" && find Datenbanken Masken data -type f -printf '%p %s\n' \
    | sed -E 's#^(data/data[01]) [0-9]+$#\1#' | sort)
}
seeds "$install" >"$scratch/seeds.installed"

mechanik=("set:nOProfil=V 150" set:nOWerkstoff=1.4571 "set:nSProfil=T 300" set:nSWerkstoff=1.4301
  set:nASS=24 set:nASR=3 set:nBSR=10 "set:nAD1=219,1" "set:nAD2=219,1" set:nLaenge=1000 "set:nSW=0,5"
  set:nTemp=120 set:nDruck=6 click:BtnBerechnen)

# The second user is a real other account where this runs as root and that account can reach
# the scratch root; else another home of the same account.
as_other() {
  setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups "$@"
}
other_account=false
if [ "$(id -u)" -eq 0 ] && as_other test -x "$root/usr/bin/tessaro-cli"; then
  other_account=true
else
  echo "Note: the second user runs under this account, with a home of its own." >&2
fi
as_user() {
  local user="$1"
  shift
  if [ "$user" = other ] && $other_account; then
    as_other "$@"
  else
    "$@"
  fi
}

for user in first other; do
  home="$scratch/home-$user"
  work="$home/Projekte"
  mkdir -p "$work" "$home/run"
  chmod 700 "$home/run"
  if [ "$user" = other ] && $other_account; then
    chown -R nobody: "$home"
  fi
  cli() {
    (cd "$work" && as_user "$user" env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
      XDG_RUNTIME_DIR="$home/run" "$root/usr/bin/tessaro-cli" "$@")
  }

  cli run FrameMechanik "${mechanik[@]}" >"$scratch/run-$user.json" || fail "$user: tessaro-cli run"
  python3 - "$scratch/run-$user.json" <<'PY' || fail "$user: Mechanik computed wrongly"
import json, sys
out = json.load(open(sys.argv[1]))
assert not out["warning"]["visible"], out["warning"]["text"]
assert out["fields"]["pV"]["text"] == "18,3339", out["fields"]["pV"]["text"]
PY
  cli report FrameMechanik "${mechanik[@]}" --pdf Mechanik.pdf >/dev/null || fail "$user: tessaro-cli report"
  pdftotext "$work/Mechanik.pdf" - | grep -q '31,5594' || fail "$user: the report lacks the results"

  base="$home/.local/share/Tessaro"
  [ "$(cd "$base" && ls -A | tr '\n' ' ')" = "Datenbanken Masken data " ] || fail "$user: $base holds $(ls -A "$base")"
  diff "$scratch/seeds.installed" <(seeds "$base") >&2 || fail "$user: incomplete per-user folder"
  [ "$(stat -c %a "$base/data/data0")" = 600 ] || fail "$user: data0 readable by others"
  if [ "$user" = other ] && $other_account; then
    [ -z "$(find "$home" ! -user nobody)" ] || fail "other: files of another user in the home"
  fi
done

snapshot >"$scratch/installed.after"
diff "$scratch/installed.before" "$scratch/installed.after" >&2 || fail "the installation changed"
echo "Package $(basename "$deb") installs and runs for two users."
