#!/usr/bin/env bash
# The units that run kelvkb with keys or a network client to read (react, a profile's
# react line, serve), as built: each passes systemd-analyze verify (with this
# build's kelvkb in its place), carries the whole sandbox, and gets an exposure score of
# systemd-analyze security of 1.5 or below.
# Usage: react_unit_test.sh KELVKB UNIT...
set -euo pipefail
kelvkb=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
for unit in "$@"; do
    name=$(basename "$unit")
    sed "s|^ExecStart=[^ ]*/kelvkb |ExecStart=$kelvkb |" "$unit" >"$work/$name"
    # A socket-activated unit is verified with its socket.
    socket=${unit%.service}.socket
    [[ ! -f $socket ]] || cp "$socket" "$work/"
    systemd-analyze verify --man=no "$work/$name"

    for setting in DynamicUser=yes SupplementaryGroups=input DevicePolicy=closed \
        "DeviceAllow=char-input r" "DeviceAllow=char-hidraw rw" CapabilityBoundingSet= \
        NoNewPrivileges=yes PrivateNetwork=yes IPAddressDeny=any RestrictAddressFamilies=none \
        ProtectSystem=strict ProtectHome=yes PrivateTmp=yes MemoryDenyWriteExecute=yes \
        RestrictNamespaces=yes SystemCallFilter=@system-service; do
        grep -qxF "$setting" "$unit" || fail "$name lacks $setting"
    done
    # Nothing may widen them again.
    ! grep -qE '^(User|Group|PrivateDevices=no|ProtectSystem=(no|yes|full)|ReadWritePaths|StateDirectory)' "$unit" ||
        fail "$name widens its sandbox"

    echo "$name: $(systemd-analyze security --offline=yes --no-pager "$work/$name" | tail -1)"
    systemd-analyze security --offline=yes --threshold=15 "$work/$name" >/dev/null ||
        fail "$name: exposure above 1.5 (threshold 15 in tenths)"
done
