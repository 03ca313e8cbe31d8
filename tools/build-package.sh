#!/usr/bin/env bash
# Builds zvr-browser_VERSION_ARCH.deb in build-package/ from a release build with Debian's
# usual hardening flags, the way a distribution would build it (warnings are not errors).
#
#   tools/build-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}

# dpkg-buildflags gives what Debian's packages are built with.
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/zvr-browser_*.deb
