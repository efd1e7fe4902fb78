# The package's postinst, run in the guest as dpkg runs it on configure: udevd's control
# socket is there, so it reloads the rules and re-adds the controller's hidraw node, and
# only that node: another maker's keyboard beside it sees no event.
. /vm/lib.sh

[ -S /run/udev/control ] || fail "no udev control socket"
start_keyboard other --other
start_keyboard keyboard
udevadm monitor --udev --subsystem-match=hidraw >/tmp/monitor 2>&1 &
monitor=$!
sleep 0.5
sh /var/lib/dpkg/info/kelvkb.postinst configure >/tmp/postinst 2>&1 ||
    fail "postinst configure: exit $?: $(cat /tmp/postinst)"
udevadm settle --timeout=10
sleep 0.5
kill "$monitor"
wait "$monitor" 2>/dev/null
kb=$(basename "$(node keyboard)")
other=$(basename "$(node other)")
grep -q "add .*/hidraw/$kb " /tmp/monitor || fail "no add event for $kb: $(cat /tmp/monitor)"
! grep -q "/hidraw/$other " /tmp/monitor || fail "the other maker's $other was triggered: $(cat /tmp/monitor)"
echo "postinst re-added $kb only: $(grep -c ' add ' /tmp/monitor) add event(s), none for $other"
