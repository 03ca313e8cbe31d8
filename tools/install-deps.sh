#!/usr/bin/env bash
# Installs the Debian packages the browser needs to build and run (and, with --test, to run its
# tests headless), and any further packages named after the options. Only what is missing is
# installed; nothing is done when all is present. With --fuzz: clang and its libFuzzer runtime
# for the fuzz targets (`make fuzz`).
#
#   tools/install-deps.sh [--test | --fuzz] [PACKAGE...]
set -euo pipefail

testing=false
fuzzing=false
if [[ "${1:-}" == "--test" ]]; then
  testing=true
  shift
elif [[ "${1:-}" == "--fuzz" ]]; then
  fuzzing=true
  shift
fi

packages=(build-essential cmake pkg-config libgtkmm-3.0-dev libwebkit2gtk-4.1-dev
  libgstreamer1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-pulseaudio libx11-dev libxi-dev bubblewrap sound-theme-freedesktop fonts-dejavu-core fonts-liberation2 libsoup-3.0-dev
  libgtest-dev ccache)
if $testing; then
  packages+=(xvfb xauth xdotool pulseaudio pulseaudio-utils locales dbus desktop-file-utils appstream)
fi
if $fuzzing; then
  packages+=(clang libclang-rt-14-dev)
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests check Czech number formatting, and a decimal separator of several bytes (ps_AF).
for lang in cs_CZ ps_AF; do
  if $testing && ! locale -a 2>/dev/null | grep -qi "^$lang\.utf-\?8$"; then
    as_root localedef -i "$lang" -f UTF-8 "$lang.UTF-8"
  fi
done
