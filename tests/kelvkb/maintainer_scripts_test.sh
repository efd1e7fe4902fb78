#!/usr/bin/env bash
# kelvkb's maintainer scripts, as built, through dpkg's states: install, an upgrade, a
# failed upgrade (abort-upgrade), a failed removal (abort-remove), remove, and purge with
# kelvkb-react.service enabled by the administrator; then a configure into another root
# (DPKG_ROOT). systemctl, deb-systemd-invoke and udevadm are recording stand-ins
# (standins/maintscripts); deb-systemd-helper is the system's own, working in a scratch
# root, so the links it makes and removes are real. The running system's /run, /sys's HID
# devices and /var/lib are tmpfs copies in a mount namespace of the test's own: udevd's
# control socket, a booted systemd, the controller beside another HID device.
# Usage: maintainer_scripts_test.sh SCRIPTS_DIR UNITS_DIR STANDINS_DIR   (as root)
set -euo pipefail
if [[ -z ${KELVKB_SCRIPTS_NAMESPACE:-} ]]; then
    if [[ $(id -u) != 0 ]] || ! command -v unshare >/dev/null; then
        echo "SKIP: needs root and unshare for a mount namespace"
        exit 77
    fi
    [[ -x /usr/bin/deb-systemd-helper ]] || { echo "SKIP: no deb-systemd-helper"; exit 77; }
    exec env KELVKB_SCRIPTS_NAMESPACE=1 unshare --mount --propagation private bash "$0" "$@"
fi
scripts=$1
units=$2
standins=$(realpath "$3")
real_systemctl=$(type -P systemctl)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mount -t tmpfs tmpfs /run
mkdir -p /run/systemd/system /run/udev
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' /run/udev/control
mount -t tmpfs tmpfs /sys/bus/hid/devices
mkdir /sys/bus/hid/devices/0003:048D:CE00.0001 /sys/bus/hid/devices/0003:046D:C52B.0002
mount -t tmpfs tmpfs /var/lib

export STANDIN_LOG=$work/log STANDIN_ROOT=$work/root
mkdir -p "$work/bin" "$STANDIN_ROOT/usr/lib/systemd/system"
for name in systemctl deb-systemd-invoke udevadm; do
    ln -s "$standins/recorder" "$work/bin/$name"
done
ln -s "$standins/deb-systemd-helper" "$work/bin/deb-systemd-helper"
export PATH=$work/bin:$PATH
cp "$units"/kelvkb*.service "$STANDIN_ROOT/usr/lib/systemd/system/"

# One maintainer script with its arguments; its calls of the running system's tools.
run() {
    : >"$STANDIN_LOG"
    # deb-systemd-helper acts only for a package's maintainer script, as dpkg runs it.
    DPKG_MAINTSCRIPT_PACKAGE=kelvkb DPKG_MAINTSCRIPT_NAME=$1 sh -e "$scripts/$1" "${@:2}" ||
        fail "$* exited $?"
    calls=$(grep -v '^deb-systemd-helper ' "$STANDIN_LOG" || true)
}
has() { grep -qxF "$1" <<<"$calls" || fail "$step: no '$1' in: $calls"; }
lacks() { ! grep -qF "$1" <<<"$calls" || fail "$step: '$1' in: $calls"; }
wants() { echo "$STANDIN_ROOT/etc/systemd/system/$1"; }

step=install
run postinst configure
has "systemctl --system daemon-reload"
has "deb-systemd-invoke start kelvkb-react.service"
has "udevadm control --reload-rules"
# The controller's nodes only, not the other HID device's.
has "udevadm trigger --action=add --subsystem-match=hidraw --parent-match=/sys/bus/hid/devices/0003:048D:CE00.0001"
[[ $(grep -c '^udevadm trigger' <<<"$calls") == 1 ]] || fail "install: more than one trigger: $calls"
lacks "try-restart"
[[ -L $(wants suspend.target.wants/kelvkb-resume.service) ]] || fail "install: resume unit not enabled"
[[ ! -e $(wants multi-user.target.wants/kelvkb-react.service) ]] || fail "install: react unit enabled"
echo "install: resume unit enabled, react unit left to the administrator, the controller's node triggered"

"$real_systemctl" --root="$STANDIN_ROOT" enable kelvkb-react.service 2>/dev/null
[[ -L $(wants multi-user.target.wants/kelvkb-react.service) ]] || fail "systemctl enable made no link"

step=upgrade
run prerm upgrade 1.0.1
[[ -z $calls ]] || fail "upgrade: prerm stopped units: $calls"
run postinst configure 1.0.0
has "deb-systemd-invoke restart kelvkb-react.service"
has "deb-systemd-invoke try-restart kelvkb.service"
[[ -L $(wants multi-user.target.wants/kelvkb-react.service) ]] || fail "upgrade: react unit disabled"
echo "upgrade: units left running, then restarted with the new binary"

step=failed-upgrade
run prerm upgrade 1.0.2
[[ -z $calls ]] || fail "failed upgrade: prerm stopped units: $calls"
run postinst abort-upgrade 1.0.2
has "deb-systemd-invoke restart kelvkb-react.service"
has "deb-systemd-invoke try-restart kelvkb.service"
echo "failed upgrade: abort-upgrade restarts the units"

step=failed-removal
run prerm remove
for unit in kelvkb.service kelvkb-resume.service kelvkb-react.service; do
    has "deb-systemd-invoke stop $unit"
done
run postinst abort-remove
has "deb-systemd-invoke start kelvkb-react.service"
[[ -L $(wants suspend.target.wants/kelvkb-resume.service) ]] || fail "abort-remove: resume unit disabled"
echo "failed removal: abort-remove starts the reactive keys again"

step=remove
run prerm remove
rm "$STANDIN_ROOT"/usr/lib/systemd/system/kelvkb*.service
run postrm remove
has "systemctl --system daemon-reload"
has "udevadm control --reload-rules"
for unit in kelvkb.service kelvkb-resume.service kelvkb-react.service; do
    grep -qxF "deb-systemd-helper mask $unit" "$STANDIN_LOG" || fail "remove: $unit not masked"
done
echo "remove: units stopped and masked"

step=purge
mkdir -p /var/lib/kelvkb
echo off >/var/lib/kelvkb/last.profile
run postrm purge
left=$(find "$STANDIN_ROOT/etc" "$STANDIN_ROOT/var" \( -type l -o -type f \) 2>/dev/null || true)
[[ -z $left ]] || fail "purge left: $left"
[[ ! -e /var/lib/kelvkb ]] || fail "purge left /var/lib/kelvkb"
echo "purge: every unit's links and state gone, the enabled react unit's too, and the record"

step=dpkg-root
export STANDIN_ROOT=$work/other
export DPKG_ROOT=$STANDIN_ROOT
mkdir -p "$STANDIN_ROOT/usr/lib/systemd/system"
cp "$units"/kelvkb*.service "$STANDIN_ROOT/usr/lib/systemd/system/"
run postinst configure
[[ -z $calls ]] || fail "DPKG_ROOT: the running system touched: $calls"
[[ -L $(wants suspend.target.wants/kelvkb-resume.service) ]] ||
    fail "DPKG_ROOT: resume unit not enabled in the other root"
echo "DPKG_ROOT: the other root's units enabled, the running system untouched"
