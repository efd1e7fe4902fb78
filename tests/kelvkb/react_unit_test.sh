#!/usr/bin/env bash
# The reactive-keys unit: systemd-analyze verify (with this build's kelvkb in its place),
# its sandboxing read back, and the exposure score systemd-analyze security gives it.
set -euo pipefail
unit=$1
kelvkb=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed "s|/usr/bin/kelvkb|$kelvkb|" "$unit" >"$work/kelvkb-react.service"
systemd-analyze verify --man=no "$work/kelvkb-react.service"

fail() { echo "FAIL: $*"; exit 1; }
for setting in DynamicUser=yes SupplementaryGroups=input DevicePolicy=closed \
    "DeviceAllow=char-input r" "DeviceAllow=char-hidraw rw" CapabilityBoundingSet= \
    NoNewPrivileges=yes PrivateNetwork=yes IPAddressDeny=any ProtectSystem=strict \
    ProtectHome=yes PrivateTmp=yes MemoryDenyWriteExecute=yes RestrictNamespaces=yes \
    SystemCallFilter=@system-service; do
    grep -qxF "$setting" "$unit" || fail "the unit lacks $setting"
done
# Nothing may widen them again.
! grep -qE '^(User|Group|PrivateDevices=no|ProtectSystem=(no|yes|full)|ReadWritePaths)' "$unit" ||
    fail "the unit widens its sandbox"

systemd-analyze security --offline=yes --no-pager "$work/kelvkb-react.service" | tail -1
systemd-analyze security --offline=yes --threshold=15 "$work/kelvkb-react.service" >/dev/null ||
    fail "exposure above 1.5 (threshold 15 in tenths)"
