# kelvkb as its Debian package installed it into the guest's root (dpkg --root at build
# time): every file unchanged, the installed udev rule tagging the keyboard's hidraw node
# for the user at the seat and for systemd to start kelvkb.service, another maker's node
# untagged, and the installed binary applying a profile that the installed unit's command
# restores against the kernel's device.
. /vm/lib.sh

grep -A1 -x 'Package: kelvkb' /var/lib/dpkg/status | grep -qx 'Status: install ok installed' ||
    fail "dpkg's status: $(cat /var/lib/dpkg/status)"
(cd / && md5sum -c /var/lib/dpkg/info/kelvkb.md5sums) >/tmp/md5 2>&1 ||
    fail "installed files: $(cat /tmp/md5)"

start_keyboard other --other
start_keyboard keyboard
kb=$(node keyboard)
property() { # property NODE NAME: the udev database's value
    udevadm info --query=property "$1" | sed -n "s/^$2=//p"
}
for tag in uaccess systemd; do
    case "$(property "$kb" TAGS)" in
    *:$tag:*) ;;
    *) fail "the installed rule left $kb with tags '$(property "$kb" TAGS)'" ;;
    esac
done
unit=$(property "$kb" SYSTEMD_WANTS)
[ "$unit" = kelvkb.service ] || fail "SYSTEMD_WANTS '$unit'"
case "$(property "$(node other)" TAGS)" in
*:uaccess:* | *:systemd:*) fail "the rule tagged the other maker's node" ;;
esac
[ -z "$(property "$(node other)" SYSTEMD_WANTS)" ] || fail "the other maker's node wants a unit"

# What systemd would run for the node: the unit the rule wants, installed beside it.
unit_file=/usr/lib/systemd/system/$unit
[ -f "$unit_file" ] || fail "no $unit_file"
exec_start=$(sed -n 's/^ExecStart=//p' "$unit_file")
case "$exec_start" in "/usr/bin/kelvkb "*) ;; *) fail "ExecStart=$exec_start" ;; esac
condition=$(sed -n 's/^ConditionPathExists=//p' "$unit_file")

printf 'colour 2 00FFAA\nkey 9 off\n' >/tmp/night.profile
/usr/bin/kelvkb apply /tmp/night.profile >/tmp/out 2>/tmp/err ||
    fail "installed kelvkb apply: exit $?: $(cat /tmp/err)"
[ -f "$condition" ] || fail "apply recorded nothing at the unit's condition $condition"
reports keyboard >/tmp/applied
applied=$(grep -c '^> ' /tmp/applied)
[ "$applied" -ge 2 ] || fail "apply sent $applied reports"

$exec_start >/tmp/out 2>/tmp/err || fail "$exec_start: exit $?: $(cat /tmp/err)"
reports keyboard >/tmp/both
tail -n +"$(($(wc -l </tmp/applied) + 1))" /tmp/both >/tmp/restored
cmp -s /tmp/applied /tmp/restored || fail "$exec_start sent $(cat /tmp/restored), apply $(cat /tmp/applied)"
rm -rf /var/lib/kelvkb
echo "installed files unchanged; $kb tagged $(property "$kb" TAGS) wanting $unit;" \
    "apply sent $applied reports, $exec_start the same"
