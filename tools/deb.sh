#!/usr/bin/env bash
# Builds kelvkb's Debian package with CPack's DEB generator: the tree configured for
# /usr (Release, with Debian's hardened build flags) in a build folder of its own, only
# kelvkb and its package files built.
# Prints the path of kelvkb_<version>_<arch>.deb.
# Usage: tools/deb.sh [BUILD_DIR]   (default build/deb)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/deb}

# Debian's build flags with every hardening feature (FORTIFY, the stack protector, full
# RELRO with BIND_NOW, PIE), as dpkg-buildflags gives a package's build.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j4 --target kelvkb kelvkb_man kelvkb_changelog >/dev/null
rm -rf "$build/deb"
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/deb/kelvkb_*.deb)
[[ -f ${debs[0]} ]] || { echo "deb.sh: CPack made no package in $build/deb" >&2; exit 1; }
echo "${debs[0]}"
