#!/usr/bin/env bash
# Checks the Debian package without a desktop: lintian, the hardening of the program, the menu
# entry, the software-centre metadata, the manual pages in a UTF-8 locale and in C, and that the
# program, its cursor, the icons, the menu entry and the manual pages land where the menu, man and
# the program look for them.
# Usage: tools/check-package.sh [build folder]   (default: build; run `make package` first)
set -euo pipefail

build=${1:-build}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
deb=$(ls -t "$build"/trivix_*.deb 2>/dev/null | head -n 1 || true)
[ -n "$deb" ] || { echo "no $build/trivix_*.deb: run make package first" >&2; exit 1; }
echo "Checking $deb"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Lintian with its pedantic and informational tags shown: an error, a warning or any hardening
# tag fails.
lintian_out=$(lintian --pedantic -I --fail-on error,warning "$deb" 2>/dev/null) || fail "lintian reports errors or warnings"
[ -z "$lintian_out" ] || echo "$lintian_out"
if grep -q 'hardening-' <<<"$lintian_out"; then fail "lintian reports missing hardening"; fi

control() { dpkg-deb -f "$deb" "$1"; }
[ "$(control Package)" = trivix ] || fail "package name is '$(control Package)'"
[ "$(control Section)" = math ] || fail "section is '$(control Section)'"
# Qt Gui's private symbols tie the package to the Qt it was built with (qt6-base-abi); each
# package is named once.
for dep in fonts-liberation2 libqt6svg6 libqt6widgets6 qt6-base-abi; do
  control Depends | grep -qw "$dep" || fail "Depends lacks $dep"
done
twice=$(control Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | sort | uniq -d | tr '\n' ' ')
[ -z "$twice" ] || fail "Depends names more than once: $twice"
outside=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

# The program on PATH, built with Debian's hardening flags (hardening-check: PIE, stack
# protector, fortified functions, read-only relocations, immediate binding). Control-flow
# protection is not asked for: Debian 12 builds nothing with it (its dpkg-buildflags gives no
# flag for it and its C start files carry no IBT or SHSTK mark, so no program of Debian 12 has
# the mark hardening-check looks for); and its cursor where it looks from its own folder:
# bin/../share/trivix.
[ -x "$root/usr/bin/trivix" ] || fail "usr/bin/trivix missing or not executable"
hardening-check --quiet --nocfprotection "$root/usr/bin/trivix" || fail "hardening-check usr/bin/trivix"
cmp -s "$root/usr/bin/../share/trivix/Skull.ani" "$source_dir/resources/Skull.ani" ||
  fail "usr/share/trivix/Skull.ani missing or not the shipped cursor"

# The icon, the window's life ring: the SVG, and a PNG of the right size at every size the
# menu may ask for.
cmp -s "$root/usr/share/icons/hicolor/scalable/apps/trivix.svg" "$source_dir/resources/lifering.svg" ||
  fail "scalable icon missing or not the window's life ring"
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
  appstreamcli validate --pedantic --no-net "$metainfo" >/dev/null || {
    appstreamcli validate --pedantic --no-net --explain "$metainfo" >&2 || true
    fail "appstreamcli validate --pedantic"
  }
  grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "metainfo's project licence is not GPL-3.0-or-later"
  launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  [ -f "$root/usr/share/applications/$launchable" ] || fail "metainfo launches '$launchable', not in the package"
else
  fail "usr/share/metainfo/*.metainfo.xml missing"
fi

# The manual pages, English and Russian, compressed, and rendered by man without a troff warning
# in a UTF-8 locale and in C (where the Cyrillic letters have Latin fallbacks).
check_manpage() { # file, a section heading as shown in C.UTF-8, the same as shown in C
  local manpage=$1 name=${1#"$root"/} locale section warnings
  if ! gzip -t "$manpage" 2>/dev/null; then
    fail "$name missing or not gzip"
    return
  fi
  zcat "$manpage" | head -n 1 | grep -qxF '.\" -*- coding: UTF-8 -*-' || fail "$name has no coding line"
  for locale in C.UTF-8 C; do
    if [ "$locale" = C ]; then section=$3; else section=$2; fi
    warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$manpage" 2>&1 >/dev/null) || true
    [ -z "$warnings" ] || fail "$name in $locale: $warnings"
    LC_ALL=$locale MANWIDTH=80 man -l "$manpage" 2>/dev/null | grep -qx "$section" ||
      fail "$name in $locale shows no $section section"
  done
}
check_manpage "$root/usr/share/man/man1/trivix.1.gz" KEYS KEYS
check_manpage "$root/usr/share/man/ru/man1/trivix.1.gz" КЛАВИШИ KLAVIShI

# The licence, GPL 3 or later, in Debian's machine-readable form; and no made-up address in
# what the package says of itself.
grep -qx 'License: GPL-3+' "$root/usr/share/doc/trivix/copyright" 2>/dev/null || fail "copyright does not say License: GPL-3+"
made_up=$( { dpkg-deb -f "$deb"; zcat "$root/usr/share/doc/trivix/changelog.gz" "$root"/usr/share/man/*/trivix.1.gz \
  "$root"/usr/share/man/*/*/trivix.1.gz; cat "$root/usr/share/doc/trivix/copyright" "$desktop" "$metainfo"; } 2>/dev/null |
  grep -i '[@/.]example\.\(org\|com\|net\)' || true)
[ -z "$made_up" ] || fail "made-up addresses: $made_up"
[ -s "$root/usr/share/doc/trivix/copyright" ] || fail "usr/share/doc/trivix/copyright missing"
gzip -t "$root/usr/share/doc/trivix/changelog.gz" 2>/dev/null || fail "usr/share/doc/trivix/changelog.gz missing"

if [ "$failures" -ne 0 ]; then
  echo "package check: $failures failure(s)" >&2
  exit 1
fi
echo "package check: all in place"
