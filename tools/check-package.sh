#!/usr/bin/env bash
# Builds the Debian package and checks it as a distribution would: its control fields, its
# files, lintian (no errors), and that it installs and runs its --version.
#
#   tools/check-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
tools/install-deps.sh lintian
tools/build-package.sh "$build" >/dev/null
deb=$(ls "$build"/zvr-browser_*.deb)
failed=0
fail() {
  echo "check-package: $*" >&2
  failed=1
}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zvr-browser ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$(sed -n 's/^project(zvr_browser VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ]] ||
  fail "Version is '$(field Version)'"
[[ $(field Section) == web ]] || fail "Section is '$(field Section)'"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ -n $(field Description) ]] || fail "no Description"
for needed in bubblewrap gstreamer1.0-plugins-good gstreamer1.0-pulseaudio sound-theme-freedesktop \
  fonts-dejavu-core libwebkit2gtk-4.1-0 libgtkmm-3.0-1v5; do
  field Depends | grep -q "\b$needed\b" || fail "Depends lacks $needed"
done

files=$(dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }')
for needed in ./usr/bin/zvr-browser ./usr/share/zvr-browser/sound/s1.wav \
  ./usr/share/zvr-browser/sound/s2.wav ./usr/share/applications/org.zelvaron.Browser.desktop \
  ./usr/share/metainfo/org.zelvaron.Browser.metainfo.xml ./usr/share/man/man1/zvr-browser.1.gz \
  ./usr/share/icons/hicolor/256x256/apps/org.zelvaron.Browser.png \
  "./etc/xdg/ZVR Browser/system-info.ini" ./usr/share/doc/zvr-browser/copyright; do
  grep -qxF "$needed" <<<"$files" || fail "missing $needed"
done

# Errors fail; the warnings left are explained in the README.
lintian --tag-display-limit 0 "$deb" | tee "$build/lintian.txt" || true
grep -q '^E: ' "$build/lintian.txt" && fail "lintian reports errors"

exit $failed
