# The keyboard goes away in the middle of an effect (after the fourth row image of its
# second frame): kelvkb notices, ends with exit 3 and says so, without waiting for Ctrl+C.
. /vm/lib.sh

start_keyboard keyboard --remove-after-outputs 10
timeout 20 kelvkb effect sweep --speed 0 >/tmp/out 2>/tmp/err
rc=$?
grep -q '^# removed' /tmp/keyboard.rec || fail "the keyboard was not removed"
[ $rc = 3 ] || fail "exit $rc: $(cat /tmp/err)"
grep -q "the keyboard stopped taking the effect's frames" /tmp/err || fail "$(cat /tmp/err)"
cat /tmp/err

# Gone from the system too: the next run finds no keyboard.
run_kelvkb info
[ $rc = 2 ] || fail "after the removal: exit $rc: $(cat /tmp/err)"
grep -q "no keyboard found" /tmp/err || fail "after the removal: $(cat /tmp/err)"
