#!/usr/bin/env bash
# Checks the Debian package without a desktop: lintian, the menu entry, the software-centre
# metadata, and that the program, its cursor, the icons, the menu entry and the manual page
# land where the menu and the program look for them.
# Usage: tools/check-package.sh [build folder]   (default: build; run `make package` first)
set -euo pipefail

build=${1:-build}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
deb=$(ls -t "$build"/trivix_*.deb 2>/dev/null | head -n 1 || true)
[ -n "$deb" ] || { echo "no $build/trivix_*.deb: run make package first" >&2; exit 1; }
echo "Checking $deb"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Lintian: errors fail; warnings are shown and explained in the closing notes.
lintian --fail-on error "$deb" || fail "lintian reports errors"

control() { dpkg-deb -f "$deb" "$1"; }
[ "$(control Package)" = trivix ] || fail "package name is '$(control Package)'"
[ "$(control Section)" = math ] || fail "section is '$(control Section)'"
for dep in fonts-liberation2 libqt6svg6 libqt6widgets6; do
  control Depends | grep -qw "$dep" || fail "Depends lacks $dep"
done
outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

# The program on PATH, and its cursor where it looks from its own folder: bin/../share/trivix.
[ -x "$root/usr/bin/trivix" ] || fail "usr/bin/trivix missing or not executable"
cmp -s "$root/usr/bin/../share/trivix/Skull.ani" "$source_dir/resources/Skull.ani" ||
  fail "usr/share/trivix/Skull.ani missing or not the shipped cursor"

# The icon: the SVG, and a PNG of the right size at every size the menu may ask for.
[ -s "$root/usr/share/icons/hicolor/scalable/apps/trivix.svg" ] || fail "scalable icon missing"
for size in 16 22 24 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/trivix.png
  file -b "$png" 2>/dev/null | grep -q "^PNG image data, $size x $size," ||
    fail "icon ${size}x${size}: $(file -b "$png" 2>&1)"
done

# The menu entry: valid, one main category, and its program and icon are in the package.
desktop=$root/usr/share/applications/trivix.desktop
if [ -f "$desktop" ]; then
  out=$(desktop-file-validate "$desktop" 2>&1) || true
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$root/usr/bin/$exec_name" ] || fail "menu entry runs '$exec_name', not in usr/bin"
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon_name.png" ] || fail "menu entry's icon '$icon_name' missing"
else
  fail "usr/share/applications/trivix.desktop missing"
fi

# The software-centre metadata: valid, and it names the menu entry of the package.
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml 2>/dev/null | head -n 1 || true)
if [ -n "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || {
    appstreamcli validate --no-net "$metainfo" >&2 || true
    fail "appstreamcli validate"
  }
  launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  [ -f "$root/usr/share/applications/$launchable" ] || fail "metainfo launches '$launchable', not in the package"
else
  fail "usr/share/metainfo/*.metainfo.xml missing"
fi

# The manual page, compressed, and rendered by man without a warning.
manpage=$root/usr/share/man/man1/trivix.1.gz
if gzip -t "$manpage" 2>/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$manpage" 2>&1 >/dev/null) || true
  [ -z "$warnings" ] || fail "man page warnings: $warnings"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manpage" 2>/dev/null | grep -q '^KEYS' || fail "man page has no KEYS section"
else
  fail "usr/share/man/man1/trivix.1.gz missing or not gzip"
fi

[ -s "$root/usr/share/doc/trivix/copyright" ] || fail "usr/share/doc/trivix/copyright missing"
gzip -t "$root/usr/share/doc/trivix/changelog.gz" 2>/dev/null || fail "usr/share/doc/trivix/changelog.gz missing"

if [ "$failures" -ne 0 ]; then
  echo "package check: $failures failure(s)" >&2
  exit 1
fi
echo "package check: all in place"
