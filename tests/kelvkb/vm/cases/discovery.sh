# Discovery through hidapi and udev's database: another maker's keyboard (created first,
# so it has the lower node) is passed over and never sent a report, the lighting
# controller is found on its node and its type read from its usage page.
. /vm/lib.sh

start_keyboard other --other
start_keyboard keyboard
echo "other maker's device on $(node other), keyboard on $(node keyboard)"
udevadm info --query=property "$(node keyboard)" | grep -q '^DEVNAME=' ||
    fail "udev has no database entry for $(node keyboard)"

run_kelvkb info --json
[ $rc = 0 ] || fail "info: exit $rc: $(cat /tmp/err)"
grep -q '^{"found":true,"type":2,' /tmp/out || fail "info: $(cat /tmp/out)"
[ -n "$(reports keyboard)" ] || fail "the keyboard received no report"
[ -z "$(reports other)" ] || fail "the other maker's device received: $(reports other)"
stop_keyboard keyboard

# Usage page 0xFF03: type 1.
start_keyboard keyboard1 --page FF03
run_kelvkb info --json
[ $rc = 0 ] || fail "info on page FF03: exit $rc: $(cat /tmp/err)"
grep -q '^{"found":true,"type":1,' /tmp/out || fail "info on page FF03: $(cat /tmp/out)"
stop_keyboard keyboard1

# The other maker's device alone: no keyboard.
run_kelvkb info
[ $rc = 2 ] || fail "without the keyboard: exit $rc"
grep -q "no keyboard found" /tmp/err || fail "without the keyboard: $(cat /tmp/err)"
[ -z "$(reports other)" ] || fail "the other maker's device received: $(reports other)"
echo "found type 2 and type 1, the other maker's device left alone"
