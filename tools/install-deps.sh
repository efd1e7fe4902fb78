#!/usr/bin/env bash
# Installs with apt whatever the build, the tests and the demo need and this machine
# lacks. Does nothing (and needs no network) when everything is present.
set -euo pipefail

packages=(
    cmake ninja-build g++ make pkg-config
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    g++-mingw-w64-i686-posix binutils-mingw-w64-i686
    wine wine64 wine32:i386 xvfb x11-utils xdotool fonts-liberation imagemagick
    clang lld libclang-rt-14-dev zlib1g-dev python3
    libhidapi-dev libcli11-dev libevdev-dev
    dpkg-dev lintian systemd gzip
    qemu-system-x86 busybox-static udev strace
    wixl msitools llvm zip unzip
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

# kelvkb serve's tests run the published RGB SDK client with node. A node of another
# origin that brings its own npm will do; Debian's packages otherwise.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    missing+=(nodejs npm)
fi

if ((${#missing[@]})); then
    echo "install-deps: installing ${missing[*]}"
    sudo=""
    ((EUID == 0)) || sudo=sudo
    # 32-bit Wine runs the 32-bit build.
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
    fi
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The kelvkb test VM's kernel: the distribution's, unpacked into build/vm-kernel.
"$(dirname "$0")/vm-kernel.sh" >/dev/null
