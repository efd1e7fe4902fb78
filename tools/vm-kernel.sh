#!/usr/bin/env bash
# Fetches the distribution's kernel for the kelvkb test VM and unpacks it (never installs
# it: nothing on this machine changes, no initramfs is built for it) into
# build/vm-kernel: boot/vmlinuz-VERSION and lib/modules/VERSION. The version is whatever
# linux-image-amd64 depends on today. Does nothing when a kernel is already unpacked there.
# Prints the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=$PWD/build/vm-kernel

unpacked() {
    compgen -G "$dest/boot/vmlinuz-*" >/dev/null && compgen -G "$dest/lib/modules/*/kernel/drivers/hid/uhid.ko*" >/dev/null
}

if ! unpacked; then
    image=$(apt-cache depends linux-image-amd64 2>/dev/null |
        sed -nE 's/^ *Depends: (linux-image-[0-9][^ ]*-amd64)$/\1/p' | head -n 1)
    if [[ -z $image ]]; then
        apt-get update -q >&2
        image=$(apt-cache depends linux-image-amd64 |
            sed -nE 's/^ *Depends: (linux-image-[0-9][^ ]*-amd64)$/\1/p' | head -n 1)
    fi
    [[ -n $image ]] || { echo "vm-kernel: no kernel package found" >&2; exit 1; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && apt-get download -q -o APT::Sandbox::User=root "$image" >&2)
    rm -rf "$dest"
    mkdir -p "$dest"
    dpkg-deb -x "$work"/"$image"_*.deb "$dest"
    unpacked || { echo "vm-kernel: $image holds no kernel and modules" >&2; exit 1; }
fi
echo "$dest"
